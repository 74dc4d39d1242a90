/*
 * Runs the shop as a loop of its own inside the track's, and hands the choice back through
 * result_. Each update turns the widget under the pointer into an obstacle, lets a click make it
 * the chosen one and sets the state of "kup" to match the money. react() ends the loop, with the
 * chosen obstacle or with null.
 */
#include "game/care/TKupnoAgility.h"

#include <cmath>

#include "game/care/TTorCwiczen.h"
#include "game/dog/TAgilityObject.h"
#include "game/shell/Globals.h"
#include "game/shell/ShellHelpers.h"
#include "game/shell/TCashManager.h"
#include "game/shell/TLoading.h"
#include "platform/Input.h"
#include "toolkit/gui/TPalette.h"
#include "toolkit/TTxtFile.h"
#include "toolkit/TextHelpers.h"
#include "toolkit/gui/TButton.h"
#include "toolkit/gui/TMouse.h"

TKupnoAgilityPtr gKupnoAgility;

namespace {

constexpr float kDetailsX = 600;
constexpr TRGB kInk{93, 64, 55};  // the window's brown
constexpr float kNameBelow = 62;   // a button's name, under its picture's shadow

// Measures with the current font, so the caller sets the font first. Truncating keeps the text on
// whole pixels: a width of 101 around 600 starts at 549, not 549.5.
void centred(UStringView text, float cx, float y) {
    DrawString(text, std::trunc(cx - float(StringWidth(text)) / 2), y);
}

// On a warm-brown plate, in the fill.
void outlined(UStringView text, float cx, float y, TRGB fill) {
    // The plate uses the same truncated x as centred(), so it lines up with the text.
    drawTextPlate(std::trunc(cx - float(StringWidth(text)) / 2), y, float(StringWidth(text)), float(FontHeight()));
    SetColor(fill.r, fill.g, fill.b);
    centred(text, cx, y);
    SetColor(255, 255, 255);
}

}  // namespace

void TKupnoAgility::setup() {
    gui = loadGui(u"data/gui_kupnoAgility.gui");
    img = loadImageChecked(u"gfx/gui/kupnoAgility/back.png");
    TTxtFilePtr t = loadTextFile(u"txt/kupnoAgility.txt");
    tytulTxt = textLine(t, 1);
    cenaTxt = textLine(t, 2);
    opisTxt = textLine(t, 3);
    loadingStep();
}

void TKupnoAgility::prepare() {
    goExit = 0;
    picked = nullptr;
    _over = nullptr;
    // Clears the previous visit's result, so an obstacle bought earlier cannot be returned again.
    result_ = nullptr;
    gMouse.setCursor(u"normal");
}

std::shared_ptr<TAgilityObject> TKupnoAgility::mainLoop() {
    prepare();
    runLoop();
    // The click that closed the window does not act on the track.
    clearDialogInput(true);
    return result_;
}

std::shared_ptr<TAgilityObject> TKupnoAgility::obstacleOf(const UString& widget) {
    // Upper case makes the comparison and the lookup independent of how the screen file spells the
    // widget's name.
    const UString name = UpperCase(widget);
    if (name.empty() || name == u"KUP" || name == u"EXIT") return nullptr;
    return findAgilityObject(name);
}

bool TKupnoAgility::affordable(const TAgilityObject& o) const {
    // Money equal to the price is enough; without a cash manager nothing is affordable.
    return gCashManager && gCashManager->kasa >= o.cena;
}

int TKupnoAgility::update() {
    // This goes first because _updatePicked() takes its click from _over; in the other order a
    // click would choose what was under the pointer a frame earlier.
    _updateGui();
    _updatePicked();
    return 0;
}

void TKupnoAgility::_updateGui() {
    if (!gui) return;
    gui->update();
    _over = obstacleOf(gui->_over);
}

void TKupnoAgility::_updatePicked() {
    // A click away from the obstacles keeps the choice, so pressing "kup", for which _over is
    // null, does not lose it.
    if (gMouse.leftPressed && _over) picked = _over;
    const bool canBuy = picked && affordable(*picked);
    if (TGuiObjectPtr kup = gui ? gui->getItem(u"kup") : nullptr) kup->setState(canBuy ? 1 : 0, canBuy ? 1 : 0);
}

bool TKupnoAgility::react() {
    // Tested before "kup", so leaving wins if both happen in one frame.
    if (KeyHitCount(VK_ESCAPE) > 0 || (gui && gui->clickedItem(u"exit"))) {
        goExit = 1;
        result_ = nullptr;
        return true;
    }
    if (gui && gui->clickedItem(u"kup") && picked) {
        result_ = picked;
        return true;
    }
    return false;
}

int TKupnoAgility::draw() {
    _drawBack();
    _drawGui();
    _drawPicked();
    return 0;
}

void TKupnoAgility::_drawBack() {
    drawScreenBehind(gTorCwiczen.get());
    DrawImage(img, 50, 25);
    SetCurrentFont(gFontAklatan36);
    outlined(tytulTxt, 400, 40, palette::kCream);
}

void TKupnoAgility::_drawGui() {
    if (!gui) return;
    // The tint has to be set before gui->draw(). White leaves a picture's colours as they are, red
    // marks an obstacle the player cannot pay for.
    for (const TGuiObjectPtr& widget : gui->_listaObiektow)
        if (TAgilityObjectPtr o = obstacleOf(widget->_id)) {
            if (affordable(*o)) widget->setRGB(255, 255, 255);
            else widget->setRGB(255, 0, 0);
        }
    gui->draw();
    // Each obstacle's name under its picture.
    SetCurrentFont(gFontAklatan18);
    SetColor(kInk.r, kInk.g, kInk.b);
    // A second pass after gui->draw(), so that no button's picture covers a name.
    for (const TGuiObjectPtr& widget : gui->_listaObiektow)
        if (TAgilityObjectPtr o = obstacleOf(widget->_id)) centred(o->name, widget->dim.x, widget->dim.y + kNameBelow);
    SetColor(255, 255, 255);
}

// The details of the obstacle under the pointer, or of the one chosen.
void TKupnoAgility::_drawPicked() {
    // With one obstacle chosen and the pointer over another, the details show the second, while
    // "kup" still buys the first.
    const TAgilityObjectPtr shown = _over ? _over : picked;
    if (!shown) return;
    SetCurrentFont(gFontAklatan24);
    outlined(shown->name, kDetailsX, 105, palette::kHoneyLight);
    // Borrows the picture and current cell of the obstacle's own button; if the id names no
    // TButton, only the picture is left out. gui needs no test, since _over and picked are set
    // only through it.
    if (auto button = std::dynamic_pointer_cast<TButton>(gui->getItem(shown->id))) {
        SetColor(255, 255, 255);
        DrawImage(button->_image, kDetailsX, 235, button->currentCell());
    }
    SetColor(kInk.r, kInk.g, kInk.b);
    SetCurrentFont(gFontAklatan20);
    centred(opisTxt, kDetailsX, 330);
    drawTextBox(shown->opis, 520, 360, 170, u"CENTER", 0, gFontAklatan14, 0);
    SetCurrentFont(gFontAklatan20);
    centred(cenaTxt, kDetailsX, 440);
    SetCurrentFont(gFontAklatan14);
    centred(IntToText(shown->cena) + u"$", kDetailsX, 460);
    SetColor(255, 255, 255);
}
