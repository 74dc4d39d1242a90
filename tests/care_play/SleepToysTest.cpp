// The sleep screen's night (time, waking, the basket's picture), the toy
// chooser, and the toy in play: the throw, the fetch's wear and the end of
// a worn-out toy. No window: the screens' steps run with the pointer and the
// dog's queue set directly.
#include <gtest/gtest.h>

#include "CareFixture.h"
#include "game/care/TEkranSnu.h"
#include "game/care/TPanelZabawek.h"
#include "game/dog/TItemCatalogue.h"
#include "game/dog/TZabawka.h"
#include "game/shell/TLokacja.h"
#include "game/shell/TScreenEntries.h"
#include "game/top/TLocationTask.h"
#include "toolkit/gui/TGui.h"

namespace {

class TOpenSleep : public TEkranSnu {
public:
    using TEkranSnu::react;
};

class Sleep : public CareTest {
protected:
    TOpenSleep screen;
    void SetUp() override {
        CareTest::SetUp();
        asleep();
    }
    void asleep() {
        dog->tasks.clear();
        dog->task = TDogTask::createSleepTask(1000);
    }
    void at(int hour) {
        gGameTime->units = 100000;
        gGameTime->data->h = hour;
        gGameTime->data->m = 0;
    }
    // Update frames until `done`; -1 past the limit.
    template <class Done>
    int framesUntil(Done done, int limit = 2000) {
        for (int n = 1; n <= limit; ++n) {
            screen.update();
            if (done()) return n;
        }
        return -1;
    }
    UString queued() const {
        UString ids;
        if (dog->task) ids += dog->task->id + u":" + dog->task->txt + u" ";
        for (const TDogTaskPtr& t : dog->tasks) ids += t->id + u":" + t->txt + u" ";
        return ids;
    }
};

// The dog sleeps 7 to 10 whole game hours at one game minute a frame: from
// 22:00 it wakes in the frame after the drawn hours have passed, and the
// clock runs on through the fade-out.
TEST_F(Sleep, TheNightRunsAMinuteAFrameUntilTheDrawnHour) {
    std::vector<int> hours;
    for (int visit = 0; visit < 6; ++visit) {
        SCOPED_TRACE(visit);
        asleep();
        at(22);
        screen.prepare();
        const int k = (screen.time - 100000) / TEkranSnu::kUnitsPerHour;
        ASSERT_EQ((screen.time - 100000) % TEkranSnu::kUnitsPerHour, 0);
        ASSERT_GE(k, 7);
        ASSERT_LE(k, 10);
        hours.push_back(k);
        EXPECT_EQ(framesUntil([&] { return screen.dFade == 1; }), k * 60 + 1);
        EXPECT_EQ(gGameTime->data->h, (22 + k) % 24);
        EXPECT_EQ(gGameTime->data->m, 1);
        EXPECT_EQ(framesUntil([&] { return screen.fade == 1; }), 20);
        EXPECT_EQ(gGameTime->units, 100000 + 10 * (k * 60 + 21));
        EXPECT_FALSE(dog->__dogIsSleeping());
        EXPECT_EQ(queued(), u"ANIM:WSTAN ") << "the dog gets up";
        screen.finish();
    }
    EXPECT_NE(std::count(hours.begin(), hours.end(), hours[0]), long(hours.size())) << "a new draw each night";
}

// A press of either button wakes the dog at once; a dog unhappy enough runs
// off instead of getting up.
TEST_F(Sleep, APressWakesTheDogAtOnce) {
    struct Case {
        bool left;
        bool unhappy;
        const char16_t* queue;
    } cases[] = {
        {true, false, u"ANIM:WSTAN "},
        {false, false, u"ANIM:WSTAN "},
        {true, true, u"ESCAPE: "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.left << c.unhappy);
        asleep();
        at(22);
        dog->niezadowolenie = c.unhappy ? 800 : 0;
        dog->potrzeba[TDog::NASTROJ] = c.unhappy ? 5 : 90;
        screen.prepare();
        ASSERT_EQ(framesUntil([&] { return screen.fade == 0; }), 20) << "the picture fades in";
        gMouse.leftPressed = c.left;
        gMouse.rightPressed = !c.left;
        screen.react();
        gMouse.leftPressed = gMouse.rightPressed = 0;
        EXPECT_EQ(screen.dFade, 1);
        EXPECT_EQ(queued(), c.queue);
        const int before = gGameTime->units;
        EXPECT_EQ(framesUntil([&] { return screen.fade == 1; }), 20);
        EXPECT_EQ(gGameTime->units, before + 200);
        screen.finish();
    }
}

// The picture follows the basket standing in the bedroom.
TEST_F(Sleep, ThePictureOfTheBasket) {
    auto bedroom = std::make_shared<TLokacja>();
    bedroom->id = u"Sypialnia";
    gListaLokacji = {bedroom};
    TLokacja::equipment.typeOf = [](UStringView id) {
        return UpperCase(id) == u"LAMPA" ? UString(u"sypialnia-lampa") : UString(u"sypialnia-koszyk");
    };
    struct Case {
        std::vector<UString> pieces;
        int picture;
    } cases[] = {
        {{}, 0},
        {{u"LAMPA", u"koszyk"}, 0},
        {{u"LAMPA", u"koszyk1"}, 1},
        {{u"KOSZYK2"}, 2},
        {{u"KOSZYK7"}, 0},
    };
    for (const Case& c : cases) {
        bedroom->wyposarzenie = c.pieces;
        EXPECT_EQ(TEkranSnu::basketPicture(), c.picture) << c.pieces.size();
    }
    gListaLokacji.clear();
    TLokacja::equipment = {};
}

// --- toys ---------------------------------------------------------------------------

class Toys : public CareTest {
protected:
    TPanelZabawek chooser;
    TZabawkaPtr ball, rope;
    TStuffPtr chosen;
    int browsed = 0;

