// The game's wiring, read as a table: what opens each screen, and who answers
// each hook. The left side is the part that asks, the right side the part
// that answers.
#include "game/top/Wiring.h"

#include "game/care/TChoroba.h"
#include "game/care/TEkranSnu.h"
#include "game/care/TElementOgrodu.h"
#include "game/care/TKapiel.h"
#include "game/care/TKosmetyczka.h"
#include "game/care/TPanelPrzeciagania.h"
#include "game/care/TPanelUczenia.h"
#include "game/care/TPanelZabawek.h"
#include "game/care/TPrzedmioty.h"
#include "game/care/TSzczotkowanie.h"
#include "game/care/TTorCwiczen.h"
#include "game/care/TWeterynarz.h"
#include "game/care/TZakupy.h"
#include "game/contests/TAparat.h"
#include "game/contests/TKalendarz.h"
#include "game/contests/TKonkursAgility.h"
#include "game/contests/TKonkursPieknosci.h"
#include "game/contests/TKonkursPosluszenstwa.h"
#include "game/contests/TPanelKonkursu.h"
#include "game/contests/TPanelTrofeow.h"
#include "game/contests/TSprzedazFot.h"
#include "game/contests/TWynikiKonkursu.h"
#include "game/dog/TDog.h"
#include "game/dog/TDogModel.h"
#include "game/dog/TState.h"
#include "game/dog/TStuff.h"
#include "game/dog/TStuffItem.h"
#include "game/dog/TSztuczka.h"
#include "game/dog/TWyposarzenie.h"
#include "game/dog/TZabawka.h"
#include "game/shell/TGame.h"
#include "game/shell/TGameTime.h"
#include "game/shell/TInGameView.h"
#include "game/shell/TLokacja.h"
#include "game/shell/TScreenEntries.h"
#include "game/shell/TStatePopUp.h"
#include "game/top/TGameSave.h"
#include "game/top/TLocationTask.h"
#include "game/top/TMainGame.h"
#include "game/top/TPanelLokacji.h"
#include "game/top/TPanelNowejGry.h"
#include "game/top/TPanelWyboruPsa.h"

