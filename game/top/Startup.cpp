#include "game/top/Startup.h"

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <initializer_list>
#include <string>

#include "engine/Commands.h"
#include "game/care/TChoroba.h"
#include "game/care/TEkranSnu.h"
#include "game/care/TElementOgrodu.h"
#include "game/care/TElementTla.h"
#include "game/care/THelpUczenia.h"
#include "game/care/TKapiel.h"
#include "game/care/TKosmetyczka.h"
#include "game/care/TKupnoAgility.h"
#include "game/care/TPanelChoroby.h"
#include "game/care/TPanelPrzeciagania.h"
#include "game/care/TPanelUczenia.h"
#include "game/care/TPanelZabawek.h"
#include "game/care/TPrzedmioty.h"
#include "game/care/TSzczotkowanie.h"
#include "game/care/TTorCwiczen.h"
#include "game/care/TTrickBar.h"
#include "game/care/TWeterynarz.h"
#include "game/care/TZakupy.h"
#include "game/contests/TAparat.h"
#include "game/contests/TDaneKonkursow.h"
#include "game/contests/TKalendarz.h"
#include "game/contests/TKonkursAgility.h"
#include "game/contests/TKonkursPieknosci.h"
#include "game/contests/TKonkursPosluszenstwa.h"
#include "game/contests/TOfiarowanieTrofeum.h"
#include "game/contests/TPanelKonkursu.h"
#include "game/contests/TPanelTrofeow.h"
#include "game/contests/TPodium.h"
#include "game/contests/TPuzzle.h"
#include "game/contests/TSprzedazFot.h"
#include "game/contests/TTekstManager.h"
#include "game/contests/TTrofeum.h"
#include "game/contests/TWynikiKonkursu.h"
#include "game/dog/TAgilityObject.h"
#include "game/dog/TDog.h"
#include "game/dog/TDogManager.h"
#include "game/dog/TItemCatalogue.h"
#include "game/dog/TStateData.h"
#include "game/dog/TSztuczka.h"
#include "game/dog/TWyposarzenie.h"
#include "game/shell/Globals.h"
#include "game/shell/MyWindow.h"
#include "game/shell/TCashManager.h"
#include "game/shell/TElement.h"
#include "game/shell/TGame.h"
#include "game/shell/TGameTime.h"
#include "game/shell/TLoading.h"
#include "game/shell/TLokacja.h"
#include "game/shell/TOptions.h"
#include "game/shell/TParticle.h"
#include "game/shell/TPauza.h"
#include "game/shell/TPopUp.h"
#include "game/shell/TScreenEntries.h"
#include "game/shell/TStatePopUp.h"
#include "game/shell/TYesOrNo.h"
#include "game/shell/globalSnd.h"
#include "game/top/TAutorzy.h"
#include "game/top/TGameSave.h"
#include "game/top/TLocationTask.h"
#include "game/top/TMainGame.h"
#include "game/top/TMainMenu.h"
#include "game/top/TPanelEdycjiPsa.h"
#include "game/top/TPanelLokacji.h"
#include "game/top/TPanelNowejGry.h"
#include "game/top/TPanelWyboruPsa.h"
#include "game/top/Wiring.h"
#include "platform/Clock.h"
#include "platform/Console.h"
#include "platform/Draw2D.h"
#include "platform/Files.h"
#include "platform/Memory.h"
#include "platform/QuitRequest.h"
#include "platform/Random.h"
#include "platform/Sound.h"
#include "platform/Window.h"
#include "toolkit/TDeltaTime.h"
#include "toolkit/TextHelpers.h"
#include "toolkit/gui/TGuiObject.h"
#include "toolkit/gui/TMouse.h"

