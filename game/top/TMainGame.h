// The in-game screen (gMainGame): the current room or place as a 2D picture,
// the 3D scene rendered over it, the head-up panels and the buttons that lead
// to every other activity. Its loop is the program's outermost loop: start-up
// enters it once with "start", and it runs the main menu from inside itself
// whenever its state is "START".
//
// The dog's panels and the camera's film answer `hooks` at the places the
// loop keeps for them, lent by the wiring (game/top/Wiring.cpp); the toy in
// play and the trick icons it calls itself, and the player's controls
// (TMainGameControls.cpp) and the location tasks (TLocationTask.cpp) are
// this screen's own. The dog, the
// care screens and the contests see this screen as a TInGameView.
//
// Opened once by start-up (gMainGame->mainLoop("start")); every other screen
// returns to it.
#pragma once

#include <optional>

#include <functional>
#include <memory>

#include "game/shell/TEkran.h"
#include "game/shell/TElement.h"
#include "game/shell/TInGameView.h"
#include "platform/Draw2D.h"
#include "toolkit/gui/TGui.h"

class TCamera;
class TLight;
class TEntity;
class TLokacja;
class TLocationTask;
class TSztuczka;
class TObWyposarzenie;
class TState;
class TZabawka;
class TGame;
class TDog;
class TStuff;

class TMainGame : public TEkran, public TInGameView {
public:
    static constexpr float kFadeStep = 0.1f;
    static constexpr float kWhiteFadeStep = 0.05f;
    TMainGame() : TEkran(kFadeStep) {}

    TGuiPtr gui;     // "data/gui_main.gui"
    UString guiUrl;
    UString where;   // "START" while the main menu is due
    float whiteFade = 0, dwhiteFade = 0;  // the camera flash
    TCamera* camera = nullptr;
    TLight* light = nullptr;
    TLight* light2 = nullptr;
    TEntity* cameraTarget = nullptr;  // the hidden helper the camera points at
    const void* _dogBoxReportedIn = nullptr;  // the location whose PLACED DOG line was printed
    const TDog* _dogBoxReportedDog = nullptr;
    std::shared_ptr<TLocationTask> task;
    int screenLock = 0;
    std::shared_ptr<TLokacja> lokacja;
    std::shared_ptr<TLokacja> staraLokacja;
    TObElementPtr element;                    // the element under the pointer
    std::shared_ptr<TSztuczka> overTrick;
    std::shared_ptr<TObWyposarzenie> equip;   // the equipment under the pointer
    std::shared_ptr<TState> overState;
    std::shared_ptr<TZabawka> zabawka;        // the toy in play
    TGuiObjectPtr overedGUI;                  // hovered long enough for a tooltip
    int panel = 0;          // 0 needs, 1 traits
    int _panelVisible = 1;
    int _givePrice = 0;     // the treat button is enabled
    int _dajKase = 0;       // the 8:00 money is due
    int goExit = 0;
    int locked = 0;         // the dog does something the player may not interrupt
    TImagePtr miskagfx;

    UString nieMaFilmuTxt, piesUcieklTxt, piesNajedzonyTxt, piesNapojonyTxt, piesNiespiacyTxt,
        stopPlayingTxt, piesNieChceSieBawicTxt, piesZmeczonyTxt, piesNieCwiczyBoChoryTxt,
        lokacjaNiespacerowaTxt, niemazabawekTxt, txtDajKase, txtNoPrices,
        niewlasciwaPoraNaCwiczeniaTxt, txtZaCiemno1, txtZaCiemno2;
    // Where a pick of the belongings button is used: food and water, toys,
    // grooming things.
    UString gdzieJedzenieTxt, gdzieZabawkiTxt, gdzieKosmetykiTxt;

    void setup();
    // (Re)creates the camera and the lights; everything shown so far is hidden.
    void setup3D();
    int mainLoop(UStringView where);
    // One pass of the loop (the main menu first when it is due).
    void pass();
    void prepare();
    void startNewGame();

    void lock() override { locked = 1; }
    void unlock() override { locked = 0; }
    void unlockScreen() { screenLock = 0; }
    // The house's rooms and the garden, upper-cased.
    static int houseLocation(UStringView id);
    static int outsideLocation(UStringView id) { return houseLocation(id) ? 0 : 1; }
    void restoreMusic();
    int czyRysowacMysz() const { return 1; }
    bool toyInPlay() const { return zabawka != nullptr; }

    // What the dog, the care screens and the contests see of this screen.
    TEkran* screen() override { return this; }
    TCamera* sceneCamera() const override { return camera; }
    bool fading() const override { return fade != 0; }
    bool dogLocked() const override { return locked != 0; }
    std::shared_ptr<TZabawka> toy() const override { return zabawka; }
    void setToy(std::shared_ptr<TZabawka> toy) override { zabawka = std::move(toy); }
    void enableTreat(bool on) override { _givePrice = on ? 1 : 0; }
    const TImagePtr& bowlPicture() const override { return miskagfx; }
    void setHoveredState(std::shared_ptr<TState> state) override { overState = std::move(state); }
    void clearPlaceHovers() override;
    void setHoveredTrick(std::shared_ptr<TSztuczka> trick) override;
    void clearTooltip() override;
    const UString& noTreatsText() const override { return txtNoPrices; }
    void moneyDue() override { _dajKase = 1; }
    void startPlaying() override { TASK_goToPlay(); }
    void stopPlaying() override { PROCEDURE_StopPlaying(); }

