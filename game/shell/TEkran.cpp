#include "game/shell/TEkran.h"

#include <algorithm>

#include "platform/Console.h"
#include "platform/Draw2D.h"
#include "platform/Input.h"
#include "platform/Window.h"
#include "toolkit/TDeltaTime.h"
#include "toolkit/gui/TMouse.h"

void TScreenLoop::runLoop() {
    const bool ended = runPass();
    // A screen without a fade-in is whole from its first picture on.
    if (!fadesIn()) reportShown();
    if (ended) return;
    while (!runPass()) {
    }
}

bool TScreenLoop::runPass() {
    Cls();
    frameTick();
    gMouse.update();
    update();
    draw();
    gMouse.draw();
    Flip(-1);
    if (react()) return true;
    return fadeFinished();
}

void TScreenLoop::_updateFade() {
    const float step = fadeStep_ * gFrameDelta;
    const bool covered = fade > 0;
    if (fade < dFade)
        fade = std::min(fade + step, dFade);
    else if (fade > dFade)
        fade = std::max(fade - step, dFade);
    if (covered && fade <= 0) reportShown();
}

void TScreenLoop::reportShown() { PrintLine(u"SCREEN SHOWN"); }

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
