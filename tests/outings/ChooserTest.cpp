// The location chooser over the program folder's content: its opening
// hours, the obedience minimum, one contest tile a day, the day and level
// checks of a picked contest, and the roads out with real clicks and keys.
#include <set>
#include <string>
#include <vector>

#include "OutingsFixture.h"
#include "game/dog/TSztuczka.h"
#include "game/top/TLocationTask.h"
#include "game/top/TMainGame.h"
#include "game/top/TPanelLokacji.h"
#include "game/top/Wiring.h"
#include "toolkit/TTxtFile.h"
#include "toolkit/gui/TGui.h"

namespace {

class Chooser : public OutingsWindow {
protected:
    static inline std::vector<std::shared_ptr<int>> tokens;
    static inline std::vector<std::string> played;

    static void SetUpTestSuite() {
        if (!openWindow()) return;
        loadPlaces();
        ready = true;
    }
    static void TearDownTestSuite() {
        dropPlaces();
        closeWindow();
    }

    TPanelLokacji chooser;
    int saves = 0;
    int vetRuns = 0;

    void SetUp() override {
        OutingsWindow::SetUp();
        if (IsSkipped()) return;
        chooser.setup();
        chooser.prepare();
        recordMusic();
        gMainGame = std::make_shared<TMainGame>();
        lendInGameScreen();
        gMainGame->gui = loadGuiFromText(u"");
        gMainGame->lokacja = locationById(u"OGROD");
        GAME->lokacja = gMainGame->lokacja;
        TMainGame::hooks = {};
        TGame::saveWriter = [this](TGame&) { return ++saves > 0; };
        gScreens.vet = [this] { ++vetRuns; };
    }
    void TearDown() override {
        if (IsSkipped()) return;
        TGame::saveWriter = nullptr;
        gMainGame.reset();
        gOptions.reset();
        globalSnd::reset();
        globalSnd::backend = TSoundBackend::platform();
        OutingsWindow::TearDown();
    }

    // The music tracks are tokens; each start is recorded by name.
    void recordMusic() {
        played.clear();
        globalSnd::reset();
        TSoundBackend b;
        b.play = [](const TSoundPtr& s, float) {
            played.push_back(s == globalSnd::muzyka[1] ? "outside" : s == globalSnd::muzyka[2] ? "house" : "?");
            return TChannel(1);
        };
        b.playing = [](TChannel) { return false; };
        b.stop = b.pause = b.resume = [](TChannel) {};
        b.setVolume = [](TChannel, float) {};
        globalSnd::backend = b;
        for (int track : {1, 2}) {
            tokens.push_back(std::make_shared<int>(track));
            globalSnd::muzyka[track] = TSoundPtr(tokens.back(), reinterpret_cast<TSound*>(tokens.back().get()));
        }
        gOptions = std::make_shared<TOptions>();
        gOptions->defaultData();
        gOptions->soundVolume = gOptions->musicVolume = 1;
    }

