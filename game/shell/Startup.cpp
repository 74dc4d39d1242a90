/*
 * Takes the program from launch to the main loop and out again. programMain creates the global
 * objects and calls setupAll, which makes the user folders, opens the window in the mode the
 * options give, and sets up screens and catalogues stage by stage before runMainLoop takes over.
 * Along the way it fills the hooks in gScreens, TMainMenu and TLocationTask, stored functions
 * through which a screen can be opened or a dog changed. The steps share global state, so their
 * order matters: the user folder, the window and the fonts come before the screens.
 */
#include "game/shell/Startup.h"

#include <cstdio>
#include <exception>
#include <initializer_list>

#include "engine/Commands.h"
#include "game/dog/TDog.h"
#include "game/dog/TDogManager.h"
#include "game/dog/TStateData.h"
#include "game/care/TAgilityObject.h"
#include "game/care/TChoroba.h"
#include "game/care/TEkranSnu.h"
#include "game/care/TKapiel.h"
#include "game/care/TPanelChoroby.h"
#include "game/care/TPanelPrzeciagania.h"
#include "game/care/TPanelZabawek.h"
#include "game/care/TSzczotkowanie.h"
#include "game/contests/TKonkursPieknosci.h"
#include "game/contests/TKonkursPosluszenstwa.h"
#include "game/contests/TOfiarowanieTrofeum.h"
#include "game/contests/TPanelKonkursu.h"
#include "game/contests/TPanelTrofeow.h"
#include "game/contests/TPodium.h"
#include "game/contests/TWynikiKonkursu.h"
#include "game/contests/TTekstManager.h"
#include "game/contests/TTrofeum.h"
#include "game/care/TElementOgrodu.h"
#include "game/care/TSztuczka.h"
#include "game/care/TWyposarzenie.h"
#include "game/care/TZakupy.h"
#include "game/dog/TItemCatalogue.h"
#include "game/dog/TPrzedmioty.h"
#include "game/shell/Globals.h"
#include "game/shell/MyWindow.h"
#include "game/shell/TCashManager.h"
#include "game/shell/TElement.h"
#include "game/shell/TAutorzy.h"
#include "game/shell/TGame.h"
#include "game/shell/TGameSave.h"
#include "game/shell/TLoading.h"
#include "game/shell/TLocationTask.h"
#include "game/shell/TMainGame.h"
#include "game/shell/TMainMenu.h"
#include "game/shell/TGameTime.h"
#include "game/shell/TLokacja.h"
#include "game/shell/TParticle.h"
#include "game/shell/TOptions.h"
#include "game/shell/TPanelEdycjiPsa.h"
#include "game/shell/TPanelNowejGry.h"
#include "game/shell/TPanelWyboruPsa.h"
#include "game/shell/TPauza.h"
#include "game/shell/TPopUp.h"
#include "game/shell/TScreenEntries.h"
#include "game/shell/TStatePopUp.h"
#include "game/shell/TYesOrNo.h"
#include "game/shell/globalSnd.h"
#include "platform/Clock.h"
#include "platform/Console.h"
#include "platform/Draw2D.h"
#include "platform/Files.h"
#include "platform/Random.h"
#include "platform/Window.h"
#include "toolkit/TDeltaTime.h"
#include "toolkit/gui/TGuiObject.h"
#include "toolkit/gui/TMouse.h"

namespace {

const char16_t* const kAppTitle = u"The Furbel";

// One stdout line per stage: its label and the milliseconds since the last.
class TStageClock {
public:
    TStageClock() : last_(ClockMillis()) {}
    // With the last reading at 1000 and the clock now at 1200, this prints the label followed by
    // 200. The clock is read again after printing, so the time spent on the output is not charged
    // to the next stage.
    void stage(const char16_t* label) {
        PrintLine(UString(label) + IntToText(ClockMillis() - last_));
        last_ = ClockMillis();
    }

private:
    uint32_t last_;
};

[[noreturn]] void folderFailure(const UString& folder) {
    ShowMessageBox(AppTitle(), u"Nie udało mi się stworzyć folderu: '" + folder + u"' !");
    EndProgram(1);
}

// The application-data folder itself may be missing on a fresh account.
void makeParents(const UString& path) {
    // The search starts at index 1 so that a leading slash does not yield an empty first part. For
    // "/a/b/c" the parts are "/a" and "/a/b"; the last component has no slash after it and is left
    // to the caller. A failed creation is not reported here but shows up in the caller's own check
    // of the folder.
    for (size_t slash = path.find(u'/', 1); slash != UString::npos;
         slash = path.find(u'/', slash + 1)) {
        const UString part = path.substr(0, slash);
        if (FileKind(part) == 0) MakeDirectory(part);
    }
}

// The options file decides the screen mode: read it (the defaults are
// written when it is missing), then open the window in its mode.
void openOptionsScreen() {
    gOptions->LoadOptions();
    gOptions->openScreen();
}

}  // namespace

