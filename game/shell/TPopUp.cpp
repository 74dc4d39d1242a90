/*
 * Shows a text in a window that grows with it and waits for "ok" or Escape. prepare measures the
 * text and places the button before the loop starts, and draw then relies on that height.
 * Measuring and drawing share the same font, width and line spacing; a change to one alone would
 * make the text outgrow its window.
 */
#include "game/shell/TPopUp.h"

#include "game/shell/Globals.h"
#include "game/shell/MyWindow.h"
#include "platform/Input.h"
#include "toolkit/TextHelpers.h"
#include "toolkit/gui/TMouse.h"
#include "toolkit/gui/TPalette.h"

TPopUpPtr gPopUp;

namespace {
// The words keep 18 pixels from the window's sides (its round corners and
// outline took the first 10 of them).
const int kTextX = 218, kTextInset = 16, kTextWidth = 364, kSpacing = 1;
const int kWinX = 200, kWinW = 400, kFrameStyle = 2;
const int kOkAboveBottom = 40;  // "ok"'s middle
}  // namespace

void TPopUp::setup() { gui = loadGui(u"data/gui_popup.gui"); }

int TPopUp::textHeight(UStringView text) {
    SetCurrentFont(gFontAklatan14);
    const auto measure = [](UStringView t) { return StringWidth(t); };
    return layoutTextBox(text, kTextX, kTop + kTextInset, float(kTextWidth), ALIGN_LEFT,
                         FontHeight() + kSpacing, measure)
        .height;
}

void TPopUp::prepare(UStringView text, TEkran* screen) {
    ekran = screen;
    tekst = UString(text);
    SetScale(1, 1);
    // The 100 covers the inset above the text and the button's strip below. A text 60 high gives a
    // window of 160, and with top at 200 the button's middle lies at 320, 44 below the text.
    winH = textHeight(tekst) + 100;
    if (gui) {
        if (TGuiObjectPtr ok = gui->getItem(u"ok")) {
            ok->dim.y = float(top + winH - kOkAboveBottom);
            ok->countDims();
        }
    }
    gMouse.setCursor(u"normal");
}

void TPopUp::drawText() const {
    SetColor(palette::kBrown.r, palette::kBrown.g, palette::kBrown.b);  // on the cream window
    SetScale(1, 1);
    drawTextBox(tekst, kTextX, top + kTextInset, float(kTextWidth), u"LEFT", 0, gFontAklatan14, kSpacing);
    SetColor(255, 255, 255);
}

int TPopUp::update() {
    if (gui) gui->update();
    return 0;
}

int TPopUp::draw() {
    drawScreenBehind(ekran);
    SetColor(255, 255, 255);
    SetScale(1, 1);
    SetAlpha(1);
    MyWindow::draw(kFrameStyle, kWinX, float(top), kWinW, float(winH), 1);
    if (gui) gui->draw();
    // Last, so that the text lies over the frame and the gui.
    drawText();
    return 0;
}

bool TPopUp::react() {
    const bool ok = gui && gui->clickedItem(u"ok");
    const bool escape = KeyHitCount(VK_ESCAPE) > 0;
    return ok || escape;
}

void TPopUp::mainLoop(UStringView text, TEkran* screen) {
    // Must precede the loop, whose first frame needs the height and the screen behind.
    prepare(text, screen);
    runLoop();
    clearDialogInput(false);
    gMouse.clear();
    ekran = nullptr;
}
