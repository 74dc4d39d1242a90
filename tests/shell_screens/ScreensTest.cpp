// The screens in a real window (Xvfb) with the program folder's content:
// their drawing is read back from the back buffer, their input arrives
// through the window's event queue.
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "engine/Commands.h"
#include "game/shell/Globals.h"
#include "game/shell/MyWindow.h"
#include "game/shell/TCashManager.h"
#include "game/shell/TGame.h"
#include "game/shell/TGameTime.h"
#include "game/shell/TLoading.h"
#include "game/shell/TLokacja.h"
#include "game/shell/TPauza.h"
#include "game/shell/TPopUp.h"
#include "game/shell/TScreenEntries.h"
#include "game/top/TAutorzy.h"
#include "game/top/TMainGame.h"
#include "game/top/TMainMenu.h"
#include "game/top/Wiring.h"
#include "platform/Files.h"
#include "toolkit/TTxtFile.h"
#include "toolkit/TextHelpers.h"
#include "toolkit/datafile/TKelFile.h"
#include "toolkit/gui/TText.h"
#include "tests/support/ContentWindow.h"
#include "tests/support/WindowInput.h"

namespace {

uint32_t gNow = 1000;

struct Rgb {
    int r, g, b;
};
Rgb at(const TPixmap& p, int x, int y) {
    const uint32_t c = p.rgba(x, y);
    return {int(c >> 24), int((c >> 16) & 255), int((c >> 8) & 255)};
}

// Frames of exactly one 60-Hz step: the clock moves 17 ms per frame tick.
void steadyFrames() {
    SetClockOverride([] { return gNow; });
    gFrameDelta = 1.0f;
}

class Screens : public ::testing::Test {
protected:
    static inline bool opened = false;
    static void SetUpTestSuite() {
        if (contentWindowPossible()) opened = openContentWindow();
    }
    void SetUp() override {
        if (!FURBEL_WITH_CONTENT) GTEST_SKIP() << "no content in this build";
        if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no display";
        ASSERT_TRUE(opened);
        SetClockOverride(nullptr);
        ClearKeyboard();
        ClearMouse();
        GAME = std::make_shared<TGame>();
        gCashManager = std::make_shared<TCashManager>();
        TGame::listaPlikowPsow.clear();
        TMainGame::hooks = {};
        gScreens = {};
        TGame::saveWriter = nullptr;
    }
    void TearDown() override {
        SetClockOverride(nullptr);
        gMainGame.reset();
        gMainMenu.reset();
        gGameTime.reset();
    }
};

// --- loading screen -----------------------------------------------------------

// Dot i is full from the (i+1)-th step on, so the last dot fills only with
// the closing fade's own step; the dots stand at (80 + 20 i, 365).
TEST_F(Screens, LoadingDotsFillOneStepBehindAndTheLastOnlyInTheFade) {
    TLoading loading;
    loading.setFields(30);
    loading.setup();  // counts nothing
    for (int i = 0; i < 30; ++i) loading.addField();
    loading.draw2();
    const TPixmap thirty = GrabBackBuffer();
    const Rgb full = at(thirty, 660, 365), empty = at(thirty, 680, 365);
    EXPECT_GT(full.r - full.b, 60) << "dot 29 full (honey)";
    EXPECT_LT(empty.r - empty.b, 60) << "dot 30 still empty (cream)";

    steadyFrames();
    SetClockOverride([] { return gNow += 17; });
    loading.fadeDown();
    EXPECT_EQ(loading.counter, 31);
    loading.draw2();
    const Rgb last = at(GrabBackBuffer(), 680, 365);
    EXPECT_GT(last.r - last.b, 60) << "dot 30 full after the fade's step";
}

// Steps come faster than pictures (here the clock stands still): each
// still shows a picture of its own, so every dot is seen filling.
TEST_F(Screens, EveryLoadingStepShowsItsDot) {
    SetClockOverride([] { return gNow; });
    TLoading loading;
    loading.setFields(30);
    loading.setup();
    for (int i = 1; i <= 30; ++i) {
        loading.addField();
        EXPECT_EQ(loading.picturesShown, i + 1) << "step " << i;
    }
}

// --- main menu ----------------------------------------------------------------

class TOpenMenu : public TMainMenu {
public:
    using TMainMenu::react;
};

// The opening: per reaches 1 in 37 frames, the logo and buttons take 50 more;
// per is kept, so a later entry starts the logo at once. Fading in takes 50
// frames (one more where the float sum of the steps falls short of 1).
TEST_F(Screens, MenuOpeningTakesItsDelayOnlyOnTheFirstEntry) {
    TOpenMenu menu;
    menu.setup();
    struct Entry {
        int framesInStart, framesToFullLogo;
    };
    const Entry expected[] = {{37, 87}, {1, 51}};
    for (const Entry& e : expected) {
        menu.prepare();
        int inStart = 0, full = 0, cleared = 0;
        for (int frame = 1; frame <= 200 && !full; ++frame) {
            gFrameDelta = 1.0f;
            const bool starting = UpperCase(menu.state) == u"START";
            menu.update();
            if (starting) inStart = frame;
            if (menu.alpha2 >= 1) full = frame;
            if (!cleared && menu.fade == 0) cleared = frame;
        }
        EXPECT_EQ(inStart, e.framesInStart);
        EXPECT_NEAR(full, e.framesToFullLogo, 1);
        EXPECT_NEAR(cleared, 50, 1);
    }
}

// While the menu fades in, Escape does not end the program, and it is not
// kept for later either.
TEST_F(Screens, MenuDropsEscapeDuringItsFadeIn) {
    TOpenMenu menu;
    menu.setup();
    menu.prepare();
    menu.fade = 0.5f;
    tap(VK_ESCAPE);
    Poll();
    EXPECT_FALSE(menu.react());
    EXPECT_EQ(KeyHitCount(VK_ESCAPE), 0);
}

// "play": which screens run and whether the menu ends, by the saved dogs and
// the answers of the new-game and saved-dogs screens.
TEST_F(Screens, MenuPlayByTheSavedDogsAndTheAnswers) {
    struct Case {
        bool savedDogs;
        int savedDogsAnswer;
        const char16_t* newGameAnswer;
        bool newGameRuns, ends, newGameStarted;
    } cases[] = {
        {false, 0, u"GAME", true, true, true},    // first dog
        {false, 0, u"", true, false, false},      // naming cancelled: the menu stays
        {true, 1, u"GAME", false, true, false},   // a saved dog was loaded
        {true, 2, u"GAME", true, true, true},     // a new dog beside the saved ones
        {true, 0, u"GAME", false, false, false},  // back from the saved dogs
    };
    for (const Case& c : cases) {
        gMainGame = std::make_shared<TMainGame>();
        lendInGameScreen();
        GAME = std::make_shared<TGame>();
        TGame::listaPlikowPsow.clear();
        if (c.savedDogs) TGame::listaPlikowPsow.push_back(std::make_shared<TDogFile>(u"Reks", u""));
        bool newGameRan = false;
        gScreens.newGame = [&](TEkran*) {
            newGameRan = true;
            return UString(c.newGameAnswer);
        };
        gScreens.savedDogs = [&] { return c.savedDogsAnswer; };
        TOpenMenu menu;
        menu.goExit = 0;
        menu.play();
        SCOPED_TRACE(testing::Message() << "saved " << c.savedDogs << " answer " << c.savedDogsAnswer);
        EXPECT_EQ(newGameRan, c.newGameRuns);
        EXPECT_EQ(menu.goExit == 1, c.ends);
        // startNewGame gives the starting stock.
        EXPECT_EQ(GAME->Prices == 10, c.newGameStarted);
        if (c.ends) { EXPECT_EQ(menu.dFade, 1.0f); }
    }
}

// --- credits ------------------------------------------------------------------

class TOpenCredits : public TAutorzy {
public:
    using TAutorzy::react;
};

// A key during the fade-in turns it round from the alpha reached; the
// credits end when the picture has faded out again.
TEST_F(Screens, CreditsKeyDuringFadeInFadesOutFromThere) {
    TOpenCredits credits;
    credits.setup();
    credits.alpha = 0;
    credits.dAlpha = 1;
    gFrameDelta = 1.0f;
    for (int i = 0; i < 10; ++i) credits.update();
    EXPECT_NEAR(credits.alpha, 0.2f, 1e-5);
    for (const TGuiObjectPtr& w : credits.gui->_listaObiektow) EXPECT_EQ(w->_alpha, credits.alpha);
    tap(VK_SPACE);
    Poll();
    EXPECT_FALSE(credits.react());
    int frames = 0;
    do {
        credits.update();
        ++frames;
    } while (!credits.react() && frames < 100);
    EXPECT_EQ(frames, 10);
}

// --- pause menu -----------------------------------------------------------------

// The in-game screen behind: drawn every pass, never updated; it drives the
// input of the pause menu's passes.
class TBehind : public TEkran {
public:
    int updates = 0, draws = 0;
    std::function<void(int pass)> onPass;
    int update() override { return ++updates; }
    int draw() override {
        SetColor(40, 90, 200);
        DrawRect(0, 0, 800, 600);
        ++draws;
        if (onPass) onPass(draws);
        return 0;
    }
};

TEST_F(Screens, PauseMenuResults) {
    TPauza pause;
    pause.setup();
    gPauza = std::shared_ptr<TPauza>(&pause, [](TPauza*) {});
    int saves = 0;
    TGame::saveWriter = [&](TGame&) { return ++saves, true; };
    struct Case {
        const char* what;
        std::function<void(int)> input;
        int result;
    } cases[] = {
        {"main", [](int p) { if (p == 2) clickAt(405, 324); }, 1},
        {"continue", [](int p) { if (p == 2) clickAt(405, 378); }, 0},
        {"Escape", [](int p) { if (p == 2) tap(VK_ESCAPE); }, 0},
        // Without a game with a dog "save" neither writes nor tells anything.
        {"save, no game", [](int p) {
             if (p == 2) clickAt(405, 216);
             if (p == 6) tap(VK_ESCAPE);
         }, 0},
    };
    for (const Case& c : cases) {
        TBehind behind;
        behind.onPass = c.input;
        EXPECT_EQ(pause.mainLoop(&behind), c.result) << c.what;
        EXPECT_EQ(behind.updates, 0) << c.what;
        EXPECT_GE(behind.draws, 3) << c.what;
    }
    EXPECT_EQ(saves, 0);
    gPauza.reset();
}

// --- in-game screen -------------------------------------------------------------

// The in-game screen telling a test when each step of its pass runs.
class TStepsGame : public TMainGame {
public:
    std::function<void(const char* step)> ran;
    void _updateTask() override {
        TMainGame::_updateTask();
        if (ran) ran("task");
    }
    void _updateDog() override {
        TMainGame::_updateDog();
        if (ran) ran("dog");
    }
    bool _controlStates() override {
        if (ran) ran("control");
        return TMainGame::_controlStates();
    }
};

class InGame : public Screens {
protected:
    std::shared_ptr<TStepsGame> game;
    std::vector<std::string> calls;
    void SetUp() override {
        Screens::SetUp();
        if (IsSkipped()) return;
        game = std::make_shared<TStepsGame>();
        gMainGame = game;
        lendInGameScreen();
        game->gui = loadGuiFromText(u"");
        game->setup3D();
        gGameTime = std::make_shared<TGameTime>();
        gGameTime->data = std::make_shared<TData>();
        game->fade = game->dFade = 0;
    }
    TLokacjaPtr place(const char16_t* id) {
        auto loc = std::make_shared<TLokacja>();
        loc->id = id;
        return loc;
    }
    void record(const char* name) { calls.push_back(name); }
};

// The clock ticks between the screen's update and its draw.
TEST_F(InGame, ClockRunsBetweenUpdateAndDraw) {
    game->lokacja = place(u"SALON");
    int unitsInUpdate = -1, unitsInDraw = -1;
    game->ran = [&](const char* step) {
        if (step == std::string("task")) unitsInUpdate = gGameTime->units;
    };
    TMainGame::hooks.drawStates = [&] { unitsInDraw = gGameTime->units; };
    SetClockOverride([] { return gNow += 150; });
    testing::internal::CaptureStdout();
    game->pass();
    const std::string out = testing::internal::GetCapturedStdout();
    // The location every pass; the first clear pass also says the screen is
    // shown, by its class (here the test's own).
    EXPECT_THAT(out, testing::MatchesRegex("LOKACJA : SALON\n(EKRAN : [^\n]*TStepsGame\n)?"));
    EXPECT_EQ(unitsInDraw, unitsInUpdate + 1);
}

// While the main menu is due the screen neither updates nor draws anything
// but its location task.
TEST_F(InGame, NothingButTheTaskWhileTheMenuIsDue) {
    game->where = u"START";
    game->ran = [&](const char* step) { record(step); };
    TMainGame::hooks.drawStates = [&] { record("states"); };
    game->update();
    game->draw();
    EXPECT_EQ(calls, std::vector<std::string>{"task"});
}

// Darkness covers the garden and the walks only; rooms stay lit at night.
TEST_F(InGame, NightDarkensOnlyTheGardenAndTheWalks) {
    gGameTime->data->h = 23;  // darkness 0.7
    struct Case {
        const char16_t* id;
        bool dark;
    } cases[] = {{u"OGROD", true},    {u"laka", true},     {u"PARK", true},
                 {u"JEZIORO", true},  {u"SALON", false},   {u"KUCHNIA", false},
                 {u"Sypialnia", false}, {u"WETERYNARZ", false}};
    for (const Case& c : cases) {
        game->lokacja = place(c.id);
        SetClsColor(255, 255, 255);
        Cls();
        game->draw();
        const Rgb p = at(GrabBackBuffer(), 100, 100);
        EXPECT_EQ(p.r < 120, c.dark) << toUtf8(UString(c.id)) << " " << p.r;
    }
    SetClsColor(0, 0, 0);
}

// The panel group shows with the panels; hidden, only "show" is left of it
// and the state icons and the toys button of the bottom row are still there. The panel switch picks needs or traits.
TEST_F(InGame, PanelsShowAndHide) {
    game->gui = loadGuiFromText(
        u"BUTTON show { TYP = SIMPLE_BUTTON }\nBUTTON hide { TYP = SIMPLE_BUTTON }\n"
        u"BUTTON potrzeby { TYP = SIMPLE_BUTTON }\nBUTTON main { TYP = SIMPLE_BUTTON }\n"
        u"BUTTON zabawki { TYP = SIMPLE_BUTTON }\n");
    game->lokacja = place(u"SALON");
    TMainGame::hooks.drawNeeds = [&](int, int) { record("needs"); };
    TMainGame::hooks.drawStats = [&](int, int) { record("traits"); };
    TMainGame::hooks.drawStates = [&] { record("states"); };
    struct Case {
        int visible, panel;
        std::vector<std::string> drawn;
    } cases[] = {{1, 0, {"needs", "states"}}, {1, 1, {"traits", "states"}}, {0, 0, {"states"}}};
    for (const Case& c : cases) {
        calls.clear();
        game->_panelVisible = c.visible;
        game->panel = c.panel;
        game->update();
        game->draw();
        EXPECT_EQ(calls, c.drawn);
        EXPECT_EQ(game->gui->getItem(u"hide")->_v, c.visible);
        EXPECT_EQ(game->gui->getItem(u"potrzeby")->_v, c.visible);
        EXPECT_EQ(game->gui->getItem(u"show")->_v, 1 - c.visible);
        EXPECT_EQ(game->gui->getItem(u"main")->_v, 1);
        EXPECT_EQ(game->gui->getItem(u"zabawki")->_v, 1) << "the toys button stays with the panels hidden";
    }
}

// While the screen fades no control runs and Escape is dropped, not kept.
TEST_F(InGame, InputIsIgnoredWhileFading) {
    game->lokacja = place(u"SALON");
    game->ran = [&](const char* step) {
        if (step == std::string("control")) record(step);
    };
    testing::internal::CaptureStdout();
    game->fade = 0.5f;
    game->dFade = 1.0f;
    tap(VK_ESCAPE);
    game->pass();
    EXPECT_TRUE(calls.empty());
    EXPECT_EQ(KeyHitCount(VK_ESCAPE), 0);
    game->fade = game->dFade = 0;
    game->pass();
    testing::internal::GetCapturedStdout();
    EXPECT_EQ(calls, std::vector<std::string>{"control"});
}

// The morning money waits for the fade; the 50 are added once its message
// has been closed.
TEST_F(InGame, MorningMoneyAfterItsMessage) {
    game->lokacja = place(u"SALON");
    gCashManager->kasa = 100;
    game->_dajKase = 1;
    game->fade = 0.3f;
    game->_updateStandard();
    EXPECT_EQ(game->_dajKase, 1);
    int kasaWhileShown = -1;
    TMainGame::hooks.drawStates = [&] {
        if (kasaWhileShown < 0) kasaWhileShown = gCashManager->kasa;
        tap(VK_ESCAPE);
    };
    game->fade = 0;
    game->_updateStandard();
    EXPECT_EQ(kasaWhileShown, 100);
    EXPECT_EQ(gCashManager->kasa, 150);
    EXPECT_EQ(game->_dajKase, 0);
}

// A tooltip sits below and right of the pointer, moves to its left or above
// it at the window's edges, and never covers the pointer.
TEST(InGameTooltip, BesideThePointerAndInsideTheWindow) {
    struct Case {
        float px, py;
        int w, h, x, y;
    } cases[] = {
        {100, 100, 60, 14, 116, 122},  // below right
        {760, 100, 60, 14, 684, 122},  // right edge: left of the pointer
        {100, 590, 60, 14, 116, 560},  // bottom edge: above it
        {714, 554, 60, 14, 730, 576},  // ends exactly on 800 and 600: kept
        {795, 598, 60, 14, 719, 568},  // the corner
        {30, 590, 780, 14, 0, 560},    // wider than the room left: from the left edge
    };
    for (const Case& c : cases) {
        int x = 0, y = 0;
        TMainGame::tooltipCorner(c.px, c.py, c.w, c.h, x, y);
        EXPECT_EQ(x, c.x) << c.px;
        EXPECT_EQ(y, c.y) << c.py;
        const bool covers = c.px >= float(x) && c.px < float(x + c.w + 10) && c.py >= float(y) && c.py < float(y + c.h + 10);
        EXPECT_FALSE(covers) << c.px << " " << c.py;
    }
}

// The music of the place: the house and the garden are "house".
TEST_F(InGame, HouseLocations) {
    for (const char16_t* id : {u"SALON", u"kuchnia", u"LAZIENKA", u"Sypialnia", u"OGROD"})
        EXPECT_EQ(TMainGame::houseLocation(id), 1) << toUtf8(UString(id));
    for (const char16_t* id : {u"PARK", u"LAKA", u"JEZIORO", u"WETERYNARZ", u""})
        EXPECT_EQ(TMainGame::outsideLocation(id), 1) << toUtf8(UString(id));
}

}  // namespace

