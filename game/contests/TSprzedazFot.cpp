/*
 * Offers money for the newest photo in a window over the in-game screen. check() uses up the
 * camera's justTaken and rolls the chance, and mainloop() then takes the last photo of the day's
 * album and loops until react() reports the end. Both buttons end the loop through goExit, Escape
 * ends it directly. setup() must have run first, because the loop uses gui without a null test.
 */
#include "game/contests/TSprzedazFot.h"

#include "game/contests/TAparat.h"
#include "game/dog/TItemCatalogue.h"
#include "game/shell/Globals.h"
#include "game/shell/MyWindow.h"
#include "game/shell/TCashManager.h"
#include "game/shell/TGame.h"
#include "game/shell/TInGameView.h"
#include "game/shell/TLoading.h"
#include "platform/Input.h"
#include "platform/Random.h"
#include "toolkit/TTxtFile.h"
#include "toolkit/TextHelpers.h"

TSprzedazFotPtr gSprzedazFot;

namespace {
// Tall enough for the buttons under the question to sit inside the frame.
const float kX = 175, kY = 90, kW = 450, kH = 400;
const int kBoxW = 300, kBoxH = 200;
// The centre of the window: 175 + 450 / 2 = 400. A box 200 high around y = 250 ends at 350, above
// the question at 380.
const float kPhotoCentreX = 400, kPhotoCentreY = 250;
}  // namespace

void TSprzedazFot::setup() {
    reload();
    loadingStep();
}

void TSprzedazFot::reload() {
    pytanieTxt = textLine(loadTextFile(u"txt/kalendarz.txt"), 6);
    gui = loadGui(u"data/gui_sprzedazFot.gui");
}

int TSprzedazFot::roll() const { return RandomInt(1, kChance); }

void TSprzedazFot::check() {
    // Taken once: a flash without a stored photo brings no offer.
    const TFotoPtr taken = gAparat ? gAparat->justTaken : nullptr;
    // Cleared before the roll, so a photo that draws no offer is not considered again at the next
    // check.
    if (gAparat) gAparat->justTaken.reset();
    if (!taken) return;
    if (roll() == 1) mainloop();
}

void TSprzedazFot::mainloop() {
    foto = GAME && GAME->dzien && !GAME->dzien->zdjecia.empty() ? GAME->dzien->zdjecia.back() : nullptr;
    if (!foto) return;
    // buy() and cancel() leave this at 1; without the reset the next offer would close on its
    // first react().
    goExit = 0;
    runLoop();
    clearDialogInput(false);
}

bool TSprzedazFot::react() {
    // Runs before the return below, so a click on a button closes the window in the same call.
    _controlGui();
    if (KeyHitCount(VK_SPACE) > 0) reload();
    return KeyHitCount(VK_ESCAPE) > 0 || goExit == 1;
}

void TSprzedazFot::_controlGui() {
    if (gui->clickedItem(u"ok"))
        buy();
    else if (gui->clickedItem(u"anuluj"))
        cancel();
}

void TSprzedazFot::buy() {
    if (gCashManager) gCashManager->addCash(kPrice);
    goExit = 1;
}

void TSprzedazFot::cancel() { goExit = 1; }

int TSprzedazFot::update() {
    _updateGui();
    return 0;
}

void TSprzedazFot::_updateGui() { gui->update(); }

int TSprzedazFot::draw() {
    _drawBack();
    _drawGui();
    _drawFoto();
    return 0;
}

void TSprzedazFot::_drawBack() {
    if (TEkran* screen = inGameScreen()) screen->draw();
    SetColor(255, 255, 255);
    SetAlpha(1);
    SetScale(1, 1);
    SetRotation(0);
}

void TSprzedazFot::_drawGui() {
    MyWindow::draw(1, kX, kY, kW, kH, 1);
    gui->draw();
}

void TSprzedazFot::_drawFoto() {
    const TImagePtr& picture = foto ? foto->image() : nullptr;
    const float scale = picture ? fitImageScale(picture, kBoxW, kBoxH) : 0;
    if (picture) {
        // The scale applies to the drawing but not to the position, so half the scaled size is
        // subtracted: at scale 0.25 a picture 800 wide starts at 400 - 100 = 300.
        SetScale(scale, scale);
        DrawImage(picture, kPhotoCentreX - scale * ImageWidth(picture) / 2,
                  kPhotoCentreY - ImageHeight(picture) * scale / 2);
    }
    // Back to full size, or the question would be drawn at the photo's scale.
    SetScale(1, 1);
    SetCurrentFont(gFontAklatan14);
    // Cream, not black: the window's frame is the dark one.
    SetColor(255, 244, 224);
    drawTextBox(pytanieTxt, 240, 380, 300, u"CENTER", 0, nullptr, 0);
    SetColor(255, 255, 255);
}
