// The agility scenery catalogue and what is built from it, the contest's
// course, speed and time text, and the practice track's strip, slots and
// building, on small data files without a window.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "game/care/TElementOgrodu.h"
#include "game/care/TElementTla.h"
#include "game/care/TTorCwiczen.h"
#include "game/contests/TKonkursAgility.h"
#include "game/dog/TAgilityObject.h"
#include "game/dog/TDog.h"
#include "game/shell/Globals.h"
#include "game/shell/TCashManager.h"
#include "game/shell/TGame.h"
#include "game/shell/TGameTime.h"
#include "game/top/TMainGame.h"
#include "game/top/Wiring.h"
#include "platform/Clock.h"
#include "tests/dog_game/DogGameSupport.h"
#include "tests/support/ScratchFolder.h"
#include "toolkit/gui/TMouse.h"

namespace {

// The protected steps, reachable from the tests.
struct TContest : TKonkursAgility {
    using TAgilityRun::_prepareClouds;
    using TAgilityRun::_prepareTrees;
};
struct TTrack : TTorCwiczen {
    int saves = 0;

protected:
    void save() override { ++saves; }
};

TAgilityObjectPtr obstacle(const char16_t* id, int width, int punkty, int cena = 40) {
    auto o = std::make_shared<TAgilityObject>();
    o->id = id;
    o->width = width;
    o->punkty = punkty;
    o->cena = cena;
    o->minOd = 250;
    return o;
}

class AgilityRules : public ScratchProgramFolderTest {
protected:
    AgilityRules() : ScratchProgramFolderTest("agility") {}

