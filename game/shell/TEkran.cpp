/*
 * Runs a screen frame by frame: runPass reads the mouse, updates, draws, flips and lets the screen
 * react, until react or a finished closing fade ends the loop. One pointer, shared by all screens,
 * holds the screen last announced as shown. When a nested screen is announced, the outer one
 * counts as not shown once control returns to it, so its presses are held back again and its line
 * is printed anew.
 */
#include "game/shell/TEkran.h"

#include <cxxabi.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <typeinfo>

#include "platform/Console.h"
#include "platform/Draw2D.h"
#include "platform/Input.h"
#include "platform/Window.h"
#include "toolkit/TDeltaTime.h"
#include "toolkit/gui/TMouse.h"

namespace {
// The screen whose line was printed last.
const TScreenLoop* gShownTold = nullptr;
}  // namespace

void TScreenLoop::runLoop() {
    forgetShown();
    while (!runPass()) {
    }
}

void TScreenLoop::forgetShown() {
    // Clears the pointer only if it is this screen's, so a screen being destroyed leaves another's
    // announcement alone.
    if (gShownTold == this) gShownTold = nullptr;
}

bool TScreenLoop::shownTold() const { return gShownTold == this; }

void TScreenLoop::holdBackEarlyPresses(TMouse& m, bool early) {
    struct Button {
        int bit;
        int& pressed;
        int& held;
    } buttons[] = {{1, m.leftPressed, m.leftHolded},
                   {2, m.rightPressed, m.rightHolded},
                   {4, m.middleHit, m.middleHold}};
    for (Button& b : buttons) {
        if (early) {
            // Say the left button is down during the fade: bit 1 is set and the press is zeroed.
            // On later passes it stays zeroed while the button is held; the release clears the
            // bit, and the next press counts.
            earlyButtons_ = b.held ? earlyButtons_ | b.bit : earlyButtons_ & ~b.bit;
        } else if ((earlyButtons_ & b.bit) && (!b.held || b.pressed)) {
            // Let go (a new press counts only after a release): the next
            // press is the player's own.
            earlyButtons_ &= ~b.bit;
        }
        if (early || (earlyButtons_ & b.bit)) b.pressed = b.held = 0;
    }
}

void TScreenLoop::tellShown() {
    if (gShownTold == this || fade > 0 || appearing()) return;
    gShownTold = this;
    int status = 0;
    const char* mangled = typeid(*this).name();
    // __cxa_demangle returns memory from malloc, hence std::free as the deleter. If it fails, the
    // mangled name is printed instead.
    std::unique_ptr<char, void (*)(void*)> name(abi::__cxa_demangle(mangled, nullptr, nullptr, &status), std::free);
    PrintLine(std::string("EKRAN : ") + (status == 0 && name ? name.get() : mangled));
}

bool TScreenLoop::runPass() {
    Cls();
    frameTick();
    gMouse.update();
    holdBackEarlyPresses(gMouse, !shownTold() || fade > 0 || appearing());
    update();
    draw();
    gMouse.draw();
    Flip(-1);
    tellShown();
    if (react()) return true;
    return fadeFinished();
}

void TScreenLoop::_updateFade() {
    const float step = fadeStep_ * gFrameDelta;
    if (fade < dFade)
        fade = std::min(fade + step, dFade);
    else if (fade > dFade)
        fade = std::max(fade - step, dFade);
}


void TScreenLoop::_drawFade(bool skipWhenClear) const {
    if (skipWhenClear && fade <= 0) return;
    SetColor(0, 0, 0);
    SetAlpha(fade);
    DrawRect(0, 0, 800, 600);
    SetColor(255, 255, 255);
    SetAlpha(1);
}

void drawScreenBehind(TEkran* behind) {
    if (behind) behind->draw();
    SetRotation(0);
    SetColor(255, 255, 255);
    SetScale(1, 1);
    SetAlpha(1);
}

void clearDialogInput(bool keyboard) {
    // The caller's reactions go on in its current pass with gMouse as the
    // dialog's last pass left it: drop those presses too.
    ClearMouse();
    gMouse.clear();
    if (keyboard) ClearKeyboard();
}
