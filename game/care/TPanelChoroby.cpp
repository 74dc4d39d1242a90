/*
 * Shows a disease's name and one of its texts in a panel over the calling screen, in a loop of its
 * own. mainLoop() fills in the text and runs until react() sees "ok" or Escape.
 */
#include "game/care/TPanelChoroby.h"

#include "game/care/TChoroba.h"
#include "game/shell/Globals.h"
#include "platform/Input.h"
#include "toolkit/gui/TMouse.h"
#include "toolkit/gui/TPalette.h"
#include "toolkit/gui/TText.h"

TPanelChorobyPtr gPanelChoroby;

namespace {
// The name on the panel's band (rows 196 to 236), which is its plate.
const int kNameCentreX = 400, kBandMiddle = 216;
}

void TPanelChoroby::setup(UStringView path) {
    gui = loadGui(path);
    if (TGuiObjectPtr tekst = gui ? gui->getItem(u"tekst") : nullptr)
        tekst->setRGB(palette::kBrown.r, palette::kBrown.g, palette::kBrown.b);
}

int TPanelChoroby::mainLoop(const std::shared_ptr<TChoroba>& disease, TEkran* screen, int which) {
    choroba = disease;
    ekran = screen;
    goExit = 0;
    // Without a disease the text is emptied, which also removes the one left from an earlier call.
    if (TTextPtr tekst = gui ? gui->getItemAs<TText>(u"tekst") : nullptr)
        tekst->_txt = !disease ? UString() : which == 1 ? disease->txt : disease->opis;
    runLoop();
    // Keeps the click or key that closed the panel from acting on the screen behind.
    clearDialogInput(true);
    // The screen is only borrowed: it must outlive the loop, and the pointer is dropped
    // afterwards.
    ekran = nullptr;
    return 0;
}

int TPanelChoroby::update() {
    if (gui) gui->update();
    return 0;
}

int TPanelChoroby::draw() {
    drawScreenBehind(ekran);
    if (gui) gui->draw();
    drawName();
    return 0;
}

void TPanelChoroby::drawName() const {
    if (!choroba) return;
    SetCurrentFont(gFontAklatan24);
    SetScale(1, 1);
    const int half = StringWidth(choroba->name) / 2;
    SetColor(palette::kBrown.r, palette::kBrown.g, palette::kBrown.b);
    SetAlpha(1);
    // Half the width and height are taken off the centre: a name 100 wide starts at x = 350.
    DrawString(choroba->name, float(kNameCentreX - half), float(kBandMiddle - FontHeight() / 2));
    SetColor(255, 255, 255);
}

bool TPanelChoroby::react() {
    const bool ok = gui && gui->clickedItem(u"ok");
    if (ok || KeyHitCount(VK_ESCAPE) > 0) goExit = 1;
    return goExit == 1;
}
