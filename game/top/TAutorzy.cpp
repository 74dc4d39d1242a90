/*
 * Fades a full-screen picture and its widgets in over the main menu until input dismisses them.
 * mainLoop sets the fade's start and target, update moves alpha, and react flips the target and
 * ends the loop.
 */
#include "game/top/TAutorzy.h"

#include "game/shell/ShellHelpers.h"
#include "game/top/TMainMenu.h"
#include "platform/Input.h"
#include "toolkit/TDeltaTime.h"
#include "toolkit/gui/TMouse.h"

TAutorzyPtr gAutorzy;

void TAutorzy::setup() {
    img = loadImageChecked(u"gfx/back-autorzy.png", IMG_DEFAULT);
    gui = loadGui(u"data/gui_autorzy.gui");
}

int TAutorzy::update() {
    // At a gFrameDelta of 1 a full fade takes about 50 passes of 0.02.
    approachValue(alpha, dAlpha, kAlphaStep * gFrameDelta);
    for (const TGuiObjectPtr& w : gui->_listaObiektow) {
        w->_alpha = alpha;
        w->_dAlpha = alpha;
    }
    gui->update();
    return 0;
}

int TAutorzy::draw() {
    SetAlpha(1);
    if (gMainMenu) gMainMenu->draw();
    SetColor(255, 255, 255);
    SetRotation(0);
    SetScale(1, 1);
    SetAlpha(alpha);
    DrawImage(img, 0, 0);
    SetAlpha(1);
    gui->draw();
    return 0;
}

bool TAutorzy::react() {
    // Both keys are read every pass so that neither is left for the menu.
    const bool escape = KeyHitCount(VK_ESCAPE) > 0;
    const bool space = KeyHitCount(VK_SPACE) > 0;
    if (escape || space || gMouse.leftPressed || gMouse.rightPressed) dAlpha = 0;
    // dAlpha is tested too, because alpha is also 0 before the fade-in starts.
    return alpha == 0 && dAlpha == 0;
}

void TAutorzy::mainLoop() {
    alpha = 0;
    dAlpha = 1;
    runLoop();
    ClearMouse();
    ClearKeyboard();
    gMouse.clear();
}
