/*
 * Drives the game clock with a replaced time source and compares what it asks of the rest of the
 * game. The fixture sets up fresh global objects, and its hooks write to one shared log, so the
 * order of calls is checked as well as the calls. The clock is entered at three levels: update()
 * turns elapsed milliseconds into units, addUnit() gathers units into minutes, and dodajMinute()
 * carries minutes into hours and days and sets off reminders, midnight work and the morning money.
 * Other tests cover darkness, the queue of coming contests, new games, loading, the save text and
 * the pendulum.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "game/shell/TCashManager.h"
#include "game/shell/TEkran.h"
#include "game/shell/TGame.h"
#include "game/shell/TGameTime.h"
#include "game/top/TMainGame.h"
#include "game/top/Wiring.h"
#include "platform/Clock.h"
#include "platform/Random.h"
#include "toolkit/TDeltaTime.h"
#include "toolkit/datafile/TKelFile.h"
#include "tests/support/KeptPopUp.h"

namespace {

// A clock at a given time with a dog whose needs the test sets, and a log
// of everything the clock asks of the rest of the game.
class WorldClock : public ::testing::Test {
protected:
    // Well past the clock's starting time of 0, so the first update() already finds a unit due.
    uint32_t now = 1000;
    // All start far above the limit of 10, so no reminder comes unless a test lowers one. The
    // reminder tests use 0 for hunger, 1 for thirst and 6 for the bath.
    float needs[8] = {50, 50, 50, 50, 50, 50, 50, 50};
    bool asleep = false, escaped = false;
    std::vector<std::string> log;
    KeptMessages messages;

    void SetUp() override {
        // This and the hooks below hold a pointer to the fixture, so TearDown has to clear them
        // before the fixture goes away.
        SetClockOverride([this] { return now; });
        gFrameDelta = 1;
        gGameTime = std::make_shared<TGameTime>();
        gGameTime->data = std::make_shared<TData>();
        GAME = std::make_shared<TGame>();
        gCashManager = std::make_shared<TCashManager>();
        TGameTime::hooks = {};
        TGameTime::hooks.dogNeed = [this](int k) { return needs[k]; };
        TGameTime::hooks.dogIsSleeping = [this] { return asleep; };
        TGameTime::hooks.dogEscaped = [this] { return escaped; };
        // The in-game screen the reminders open over, whose fade holds them.
        gMainGame = std::make_shared<TMainGame>();
        lendInGameScreen();
        // gMainGame is read when the message opens, not now, so the check still holds for a test
        // that puts in another main game.
        messages.popUp().onShown = [this](UStringView text, TEkran* behind) {
            EXPECT_EQ(behind, gMainGame.get());
            log.push_back("message " + toUtf8(text));
        };
        TGameTime::hooks.addTrait = [this](int trait, float change, float offset) {
            log.push_back("trait " + std::to_string(trait) + " " + std::to_string(int(change)) +
                          " " + std::to_string(int(offset)));
        };
        // Logs the day and the length of the money history as they are at the moment of the call.
        // That shows whether the calendar entry is made before or after the day count rises and
        // the money is recorded.
        TGame::newCalendarDay = [this] {
            log.push_back("calendar day=" + std::to_string(gGameTime->data->day) +
                          " history=" + std::to_string(gCashManager->zmiany.size()));
            return std::make_shared<TDzienKalendarza>();
        };
        gGameTime->glodnyTxt = u"hungry";
        gGameTime->spragnionyTxt = u"thirsty";
        gGameTime->kapielTxt = u"dirty";
    }
    void TearDown() override {
        SetClockOverride(nullptr);
        TGameTime::hooks = {};
        TGame::newCalendarDay = nullptr;
        gGameTime.reset();
        GAME.reset();
        gCashManager.reset();
        gMainGame.reset();
    }
    // Sets the fields directly: no minute passes, so nothing is set off until minutes() is called.
    void at(int h, int m) {
        gGameTime->data->h = h;
        gGameTime->data->m = m;
    }
    void minutes(int n) {
        for (int k = 0; k < n; ++k) gGameTime->dodajMinute();
    }
};

TEST_F(WorldClock, AUnitComesOnTheFirstFrameMoreThan100MsAfterTheLast) {
    gGameTime->update();  // the clock is beyond its start value at once
    EXPECT_EQ(gGameTime->units, 1);
    now += 100;  // exactly 100 ms later: not yet
    gGameTime->update();
    EXPECT_EQ(gGameTime->units, 1);
    now += 1;
    gGameTime->update();
    gGameTime->update();  // at most one per frame
    EXPECT_EQ(gGameTime->units, 2);

    // 60-Hz frames: a unit every 7th frame (117 ms), a minute about every 1.17 s.
    gGameTime->units = 0;
    gGameTime->data->m = 0;
    // Times are whole milliseconds: frame 1 is at 2016 and makes the next unit due after 2116.
    // Frame 7 is at exactly 2116, too early, and frame 8 at 2133 brings it. So units come on
    // frames 1, 8, 15 and so on to 64, ten in 70 frames.
    for (int frame = 1; frame <= 70; ++frame) {
        now = 2000 + uint32_t(frame * 50 / 3);
        gGameTime->update();
    }
    EXPECT_EQ(gGameTime->units, 10);
    EXPECT_EQ(gGameTime->data->m, 1);
}

TEST_F(WorldClock, EveryTenthUnitIsAMinuteAndSixHundredAnHour) {
    at(10, 0);
    // Ten units make a minute, so 600 make 60 minutes and the time goes from 10:00 to 11:00.
    for (int k = 0; k < 600; ++k) gGameTime->addUnit();
    EXPECT_EQ(gGameTime->data->h, 11);
    EXPECT_EQ(gGameTime->data->m, 0);
    // time holds the moment the next unit falls due, not that of the last one. update() adds a
    // unit once the clock is past it.
    EXPECT_EQ(gGameTime->time, now + 100);
}

TEST_F(WorldClock, UnitsSurviveTheClockWrapping) {
    now = 0xFFFFFFF0u;
    // The clock is 240 ms past the due time, so a unit comes at once. The next is due at
    // 0xFFFFFFF0 + 100, which wraps to 0x54.
    gGameTime->time = 0xFFFFFF00u;
    gGameTime->update();
    EXPECT_EQ(gGameTime->units, 1);
    now = 0x54;  // wrapped past 0, exactly 100 ms after the unit
    gGameTime->update();
    EXPECT_EQ(gGameTime->units, 1);
    now += 1;
    gGameTime->update();
    EXPECT_EQ(gGameTime->units, 2);
}

TEST(WorldClockTable, DarknessAndTimeText) {
    struct Case {
        int h, m;
        float dark;
        const char16_t* text;
    };
    const Case cases[] = {
        {12, 0, 0, u"12:00"},  {17, 59, 0, u"17:59"}, {18, 0, 0, u"18:00"},
        {19, 30, 0.525f, u"19:30"}, {20, 0, 0.7f, u"20:00"}, {23, 59, 0.7f, u"23:59"},
        {0, 0, 0.7f, u"00:00"},  {3, 59, 0.7f, u"03:59"}, {4, 0, 0.7f, u"04:00"},
        {5, 0, 0.35f, u"05:00"}, {6, 0, 0, u"06:00"},     {6, 30, 0, u"06:30"},
        {8, 5, 0, u"08:05"},
    };
    // Needs only its own clock and data; the globals of the fixture are not set up here.
    TGameTime clock;
    clock.data = std::make_shared<TData>();
    for (const Case& c : cases) {
        clock.data->h = c.h;
        clock.data->m = c.m;
        // Darkness climbs evenly from 0 at 18:00 to 0.7 at 20:00 and falls back between 4:00 and
        // 6:00. At 19:30, 90 of 120 minutes have passed: 0.7 * 0.75 = 0.525. At 5:00 half is left,
        // 0.35.
        EXPECT_NEAR(clock.GetDarkness(), c.dark, 1e-5) << c.h << ":" << c.m;
        EXPECT_EQ(clock.TimeTXT(), c.text);
        EXPECT_EQ(clock.data->time(), c.text);
    }
}

TEST_F(WorldClock, RemindersAtMinutes20And40AndTheFullHourHungerFirst) {
    needs[0] = 5, needs[1] = 8, needs[6] = 10;  // 10 is not below 10
    at(10, 19);
    minutes(1);
    EXPECT_EQ(log, (std::vector<std::string>{"message hungry", "message thirsty"}));
    log.clear();
    minutes(1);  // 10:21
    EXPECT_TRUE(log.empty());

    needs[1] = 50, needs[6] = 0;
    at(10, 0);
    // Runs 10:01 to 11:00 and so meets 10:20, 10:40 and 11:00, with two messages at each. The
    // starting minute is set, not run, and gives none.
    minutes(60);
    EXPECT_EQ(log, (std::vector<std::string>{"message hungry", "message dirty", "message hungry",
                                             "message dirty", "message hungry", "message dirty"}));
}

// The clock behind a reminder reads the minute it came at; at the full hour
// that is the new hour's first minute, never minute 60.
TEST_F(WorldClock, TheClockBehindAReminderNeverReadsMinute60) {
    needs[0] = 0;
    std::vector<std::string> shown;
    // Takes the place of the fixture's handler and notes the clock's text at the moment the
    // message opens, since after the call it would be too late to see a passing minute 60.
    messages.popUp().onShown = [&](UStringView, TEkran*) { shown.push_back(toUtf8(gGameTime->TimeTXT())); };
    const struct {
        int h, m;
        const char* shown;
    } cases[] = {{7, 59, "08:00"}, {10, 19, "10:20"}, {10, 39, "10:40"}, {23, 59, "00:00"}};
    for (const auto& c : cases) {
        shown.clear();
        at(c.h, c.m);
        minutes(1);
        EXPECT_EQ(shown, std::vector<std::string>{c.shown}) << c.h << ":" << c.m;
    }
}

TEST_F(WorldClock, NoRemindersWhileTheDogSleepsHasRunAwayOrTheScreenFades) {
    needs[0] = 0;
    struct Case {
        bool asleep, escaped;
        float fade;
        size_t messages;
    };
    // The first case, with nothing in the way, does give a message, so the zeros of the others are
    // not just a reminder that never comes. A fade of 0.01 is already enough to hold it.
    const Case cases[] = {{false, false, 0, 1}, {true, false, 0, 0}, {false, true, 0, 0},
                          {false, false, 0.01f, 0}, {false, false, 1, 0}};
    for (const Case& c : cases) {
        log.clear();
        asleep = c.asleep, escaped = c.escaped, gMainGame->fade = c.fade;
        at(9, 39);
        minutes(1);
        EXPECT_EQ(log.size(), c.messages) << c.asleep << c.escaped << c.fade;
    }
    // With this hook empty the clock has no needs to read and must pass over the reminders without
    // calling it.
    TGameTime::hooks.dogNeed = nullptr;  // no dog in the game
    log.clear();
    asleep = escaped = false, gMainGame->fade = 0;
    at(9, 39);
    minutes(1);
    EXPECT_TRUE(log.empty());
}

TEST_F(WorldClock, MidnightLosesTraitsThenStartsTheDayThenRecordsTheMoney) {
    needs[0] = 1;
    gGameTime->byloGlaskanie = 1;  // petted today; no walk, no track, no play
    gGameTime->bylKonkurs = 1;
    gGameTime->data->day = 3;
    gCashManager->kasa = 321;
    at(23, 59);
    minutes(1);
    // Each loss is placed 30 further up than the one before. The calendar entry still sees day 3
    // and an empty history, so it is made before the day count rises and the money is recorded.
    // The reminder comes last, as midnight is a full hour too.
    EXPECT_EQ(log, (std::vector<std::string>{"trait 4 -1 0", "trait 3 -1 -30", "trait 2 -1 -60",
                                             "trait 1 -1 -90", "calendar day=3 history=0",
                                             "message hungry"}));
    EXPECT_EQ(gGameTime->data->day, 4);
    EXPECT_EQ(gGameTime->data->h, 0);
    EXPECT_EQ(gGameTime->data->m, 0);
    EXPECT_EQ(gGameTime->bylKonkurs, 0);
    ASSERT_EQ(gCashManager->zmiany.size(), 1u);
    EXPECT_EQ(gCashManager->zmiany.back().level, 321);
    EXPECT_EQ(GAME->dni.size(), 1u);
    EXPECT_EQ(gGameTime->byloGlaskanie + gGameTime->bylSpacer + gGameTime->bylTor +
                  gGameTime->bylaZabawa,
              0);

    // With every activity done nothing is lost.
    log.clear();
    // Midnight has cleared the flags, so they are set again. bylKonkurs stays 0, which shows that
    // a day without a contest costs no trait.
    gGameTime->bylSpacer = gGameTime->bylTor = gGameTime->byloGlaskanie = gGameTime->bylaZabawa = 1;
    gGameTime->resetCechy();
    EXPECT_TRUE(log.empty());
}

TEST_F(WorldClock, TheMorningMoneyFallsDueOnceADayAtEight) {
    gMainGame = std::make_shared<TMainGame>();
    // The new main game has not been lent its screen yet, so this is repeated after the one in
    // SetUp.
    lendInGameScreen();
    at(7, 58);
    std::vector<std::pair<int, int>> due;  // (day, minutes since midnight) of each payment
    // 2880 minutes from 7:58 on day 1 end at 7:58 on day 3, so 8:00 is passed exactly twice.
    for (int k = 0; k < 2 * 24 * 60; ++k) {
        minutes(1);
        if (gMainGame->_dajKase) {
            due.emplace_back(gGameTime->data->day, gGameTime->data->h * 60 + gGameTime->data->m);
            // The test takes the payment itself; a flag left set would be counted again at every
            // following minute.
            gMainGame->_dajKase = 0;
        }
    }
    gMainGame.reset();
    EXPECT_EQ(due, (std::vector<std::pair<int, int>>{{1, 8 * 60}, {2, 8 * 60}}));
}

TEST_F(WorldClock, ComingDaysNeverRepeatTheKindBeforeAndStayNearThePlayersLevel) {
    // A fixed seed keeps the draws the same from run to run.
    SeedRandom(7);
    GAME->poziomKonkursu[0] = 0, GAME->poziomKonkursu[1] = 3, GAME->poziomKonkursu[2] = 1;
    std::set<int> levels[3];
    for (int round = 0; round < 200; ++round) {
        gGameTime->najblizsze.clear();
        ::testing::internal::CaptureStdout();
        gGameTime->_stworzNajblizsze();
        // One line is printed for each day added, so four lines mean that an empty queue was
        // filled with four.
        EXPECT_EQ(::testing::internal::GetCapturedStdout(), "DODAJE\nDODAJE\nDODAJE\nDODAJE\n");
        ASSERT_EQ(gGameTime->najblizsze.size(), 4u);
        for (size_t k = 0; k < 4; ++k) {
            const TDzien& day = *gGameTime->najblizsze[k];
            if (k > 0) { EXPECT_NE(day.konkurs, gGameTime->najblizsze[k - 1]->konkurs); }
            levels[day.konkurs].insert(day.rodzaj);
        }
    }
    // A day's level lies within one of the player's own, kept between 0 and 3: level 0 gives 0 or
    // 1, level 3 gives 2 or 3, level 1 gives 0 to 2. The 800 days drawn are enough for each value
    // to turn up.
    EXPECT_EQ(levels[0], (std::set<int>{0, 1}));
    EXPECT_EQ(levels[1], (std::set<int>{2, 3}));
    EXPECT_EQ(levels[2], (std::set<int>{0, 1, 2}));

    TGame other;  // the save reader draws for the game it reads
    other.poziomKonkursu[0] = other.poziomKonkursu[1] = other.poziomKonkursu[2] = 3;
    gGameTime->najblizsze.clear();
    // Levels in GAME are 0, 3 and 1, so draws made from it could fall below 2. With 3 everywhere
    // in the game passed in, they cannot.
    for (int k = 0; k < 50; ++k) EXPECT_GE(gGameTime->_stworzPrzyszly(&other)->rodzaj, 2);
}

TEST_F(WorldClock, NewGameStartsOnDayOneAtTenWithAFullQueueAndNoActivities) {
    // Values a new game must not keep, so that the resets below can be seen.
    gGameTime->units = 999;
    gGameTime->bylSpacer = gGameTime->bylaZabawa = 1;
    ::testing::internal::CaptureStdout();
    gGameTime->startNewGame();
    ::testing::internal::GetCapturedStdout();
    EXPECT_EQ(gGameTime->units, 0);
    // A time of 0 makes the first update() with a running clock bring a unit straight away.
    EXPECT_EQ(gGameTime->time, 0u);
    EXPECT_EQ(gGameTime->TimeTXT(), u"10:00");
    EXPECT_EQ(gGameTime->data->day, 1);
    EXPECT_EQ(gGameTime->najblizsze.size(), 4u);
    EXPECT_EQ(gGameTime->bylSpacer + gGameTime->bylaZabawa, 0);
}

TEST_F(WorldClock, TodaysContestComesFromTheQueueWhichStaysFull) {
    ::testing::internal::CaptureStdout();
    gGameTime->startNewGame();
    // Holding both pointers keeps the days alive after one leaves the queue, so the test can check
    // that they are the same objects and not equal copies.
    const TDzienPtr first = gGameTime->najblizsze[0], second = gGameTime->najblizsze[1];
    EXPECT_EQ(gGameTime->takeTodaysContest(), first);
    ::testing::internal::GetCapturedStdout();
    EXPECT_EQ(gGameTime->najblizsze.size(), 4u);
    EXPECT_EQ(gGameTime->najblizsze[0], second);
    EXPECT_EQ(gGameTime->konkurs, first->konkurs);
    EXPECT_EQ(gGameTime->rodzaj, first->rodzaj);
    // The old second day has moved to the front and a new one was added at the end; it too must
    // differ in kind from its neighbour.
    EXPECT_NE(gGameTime->najblizsze[3]->konkurs, gGameTime->najblizsze[2]->konkurs);

    gGameTime->units = 77, gGameTime->bylTor = 1;
    // The replacement carries over the reminder texts but none of the running state. Its queue is
    // empty, ready for the days read from a save.
    const TGameTimePtr loaded = gGameTime->replacementForLoad();
    EXPECT_EQ(loaded->units, 0);
    EXPECT_EQ(loaded->bylTor, 0);
    EXPECT_TRUE(loaded->najblizsze.empty());
    EXPECT_EQ(loaded->glodnyTxt, u"hungry");
    EXPECT_EQ(loaded->kapielTxt, u"dirty");
}

TEST_F(WorldClock, SaveSectionReadsBack) {
    gGameTime->data->day = 3, gGameTime->data->m = 40, gGameTime->data->h = 14;
    gGameTime->konkurs = 1;
    gGameTime->units = 31600;
    gGameTime->bylSpacer = 1, gGameTime->byloGlaskanie = 1;
    for (auto [k, r] : {std::pair{2, 1}, {0, 0}, {1, 1}, {2, 0}}) {
        auto day = std::make_shared<TDzien>();
        day->konkurs = k, day->rodzaj = r;
        gGameTime->najblizsze.push_back(day);
    }
    const UString text = gGameTime->save();
    // The data line is in the order day, minute, hour, so 14:40 on day 3 is written as 3, 40, 14.
    EXPECT_EQ(text,
              u"\ttime {\n\t\tdata = 3, 40, 14\n\t\tkonkurs = 1, 0, 0\n\t\tunits = 31600\n"
              u"\t\tbylSpacer = 1\n\t\tbylTor = 0\n\t\tbyloGlaskanie = 1\n\t\tbylaZabawa = 0\n"
              u"\t\t\tdzien1 = 2, 1, 0\n\t\t\tdzien2 = 0, 0, 0\n\t\t\tdzien3 = 1, 1, 0\n"
              u"\t\t\tdzien4 = 2, 0, 0\n\t}\n");
    TKelFile file;
    // save() gives only the time section, so it is wrapped in a save block to make the paths below
    // resolve. The second argument counts values from 0: index 1 of data is the minute, 40.
    file.LoadFromText(u"save {\n" + text + u"}\n");
    EXPECT_EQ(file.getFloat(u"save::time::data", 1), 40);
    EXPECT_EQ(file.getFloat(u"save::time::units"), 31600);
    EXPECT_EQ(file.getFloat(u"save::time::dzien3", 1), 1);
}

TEST_F(WorldClock, PendulumSwingsBetweenZeroAndOneWithTheFrameFactor) {
    gFrameDelta = 2;
    gGameTime->update();
    // One update with a frame factor of 2 moves it by 0.1, so the step is 0.05 per unit of the
    // factor.
    EXPECT_FLOAT_EQ(gGameTime->wahadelko, 0.1f);
    float highest = 0, lowest = 1;
    // From 0.1 it takes nine steps to reach 1; the tenth leaves room for float rounding and for
    // the turn. At each end the value stops exactly at the limit and wsgn changes sign.
    for (int k = 0; k < 10; ++k) gGameTime->update(), highest = std::max(highest, gGameTime->wahadelko);
    EXPECT_FLOAT_EQ(highest, 1);
    EXPECT_FLOAT_EQ(gGameTime->wsgn, -1);
    for (int k = 0; k < 11; ++k) gGameTime->update(), lowest = std::min(lowest, gGameTime->wahadelko);
    EXPECT_FLOAT_EQ(lowest, 0);
    EXPECT_FLOAT_EQ(gGameTime->wsgn, 1);
}

}  // namespace
