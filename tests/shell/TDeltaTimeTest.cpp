#include <gtest/gtest.h>

#include <cstdint>

#include "platform/Clock.h"
#include "toolkit/TDeltaTime.h"

namespace {

// The millisecond clock under the test's control.
class FrameTimer : public ::testing::Test {
protected:
    uint32_t now = 0;
    void SetUp() override { SetClockOverride([this] { return now; }); }
    void TearDown() override { SetClockOverride(nullptr); }

    // One Update after `ms` milliseconds; the frame factor it gives.
    float frame(TDeltaTime& timer, uint32_t ms) {
        now += ms;
        timer.Update();
        return timer.CurrDelta();
    }
};

TEST_F(FrameTimer, FactorIsTheFrameOverOneSixtiethOfASecond) {
    struct Case { uint32_t ms; float factor; } cases[] = {
        {16, 0.96f}, {17, 1.02f}, {50, 3.0f}, {0, 0.0f}, {33, 1.98f},
    };
    now = 5000;
    auto timer = TDeltaTime::Create(60);
    for (const Case& c : cases) {
        EXPECT_NEAR(frame(*timer, c.ms), c.factor, 1e-5) << c.ms << " ms";
        EXPECT_EQ(timer->ElapsedTime, int(c.ms));
    }
}

TEST_F(FrameTimer, FirstFrameMeasuresFromTheTimersCreation) {
    now = 123456;  // the program has been running a while
    auto timer = TDeltaTime::Create(60);
    EXPECT_NEAR(frame(*timer, 17), 1.02f, 1e-5);
}

TEST_F(FrameTimer, ClockWrapGivesTheTrueFrameLength) {
    now = 0xFFFFFFF8u;  // 8 ms before the 32-bit clock wraps
    auto timer = TDeltaTime::Create(60);
    EXPECT_NEAR(frame(*timer, 20), 1.2f, 1e-5);
    EXPECT_EQ(timer->CurrTime, 12u);
    EXPECT_NEAR(frame(*timer, 50), 3.0f, 1e-5);
}

// With frames of 10 ms a window closes at the first reading past its end,
// every 1010 ms; the 100 readings inside it are counted, the closing one not.
TEST_F(FrameTimer, FpsWindowCountsTheFramesInsideIt) {
    for (uint32_t start : {0u, 0xFFFFFE00u /* the window spans the wrap */}) {
        now = start;
        auto timer = TDeltaTime::Create(60);
        frame(*timer, 10);  // closes the (empty) window open since creation
        EXPECT_EQ(timer->FPS(), 0);
        const uint32_t windowEnd = timer->CheckTime;
        int updates = 0;
        while (timer->CheckTime == windowEnd) {
            frame(*timer, 10);
            ++updates;
        }
        EXPECT_EQ(updates, 101) << "start " << start;
        EXPECT_EQ(timer->FPS(), 100) << "start " << start;
        EXPECT_EQ(timer->CheckTime - windowEnd, 1010u);
    }
}

TEST_F(FrameTimer, TimersListThemselvesUntilDestroyed) {
    const size_t before = TDeltaTime::timers().size();
    auto a = TDeltaTime::Create(60);
    {
        auto b = TDeltaTime::Create(60);
        EXPECT_EQ(TDeltaTime::timers().size(), before + 2);
        b->Destroy();
        EXPECT_EQ(TDeltaTime::timers().size(), before + 1);
    }
    EXPECT_EQ(TDeltaTime::timers().size(), before + 1);
    a.reset();
    EXPECT_EQ(TDeltaTime::timers().size(), before);
}

}  // namespace
