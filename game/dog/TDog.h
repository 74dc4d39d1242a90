// The simulated dog of the game in play (GAME->dog): its needs, traits and
// the state icons they raise, the counters of dissatisfaction, neglect, rest,
// petting and training, and the per-frame rules that move them.
//
// Rates are per 60-Hz frame times gFrameDelta unless a rule says otherwise.
// A new dog takes its breed and model from the breed manager; the diseases
// and the training screen answer through `hooks`, set by the wiring
// (game/top/Wiring.cpp). An unset hook is skipped.
#pragma once

#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "game/dog/TDogTask.h"
#include "game/dog/TState.h"
#include "platform/Text.h"
#include "toolkit/gui/TDim.h"

class TDogRase;
class TDogModel;
class TDogSoundTheme;
class TNauka;
class TSztuczka;
class TChoroba;
class TStuff;
class TLokacja;
class TObElement;
class TObWyposarzenie;
class TWyposarzenie;

class TDog {
public:
    static constexpr int kNeeds = 8, kTraits = 5;
    // Needs
    enum { GLOD = 0, PRAGNIENIE = 1, ENERGIA = 2, ZABAWA = 3, NASTROJ = 4, SIERSC = 5, CZYSTOSC = 6,
           KONDYCJA = 7 };
    // Traits
    enum { POSLUSZENSTWO = 0, INTELIGENCJA = 1, SPRAWNOSC = 2, WESOLOSC = 3, CZUJNOSC = 4 };

    static constexpr float kEscapeLevel = 1000, kNeglectMax = 1000, kNeglectDisease = 800;
    static constexpr int kSicknessUnits = 73360;

    float screenx = 0, screeny = 0;
    std::shared_ptr<TDogRase> rase;
    UString name;
    std::shared_ptr<TDogModel> model;
    std::shared_ptr<TDogSoundTheme> sndTheme;
    std::vector<TDogTaskPtr> tasks;  // pending, first runs next
    TDogTaskPtr task;                // running
    std::shared_ptr<TStuff> taskObject;
    TDogTaskPtr _lastTask;
    int locked = 0;
    uint32_t lockTime = 0;
    std::vector<TStatePtr> listaStanow;
    std::vector<std::shared_ptr<TNauka>> listaNauki;
    float potrzeba[kNeeds] = {90, 90, 90, 90, 90, 90, 90, 0};
    float cecha[kTraits] = {0, 0, 0, 0, 0};
    float wrodzonaCecha[kTraits] = {0, 0, 0, 0, 0};
    std::vector<std::shared_ptr<TSztuczka>> znaneSztuczki;
    std::vector<std::shared_ptr<TChoroba>> choroby;
    float niezadowolenie = 600;
    float wyspanie = 0;
    float zaniedbanie = 0;
    float przetrenowanie = 0;
    float glaskanie = 0;
    float wytrenowanie = 0;
    int ostatnieBadanie = 0;
    int ostatnieSzczepienie = 0;

    // Type-level texts (the turn-speed table is the model's).
    static std::vector<UString> nazwyPotrzeb;  // 8 need names, then the panel title
    static std::vector<UString> nazwyCech;     // 5 trait names, then the panel title

    // Start-up, after the breeds: the need and trait names.
    static void Setup();

    // A new dog of the breed, with a model scaled 0.6 and the toys read
    // again; null when no breed of that id exists.
    static std::shared_ptr<TDog> createDog(UStringView breedId);
    void wylosujCechy();

    // Value changes.
    void SET_need(int i, float x);  // adds, then clamps to 0..100
    void ADD_potrzeba(int i, float x);
    void ADD_cecha(int i, float x, float dy = 0);
    void TakePrice();
    void SET_screenPosition();
    TDim getScreenDim();
    void lock(int ms);
    void unlock() { locked = 0; }
    void szczeknij();

    // Per-frame steps.
    void update();
    void _updateLock();
    void _updateSick();
    void _updateModel();
    void _updateTasks(int mode);
    void _updateStates();
    void _updateNeeds(int sleeping);
    void __updateNeedsOnStates();
    void __updateNeedsGrow(int sleeping);
    void __updateNeedsWork(int sleeping);
    void ___updateNiezadowolenie();
    void ___updateZaniedbanie();
    void _updateBehavior();
    void _updateCzujnosc();
    void _updateSleep();
    void _updateExcercise();
    void _updateCechyDown();
    void _updateEscapeCheck();
    void PROCEDURE_glaskanie();

    // The floor shadow under the model, for the screens that show the dog:
    // the breed's offsets for each kind of view.
    void _updateShadow(float s);
    void _updateShadowKapiel(float s);
    void _updateShadowSzczotkowanie(float s = 1);
    void _updateShadowTor(float s = 1);
    void _updateShadowKonkursPieknosci(float s = 1);
    void _updateShadowKonkursPosluszenstwa(float s = 1);

    // The tasks the needs start; the rest of the queue is the behaviour's.
    void TASK_escape(int replace);
    void TASK_SpecialEscape();
    void PROCEDURE_goToSleep();

