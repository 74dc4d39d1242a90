// The one screen loop run for real: a window under Xvfb, input injected
// through SDL's event queue, the frame clock under the test's control.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <unistd.h>
#include <vector>

#include "game/shell/TEkran.h"
#include "game/top/Startup.h"
#include "platform/Files.h"
#include "tests/support/ScratchFolder.h"
#include "tests/support/WindowInput.h"

namespace {

uint32_t gNow = 0;
const uint32_t kFrameMs = 20;  // frame factor 1.2


// A screen that records what its hooks saw. It paints the left half red.
class TRecordingScreen : public TEkran {
public:
    explicit TRecordingScreen(float fadeStep = 0) : TEkran(fadeStep) {}

    int passes = 0, updates = 0, escapes = 0;
    std::vector<float> fades;            // fade after each update
    std::vector<TPixmap> pictures;       // each pass's picture, before the flip
    std::function<bool(TRecordingScreen&)> onPass;  // the reactions

    int mainLoop() {
        if (fadeStep() > 0) _prepareFade();
        passes = 0;
        runLoop();
        return passes;
    }
    int update() override {
        ++updates;
        _updateFade();
        fades.push_back(fade);
        return 0;
    }
    int draw() override {
        SetColor(255, 255, 255);
        DrawRect(0, 0, 800, 600);
        SetColor(255, 0, 0);
        DrawRect(0, 0, 400, 600);
        _drawFade();
        if (grab) pictures.push_back(GrabBackBuffer());
        return 0;
    }
    bool react() override {
        ++passes;
        gNow += kFrameMs;
        escapes += KeyHitCount(VK_ESCAPE);
        return onPass ? onPass(*this) : false;
    }
    bool grab = false;
};

// A dialog over a screen: draws that screen behind, then a blue box.
class TRecordingDialog : public TScreenLoop {
public:
    TEkran* behind = nullptr;
    int passes = 0, escapes = 0;
    TPixmap picture;

    int mainLoop(TEkran* screen) {
        behind = screen;
        passes = 0;
        runLoop();
        return passes;
    }
    int draw() override {
        drawScreenBehind(behind);
        SetColor(0, 0, 255);
        DrawRect(300, 250, 200, 100);
        picture = GrabBackBuffer();
        return 0;
    }
    bool endOnClick = false;  // else on Escape

    bool react() override {
        ++passes;
        gNow += kFrameMs;
        if (endOnClick) {
            if (passes == 2) {
                InjectMouseButton(1, true);
                InjectMouseButton(1, false);
            }
            if (gMouse.leftPressed) {
                clearDialogInput(false);
                return true;
            }
            return passes > 50;
        }
        if (passes == 2) tap(VK_ESCAPE);  // arrives with the next pass's poll
        if (KeyHitCount(VK_ESCAPE)) {
            ++escapes;
            clearDialogInput(true);
            return true;
        }
        return passes > 50;  // a dialog that never saw Escape still ends
    }
};

class ScreenLoop : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        if (!std::getenv("DISPLAY")) return;
        SetClockOverride([] { return gNow; });
        SetPacingDisabled(true);
        // The window as start-up opens it (engine state included), windowed
        // through a screen.txt in the program folder.
        programFolder() = makeScratchFolder("loop");
        writeFile(programFolder() / "screen.txt", "");
        SetProgramFolder(programFolder().string());
        openGameScreen(1);
        ASSERT_FALSE(IsFullScreen());
    }
    static void TearDownTestSuite() {
        CloseWindow();
        SetClockOverride(nullptr);
        if (!programFolder().empty()) std::filesystem::remove_all(programFolder());
    }
    static std::filesystem::path& programFolder() {
        static std::filesystem::path folder;
        return folder;
    }
    void SetUp() override {
        if (!std::getenv("DISPLAY")) GTEST_SKIP() << "needs an X display";
        gDeltaTime = TDeltaTime::Create(60);
        gNow += kFrameMs;  // the first pass is one frame after the timer was made
        ClearKeyboard();
        ClearMouse();
    }
};

// Step 0.05 at factor 1.2 moves 0.06 a pass: 17 passes from black to clear
// (the last step clamped), 17 back, and the loop ends in the pass that
// reaches 1.
TEST_F(ScreenLoop, FadesInAndOutAtTheirSpeedAndEndsWhenBothReachOne) {
    TRecordingScreen screen(0.05f);
    screen.grab = true;
    screen.onPass = [](TRecordingScreen& s) {
        if (s.passes == 20) s.dFade = 1;
        return s.passes > 100;  // guard: never reached when the fade ends the loop
    };
    for (int entry = 0; entry < 2; ++entry) {  // each entry starts black again
        screen.fades.clear();
        screen.pictures.clear();
        EXPECT_EQ(screen.mainLoop(), 37) << "entry " << entry;
        ASSERT_EQ(screen.fades.size(), 37u);
        EXPECT_NEAR(screen.fades[0], 0.94f, 1e-5);
        EXPECT_NEAR(screen.fades[15], 0.04f, 1e-5);
        EXPECT_EQ(screen.fades[16], 0.0f);
        EXPECT_NEAR(screen.fades[20], 0.06f, 1e-5);
        EXPECT_EQ(screen.fades[36], 1.0f);
        for (float f : screen.fades) EXPECT_TRUE(f >= 0 && f <= 1);
        // The cover is drawn at the fade's alpha over the screen's picture.
        const float f = screen.fades[4];  // 0.70
        const uint32_t white = rgbAt(screen.pictures[4], 600, 300);
        EXPECT_NEAR(double(white >> 16), 255 * (1 - f), 3.0);
        EXPECT_EQ(rgbAt(screen.pictures[18], 600, 300), 0xFFFFFFu);
        EXPECT_EQ(rgbAt(screen.pictures[36], 600, 300), 0x000000u);
    }
}

