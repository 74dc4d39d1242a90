/*
 * Checks text output, program exits, random numbers and the clock through the real process:
 * streams are captured, exits run in death-test children, and time comes from a replaceable
 * source. The headless variable, the random seed and the clock override are process-wide state.
 * The random test therefore seeds before it draws, and the clock test takes its override away
 * again.
 */
#include <gtest/gtest.h>
#include <stdlib.h>

#include <cstdio>
#include <set>

#include "platform/Clock.h"
#include "platform/Console.h"
#include "platform/Random.h"

TEST(PlatformConsole, LinesAndHeadlessMessageBoxesReachTheirStreams) {
    testing::internal::CaptureStdout();
    PrintLine(u"Napotkano problem : ł");
    PrintLine(std::string("FONTY : 12"));
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "Napotkano problem : \xC5\x82\nFONTY : 12\n");

    setenv("FURBEL_HEADLESS", "1", 1);
    // The assertion ends the test here if the variable is not honoured, so no message box is asked
    // for outside headless mode.
    ASSERT_TRUE(IsHeadless());
    testing::internal::CaptureStderr();
    ShowMessageBox(u"The Furbel", u"Nie udało mi się stworzyć folderu: '/x' !");
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              "The Furbel: Nie uda\xC5\x82o mi si\xC4\x99 stworzy\xC4\x87 folderu: '/x' !\n");
    SetAppTitle(u"Furbel ł");
    EXPECT_EQ(AppTitle(), u"Furbel ł");
}

TEST(PlatformConsole, ErrorsAndEndingTheProgram) {
    try {
        RaiseError(u"Invalid b3d file ż");
        FAIL() << "RaiseError returned";
    } catch (const TUncaughtError& e) {
        EXPECT_STREQ(e.what(), "Invalid b3d file \xC5\xBC");
    }
    // EXPECT_EXIT runs its statement in a child process, so neither the exit nor the work
    // registered below touches this one.
    EXPECT_EXIT(EndProgram(3), testing::ExitedWithCode(3), "");
    // A fatal end frees what a clean one does, and keeps its status.
    EXPECT_EXIT(
        {
            SetCleanExitWork([] { std::fputs("freed\n", stderr); });
            EndProgram(1);
        },
        testing::ExitedWithCode(1), "freed");
}

TEST(PlatformRandom, IntegersAreInclusiveAndSeedsRepeat) {
    SeedRandom(42);
    std::set<int> seen;
    for (int i = 0; i < 2000; ++i) {
        int v = RandomInt(3, 1);  // swapped ends
        ASSERT_GE(v, 1);
        ASSERT_LE(v, 3);
        seen.insert(v);
    }
    EXPECT_EQ(seen.size(), 3u);
    EXPECT_EQ(RandomInt(5, 5), 5);
    for (int i = 0; i < 1000; ++i) {
        double d = RandomDouble(2.0, 2.5);
        ASSERT_GE(d, 2.0);
        ASSERT_LT(d, 2.5);
    }
    SeedRandom(7);
    const int a = RandomInt(0, 1000000);
    const float f = RandomFloat();
    SeedRandom(7);
    EXPECT_EQ(RandomInt(0, 1000000), a);
    EXPECT_EQ(RandomFloat(), f);
}

TEST(PlatformClock, OverrideDrivesTimeAndWraps) {
    // The sum wraps to 0x10, and 0x10 - 0xFFFFFFF0 in unsigned arithmetic is again 0x20.
    uint32_t now = 0xFFFFFFF0u;
    SetClockOverride([&] { return now; });
    const uint32_t start = ClockMillis();
    now += 0x20;  // wraps past zero
    EXPECT_EQ(ClockMillis() - start, 0x20u);
    // The override refers to the local `now`, so it must go before the test returns.
    SetClockOverride(nullptr);
    const uint32_t real = ClockMillis();
    SleepMillis(15);
    EXPECT_GE(ClockMillis() - real, 14u);
}