// Knows the one id 0x23; for other ids the result is an empty string.
UString getSpecialFolder(int csidl) {
    return csidl == 0x23 ? CommonAppDataFolder() : UString();
}

void createUserFolders() {
    const UString folder = getSpecialFolder(0x23) + u"/The-Furbel";
    PrintLine(u"PROBA STWORZENIA FOLDERU: " + folder);
    makeParents(folder);
    // Every one of the three is checked: without data/ or saves/ every later
    // options and save write would fail.
    for (const char16_t* sub : {u"", u"/data", u"/saves"}) {
        const UString path = folder + sub;
        if (FileKind(path) == 0) MakeDirectory(path);
        // The kind is looked up afresh after MakeDirectory, so a creation that failed and a plain
        // file already using the name both end the program here.
        if (FileKind(path) != 2) folderFailure(path);
    }
    // Set last, so gUserFolder never names a folder that failed the checks above.
    gUserFolder = folder;
}

void openGameScreen(int mode) {
    // The mere presence of screen.txt in the current folder overrides the caller's mode with 2;
    // its content is not read.
    if (FileKind(u"screen.txt") != 0) mode = 2;
    Graphics3D(800, 600, 32, mode, 60);
    if (!WindowIsOpen()) {
        ShowMessageBox(AppTitle(), u"Couldn't open the game window.");
        EndProgram(1);
    }
    Poll();
    SetBlend(BLEND_ALPHA);
}

void loadCursors() {
    gMouse.loadCursor(u"normal", u"gfx/kursory/kursor.png", 1, 1, 1, 0);
    gMouse.loadCursor(u"glaszcz", u"gfx/kursory/kursor_glaszcz.png", 1, 1, 1, 0);
    gMouse.loadCursor(u"lapa", u"gfx/kursory/kursor_lapa.png", 1, 1, 1, 0);
    gMouse.loadCursor(u"buld", u"gfx/kursory/buld.png", 1, 1, 1, 0);
    gMouse.setCursor(u"normal");
    loadingStep();
}