    static void knowTricks(int n) {
        GAME->dog->znaneSztuczki.clear();
        for (int k = 0; k < n; ++k) GAME->dog->znaneSztuczki.push_back(std::make_shared<TSztuczka>());
    }
    TLocationPanelPtr tile(UStringView id) const {
        for (const TLocationPanelPtr& t : chooser.panels)
            if (UpperCase(t->_lokacja->id) == UpperCase(id)) return t;
        return nullptr;
    }
    std::set<UString> shownTiles() const {
        std::set<UString> ids;
        for (const TLocationPanelPtr& t : chooser.panels)
            if (t->v) ids.insert(UpperCase(t->_lokacja->id));
        return ids;
    }
    // A left press over the tile, as _updatePanels reads it.
    void pressOn(UStringView id) {
        const TLocationPanelPtr t = tile(id);
        ASSERT_TRUE(t);
        gMouse.x = int(t->dim.x);
        gMouse.y = int(t->dim.y);
        gMouse.leftPressed = 1;
        chooser._updatePanels();
        gMouse.leftPressed = 0;
    }
    void clickTile(UStringView id) {
        const TLocationPanelPtr t = tile(id);
        ASSERT_TRUE(t);
        clickAt(int(t->dim.x), int(t->dim.y));
    }
    // Runs the chooser's loop with `script`; a loop that runs on is ended.
    void run(TDriven<TPanelLokacji>& screen, const std::function<void(int)>& script) {
        screen.setup();
        screen.onPass = [&](int pass) {
            script(pass);
            if (pass == 400) tap(VK_ESCAPE);
        };
        screen.mainLoop();
        ASSERT_LT(screen.passes, 400) << "the chooser did not end by itself";
    }
};

// Vet, groomer and contests: 7:59 refused, 8:00 open, 17:59 open, 18:00
// refused, each with its own message; rooms and walks never close.
TEST_F(Chooser, OpensFromEightUntilSeventeenFiftyNineWithEachPlacesMessage) {
    gScreens.beautyContest = gScreens.agilityContest = gScreens.obedienceContest = [] {};
    knowTricks(8);
    struct Place {
        const char16_t* id;
        UString TPanelLokacji::*closedText;
    } places[] = {
        {u"WETERYNARZ", &TPanelLokacji::txtZaPoznoWeterynarz},
        {u"KOSMETYCZKA", &TPanelLokacji::txtZaPoznoKosmetyczka},
        {u"KONKURSPIEKNOSCI", &TPanelLokacji::txtZaPoznoKonkursy},
        {u"KONKURSAGILITY", &TPanelLokacji::txtZaPoznoKonkursy},
        {u"KONKURSPOSLUSZENSTWA", &TPanelLokacji::txtZaPoznoKonkursy},
        {u"PARK", nullptr},
        {u"SALON", nullptr},
    };
    struct Time {
        int h, m;
        bool open;
    } times[] = {{7, 59, false}, {8, 0, true}, {17, 59, true}, {18, 0, false}, {23, 30, false}};
    for (const Place& place : places) {
        for (const Time& t : times) {
            SCOPED_TRACE(toUtf8(place.id) + " at " + std::to_string(t.h) + ":" + std::to_string(t.m));
            const bool open = t.open || !place.closedText;
            setTime(t.h, t.m);
            gPopUp->tekst.clear();
            if (!open) answerNextMessage();
            int allowed = -1;
            const std::string out =
                stdoutOf([&] { allowed = chooser.moznaUdacSieDoLokacji(*locationById(place.id)); });
            EXPECT_EQ(allowed, open ? 1 : 0);
            if (open) {
                EXPECT_EQ(told(), u"");
                EXPECT_NE(out.find("GAME.dog.sztuczki : 8"), std::string::npos);
            } else {
                EXPECT_FALSE((chooser.*place.closedText).empty());
                EXPECT_EQ(told(), chooser.*place.closedText);
            }
            clearInput();
        }
    }
}

// The obedience contest admits 3, 4, 6 or 8 known tricks at levels 0..3;
// one fewer is refused with that level's message of the contest's text
// file (a national contest with five tricks: the national message).
TEST_F(Chooser, ObedienceContestNeedsEnoughKnownTricksForItsLevel) {
    gScreens.obedienceContest = [] {};
    const TLokacja& obedience = *locationById(u"KONKURSPOSLUSZENSTWA");
    const TTxtFilePtr texts = loadTextFile(u"txt/konkursPosluszenstwa.txt");
    const int minimum[] = {3, 4, 6, 8};
    for (int level = 0; level < 4; ++level) {
        SCOPED_TRACE(level);
        gGameTime->rodzaj = level;
        knowTricks(minimum[level] - 1);
        gPopUp->tekst.clear();
        answerNextMessage();
        EXPECT_EQ(chooser.moznaUdacSieDoLokacji(obedience), 0);
        EXPECT_EQ(told(), textLine(texts, 4 + level));
        clearInput();

        knowTricks(minimum[level]);
        gPopUp->tekst.clear();
        const std::string out = stdoutOf([&] { EXPECT_EQ(chooser.moznaUdacSieDoLokacji(obedience), 1); });
        EXPECT_EQ(told(), u"");
        EXPECT_NE(out.find("GAME.dog.sztuczki : " + std::to_string(minimum[level])), std::string::npos);
    }
}

// Each category shows its tiles of the tile file; the contests only
// today's: kind 0 beauty, 1 agility, 2 obedience.
TEST_F(Chooser, EachCategoryShowsItsTilesAndTheContestsOnlyTodays) {
    const std::set<UString> expected[] = {
        {u"SALON", u"KUCHNIA", u"LAZIENKA", u"SYPIALNIA", u"OGROD"},
        {u"WETERYNARZ", u"KOSMETYCZKA"},
        {u"PARK", u"LAKA", u"JEZIORO"},
    };
    for (int n = 0; n < 3; ++n) {
        chooser.setCategory(n);
        EXPECT_EQ(shownTiles(), expected[n]) << n;
    }
    const char16_t* today[] = {u"KONKURSPIEKNOSCI", u"KONKURSAGILITY", u"KONKURSPOSLUSZENSTWA"};
    for (int kind = 0; kind < 3; ++kind) {
        gGameTime->konkurs = kind;
        chooser.setCategory(TPanelLokacji::KONKURSY);
        EXPECT_EQ(shownTiles(), std::set<UString>{today[kind]}) << kind;
    }
}

// A picked contest is checked at once, before any hour: held today already
// (message 6), a level the player has not reached (message 1); each unpicks
// it. Only the second click asks the hours.
TEST_F(Chooser, APickedContestIsCheckedForTheDayAndLevelBeforeTheHours) {
    gScreens.beautyContest = [] {};
    gGameTime->konkurs = 0;
    chooser.setCategory(TPanelLokacji::KONKURSY);
    chooser.fade = 0;  // faded in
    setTime(19, 0);

    gGameTime->bylKonkurs = 1;
    answerNextMessage();
    pressOn(u"KONKURSPIEKNOSCI");
    EXPECT_EQ(told(), gTekstManager->getPopUpText(6));
    EXPECT_FALSE(chooser.picked);

    gGameTime->bylKonkurs = 0;
    gGameTime->rodzaj = 1;
    GAME->poziomKonkursu[0] = 0;
    answerNextMessage();
    pressOn(u"KONKURSPIEKNOSCI");
    EXPECT_EQ(told(), gTekstManager->getPopUpText(1));
    EXPECT_FALSE(chooser.picked);

    GAME->poziomKonkursu[0] = 1;
    gPopUp->tekst.clear();
    pressOn(u"KONKURSPIEKNOSCI");
    EXPECT_EQ(told(), u"");
    EXPECT_EQ(chooser.picked, tile(u"KONKURSPIEKNOSCI"));

    answerNextMessage();
    pressOn(u"KONKURSPIEKNOSCI");
    EXPECT_EQ(told(), chooser.txtZaPoznoKonkursy);
    EXPECT_EQ(chooser.fade, 0.0f) << "refused: the chooser stays";
    EXPECT_EQ(chooser.picked, tile(u"KONKURSPIEKNOSCI"));
}

// With real clicks: the walks category, the park picked (the "go" button
// appears) and clicked again: the dog is in the park. Escape with a tile
// picked goes nowhere.
TEST_F(Chooser, TwoClicksOnAWalkGoThereAndEscapeWithATilePickedGoesNowhere) {
    TDriven<TPanelLokacji> screen;
    int goShownBefore = -1, goShownAfter = -1;
    run(screen, [&](int pass) {
        if (pass == 22) clickAt(470, 80);  // "spacer": faded in after 20 passes
        if (pass == 26) goShownBefore = screen.gui->getItem(u"go")->_v;
        if (pass == 27) clickTile(u"PARK");
        if (pass == 31) {
            goShownAfter = screen.gui->getItem(u"go")->_v;
            shot(screen.picture, "chooser-walks");
        }
        if (pass == 32) clickTile(u"PARK");
    });
    EXPECT_EQ(goShownBefore, 0);
    EXPECT_EQ(goShownAfter, 1);
    EXPECT_EQ(UpperCase(gMainGame->lokacja->id), u"PARK");
    EXPECT_EQ(GAME->lokacja, gMainGame->lokacja);
    ASSERT_TRUE(gMainGame->task);
    EXPECT_EQ(gMainGame->task->id, u"CHANGE_LOC_FADEOUT");
    EXPECT_EQ(saves, 1);
    EXPECT_EQ(played, std::vector<std::string>{"outside"});
    EXPECT_LT(screen.passes, 60) << "the closing fade takes 20 passes";

    TDriven<TPanelLokacji> again;
    gMainGame->task.reset();
    run(again, [&](int pass) {
        if (pass == 22) clickTile(u"KUCHNIA");
        if (pass == 26) {
            shot(again.picture, "chooser-home");
            tap(VK_ESCAPE);
        }
    });
    EXPECT_FALSE(again.picked);
    EXPECT_EQ(UpperCase(gMainGame->lokacja->id), u"PARK");
    EXPECT_FALSE(gMainGame->task);
    EXPECT_EQ(saves, 1);
}

// The vet through "go": its screen runs once, the in-game place stays, and
// the place's music comes back (the garden is the house's).
TEST_F(Chooser, TheVetTileRunsTheVetScreenThroughGoAndTheMusicComesBack) {
    TDriven<TPanelLokacji> screen;
    run(screen, [&](int pass) {
        if (pass == 22) clickAt(330, 80);  // "zabiegi"
        if (pass == 25) clickTile(u"WETERYNARZ");
        if (pass == 29) {
            shot(screen.picture, "chooser-care");
            clickAt(650, 545);  // "go"
        }
    });
    EXPECT_EQ(vetRuns, 1);
    EXPECT_EQ(UpperCase(gMainGame->lokacja->id), u"OGROD");
    EXPECT_FALSE(gMainGame->task);
    EXPECT_EQ(played, std::vector<std::string>{"house"});
}

// Today's contest whose screen is not in the game says it is closed and the
// chooser stays; once the screen is there it runs and marks the day.
TEST_F(Chooser, ATodaysContestWithoutItsScreenIsClosedAndWithItRunsOnce) {
    gGameTime->konkurs = 2;  // obedience
    knowTricks(3);
    TDriven<TPanelLokacji> closed;
    run(closed, [&](int pass) {
        if (pass == 22) clickAt(610, 80);  // "konkursy"
        if (pass == 25) clickTile(u"KONKURSPOSLUSZENSTWA");
        if (pass == 29) {
            shot(closed.picture, "chooser-contests");
            clickTile(u"KONKURSPOSLUSZENSTWA");
            answerNextMessage();
        }
        if (pass == 34) tap(VK_ESCAPE);
    });
    EXPECT_EQ(told(), closed.txtKonkursZamkniety);
    EXPECT_GE(closed.passes, 34) << "the chooser stayed open after the message";
    EXPECT_EQ(gGameTime->bylKonkurs, 0);

    int contestRuns = 0;
    gScreens.obedienceContest = [&] { ++contestRuns; };
    TDriven<TPanelLokacji> open;
    run(open, [&](int pass) {
        if (pass == 22) clickAt(610, 80);
        if (pass == 25 || pass == 29) clickTile(u"KONKURSPOSLUSZENSTWA");
    });
    EXPECT_EQ(contestRuns, 1);
    EXPECT_EQ(gGameTime->bylKonkurs, 1);
}

}  // namespace
