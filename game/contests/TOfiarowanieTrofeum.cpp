#include "game/contests/TOfiarowanieTrofeum.h"

#include "game/contests/ContestHelpers.h"
#include "game/contests/TTekstManager.h"
#include "game/shell/Globals.h"
#include "game/shell/MyWindow.h"
#include "game/shell/ShellHelpers.h"
#include "game/shell/TGame.h"
#include "platform/Console.h"

TOfiarowanieTrofeumPtr gOfiarowanieTrofeum;

namespace {
// The window (250 to 570) and its "ok" stand centred on x 410: so do the
// title, the trophy and its name. The title clears the frame's top edge.
constexpr float kMiddleX = 410, kTitleY = 172;

// Centred in the window with its top at y, in cream on the award's dark window.
void centredText(UStringView text, float y) {
    SetColor(palette::kCream.r, palette::kCream.g, palette::kCream.b);
    DrawString(text, kMiddleX - float(StringWidth(text)) / 2, y);
    SetColor(255, 255, 255);
}
// The window shows the prize close up: the shelf's scale would leave a
// first-level trophy a speck of 36 px in a window of 340. From full size
// (120 px) at level 0 to 1.5 at the top level, between title and name.
float awardScale(int level) { return 1.0f + 0.5f * (trophyScale(level) - trophyScale(0)) / (1.0f - trophyScale(0)); }
}  // namespace

void TOfiarowanieTrofeum::setup() { gui = loadGui(u"data/gui_ofiarowanie.gui"); }

void TOfiarowanieTrofeum::prepare(TEkran* screen, UStringView id, int level) {
    ekran = screen;
    std::vector<TTrofeumPtr> none;
    trofeum = addTrophy(GAME ? GAME->trofea : none, id, level);
    if (trofeum) PrintLine(u"NAGRODA : " + UString(id) + u"  poziom : " + IntToText(level));
}

int TOfiarowanieTrofeum::mainloop(TEkran* screen, UStringView id, int level) {
    prepare(screen, id, level);
    runLoop();
    clearDialogInput(false);
    return 0;
}

int TOfiarowanieTrofeum::update() {
    gui->update();
    return 0;
}

int TOfiarowanieTrofeum::draw() {
    drawScreenBehind(ekran);
    MyWindow::draw(1, 250, 150, 320, 340, 1);
    if (trofeum && trofeum->_td) {
        const float s = awardScale(trofeum->poziom);
        SetScale(s, s);
        DrawImage(trofeum->_td->gfx, kMiddleX, 280);
    }
    resetDrawState();
    SetCurrentFont(gFontAklatan18);
    centredText(gTekstManager ? gTekstManager->getPopUpText(4) : UString(), kTitleY);
    if (trofeum && trofeum->_td) {
        SetCurrentFont(gFontAklatan24);
        centredText(trofeum->_td->name, 390);
    }
    gui->draw();
    resetDrawState();
    return 0;
}

bool TOfiarowanieTrofeum::react() { return gui->clickedItem(u"ok") != 0; }