namespace {

// Looks GAME up on every call, so a hook set once at start-up follows whichever game is in play
// after a load or a new start. It is null without a game or a dog, and the hooks below test for
// that. The pointer is meant for use within the one call, as the game owns the dog.
TDog* dogInPlay() { return GAME && GAME->dog ? GAME->dog.get() : nullptr; }

// The screens other screens open by name (gScreens).
void wireScreenEntries() {
    // The entries capture nothing and read the panel's global when called, so a panel replaced
    // later is still reached. Each panel has to exist by the time its entry is used.
    TScreenEntries& s = gScreens;
    s.belongings = [](UStringView klass, int confirm) { return gPrzedmioty->mainLoop(klass, confirm); };
    s.shop = [] { gZakupy->mainLoop(); };
    s.locations = [] { gPanelLokacji->mainLoop(); };
    s.calendar = [] { gKalendarz->mainLoop(); };
    s.toys = [] { gPanelZabawek->mainLoop(); };
    s.training = [] { gPanelUczenia->mainLoop(); };
    s.sleep = [] { gEkranSnu->mainLoop(); };
    s.bath = [] { gKapiel->mainLoop(); };
    s.brushing = [] { gSzczotkowanie->mainLoop(); };
    s.tugOfWar = [] { gPanelPrzeciagania->mainLoop(); };
    s.track = [] { gTorCwiczen->mainLoop(); };
    s.trophies = [] { gPanelTrofeow->mainLoop(); };
    s.hasFilm = [] { return gAparat->jestFilm() > 0; };
    s.takePhoto = [] { gAparat->makeFoto(); };
    s.vet = [] { gWeterynarz->mainLoop(); };
    s.groomer = [] { gKosmetyczka->mainLoop(); };
    s.beautyContest = [] { gKonkursPieknosci->mainLoop(); };
    s.obedienceContest = [] { gKonkursPosluszenstwa->mainLoop(); };
    s.agilityContest = [] { gKonkursAgility->mainLoop(); };
    // Passes on the screen to draw behind, and gives back "GAME" or an empty string.
    s.newGame = [](TEkran* behind) { return gPanelNowejGry->mainLoop(behind); };
    // The number is BACK, LOADED or NEW_DOG of TPanelWyboruPsa.
    s.savedDogs = [] { return gPanelWyboruPsa->mainLoop(); };
    s.agilityResults = [] { gWynikiKonkursuAgility->mainLoop(); };
}

// The game's days, its save and its location tasks.
void wireGameState() {
    TGame::newCalendarDay = [] { return gKalendarz->createNewDay(); };
    // bylaPorada lives in the panel and not in TGame, so the game resets it through this hook.
    TGame::resetTrainingAdvice = [] { gPanelUczenia->bylaPorada = 0; };
    TGame::saveWriter = saveGame;
    // Works on the game it is handed rather than on GAME, so it also serves one that is not in
    // play. A game without a dog or a model is left alone.
    TGame::freeDogMesh = [](TGame& game) {
        if (game.dog && game.dog->model) game.dog->model->freeMeshes();
    };
    TLocationTask::hooks.photoSaleCheck = [] { gSprzedazFot->check(); };
    // This replaces GAME with an empty game, so a raw pointer to the dog taken before the call
    // must not be used after it.
    TLocationTask::hooks.removeLostDog = [] { gPanelWyboruPsa->usunActDog(); };
}

// The dog's trick learned on the training screen, and its sicknesses named
// in the state window.
void wireDogAndToys() {
    // wireDiseases fills other fields of the same TDog::hooks; both assign field by field, so
    // neither wipes the other's.
    TDog::hooks.trickLearned = [](bool particles) { gPanelUczenia->trickLearned(particles); };
    TStatePopUp::dogSickness = [] {
        TDog* d = dogInPlay();
        return d ? d->__dogSickness() : UString();
    };
}

// The agility race hands its score to the results window, and once it has
// faded out, the prize, the level fall and the podium follow as after the
// other contests.
void wireAgilityResults() {
    // Runs at once, unlike the lambdas around it, so both agility globals must already exist when
    // the wiring is done.
    gKonkursAgility->connectResults(*gWynikiKonkursuAgility);
    TKonkursAgility::hooks.afterFinish = [] {
        // The place is read when the hook runs, not when it is set, so it belongs to the race just
        // finished.
        prizeAndPodium(gWynikiKonkursuAgility->miejsce, 1, u"konkursAgility", gKonkursAgility.get());
    };
}

}  // namespace

void lendInGameScreen() {
    // Asks for gMainGame on each call and lends it without ownership; the result is null as long
    // as there is no in-game screen.
    TInGameView::lend([]() -> TInGameView* { return gMainGame.get(); });
}

void wireInGameScreen() {
    TMainGame::THooks& h = TMainGame::hooks;
    // Without a dog the three drawing hooks draw nothing.
    h.drawNeeds = [](int x, int y) { if (TDog* d = dogInPlay()) d->_drawNeeds(x, y); };
    h.drawStats = [](int x, int y) { if (TDog* d = dogInPlay()) d->_drawStatsPanel(x, y); };
    h.drawStates = [] { if (TDog* d = dogInPlay()) d->_drawStates(); };
    // wireGame gets the toy's hook through this call and does not make it itself.
    wireToyInPlay();
    h.filmCount = [] { return gAparat->klisza; };
    // Overwrites the camera's count, while filmBought below adds to it through addFilm.
    h.setFilm = [](int films) { gAparat->klisza = films; };
    TZakupy::filmBought = [](int films) { gAparat->addFilm(films); };
}

void wireDogBehaviour() {
    TSztuczka::isPlayingTrick = [] {
        TDog* d = dogInPlay();
        return d && d->_isPlayingTrick();
    };
    // A reference to the shared struct, so clearReward, set by wireToyInPlay, survives these
    // assignments.
    TZabawka::THooks& toys = TZabawka::hooks;
    // The height comes from the model, so a dog that has none yet counts as 0, like no dog.
    toys.dogY = [] {
        TDog* d = dogInPlay();
        return d && d->model ? d->model->y : 0.0f;
    };
    toys.goToPlay = [] { if (TDog* d = dogInPlay()) d->PROCEDURE_goToPlay(); };
    toys.goAfterToy = [](float x, float z) { if (TDog* d = dogInPlay()) d->PROCEDURE_goAfterToy(x, z); };
}