    void SetUp() override {
        CareTest::SetUp();
        ball = std::make_shared<TZabawka>();
        ball->id = u"PILKA-GUM";
        rope = std::make_shared<TZabawka>();
        rope->id = u"SZNOR";
        gListaZabawek = {ball, rope};
        gScreens.belongings = [this](UStringView klass, int confirm) {
            EXPECT_EQ(klass, u"ZABAWKA");
            EXPECT_EQ(confirm, 1);
            ++browsed;
            return chosen;
        };
        gMainGame->gui = loadGuiFromText(u"");
        wireToyInPlay();
    }
    void TearDown() override {
        gScreens = {};
        gListaZabawek.clear();
        CareTest::TearDown();
    }
    TStuffPtr own(const TZabawkaPtr& toy, int uses) {
        auto s = std::make_shared<TStuff>(toy, uses);
        GAME->stuff.push_back(s);
        return s;
    }
};

// A ball becomes the toy in hand (twice chosen, still one toy); the rope
// queues the tug of war; leaving the belongings without a choice changes
// nothing.
TEST_F(Toys, TheChooserHoldsABallOrQueuesTheTug) {
    chooser.mainLoop();
    EXPECT_EQ(browsed, 1);
    EXPECT_FALSE(gMainGame->zabawka);
    EXPECT_FALSE(gMainGame->task);

    chosen = own(ball, 3);
    chooser.mainLoop();
    chooser.mainLoop();
    EXPECT_EQ(gMainGame->zabawka, ball);
    EXPECT_EQ(ball->state, u"HOLD");
    ASSERT_FALSE(dog->tasks.empty());
    EXPECT_EQ(dog->tasks.back()->id, u"WAIT_HAPPY") << "the dog comes to play";

    gMainGame->zabawka = nullptr;
    chosen = own(rope, 1);
    chooser.mainLoop();
    ASSERT_TRUE(gMainGame->task);
    EXPECT_EQ(gMainGame->task->id, u"PLAYING");
    EXPECT_FALSE(gMainGame->zabawka);
}

// In play: a throw clears the treat flag; each fetch the dog brings back
// wears a use and puts the toy back in hand; the last use takes the toy out
// of the belongings and the scene, and the dog idles.
TEST_F(Toys, FetchesWearTheToyOut) {
    const TStuffPtr owned = own(ball, 2);
    gMainGame->zabawka = ball;
    ball->holdMe();

    gMainGame->_givePrice = 1;
    ball->throwMe();
    gMainGame->_updateZabawka();
    EXPECT_EQ(ball->state, u"FLY");
    EXPECT_EQ(gMainGame->_givePrice, 0) << "the thrown toy clears the treat";

    ball->lie(0, 0);  // brought back
    gMainGame->_updateZabawka();
    EXPECT_EQ(usesOf(owned), 1);
    EXPECT_EQ(ball->state, u"HOLD");
    EXPECT_EQ(gMainGame->zabawka, ball);

    ball->lie(0, 0);
    dog->tasks = {TDogTask::createWaitHappyTask(100000)};
    gMainGame->_updateZabawka();
    EXPECT_EQ(usesOf(owned), -1) << "worn out";
    EXPECT_FALSE(gMainGame->zabawka);
    ASSERT_EQ(dog->tasks.size(), 1u);
    EXPECT_NE(dog->tasks[0]->id, u"WAIT_HAPPY") << "the dog no longer waits for a throw";
}

// A toy the player no longer owns is not handed back after a fetch.
TEST_F(Toys, AToyNoLongerOwnedEndsPlay) {
    gMainGame->zabawka = ball;
    ball->holdMe();
    gMainGame->_updateZabawka();
    EXPECT_EQ(gMainGame->zabawka, ball) << "held until the dog brings it back";
    ball->lie(0, 0);
    gMainGame->_updateZabawka();
    EXPECT_FALSE(gMainGame->zabawka);
}

}  // namespace