namespace {

const char16_t* const kAppTitle = u"The Furbel";

// One stdout line per stage: its label and the milliseconds since the last.
class TStageClock {
public:
    TStageClock() : last_(ClockMillis()) {}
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

// Without a breed the new-game carousel would stand empty and nothing could
// be played: the player must be told which file is at fault.
void requireBreeds() {
    if (gDogManager->dogs.empty())
        fatalError(u"data/rasy.dat: the file lists no dog breed that can be read, so no game can be started");
}

// FURBEL_KILL_NEW_DOG_AT=marked|folder|save|index (end-to-end tests): the
// game kills itself, as a power cut would, right after that step of a new
// dog's first save, so that a test can check what the next start makes of it.
void killAtNewDogStepWhenAsked() {
    const char* at = std::getenv("FURBEL_KILL_NEW_DOG_AT");
    if (!at || !*at) return;
    const std::string wanted = at;
    TGame::newDogStepDone = [wanted](TGame::NewDogStep step) {
        static const char* const names[] = {"marked", "folder", "save", "index"};
        if (wanted != names[int(step)]) return;
        std::fflush(nullptr);
        std::raise(SIGKILL);
    };
}

// The engine's lists hold the scene (camera, lights, sprites, meshes and
// their surfaces) and the textures by plain pointers: freed here, or they
// would outlive every owner at exit.
void freeAtExit() {
    ClearWorld(1, 1, 1);
}

UString notSavedText() {
    if (gPauza && !gPauza->txtNieZapisana.empty()) return gPauza->txtNieZapisana;
    return u"The game could not be saved.";
}

// The window's close button and the signals quit as the main menu's
// confirmed Quit does: the game in play is saved first. A person who closed
// the window is told when that fails and keeps playing; a signal has nobody
// to wait for, so the failure goes to stderr and the status says it.
void quitOnRequest(TQuitRequest request) {
    // A dog still being named is no game yet: its first save follows the name.
    const bool naming = GAME && GAME->dog && GAME->dog->name.empty();
    if (naming || saveGameInPlay()) EndProgram(0);
    UString text = notSavedText();
    if (GAME && GAME->dog) text += u" (" + TGame::dogFolder(GAME->dog->name) + u")";
    if (request == QUIT_SIGNAL) {
        std::fflush(stdout);
        std::fprintf(stderr, "%s: %s (signal %d)\n", toUtf8(AppTitle()).c_str(), toUtf8(text).c_str(),
                     CaughtQuitSignal());
        std::fflush(stderr);
        EndProgram(1);
    }
    ShowMessageBox(AppTitle(), text);
}

}  // namespace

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
        if (FileKind(path) != 2) folderFailure(path);
    }
    gUserFolder = folder;
    // A save killed half-way leaves its temporary file; the file it was
    // replacing is whole. Down to saves/<dog>/, the deepest writes go.
    RemoveWriteLeftovers(folder, 2);
}

void loadCursors() {
    gMouse.loadCursor(u"normal", u"gfx/kursory/kursor.png", 1, 1, 1, 0);
    gMouse.loadCursor(u"glaszcz", u"gfx/kursory/kursor_glaszcz.png", 1, 1, 1, 0);
    gMouse.loadCursor(u"lapa", u"gfx/kursory/kursor_lapa.png", 1, 1, 1, 0);
    gMouse.loadCursor(u"buld", u"gfx/kursory/buld.png", 1, 1, 1, 0);
    gMouse.setCursor(u"normal");
    loadingStep();
}

void createGlobals() {
    // In start-up order.
    gLoading = std::make_shared<TLoading>();
    gOptions = std::make_shared<TOptions>();
    GAME = std::make_shared<TGame>();
    gMainGame = std::make_shared<TMainGame>();
    gMainMenu = std::make_shared<TMainMenu>();
    gPrzedmioty = std::make_shared<TPrzedmioty>();
    gGameTime = std::make_shared<TGameTime>();
    gZakupy = std::make_shared<TZakupy>();
    gWeterynarz = std::make_shared<TWeterynarz>();
    gKosmetyczka = std::make_shared<TKosmetyczka>();
    gKalendarz = std::make_shared<TKalendarz>();
    gAparat = std::make_shared<TAparat>();
    gEkranSnu = std::make_shared<TEkranSnu>();
    gSprzedazFot = std::make_shared<TSprzedazFot>();
    gTorCwiczen = std::make_shared<TTorCwiczen>();
    gKupnoAgility = std::make_shared<TKupnoAgility>();
    gDaneKonkursow = std::make_shared<TDaneKonkursow>();
    gKonkursPieknosci = std::make_shared<TKonkursPieknosci>();
    gKonkursPosluszenstwa = std::make_shared<TKonkursPosluszenstwa>();
    gKonkursAgility = std::make_shared<TKonkursAgility>();
    gPodium = std::make_shared<TPodium>();
    gPuzzle = std::make_shared<TPuzzle>();
    gPanelLokacji = std::make_shared<TPanelLokacji>();
    gPanelKonkursu = std::make_shared<TPanelKonkursu>();
    gPanelTrofeow = std::make_shared<TPanelTrofeow>();
    gPanelZabawek = std::make_shared<TPanelZabawek>();
    gPanelChoroby = std::make_shared<TPanelChoroby>();
    gPanelUczenia = std::make_shared<TPanelUczenia>();
    gPanelNowejGry = std::make_shared<TPanelNowejGry>();
    gPanelPrzeciagania = std::make_shared<TPanelPrzeciagania>();
    gPanelEdycjiPsa = std::make_shared<TPanelEdycjiPsa>();
    gPanelWyboruPsa = std::make_shared<TPanelWyboruPsa>();
    gKapiel = std::make_shared<TKapiel>();
    gSzczotkowanie = std::make_shared<TSzczotkowanie>();
    gAutorzy = std::make_shared<TAutorzy>();
    gDogManager = std::make_shared<TDogManager>();
    gCashManager = std::make_shared<TCashManager>();
    gTekstManager = std::make_shared<TTekstManager>();
    gWynikiKonkursuPieknosci = std::make_shared<TWynikiKonkursuPieknosci>();
    gWynikiKonkursuPosluszenstwa = std::make_shared<TWynikiKonkursuPosluszenstwa>();
    gWynikiKonkursuAgility = std::make_shared<TWynikiKonkursuAgility>();
    gPopUp = std::make_shared<TPopUp>();
    gYesOrNo = std::make_shared<TYesOrNo>();
    gOfiarowanieTrofeum = std::make_shared<TOfiarowanieTrofeum>();
    gTrofea = std::make_shared<TTrofea>();
    gStatePopUp = std::make_shared<TStatePopUp>();
    gPauza = std::make_shared<TPauza>();
    gHelpUczenia = std::make_shared<THelpUczenia>();
    gPoradaUczenia = std::make_shared<TPoradaUczenia>();
}