    // The behaviour queue (TDogBehaviour.cpp). A "replace" flag empties the
    // queue and ends the running task first; without it the step is appended.
    void clearTask();
    // A new empty queue and no running task; a drink dropped this way stops
    // its sound too (a change of place, a screen that takes the dog).
    void emptyTasks();
    // Whether the running or a queued meal is eating or drinking `stuff`.
    bool isConsuming(const std::shared_ptr<TStuff>& stuff) const;
    void finishActualTask() {}
    void clearDoNothing();
    void TASK_Move(float x, float z, int replace);
    void TASK_Run(float x, float z, int replace);
    void TASK_Run2(float x, float z, int replace);
    void TASK_obrocDoKata(float a, int replace);
    // Turns on the spot, the shorter way, until it faces floor point (x, z).
    void TASK_turnTo(float x, float z);
    void TASK_setRotation(float a);
    void TASK_randomMove(int n, int replace);
    void TASK_podniesSiePoJedzeniu(int replace);
    void TASK_schylajSie(int replace);
    void TASK_takeToy();
    void TASK_GiveToyBack();
    void TASK_Eat(const std::shared_ptr<TStuff>& s);
    void TASK_Drink(const std::shared_ptr<TStuff>& s);
    void TASK_goToLearning(int replace);
    void TASK_wakeUp();
    void TASK_przejdzPrzeszkode(const std::shared_ptr<TWyposarzenie>& w);
    void TASK_waitHappy();
    void TASK_doNothing(int replace);
    void PROCEDURE_goEat(const std::shared_ptr<TObElement>& bowl, int replace);
    void PROCEDURE_goDrink(const std::shared_ptr<TObElement>& bowl, int replace);
    void PROCEDURE_layDownAndGetUp();
    void PROCEDURE_goToPlay();
    void PROCEDURE_goAfterToy(float x, float z);
    void PROCEDURE_goToExcercise(const std::shared_ptr<TObWyposarzenie>& equipment);
    // `what` is the trick, or (trick null) a text whose first word is its id.
    void PROCEDURE_playTrick(const std::shared_ptr<TSztuczka>& what, UStringView whatId, int flag,
                             int replace, int immediate);
    void PROCEDURE_playTrickSpec(const std::shared_ptr<TSztuczka>& what, UStringView whatId, int flag,
                                 int replace);
    void PROCEDURE_finishTrick();
    int _isPlayingTrick() const { return runningTaskIs(u"PLAY_TRICK"); }
    int __dogIsGoingToSleep() const;
    TDim findRandomDestination() const;
    // What the hooks run: the queue's frame step and the walk to the basket.
    void runTasks(int idle);
    void goToSleepNow();
    void _updateActualTask();
    void __updateEating();
    int __didDogFinishedEating() const { return taskObject ? 0 : 1; }
    int __updateTaskAnim(UStringView name, float speed);
    int __updateTaskSpecAnim(UString& sequence, float speed);
    // The in-game screen's toy in play, attached to the dog's mouth and
    // detached again.
    static void attachToy();
    static void detachToy();

    // Trick learning (TDogLearning.cpp).
    int __didDogLearnedTrick(const std::shared_ptr<TSztuczka>& trick);
    void PROCEDURE_trickLearn(const std::shared_ptr<TSztuczka>& trick);
    void PROCEDURE_trickLearnReady(const std::shared_ptr<TSztuczka>& trick);
    void SET_trick(UStringView id, int replace);
    int __dogKnowTrick(UStringView id) const;
    int __dogKnowTrick(const std::shared_ptr<TSztuczka>& trick) const;
    std::shared_ptr<TNauka> __dogIsLearningTrick(const std::shared_ptr<TSztuczka>& trick) const;
    void countTricksPosition();

    // Queries.
    int __willDogEscape() const;
    int __willDogEat() const { return 1; }
    int __willDogDrink() const { return 1; }
    int __dogIsSiting() const { return 1; }
    int __willDogSleep() const;
    int __willDogSleep2() const;
    int _isTired() const;
    int _moznaGlaskac() const;
    int __dogCanAnimate() const { return task ? 0 : 1; }
    UString __dogSickness() const;
    TDim getStatePosition() const;
    int __dogIsSleeping() const { return runningTaskIs(u"SLEEP"); }
    int __dogIsPlaying() const;
    int __dogEscaped() const;
    // The running task's id is `id` (ids are stored upper case).
    int runningTaskIs(UStringView id) const { return task && task->id == id ? 1 : 0; }

    // State icons.
    int STATE_isState(UStringView name) const;
    void STATE_addState(UStringView name);
    void STATE_removeState(UStringView name);
    void STATE_removeTotaly(const TStatePtr& icon);
    void STATE_countRotations();

    // Drawing.
    void _drawNeeds(int x, int y) const;
    void _drawStats(int x, int y, bool withTitle, int r = 0xFF, int g = 0xF4, int b = 0xE0) const;
    // The in-game traits panel: names and bars in the needs panel's columns.
    void _drawStatsPanel(int x, int y) const;
    void _drawStates() const;
    void _drawEquipment() const;
    void _drawTricks() const;

    // What the dog asks of its diseases and its screens.
    struct THooks {
        // Diseases, by their starter's name: "chorobaSiersci",
        // "Przeziebienie", "ChorobaZakazna", "UrazLapki", "Zatrucie" (food
        // of class 1 or 2); the starter decides
        // whether the dog has it already.
        std::function<void(TDog&, UStringView starter)> startDisease;
        std::function<void(TDog&)> updateDiseases;
        std::function<UString(const TChoroba&)> diseaseName;
        // The training screen: a trick was learned (reward flag, and its
        // reward particles when `particles`).
        std::function<void(bool particles)> trickLearned;
    };
    static THooks hooks;

private:
    void placeShadow(float ox, float oy, float oz, float scale) const;
    static bool inGameFading();
    static std::shared_ptr<TLokacja> currentLocation();
};
using TDogPtr = std::shared_ptr<TDog>;