// Must run after createGlobals, since nearly all of its calls go through global pointers. Each
// clock.stage line reports the work done since the previous one, so a setup moved across such a
// line is counted under another label.
void setupAll() {
    TStageClock clock;

    createUserFolders();
    // Needs the user folder from the step before, because missing options are written out as
    // defaults.
    openOptionsScreen();
    TGame::loadFiles();
    gDeltaTime->SetFPS(60);
    SeedRandom(ClockMillis());
    HideSystemPointer();
    clock.stage(u"PIERWSZE DANE : ");

    loadFonts();
    clock.stage(u"FONTY : ");

    // The loading screen is prepared before the setups that advance it, such as
    // TCashManager::setup with its addField.
    gLoading->setFields(30);
    gLoading->setup();
    gMainGame->setup();
    clock.stage(u"Glowna gra : ");

    gMainMenu->setup();
    clock.stage(u"Glowne menu : ");

    gOptions->setup(u"data/gui_opcje.gui");
    globalSnd::setupThemes();
    clock.stage(u"Tematy dzwiekowe : ");

    gDogManager->setup();
    TDog::Setup();
    clock.stage(u"Dog manager : ");

    // gKupnoAgility->setup();
    gPrzedmioty->setup();
    // The hooks capture nothing and read the global pointer when they are called, so they follow
    // the object the global holds at that moment. Each is assigned after the setup of the screen
    // it opens.
    gScreens.belongings = [](UStringView klass, int confirm) { return gPrzedmioty->mainLoop(klass, confirm); };
    gGameTime->setup();
    gZakupy->setup();
    gScreens.shop = [] { gZakupy->mainLoop(); };
    clock.stage(u"Elementy 1 : ");

    // gPanelNowejGry->setup(); gPanelLokacji->setup(); gPanelKonkursu->setup();
    // gPanelChoroby->setup();
    // gPanelUczenia->setup(); gPanelEdycjiPsa->setup();
    gPanelNowejGry->setup();
    gPanelKonkursu->setup();
    gPanelTrofeow->setup();
    gScreens.trophies = [] { gPanelTrofeow->mainLoop(); };
    gPanelZabawek->setup();
    gScreens.toys = [] { gPanelZabawek->mainLoop(); };
    TPanelZabawek::installPlay();
    gPanelChoroby->setup();
    gPanelPrzeciagania->setup();
    gScreens.tugOfWar = [] { gPanelPrzeciagania->mainLoop(); };
    gPanelEdycjiPsa->setup();
    gPanelWyboruPsa->setup();
    TMainMenu::hooks.newGame = [](TEkran* behind) { return gPanelNowejGry->mainLoop(behind); };
    TMainMenu::hooks.savedDogs = [] { return gPanelWyboruPsa->mainLoop(); };
    TMainMenu::hooks.showDogMesh = [](bool shown) {
        // The model is null when there is no dog or the dog has no model, and the hook then does
        // nothing. GAME itself is not tested, so it has to exist before the hook is called.
        TDogModel* model = GAME->dog && GAME->dog->model ? GAME->dog->model.get() : nullptr;
        if (model) shown ? model->showModel() : model->hideModel();
    };
    TLocationTask::hooks.removeLostDog = [] { gPanelWyboruPsa->usunActDog(); };
    // Gives the in-game screen its save function as a pointer.
    TMainGame::saveWriter = saveGame;
    clock.stage(u"Panele : ");

    // gWeterynarz->setup(); gKosmetyczka->setup(); gKalendarz->setup();
    // gCashManager->setup(); gTekstManager->setup(); gAparat->setup();
    // gSprzedazFot->setup(); gTorCwiczen->setup(); gPuzzle->setup();
    gCashManager->setup();
    gTekstManager->setup();
    gEkranSnu->setup();
    gScreens.sleep = [] { gEkranSnu->mainLoop(); };
    clock.stage(u"Elementy 2 : ");

    gKonkursPieknosci->setup();
    gPodium->setup();
    gKonkursPosluszenstwa->setup();
    gScreens.beautyContest = [] { gKonkursPieknosci->mainLoop(); };
    gScreens.obedienceContest = [] { gKonkursPosluszenstwa->mainLoop(); };
    // gKonkursAgility->setup();
    clock.stage(u"Konkursy : ");

    gKapiel->setup();
    gScreens.bath = [] { gKapiel->mainLoop(); };
    TKapiel::installTubFront();
    gSzczotkowanie->setup();
    gScreens.brushing = [] { gSzczotkowanie->mainLoop(); };
    clock.stage(u"Higiena : ");

    gAutorzy->setup();
    gWynikiKonkursuPieknosci->setup();
    gWynikiKonkursuPosluszenstwa->setup();
    gWynikiKonkursuAgility->setup();
    clock.stage(u"Wyniki konkursow : ");

    gPopUp->setup();
    // Fills the image arrays that MyWindow::draw reads, so a dialog with such a frame can be shown
    // properly only from here on.
    MyWindow::setup();
    gYesOrNo->setup();
    gOfiarowanieTrofeum->setup();
    gTrofea->setup();
    gStatePopUp->setup();
    gPauza->setup();
    // gHelpUczenia->setup();
    // gPoradaUczenia->setup(); gDaneKonkursow->setup();
    clock.stage(u"Pop'upy : ");

    // Catalogues, in this order: agility obstacles, location elements, house
    // equipment, dog states, items, garden decorations, locations, tricks,
    // then the cursors, particle images, agility-contest background
    // elements, diseases.
    loadAgilityObjects();
    loadElements();
    loadEquipment();
    loadStates();
    loadCatalogues();
    loadGardenElementData();
    loadLocations();
    loadTricks();
    loadCursors();
    loadParticleImages();
    // loadAgilityBackground();
    loadDiseases();
    clock.stage(u"Loady (obiekty) : ");

    // Comes before the click hook below, so that the first click reported finds the sounds already
    // set up.
    setupSounds();
    // Widgets tell the sound desk of every click.
    setGuiClickSound([] { globalSnd::click(); });
    clock.stage(u"Dzwieki i muzyka : ");

    // Called after the last stage line, so the time it takes appears in none of the printed
    // figures.
    gLoading->fadeDown();
}

void runMainLoop() {
    gMainGame->mainLoop(u"start");
}

void showSystemMouse() { ShowSystemPointer(); }

int programMain() {
    // The flag survives between calls: a second call returns 0 at once and neither repeats the
    // setup nor enters the loop again.
    static bool started = false;
    if (started) return 0;
    started = true;

    // Content paths and "screen.txt" are relative to the program folder,
    // whatever the current folder was at start.
    ChangeDir(ProgramFolder());
    // The title is set before anything can fail, because the message boxes for a missing folder,
    // window or image take it from AppTitle().
    SetAppTitle(kAppTitle);
    gDeltaTime = TDeltaTime::Create(60);
    gDeltaTime->SetFPS(60);
    // Creates the objects that setupAll then calls through gOptions, gLoading and the other global
    // pointers.
    createGlobals();
    // Closing the window is a confirmed exit: the game in play is kept.
    TScreenLoop::onWindowClose = [] {
        // Saving has to come first, since EndProgram does not return.
        saveGameInPlay();
        EndProgram(0);
    };

    setupAll();
    runMainLoop();
    showSystemMouse();
    return 0;
}

// Passes on the exit code of entry, or gives 255 when a std::exception escapes from it. Exceptions
// of other types are not caught here and go on to the caller.
int runGuarded(int (*entry)()) {
    try {
        return entry();
    } catch (const std::exception& error) {
        // Pushes out the stage lines still buffered, so that they come before the error text when
        // both streams go to one place.
        std::fflush(stdout);
        std::fprintf(stderr, "%s\n", error.what());
        std::fflush(stderr);
        return 255;
    }
}