void setupAll() {
    KeepLargeBlocksApart();
    // The GL driver takes a while to load and the sound device to open;
    // the folders and the options do not need them.
    LoadGlDriverAhead();
    OpenSoundAhead();
    TStageClock clock;

    createUserFolders();
    openOptionsScreen();
    TGame::loadFiles();
    gDeltaTime->SetFPS(60);
    SeedRandom(ClockMillis());
    HideSystemPointer();
    clock.stage(u"PIERWSZE DANE : ");

    loadFonts();
    clock.stage(u"FONTY : ");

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
    requireBreeds();
    TDog::Setup();
    clock.stage(u"Dog manager : ");

    gPrzedmioty->setup();
    gGameTime->setup();
    gZakupy->setup();
    gKupnoAgility->setup();
    clock.stage(u"Elementy 1 : ");

    gPanelNowejGry->setup();
    gPanelLokacji->setup();
    gPanelKonkursu->setup();
    gPanelTrofeow->setup();
    gPanelZabawek->setup();
    gPanelChoroby->setup();
    gPanelUczenia->setup();
    gPanelPrzeciagania->setup();
    gPanelEdycjiPsa->setup();
    gPanelWyboruPsa->setup();
    clock.stage(u"Panele : ");

    gWeterynarz->setup();
    gKosmetyczka->setup();
    gKalendarz->setup();
    gCashManager->setup();
    gTekstManager->setup();
    gAparat->setup();
    gSprzedazFot->setup();
    gPuzzle->setup();
    gEkranSnu->setup();
    gTorCwiczen->setup();
    clock.stage(u"Elementy 2 : ");

    gKonkursPieknosci->setup();
    gPodium->setup();
    gKonkursPosluszenstwa->setup();
    gKonkursAgility->setup();
    clock.stage(u"Konkursy : ");

    gKapiel->setup();
    gSzczotkowanie->setup();
    clock.stage(u"Higiena : ");

    gAutorzy->setup();
    gWynikiKonkursuPieknosci->setup();
    gWynikiKonkursuPosluszenstwa->setup();
    gWynikiKonkursuAgility->setup();
    clock.stage(u"Wyniki konkursow : ");

    gPopUp->setup();
    MyWindow::setup();
    gYesOrNo->setup();
    gOfiarowanieTrofeum->setup();
    gTrofea->setup();
    gStatePopUp->setup();
    gPauza->setup();
    gHelpUczenia->setup();
    gPoradaUczenia->setup();
    gDaneKonkursow->setup();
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
    gPanelUczenia->refuseUnknownTricks();
    loadCursors();
    loadParticleImages();
    loadAgilityBgElements();
    loadDiseases();
    clock.stage(u"Loady (obiekty) : ");

    setupSounds();
    // Widgets tell the sound desk of every click.
    setGuiClickSound([] { globalSnd::click(); });
    clock.stage(u"Dzwieki i muzyka : ");

    gLoading->fadeDown();
}

void runMainLoop() {
    gMainGame->mainLoop(u"start");
}

void showSystemMouse() { ShowSystemPointer(); }

int programMain() {
    static bool started = false;
    if (started) return 0;
    started = true;

    // Content paths and "screen.txt" are relative to the program folder,
    // whatever the current folder was at start.
    ChangeDir(ProgramFolder());
    KeepOffMissingSessionBus();  // before set-up starts its threads
    SetAppTitle(kAppTitle);
    gDeltaTime = TDeltaTime::Create(60);
    gDeltaTime->SetFPS(60);
    CatchQuitSignals();
    createGlobals();
    wireGame();
    gQuitHandler = quitOnRequest;
    SetCleanExitWork(freeAtExit);
    killAtNewDogStepWhenAsked();

    setupAll();
    runMainLoop();
    showSystemMouse();
    RunCleanExitWork();
    return 0;
}

int runGuarded(int (*entry)()) {
    try {
        return entry();
    } catch (const std::exception& error) {
        std::fflush(stdout);
        std::fprintf(stderr, "%s\n", error.what());
        std::fflush(stderr);
        // Started from a launcher, the player sees no stderr.
        ShowMessageBox(AppTitle(), fromUtf8(error.what()));
        RunCleanExitWork();
        return 255;
    }
}