    int update() override;
    int draw() override;
    // Under a window the widgets, the panel and the plates it overlaps are
    // left out whole, never cut to fragments of their texts.
    int drawUnder(float x, float y, float w, float h) override;

    void _updateStandard();
    void _updateGui();
    void _checkPanel();
    void _checkZabawka();
    void _updateElementsOver();
    void _updateZabawka();
    void _updateLocation();
    void _updateWhiteFade();
    void _drawLocation();
    void _drawDog();
    // "PLACED DOG : " + the location + the dog's box in the picture, once
    // for each arrival in a location.
    void _reportDogBox();
    void _drawDayAndNight();
    void _drawAfter();
    void _drawOutElement();
    void _drawGui();
    void _drawPanel(bool states, bool info);
    void _drawPanelInfo();
    void _drawOvered();
    // The top-left of a tooltip box of text size w x h for the pointer at
    // (px, py): below and right of the pointer, or left of or above it where
    // the window ends; never under the pointer.
    static void tooltipCorner(float px, float py, int w, int h, int& x, int& y);
    void _drawZabawka();
    void _drawWhiteFade();

    // The dog of the game in play, or null.
    static TDog* dogInPlay();
    // Saves the game in play; a failed write is told to the player.
    void _save();
    // The message window over this screen (a test reads what is told).
    virtual void tell(UStringView text);

    // The player's controls and the procedures they start
    // (TMainGameControls.cpp). A control returns true when it ends the
    // controls of its pass (a message was shown).
    // The dog's pass and the state icons' control are virtual: a test counts
    // them, or sees them in the loop's order, with its own.
    virtual void _updateDog();
    void _updateEquipOver();
    // The pointer is over the dog's mesh (a pick through the camera).
    bool pointerOverDog() const;
    virtual bool _controlStates();
    bool _controlDog();
    bool _controlEquip();
    bool _controlElements();
    bool _controlGUI();
    bool _controlPanelButtons();  // show, hide, needs, traits
    bool _controlThrow();
    // The belongings browser (gScreens.belongings): the owned item picked.
    std::shared_ptr<TStuff> chooseBelongings(UStringView klass, int confirm);
    // The belongings button's browser uses nothing itself: its OK on an
    // item says where that item is used. True when it said so.
    bool _tellWhereUsed(const std::shared_ptr<TStuff>& picked);
    void PROCEDURE_chouseFood(const TObElementPtr& bowl);
    void PROCEDURE_useFridge();
    void PROCEDURE_useSzafka();
    void PROCEDURE_checkEquip(const std::shared_ptr<TObWyposarzenie>& piece);
    void PROCEDURE_sendToSleep();
    void PROCEDURE_goToSleepScreen();
    void PROCEDURE_trofea();
    void PROCEDURE_makeFoto();
    bool PROCEDURE_givePrice();
    void PROCEDURE_Throw();
    void PROCEDURE_StopPlaying();
    void PROCEDURE_DogEscaped();
    void podlaczZabawke();
    void odlaczZabawke();
    // Nothing of a game's play outlives the way to the main menu.
    void _resetPlay();

    // Location tasks and fades (TLocationTask.cpp): the pending task's step,
    // the changes of place it runs at the black point, and the task makers.
    // Virtual: a test sees where in the pass the step runs.
    virtual void _updateTask();
    void PROCEDURE_changeLocation();
    void PROCEDURE_changeLocationIm(UStringView id);
    void PROCEDURE_shopping();
    void PROCEDURE_locationsPanel();
    void PROCEDURE_goWashing();
    void PROCEDURE_goBrushing();
    void PROCEDURE_goPlay();
    // The exit buttons "left", "right", "up" on a left press.
    bool _controlLocationChange();
    // Through the exit of that name; the garden's right exit leads to the
    // practice track. True when a refusal was told.
    bool TASK_ChangeLoc(UStringView name);
    void TASK_makeFoto();
    void TASK_lost();
    void TASK_panelTrofeow();
    void TASK_shopping();
    void TASK_locationsPanel();
    void TASK_goToWashing();
    void TASK_goToBrushing();
    void TASK_goToPlay();
    void TASK_goToLearningScreen();
    // The practice track, refused to a tired or sick dog and outside 8-17
    // o'clock; true when refused.
    bool TASK_goToTor();

    // This screen calls the toy in play, the dog's trick icons and bowl and
    // its height in the bath itself. The dog's panels and state icons and
    // the camera's film it reaches through the wiring instead: tests see
    // what the loop draws when, and keep a film count without a camera.
    struct THooks {
        std::function<void(int x, int y)> drawNeeds, drawStats;
        std::function<void()> drawStates;
        std::function<int()> filmCount;                       // the camera's film
        std::function<void(int films)> setFilm;               // a new game's film
    };
    static THooks hooks;

    // Entities the engine has not freed (ClearWorld) since they were made.
    static bool entityAlive(const TEntity* e);

private:
    struct TCover {
        float x, y, w, h;
    };
    std::optional<TCover> cover_;  // the window drawUnder draws under
    bool covered(float x, float y, float w, float h) const;
    bool covered(const TGuiObject& widget) const;
    void runMainMenu();
    void pauseMenu();
    void controls();
    void freeScene();
    // The place whose first picture has been drawn since the heap last gave
    // its free pages back (see pass).
    const TLokacja* memoryReturnedFor_ = nullptr;
};
using TMainGamePtr = std::shared_ptr<TMainGame>;

extern TMainGamePtr gMainGame;