    void SetUp() override {
        ScratchProgramFolderTest::SetUp();
        picture("gfx/tile.png", 200, 600);
        picture("gfx/tree.png", 50, 100);
        picture("gfx/cloud.png", 40, 20);
        picture("gfx/thin.png", 10, 600);
        write("data/elementyTlaAgility.dat",
              "obiektyAgility {\n\tilosc = 3\n"
              "\toa1 {\n\t\tid = 5.7\n\t\ttyp = \"tlo\"\n\t\timg = \"gfx/tile.png\"\n\t\th = 0, 0\n\t}\n"
              "\toa2 {\n\t\tid = 1\n\t\ttyp = \"Drzewko\"\n\t\timg = \"gfx/tree.png\"\n\t\th = 25.9, 100\n\t}\n"
              "\toa3 {\n\t\tid = 2\n\t\ttyp = \"chmurka\"\n\t\timg = \"gfx/cloud.png\"\n\t\th = 20, 10\n\t}\n}\n");
        write("data/elementyTla.dat",
              "elementy {\n\ti = 2\n"
              "\tel1 {\n\t\timg = \"gfx/tile.png\"\n\t\tid = 7\n\t\th = 0, 0\n\t}\n"
              "\tel2 {\n\t\timg = \"gfx/thin.png\"\n\t\tid = 8\n\t\th = 0, 0\n\t}\n}\n");
        loadAgilityBgElements();
        loadGardenElementData();
        wireGardenDecorations();
        gGameTime = std::make_shared<TGameTime>();
        gCashManager = std::make_shared<TCashManager>();
        GAME = std::make_shared<TGame>();
        GAME->dog = std::make_shared<TDog>();
    }
    void TearDown() override {
        gAgilityBgElements.clear();
        gGardenElementData.clear();
        gAgilityObjects.clear();
        GAME.reset();
        gGameTime.reset();
        gCashManager.reset();
        SetClockOverride(nullptr);
        ScratchProgramFolderTest::TearDown();
    }
};

TEST_F(AgilityRules, TheSceneryCatalogueIsReadInFileOrder) {
    ASSERT_EQ(gAgilityBgElements.size(), 3u);
    const TElementTlaPtr tree = gAgilityBgElements[1];
    EXPECT_EQ(gAgilityBgElements[0]->id, 5) << "numbers are truncated";
    EXPECT_EQ(tree->typ, u"DRZEWKO") << "kinds are upper-cased";
    EXPECT_EQ(tree->hx, 25);
    ASSERT_TRUE(tree->img);
    EXPECT_EQ(tree->img->handleX, 25);
    EXPECT_EQ(tree->img->handleY, 100);

    EXPECT_EQ(findAgilityBgElement(5), gAgilityBgElements[0]);
    EXPECT_EQ(findAgilityBgElement(9), nullptr);
    for (int i = 0; i < 20; ++i) EXPECT_EQ(randomAgilityBgElement(u"drzewko"), tree);
    EXPECT_EQ(randomAgilityBgElement(u"krzak"), nullptr);
}

// The course is as long as today's level asks; trees and clouds fill it.
TEST_F(AgilityRules, TheSceneryFillsACourseOfTodaysLength) {
    for (auto [level, tiles] : {std::pair{0, 16}, {1, 28}, {2, 36}, {3, 44}, {7, 16}})
        EXPECT_EQ(TKonkursAgility::_prepareSize(level), tiles) << "level " << level;

    TContest c;
    gGameTime->rodzaj = 0;
    c._prepareBackGround();
    c._prepareTrees();
    c._prepareClouds();
    EXPECT_EQ(c.teren.size(), 16u);
    EXPECT_EQ(c.w, 3200);
    EXPECT_EQ(c.sx, 0);
    EXPECT_TRUE(c.wind == -1 || c.wind == 1);
    ASSERT_EQ(c.layer[0].size(), 16u);
    ASSERT_EQ(c.layer[1].size(), 32u);
    for (const TOBElementTlaPtr& t : c.layer[0]) {
        EXPECT_EQ(t->y, TKonkursAgility::kStandsTreeY) << "on the stands' top edge";
        EXPECT_GE(t->x, -300);
        EXPECT_LE(t->x, 3500);
    }
    for (const TOBElementTlaPtr& cl : c.layer[1]) {
        EXPECT_GE(cl->y, 10);
        EXPECT_LE(cl->y, 140);
        EXPECT_GE(cl->speed, 0.1f);
        EXPECT_LE(cl->speed, 0.3f);
    }
}

// Trees scroll at 0.7 and clouds at 0.5 of the course; clouds drift with the
// wind while it stands and come back in on the other side.
TEST_F(AgilityRules, TheSceneryScrollsInLayersAndCloudsWrap) {
    TContest c;
    c._prepareBackGround();
    c._prepareTrees();
    c._prepareClouds();
    const TOBElementTlaPtr tree = c.layer[0][0], cloud = c.layer[1][0];
    const float treeX = tree->x, cloudX = cloud->x;
    testing::internal::CaptureStdout();
    c.scrollMap(-10);
    const std::string out = testing::internal::GetCapturedStdout();
    EXPECT_EQ(c.sx, -10);
    EXPECT_FLOAT_EQ(tree->x, treeX - 7);
    EXPECT_FLOAT_EQ(cloud->x, cloudX - 5);
    EXPECT_NE(out.find("SX : -10.0000000 ADX : -10.0000000"), std::string::npos) << out;

    c.wind = -1;
    cloud->x = 100;
    cloud->speed = 0.25f;
    c._updateClouds();
    EXPECT_FLOAT_EQ(cloud->x, 99.75f) << "the wind moves it while the course stands";
    cloud->x = -40;  // its picture is 40 wide
    c._updateClouds();
    EXPECT_FLOAT_EQ(cloud->x, 3240);
    c.wind = 1;
    cloud->x = 3240;
    c._updateClouds();
    EXPECT_FLOAT_EQ(cloud->x, -40);
}

// n = trunc((w - 1600) / 800); n - 1 obstacles from x 800, a hoop last,
// none placed at or past w - 800; their points are the course's maximum.
TEST_F(AgilityRules, TheCourseFollowsItsWidth) {
    struct Case {
        float w;
        int width, count;
        bool hoopLast;
    };
    const Case cases[] = {
        {3200, 100, 1, true},   // n 2: only the hoop
        {6400, 100, 5, true},   // n 6, every position fits
        {6400, 1500, 3, false},  // wide obstacles: 800, 2900, 5000; 7100 is past 5600
        {1600, 100, 0, false},  // n 0
        {900, 100, 0, false},   // a course narrower than two screens
    };
    for (const Case& k : cases) {
        gAgilityObjects = {obstacle(u"POPRZECZKA1", k.width, 3), obstacle(u"OBRECZ", k.width, 4)};
        TContest c;
        c.w = k.w;
        for (int twice = 0; twice < 2; ++twice) c._prepareTrack();
        ASSERT_EQ(int(c.track.size()), k.count) << "w " << k.w;
        EXPECT_EQ(c.przeszkody, k.count);
        int points = 0;
        float p = 800;
        for (const TTrackObjectPtr& o : c.track) {
            EXPECT_EQ(o->x, p);
            EXPECT_EQ(o->y, 410);
            EXPECT_LT(o->x, k.w - 800);
            points += o->agilityO->punkty;
            p += float(k.width + 600);
        }
        EXPECT_EQ(c.maxPoints, points) << "w " << k.w << ": this course's points, not the sum of every course";
        if (k.hoopLast) { EXPECT_EQ(c.track.back()->agilityO->id, u"OBRECZ"); }
    }
}

// An empty catalogue or one without the hoop lays out what it can.
TEST_F(AgilityRules, ACourseWithoutObstaclesOrHoopIsLaidOutSafely) {
    TContest c;
    c.w = 6400;
    c._prepareTrack();
    EXPECT_TRUE(c.track.empty());
    EXPECT_EQ(c.maxPoints, 0);
    c.getNextObstacle();
    EXPECT_EQ(c.firstObst, nullptr);
    testing::internal::CaptureStdout();
    EXPECT_EQ(c.ostatniaPrzeszkoda(), 1) << "nothing ahead, nothing taken: the course is done";
    testing::internal::GetCapturedStdout();

    gAgilityObjects = {obstacle(u"TUNEL", 100, 4)};
    c._prepareTrack();
    EXPECT_EQ(c.track.size(), 4u) << "the missing hoop's place stays empty";
    for (int i = 0; i < 6; ++i) c.getNextObstacle();
    EXPECT_EQ(c.firstObst, nullptr) << "past the last obstacle";
}

TEST_F(AgilityRules, TheRunSpeedFollowsFitness) {
    TContest c;
    for (auto [fitness, speed] : {std::pair{0.0f, 3.2f}, {50.0f, 4.0f}, {100.0f, 4.8f}}) {
        GAME->dog->cecha[TDog::SPRAWNOSC] = fitness;
        c._updateSpeed();
        EXPECT_NEAR(c.runSpeed, speed, 1e-5) << "fitness " << fitness;
    }
    GAME->dog.reset();
    c._updateSpeed();
    EXPECT_NEAR(c.runSpeed, 3.2f, 1e-5) << "no dog: the slowest";
}

// The hundredths never reach 100: not at the second's last milliseconds,
// not in a frame late past the tick, and outside the race they hold where
// the race stopped (zero before it).
TEST_F(AgilityRules, TheTimeTextReadsMinutesSecondsAndHundredths) {
    uint32_t now = 50000;
    SetClockOverride([&] { return now; });
    const struct {
        int czas;
        int64_t left;  // ms to the next second
        const char16_t* text;
    } running[] = {
        {5, 930, u"00:05:07"},  // 70 ms into the sixth second
        {125, 450, u"02:05:55"}, {14, 1000, u"00:14:00"}, {14, 9, u"00:14:99"},
        {14, 0, u"00:14:99"},   {14, -40, u"00:14:99"},
    };
    for (const auto& r : running) {
        TContest c;
        c.state = u"start";
        c.czas = r.czas;
        c.raceTime = uint32_t(int64_t(now) + r.left);
        EXPECT_EQ(c.obliczCzas(), r.text) << r.left;
    }
    TContest c;
    c.STATE_Begin();
    EXPECT_EQ(c.obliczCzas(), u"00:00:00") << "before the race";
    c.state = u"start";
    c.czas = 14;
    c.raceTime = now + 3;  // the race ends 997 ms into its 15th second
    c.STATE_End();
    now += 500;
    EXPECT_EQ(c.obliczCzas(), u"00:14:99") << "after the race";
    c.STATE_Wyniki();
    EXPECT_EQ(c.obliczCzas(), u"00:14:99") << "in the results";
}

// Without its ground tile, trees or clouds the contest says why and does
// not start.
TEST_F(AgilityRules, AContestWithoutItsSceneryDoesNotStart) {
    TContest c;
    c.txtNoGround = u"no ground";
    c.txtNoTrees = u"no trees";
    c.txtNoClouds = u"no clouds";
    EXPECT_EQ(c.sceneryProblem(), u"");
    const auto without = [](const char16_t* kind) {
        std::erase_if(gAgilityBgElements, [&](const TElementTlaPtr& e) { return e->typ == kind; });
    };
    without(u"CHMURKA");
    EXPECT_EQ(c.sceneryProblem(), u"no clouds");
    without(u"DRZEWKO");
    EXPECT_EQ(c.sceneryProblem(), u"no trees");
    without(u"TLO");
    EXPECT_EQ(c.sceneryProblem(), u"no ground");

    testing::internal::CaptureStdout();
    EXPECT_EQ(c.mainLoop(), 0);
    const std::string out = testing::internal::GetCapturedStdout();
    EXPECT_NE(out.find("AGILITY : no ground"), std::string::npos) << out;
    EXPECT_EQ(c.state, u"") << "never prepared";
}

// The strip scrolls between its start and its end less a screen; one
// narrower than the screen stays put, and a run on it ends at once.
TEST_F(AgilityRules, TheTrackStripScrollsWithinItsEnds) {
    TTrack t;
    t.prepare();
    EXPECT_EQ(t.w, 8000) << "40 ground pieces of 200";
    EXPECT_EQ(t.scrollMap(15), 0) << "not right of the start";
    EXPECT_EQ(t.scrollMap(-100), -100);
    EXPECT_EQ(t.scrollMap(-100000), -7100);
    EXPECT_EQ(t.sx, -7200);
    EXPECT_EQ(t.scrollMap(-15), 0);
    EXPECT_TRUE(t.endOfTrack()) << "a run can go no further";

    gGardenElementData[0]->id = 0;  // the thin picture becomes the ground
    gGardenElementData[1]->id = 7;
    t.prepare();
    EXPECT_EQ(t.w, 400);
    EXPECT_EQ(t.scrollMap(-15), 0);
    EXPECT_EQ(t.scrollMap(15), 0);
    EXPECT_EQ(t.sx, 0);
    EXPECT_TRUE(t.endOfTrack());
}

TEST_F(AgilityRules, ASlotIsCloseWithin250PixelsOnBothAxes) {
    TTrack t;
    t.prepare();
    t.scrollMap(-1100);  // slot 1 (x 1500) at screen x 400
    const TTrackObjectPtr first = GAME->agility[0];
    struct Case {
        int x, y;
        bool close;
    };
    for (const Case& k : {Case{400, 410, true}, {649, 410, true}, {650, 410, false}, {151, 659, true},
                          {400, 660, false}, {400, 161, true}, {400, 160, false}}) {
        gMouse.x = k.x, gMouse.y = k.y;
        EXPECT_EQ(t.getClosestTO() == first, k.close) << k.x << ", " << k.y;
        EXPECT_EQ(t.getClosestTO2(), nullptr) << "no slot is occupied";
    }
    gMouse.x = 400, gMouse.y = 410;
    first->agilityO = obstacle(u"OBRECZ", 160, 4);
    EXPECT_EQ(t.getClosestTO(), nullptr) << "slot 2 is 1000 pixels on";
    EXPECT_EQ(t.getClosestTO2(), first);
    EXPECT_EQ(t.liczbaPrzeszkod(), 1);
}

// With 100 and an obstacle of 40 held, two placements succeed; the second
// leaves 20 and puts the obstacle away (building goes on). Demolishing
// refunds the full price. Each change is saved.
TEST_F(AgilityRules, PlacingPaysAndDemolishingRefunds) {
    TTrack t;
    t.prepare();
    gCashManager->kasa = 100;
    const TAgilityObjectPtr bar = obstacle(u"POPRZECZKA1", 160, 3, 40);
    t.agObject = bar;
    t.state = u"CONSTRUCT";
    for (int slot : {0, 1}) {
        t.closest = GAME->agility[size_t(slot)];
        t.placeObject();
    }
    EXPECT_EQ(gCashManager->kasa, 20);
    EXPECT_EQ(GAME->agility[0]->agilityO, bar);
    EXPECT_EQ(GAME->agility[1]->agilityO, bar);
    EXPECT_EQ(t.agObject, nullptr) << "20 does not pay for another";
    EXPECT_EQ(t.state, u"CONSTRUCT");
    EXPECT_EQ(t.saves, 2);

    t.wyburzanie();
    EXPECT_EQ(t.agObject->id, u"DEMOLISH");
    t.closest = GAME->agility[0];
    t.deleteObject();
    EXPECT_EQ(gCashManager->kasa, 60);
    EXPECT_EQ(GAME->agility[0]->agilityO, nullptr);
    EXPECT_EQ(t.saves, 3);
}

// A run ends past its last obstacle: a tunnel's far side and 600 more.
TEST_F(AgilityRules, ARunEndsPastTheLastObstacle) {
    picture("gfx/tunnel.png", 60, 40);
    TTrack t;
    t.prepare();
    testing::internal::CaptureStdout();
    t.STATE_Start();
    EXPECT_EQ(t.state, u"begin") << "no obstacle: no run";

    const TAgilityObjectPtr tunnel = obstacle(u"TUNEL", 260, 4);
    struct Case {
        TAgilityObjectPtr o;
        int endX;
    };
    const TAgilityObjectPtr pictured = obstacle(u"tunel", 260, 4);
    pictured->img[1] = LoadImageFile(u"gfx/tunnel.png");
    for (const Case& k : {Case{obstacle(u"POPRZECZKA1", 160, 3), 10500}, {tunnel, 11100}, {pictured, 11160}}) {
        GAME->agility[9]->agilityO = k.o;
        t.STATE_Start();
        EXPECT_EQ(t.state, u"start");
        EXPECT_EQ(t.endX, k.endX);
        EXPECT_EQ(t.firstObst, GAME->agility[9]);
        t.STATE_Begin();
    }
    testing::internal::GetCapturedStdout();
}

}  // namespace