// A dialog opened from a screen's reactions draws that screen behind it
// without updating it; Escape pressed in the dialog ends the dialog only.
TEST_F(ScreenLoop, NestedDialogDrawsTheScreenBehindAndConsumesEscape) {
    TRecordingScreen screen;
    TRecordingDialog dialog;
    int updatesBeforeDialog = -1, updatesAfterDialog = -1;
    screen.onPass = [&](TRecordingScreen& s) {
        if (s.passes == 2) tap(VK_SPACE);
        if (KeyHitCount(VK_SPACE)) {
            updatesBeforeDialog = s.updates;
            dialog.mainLoop(&s);
            updatesAfterDialog = s.updates;
        }
        if (s.passes == 8) tap(VK_ESCAPE);  // no dialog open: the screen's own
        return s.passes == 10;
    };
    screen.mainLoop();

    EXPECT_EQ(dialog.passes, 3);  // Escape tapped after its 2nd pass, seen in its 3rd
    EXPECT_EQ(dialog.escapes, 1);
    EXPECT_EQ(updatesBeforeDialog, 3);
    EXPECT_EQ(updatesAfterDialog, updatesBeforeDialog);  // stood still behind the dialog
    EXPECT_EQ(screen.escapes, 1);  // only the one pressed while no dialog was open
    EXPECT_EQ(rgbAt(dialog.picture, 100, 300), 0xFF0000u);  // the screen behind
    EXPECT_EQ(rgbAt(dialog.picture, 600, 100), 0xFFFFFFu);
    EXPECT_EQ(rgbAt(dialog.picture, 400, 300), 0x0000FFu);  // the dialog's box
}

// The click that closes a dialog must not act again in the screen that
// opened it, though that screen's reactions go on in the same pass.
TEST_F(ScreenLoop, ClickThatEndsADialogDoesNotReachTheCaller) {
    TRecordingScreen screen;
    TRecordingDialog dialog;
    dialog.endOnClick = true;
    int pressedAfterDialog = -1, pressedNextPass = -1;
    screen.onPass = [&](TRecordingScreen& s) {
        if (s.passes == 2) {
            dialog.mainLoop(&s);
            pressedAfterDialog = gMouse.leftPressed;
        }
        if (s.passes == 3) pressedNextPass = gMouse.leftPressed;
        return s.passes == 3;
    };
    screen.mainLoop();

    EXPECT_EQ(dialog.passes, 3);
    EXPECT_EQ(pressedAfterDialog, 0);
    EXPECT_EQ(pressedNextPass, 0);
}


// A press that began before a screen was shown (held on from the screen
// before, or made while it fades in) reaches none of it: the button reads
// as up until it is let go, and the next press is the player's own.
TEST_F(ScreenLoop, APressHeldWhileAScreenOpensReachesNothing) {
    struct Injection {
        int afterPass;
        int button;
        bool down;
    };
    struct Case {
        const char* what;
        float fadeStep;
        std::vector<Injection> script;
    } cases[] = {
        {"a dialog, no fade", 0, {{25, 1, false}, {27, 1, true}}},
        {"a screen fading in",
         0.05f,
         {{3, 1, false}, {3, 2, true}, {4, 2, false}, {6, 1, true}, {25, 1, false}, {27, 1, true}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TRecordingScreen screen(c.fadeStep);
        std::vector<int> left, right;  // what each pass's reactions saw
        screen.onPass = [&](TRecordingScreen& s) {
            left.push_back(gMouse.leftPressed * 10 + gMouse.leftHolded);
            right.push_back(gMouse.rightPressed * 10 + gMouse.rightHolded);
            for (const Injection& i : c.script)
                if (i.afterPass == s.passes) InjectMouseButton(i.button, i.down);
            return s.passes == 30;
        };
        InjectMouseButton(2, true);  // clicked in the screen before
        InjectMouseButton(2, false);
        InjectMouseButton(1, true);  // and held on as this one opens
        screen.mainLoop();
        InjectMouseButton(1, false);
        clearInput();

        ASSERT_EQ(left.size(), 30u);
        for (size_t n = 0; n < 27; ++n) {
            EXPECT_EQ(left[n], 0) << "pass " << n + 1;
            EXPECT_EQ(right[n], 0) << "pass " << n + 1;
        }
        EXPECT_EQ(left[27], 11) << "the new press reaches the screen";
        EXPECT_EQ(left[29], 1) << "and is held";
    }
}

}  // namespace
