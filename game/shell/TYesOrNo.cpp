#include "game/shell/TYesOrNo.h"

#include "game/shell/MyWindow.h"
#include "game/shell/TParticle.h"
#include "platform/Input.h"
#include "toolkit/gui/TMouse.h"
#include "toolkit/gui/TText.h"

TYesOrNoPtr gYesOrNo;

namespace {
const int kFrameStyle = 2;

void placeButton(const TGuiPtr& gui, UStringView name, float centreY) {
    if (TGuiObjectPtr b = gui->getItem(name)) {
        b->dim.y = centreY;
        b->countDims();
    }
}
}  // namespace

void TYesOrNo::setup() { gui = loadGui(u"data/gui_yesOrNo.gui"); }

void TYesOrNo::prepare(UStringView text, TEkran* screen, const TFontPtr& font, UStringView align) {
    ekran = screen;
    winX = 200, winY = 200, winW = 400, winH = 200;
    if (gui) {
        if (TTextPtr t = gui->getItemAs<TText>(u"tekst")) {
            t->setAlign(align);
            t->_font = font;
            t->_txt = UString(text);
        }
        // The question's shadow copy stays empty: a dark copy a pixel
        // beneath the brown words blurred them on the cream window.
        if (TTextPtr s = gui->getItemAs<TText>(u"tekstS")) s->_txt.clear();
        placeButton(gui, u"yes", float(winY + winH - 40));
        placeButton(gui, u"no", float(winY + winH - 40));
    }
    // A key pressed before the question was shown must not answer it.
    ClearKeyboard();
    wynik_ = -1;
}

int TYesOrNo::update() {
    if (gui) gui->update();
    // Effects started before the question go on moving under it.
    updateParticles();
    return 0;
}

int TYesOrNo::draw() {
    drawScreenBehind(ekran);
    MyWindow::draw(kFrameStyle, float(winX), float(winY), float(winW), float(winH), 1);
    if (gui) gui->draw();
    return 0;
}

int TYesOrNo::answer() {
    // Both keys are read every pass, so no stale hit outlives the question.
    const bool escape = KeyHitCount(VK_ESCAPE) > 0;
    const bool enter = KeyHitCount(VK_RETURN) > 0;
    if (gui && gui->clickedItem(u"yes")) return 1;
    if (gui && gui->clickedItem(u"no")) return 0;
    if (escape) return 0;
    if (enter) return 1;
    return -1;
}

bool TYesOrNo::react() {
    wynik_ = answer();
    return wynik_ >= 0;
}

int TYesOrNo::mainLoop(UStringView text, TEkran* screen, const TFontPtr& font,
                       UStringView align) {
    prepare(text, screen, font, align);
    runLoop();
    // The click that answered must not act again in the caller.
    ClearMouse();
    gMouse.clear();
    ekran = nullptr;
    return wynik_;
}
