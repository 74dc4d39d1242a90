// Closing the window reaches whatever screen is running: every pass checks
// the close request before the screen updates.
#include <gtest/gtest.h>

#include <cstdlib>

#include "game/shell/TEkran.h"
#include "tests/support/WindowInput.h"

namespace {

uint32_t gNow = 0;

class TIdleScreen : public TEkran {
public:
    int updates = 0;
    int updatesWhenClosed = -1;
    int mainLoop() {
        runLoop();
        return updates;
    }
    int update() override { return ++updates; }
    bool react() override {
        gNow += 16;
        return updates >= 5 || updatesWhenClosed >= 0;
    }
};

TEST(WindowClose, ARequestEndsTheGameFromTheRunningScreen) {
    if (!std::getenv("DISPLAY")) GTEST_SKIP() << "needs an X display";
    ASSERT_TRUE(openTestWindow([] { return gNow; }));
    TIdleScreen screen;
    TScreenLoop::onWindowClose = [&] { screen.updatesWhenClosed = screen.updates; };

    screen.mainLoop();  // no request: the screen runs its five passes
    EXPECT_EQ(screen.updatesWhenClosed, -1);

    screen.updates = 0;
    InjectWindowClose();
    screen.mainLoop();
    EXPECT_EQ(screen.updatesWhenClosed, 0) << "the request is handled before the first update";

    TScreenLoop::onWindowClose = nullptr;
    closeTestWindow();
}

}  // namespace
