/*
 * Shows one dog state over the calling screen until the player dismisses it. mainLoop stores the
 * state and the screen before runLoop, because draw reads both, and drops the borrowed screen
 * pointer afterwards. Without the layout that setup loads, only Escape can close the window.
 */
#include "game/shell/TStatePopUp.h"

#include "game/shell/Globals.h"
#include "game/shell/MyWindow.h"
#include "platform/Input.h"
#include "toolkit/gui/TPalette.h"
#include "toolkit/TextHelpers.h"
#include "toolkit/gui/TMouse.h"

TStatePopUpPtr gStatePopUp;
std::function<UString()> TStatePopUp::dogSickness;

namespace {
const int kFrameStyle = 1;
}

void TStatePopUp::setup() { gui = loadGui(u"data/gui_statePopUp.gui"); }

UString TStatePopUp::description() const {
    UString text = state.opis;
    // Calling an empty std::function would throw, so the hook is tested first.
    if (state.id == u"chory" && dogSickness) text += dogSickness();
    return text;
}

int TStatePopUp::update() {
    if (gui) gui->update();
    return 0;
}

int TStatePopUp::draw() {
    drawScreenBehind(ekran);
    MyWindow::draw(kFrameStyle, 200, 150, 400, 250, 1);

    SetCurrentFont(gFontAklatan24);
    // Measured after the font is set: a name 120 wide starts at 340, centred on 400.
    const float half = float(StringWidth(state.name)) / 2;
    SetColor(palette::kCream.r, palette::kCream.g, palette::kCream.b);  // on the window's brown
    DrawString(state.name, 400 - half, 160);
    SetColor(255, 255, 255);

    DrawImage(state.image, 400, 220, 0);
    SetColor(palette::kCream.r, palette::kCream.g, palette::kCream.b);
    drawTextBox(description(), 220, 260, 370, u"LEFT", 0, gFontAklatan18, 1);
    SetColor(255, 255, 255);
    if (gui) gui->draw();
    return 0;
}

bool TStatePopUp::react() {
    const bool ok = gui && gui->clickedItem(u"ok");
    // Read even after a click on "ok", so the key hit is not left waiting.
    const bool escape = KeyHitCount(VK_ESCAPE) > 0;
    return ok || escape;
}

int TStatePopUp::mainLoop(const TStateShown& shown, TEkran* screen) {
    state = shown;
    ekran = screen;
    runLoop();
    clearDialogInput(true);
    gMouse.clear();
    ekran = nullptr;
    return 0;
}
