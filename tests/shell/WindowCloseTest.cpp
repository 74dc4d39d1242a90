// Closing the window and the quit signals reach whatever screen is running:
// every pass's frame tick hands a pending request to the quit handler before
// the screen updates, and the request is handled once.
#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <cstdlib>

#include "game/shell/TEkran.h"
#include "platform/QuitRequest.h"
#include "tests/support/WindowInput.h"
#include "toolkit/TDeltaTime.h"

namespace {

uint32_t gNow = 0;

class TIdleScreen : public TEkran {
public:
    int updates = 0;
    int updatesWhenQuit = -1;
    TQuitRequest request = QUIT_NONE;
    int handled = 0;
    int mainLoop() {
        runLoop();
        return updates;
    }
    int update() override { return ++updates; }
    bool react() override {
        gNow += 16;
        return updates >= 5;
    }
};

TEST(QuitRequest, WindowCloseAndSignalsReachTheRunningScreenOnce) {
    if (!std::getenv("DISPLAY")) GTEST_SKIP() << "needs an X display";
    ASSERT_TRUE(openTestWindow([] { return gNow; }));
    CatchQuitSignals();
    TIdleScreen screen;
    gQuitHandler = [&](TQuitRequest request) {
        if (screen.updatesWhenQuit < 0) screen.updatesWhenQuit = screen.updates;
        screen.request = request;
        ++screen.handled;
    };

    screen.mainLoop();  // no request: the screen runs its five passes
    EXPECT_EQ(screen.handled, 0);

    struct Case {
        const char* what;
        std::function<void()> make;
        TQuitRequest expected;
    };
    const Case cases[] = {
        {"window close", [] { InjectWindowClose(); }, QUIT_WINDOW},
        {"SIGTERM", [] { std::raise(SIGTERM); }, QUIT_SIGNAL},
        {"SIGINT", [] { std::raise(SIGINT); }, QUIT_SIGNAL},
        {"SIGHUP", [] { std::raise(SIGHUP); }, QUIT_SIGNAL},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        screen.updates = 0;
        screen.updatesWhenQuit = -1;
        screen.handled = 0;
        c.make();
        screen.mainLoop();
        EXPECT_EQ(screen.updatesWhenQuit, 0) << "handled before the first update";
        EXPECT_EQ(screen.request, c.expected);
        EXPECT_EQ(screen.handled, 1) << "one request, one answer";
    }
    EXPECT_EQ(CaughtQuitSignal(), SIGHUP);

    // A request made while the handler runs (a message it shows runs its own
    // frames) waits for the next tick instead of nesting the handler.
    int depth = 0, deepest = 0, calls = 0;
    gQuitHandler = [&](TQuitRequest) {
        ++calls;
        deepest = std::max(deepest, ++depth);
        if (calls == 1) {
            InjectWindowClose();
            frameTick();
        }
        --depth;
    };
    InjectWindowClose();
    frameTick();
    EXPECT_EQ(calls, 1);
    frameTick();
    EXPECT_EQ(calls, 2);
    EXPECT_EQ(deepest, 1);

    gQuitHandler = nullptr;
    closeTestWindow();
}

}  // namespace
