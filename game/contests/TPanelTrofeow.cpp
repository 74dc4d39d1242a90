/*
 * Shows the won trophies on a full-screen picture until the player leaves. Each opening sorts the
 * game's won list into three lists by type id, and each frame paints the picture, the trophies,
 * the plaques with the button, and the fade on top. The window and picture come from setup(),
 * which must have run before the loop. Leaving goes through dFade: react() sets it and itself
 * returns false.
 */
#include "game/contests/TPanelTrofeow.h"

#include <algorithm>

#include "game/shell/Globals.h"
#include "game/shell/MyWindow.h"
#include "game/shell/ShellHelpers.h"
#include "game/shell/TGame.h"
#include "game/shell/TLoading.h"
#include "platform/Console.h"
#include "platform/Input.h"
#include "toolkit/TTxtFile.h"
#include "toolkit/gui/TMouse.h"
#include "toolkit/gui/TPalette.h"

TPanelTrofeowPtr gPanelTrofeow;

void TPanelTrofeow::setup() {
    gui = loadGui(u"data/gui_trofea.gui");
    img = loadImageChecked(u"gfx/gui/trofea/back.jpg");
    emptyTxt = textLine(loadTextFile(u"txt/trofea.txt"), 4);
    loadingStep();
}

void TPanelTrofeow::prepare() {
    trof1.clear();
    trof2.clear();
    trof3.clear();
    const std::vector<TTrofeumPtr> none;
    const std::vector<TTrofeumPtr>& won = GAME ? GAME->trofea : none;
    for (const TTrofeumPtr& t : won) {
        if (!t || !t->_td) continue;
        // Ids are compared in upper case because the podium awards them in lower case. Trophies
        // without type data were skipped above, so _drawTrof can use _td unchecked.
        const UString id = UpperCase(t->_td->id);
        if (id == u"KOKARDA") trof1.push_back(t);
        if (id == u"STATUETKA") trof2.push_back(t);
        if (id == u"WSTEGA") trof3.push_back(t);
        PrintLine(u"TROFEUM : " + t->_td->id + u"  poziom : " + IntToText(t->poziom));
    }
    // The last exit left this at 1, which would ask the reopened shelf to leave again.
    dFade = 0;
    PrintLine(u"COUNT GAME.TROFEA : " + IntToText(long(won.size())));
}

void TPanelTrofeow::mainLoop() {
    prepare();
    runLoop();
    // Drops the click on the exit button, so that it does not carry over to the next screen.
    ClearMouse();
    gMouse.clear();
}

bool TPanelTrofeow::react() {
    const bool escape = KeyHitCount(VK_ESCAPE) > 0;
    if (gui->clickedItem(u"exit") || escape) dFade = 1;
    return false;
}

int TPanelTrofeow::update() {
    _updateFade();
    gui->update();
    return 0;
}

int TPanelTrofeow::draw() {
    _drawBack();
    _drawTrofea();
    _drawGui();
    _drawFade();
    return 0;
}

void TPanelTrofeow::_drawBack() {
    resetDrawState();
    DrawImage(img, 0, 0);
}

void TPanelTrofeow::_drawTrof(const std::vector<TTrofeumPtr>& list) {
    for (const TTrofeumPtr& t : list) {
        // A level read from an edited save stays on the shelf's four places.
        const int level = std::clamp(t->poziom, 0, 3);
        const float s = trophyScale(level);
        SetScale(s, s);
        DrawImage(t->_td->gfx, t->_td->x[level], t->_td->y[level]);
    }
}

void TPanelTrofeow::_drawTrofea() {
    _drawTrof(trof1);
    _drawTrof(trof2);
    _drawTrof(trof3);
    SetScale(1, 1);
    SetColor(255, 255, 255);
}

void TPanelTrofeow::_drawGui() {
    SetScale(1, 1);
    MyWindow::draw(1, 10, 525, 100, 75, 1);
    MyWindow::draw(3, 110, 480, 200, 50, 1);
    MyWindow::draw(3, 495, 480, 200, 50, 1);
    MyWindow::draw(3, 310, 230, 200, 50, 1);
    // Warm brown on the honey plaques: every plaque names its kind, won or
    // not yet, so that the shelf says what it is for.
    SetColor(palette::kBrown.r, palette::kBrown.g, palette::kBrown.b);
    SetCurrentFont(gFontAklatan18);
    // Centres the first catalogue name with this id on (cx, cy); without a match the plaque stays
    // blank.
    const auto label = [](UStringView id, float cx, float cy) {
        for (const TTrofeumDataPtr& kind : gTrofeaDane) {
            if (!kind || UpperCase(kind->id) != id) continue;
            DrawString(kind->name, cx - float(StringWidth(kind->name)) / 2, cy - float(FontHeight()) / 2);
            return;
        }
    };
    // Each point is the middle of its plaque: 110 + 200 / 2 = 210 across and 480 + 50 / 2 = 505
    // down.
    label(u"STATUETKA", 210, 505);
    label(u"WSTEGA", 595, 505);
    label(u"KOKARDA", 410, 255);
    if (trof1.empty() && trof2.empty() && trof3.empty() && !emptyTxt.empty()) {
        drawPlatedText(emptyTxt, 100, 120, 600, u"CENTER", gFontAklatan20);
    }
    gui->draw();
    resetDrawState();
}
