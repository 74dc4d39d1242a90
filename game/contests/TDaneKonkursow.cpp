#include "game/contests/TDaneKonkursow.h"

#include <algorithm>

#include "game/shell/Globals.h"
#include "game/shell/MyWindow.h"
#include "game/shell/ShellHelpers.h"
#include "game/shell/TGame.h"
#include "platform/Input.h"
#include "toolkit/TDeltaTime.h"
#include "toolkit/TTxtFile.h"
#include "toolkit/TextHelpers.h"

TDaneKonkursowPtr gDaneKonkursow;

namespace {
const char16_t* const kGuiPath = u"data/gui_dane_konkursow.gui";
// Over the calendar's whole open pages (its frame runs from x 155 to 685,
// its title bar ends at y 140), so that no page edge or divider shows
// through the sides of the window.
const float kX = 170, kY = 145, kW = 500, kH = 385;
const int kTextX = 185, kTextWidth = 470;

// Warm brown on the cream frame: light text would need an outline to be
// read there, and reads poorly even with one.
void drawLine(UStringView text, int y, TRGB colour) {
    SetColor(colour.r, colour.g, colour.b);
    drawTextBox(text, kTextX, y, float(kTextWidth), u"CENTER", 0, nullptr, 0);
}
}  // namespace

void TDaneKonkursow::setup() {
    const TTxtFilePtr texts = loadTextFile(u"txt/dane_konkursow.txt");
    txtPodstawowy = textLine(texts, 1);
    for (int i = 0; i < 4; ++i) txtPoziom[i] = textLine(texts, 2 + i);
    txtPoziom[4] = textLine(texts, 9);
    for (int k = 0; k < 3; ++k) txtTyp[k] = textLine(texts, 6 + k);
    reloadGui();
}

void TDaneKonkursow::reloadGui() { gui = loadGui(kGuiPath); }

void TDaneKonkursow::prepare(TEkran* screen) {
    alpha = 0;
    dAlpha = 1;
    ekran = screen;
}

int TDaneKonkursow::mainLoop(TEkran* screen) {
    prepare(screen);
    runLoop();
    clearDialogInput(true);
    ekran = nullptr;
    return 0;
}

bool TDaneKonkursow::react() {
    if (KeyHitCount('L') > 0) reloadGui();
    if (KeyHitCount(VK_ESCAPE) > 0 || gui->clickedItem(u"OK")) dAlpha = 0;
    return alpha == 0 && dAlpha == 0;
}

int TDaneKonkursow::update() {
    _updateAlpha();
    _updateGUI();
    return 0;
}

void TDaneKonkursow::_updateAlpha() {
    approachValue(alpha, dAlpha, kAlphaStep * gFrameDelta);
}

void TDaneKonkursow::_updateGUI() {
    for (const TGuiObjectPtr& w : gui->_listaObiektow) w->_alpha = w->_dAlpha = alpha;
    gui->update();
}

int TDaneKonkursow::draw() {
    _drawBack();
    _drawWindow();
    _drawGUI();
    _drawInfo();
    return 0;
}

void TDaneKonkursow::_drawBack() {
    drawScreenBehind(ekran);
    SetBlend(BLEND_ALPHA);
}

void TDaneKonkursow::_drawWindow() {
    SetAlpha(alpha);
    MyWindow::draw(2, kX, kY, kW, kH, alpha);
    SetScale(1, 1);
}

void TDaneKonkursow::_drawGUI() { gui->draw(); }

UString TDaneKonkursow::levelLine(int k) const {
    const int level = GAME ? std::clamp(GAME->poziomKonkursu[k], 0, kPlayerLevels - 1) : 0;
    return txtPoziom[level] + u" " + txtTyp[k];
}

void TDaneKonkursow::_drawInfo() {
    SetAlpha(alpha);
    SetScale(1, 1);
    SetCurrentFont(gFontAklatan20);
    drawLine(txtPodstawowy, 195, TRGB{0x4E, 0x34, 0x2E});
    SetCurrentFont(gFontAklatan18);
    for (int k = 0; k < 3; ++k) drawLine(levelLine(k), 265 + 40 * k, TRGB{0x4E, 0x34, 0x2E});
    SetColor(255, 255, 255);
    SetAlpha(1);
}
