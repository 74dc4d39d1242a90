// A real window under Xvfb for the screen and dialog tests: opening it on a
// test-driven clock, injected key taps and clicks, and reading pixels back.
#pragma once

#include <cstdint>
#include <functional>

#include "platform/Clock.h"
#include "platform/Draw2D.h"
#include "platform/Input.h"
#include "platform/Pixmap.h"
#include "platform/Window.h"
#include "toolkit/TDeltaTime.h"
#include "toolkit/gui/TMouse.h"

// 0xRRGGBB of a pixel.
inline uint32_t rgbAt(const TPixmap& p, int x, int y) { return p.rgba(x, y) >> 8; }

inline void tap(int vk) {
    InjectKey(vk, true);
    InjectKey(vk, false);
}

// Other windows on the same display make the X server report where the real
// pointer is, so it is moved there first and its motion taken in before the
// click is queued.
inline void clickAt(int x, int y) {
    MovePointer(x, y);
    for (int i = 0; i < 20; ++i) {
        Poll();
        SleepMillis(2);
    }
    InjectMouseMove(x, y);
    InjectMouseButton(1, true);
    InjectMouseButton(1, false);
}

// The back buffer after `draw` over a black clear.
inline TPixmap blackFrame(const std::function<void()>& draw) {
    SetClsColor(0, 0, 0);
    Cls();
    draw();
    return GrabBackBuffer();
}

// Drops what earlier tests left in the queues and the mouse state.
inline void clearInput() {
    Poll();
    ClearKeyboard();
    ClearMouse();
    gMouse.update();
}

// An 800 x 600 window with alpha blending and a 60-Hz frame timer, its time
// read from `clock` and its frames unpaced. False when no window opens.
inline bool openTestWindow(std::function<uint32_t()> clock) {
    SetClockOverride(std::move(clock));
    SetPacingDisabled(true);
    if (!OpenWindow(800, 600, 2, 60)) return false;
    SetBlend(BLEND_ALPHA);
    gDeltaTime = TDeltaTime::Create(60);
    return true;
}

inline void closeTestWindow() {
    CloseWindow();
    SetClockOverride(nullptr);
}
