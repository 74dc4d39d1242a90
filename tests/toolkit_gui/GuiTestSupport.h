// Shared fixtures of the widget tests: a driven clock, the test's own
// current mouse, and a throwing scope for fatal declaration faults.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "platform/Clock.h"
#include "platform/Text.h"
#include "toolkit/TDeltaTime.h"
#include "toolkit/gui/TGuiFatal.h"
#include "toolkit/gui/TMouse.h"

// Time stands still unless the test moves it.
class TFakeClock {
public:
    TFakeClock() {
        SetClockOverride([this] { return now; });
    }
    ~TFakeClock() { SetClockOverride(nullptr); }
    void advance(uint32_t ms) { now += ms; }
    uint32_t now = 100000;
};

// Each test gets a fresh current mouse and a frame factor of 1.
class GuiTest : public ::testing::Test {
protected:
    void SetUp() override { gFrameDelta = 1.0f; }
    void TearDown() override { gFrameDelta = 1.0f; }

    void pointAt(int x, int y, int pressed = 0, int held = 0) {
        mouse.x = x;
        mouse.y = y;
        mouse.leftPressed = pressed;
        mouse.leftHolded = held;
    }

    TFakeClock clock;
    TMouse mouse;
};

// The reason a fatal fault would print, or "" when the call went through.
template <class F>
std::string fatalReason(F&& call) {
    TGuiFatalThrows throws;
    try {
        call();
    } catch (const TGuiFatalError& e) {
        return toUtf8(e.reason);
    }
    return "";
}