void wireDogToClock() {
    // wireContestNames adds levelName and kindName to this same struct.
    TGameTime::THooks& clock = TGameTime::hooks;
    // No dog: every need full, nothing to remind of.
    clock.dogNeed = [](int need) { TDog* d = dogInPlay(); return d ? d->potrzeba[need] : 100.0f; };
    clock.dogIsSleeping = [] { TDog* d = dogInPlay(); return d && d->__dogIsSleeping(); };
    clock.dogEscaped = [] { TDog* d = dogInPlay(); return d && d->__dogEscaped(); };
    // With no dog the change is dropped, not kept for a later one.
    clock.addTrait = [](int trait, float change, float offset) {
        if (TDog* d = dogInPlay()) d->ADD_cecha(trait, change, offset);
    };
}

void wireDiseases() {
    TDog::THooks& h = TDog::hooks;
    h.startDisease = [](TDog& dog, UStringView starter) { startDisease(dog, starter); };
    h.updateDiseases = updateDiseases;
    h.diseaseName = [](const TChoroba& d) { return d.name; };
}

void wireEquipment() {
    // A piece is looked up by its id on every call, so the locations need not hold on to catalogue
    // entries. An unknown id gives false or an empty type, and draws nothing.
    TEquipmentHooks& h = TLokacja::equipment;
    h.known = [](UStringView id) { return equipmentById(id) != nullptr; };
    h.typeOf = [](UStringView id) {
        TWyposarzeniePtr e = equipmentById(id);
        return e ? e->typ : UString();
    };
    h.draw = [](UStringView id, int x, int y) {
        // The drawing object is made for this one call and then dropped, so nothing set on it
        // lasts to the next frame.
        if (TWyposarzeniePtr e = equipmentById(id)) TObWyposarzenie(e).draw(x, y);
    };
    h.draw2 = [](UStringView id, int x, int y) {
        if (TWyposarzeniePtr e = equipmentById(id)) TObWyposarzenie(e).draw2(x, y);
    };
    // Goes by number where the hooks above go by id. It puts back only the remembered X, and false
    // means there is no such piece.
    h.restoreSpot = [](int nr) {
        TWyposarzeniePtr e = equipmentByNr(nr);
        if (!e) return false;
        e->pos3DX = e->pos3DXMem;
        return true;
    };
}

void wireGardenDecorations() {
    TTlo::drawDecoration = [](TElementOgrodu& e, int x, int y) { e.draw(float(x), float(y)); };
}

void wireItemClasses() {
    // One class for each owned item with a catalogue entry, in the order of game.stuff. Duplicates
    // stay: two items of one class list it twice.
    TGame::itemClasses = [](const TGame& game) {
        std::vector<UString> classes;
        for (const TStuffPtr& s : game.stuff)
            if (s && s->_si) classes.push_back(s->_si->class_);
        return classes;
    };
}

void wireContestNames() {
    // The panel may be absent, as when a test builds the clock alone; the name is then empty.
    TGameTime::hooks.levelName = [](int level) { return gPanelKonkursu ? gPanelKonkursu->levelName(level) : UString(); };
    TGameTime::hooks.kindName = [](int kind) { return gPanelKonkursu ? gPanelKonkursu->kindName(kind) : UString(); };
}

void wireToyInPlay() {
    // Belongs to the class, not to a panel object, so this can be set without a toys panel.
    TZabawka::hooks.clearReward = TPanelZabawek::clearReward;
}

// The parts assign different hooks, even where they share a struct, so none undoes another. A new
// part that sets a hook already set here would replace it without notice.
void wireGame() {
    lendInGameScreen();
    wireInGameScreen();
    wireScreenEntries();
    wireGameState();
    wireDogAndToys();
    wireDogBehaviour();
    wireDogToClock();
    wireDiseases();
    wireEquipment();
    wireGardenDecorations();
    wireItemClasses();
    wireContestNames();
    wireAgilityResults();
}
