#include "game/care/TPanelChoroby.h"

#include "game/care/TChoroba.h"
#include "game/shell/Globals.h"
#include "platform/Input.h"
#include "toolkit/gui/TMouse.h"
#include "toolkit/gui/TText.h"

TPanelChorobyPtr gPanelChoroby;

namespace {
const int kNameCentreX = 400, kNameY = 205, kShadowOffset = 3;
}

void TPanelChoroby::setup(UStringView path) {
    gui = loadGui(path);
    if (TGuiObjectPtr tekst = gui ? gui->getItem(u"tekst") : nullptr) tekst->setRGB(0, 0, 0);
}

int TPanelChoroby::mainLoop(const std::shared_ptr<TChoroba>& disease, TEkran* screen, int which) {
    choroba = disease;
    ekran = screen;
    goExit = 0;
    if (TTextPtr tekst = gui ? gui->getItemAs<TText>(u"tekst") : nullptr)
        tekst->_txt = !disease ? UString() : which == 1 ? disease->txt : disease->opis;
    runLoop();
    clearDialogInput(true);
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
    SetColor(0, 0, 0);
    SetAlpha(0.4f);
    DrawString(choroba->name, float(kNameCentreX + kShadowOffset - half), float(kNameY + kShadowOffset));
    SetColor(255, 255, 255);
    SetAlpha(1);
    DrawString(choroba->name, float(kNameCentreX - half), float(kNameY));
}

bool TPanelChoroby::react() {
    const bool ok = gui && gui->clickedItem(u"ok");
    if (ok || KeyHitCount(VK_ESCAPE) > 0) goExit = 1;
    return goExit == 1;
}