// --- breed carousel -----------------------------------------------------------

// The card under the stage (x 180..620, y 370..510 in the picture) holds every
// breed's name and its whole description.
TEST_F(Screens, CarouselCardHoldsEveryBreedsNameAndDescription) {
    constexpr int kCardLeft = 180, kCardRight = 620, kCardBottom = 510, kMargin = 8;
    TGuiPtr gui = loadGui(u"data/gui_nowaGra.gui");
    ASSERT_TRUE(gui);
    for (UStringView id : {u"opis1", u"opis2"}) {
        auto text = gui->getItemAs<TText>(id);
        ASSERT_TRUE(text && text->_font) << "the description names its font";
        EXPECT_GE(text->dim.x, kCardLeft + kMargin);
        EXPECT_LE(text->dim.x + text->dim.w, kCardRight - kMargin);
    }
    auto text = gui->getItemAs<TText>(u"opis2");
    TKelFilePtr breeds = loadKelFile(u"data/rasy.dat");
    const int count = breeds->countListed(u"rasy::ilosc", u"rasy::rasa");
    ASSERT_GE(count, 15);
    for (int n = 1; n <= count; ++n) {
        const UString key = u"rasy::rasa" + IntToText(n) + u"::";
        TTxtFilePtr txt = loadTextFile(breeds->getString(key + u"txt"));
        const UString name = textLine(txt, int(breeds->getFloat(key + u"tytul")));
        const UString opis = textLine(txt, int(breeds->getFloat(key + u"opis")));
        SetCurrentFont(text->_font);
        const TTextBoxLayout layout =
            layoutTextBox(opis, text->dim.x, text->dim.y, float(text->dim.w), ALIGN_CENTER,
                          FontHeight() + int(text->_adW), [](UStringView t) { return StringWidth(t); });
        EXPECT_LE(text->dim.y + layout.height, kCardBottom - kMargin) << toUtf8(name) << ": " << toUtf8(opis);
        SetCurrentFont(gFontAklatan24);
        EXPECT_LE(StringWidth(name), kCardRight - kCardLeft - 2 * kMargin) << toUtf8(name);
    }
}
