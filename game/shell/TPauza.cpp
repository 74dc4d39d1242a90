/*
 * Runs the pause menu as a loop over the game screen and reports how the player left it. Options
 * and messages open as nested loops with this menu drawn behind them, and control comes back to
 * react when they end. The result travels through wynik_, which react sets and mainLoop returns.
 */
#include "game/shell/TPauza.h"

#include "game/shell/MyWindow.h"
#include "game/shell/TGame.h"
#include "game/shell/TOptions.h"
#include "game/shell/TPopUp.h"
#include "platform/Input.h"
#include "toolkit/TTxtFile.h"
#include "toolkit/gui/TMouse.h"

TPauzaPtr gPauza;

void tellSaveFailed(TEkran* behind) {
    // Does nothing until both dialogs exist, as the text belongs to one and the window to the
    // other.
    if (gPauza && gPopUp) gPopUp->mainLoop(gPauza->txtNieZapisana, behind);
}

void TPauza::setup() {
    gui = loadGui(u"data/gui_pauza.gui");
    TTxtFilePtr info = loadTextFile(u"txt/info.txt");
    txtGraZapisana = textLine(info, 1);
    txtNieZapisana = textLine(info, 2);
}

int TPauza::update() {
    if (TGuiObjectPtr save = gui->getItem(u"save")) save->setState(1, 1);
    gui->update();
    return 0;
}

int TPauza::draw() {
    drawScreenBehind(ekran);
    MyWindow::draw(kFrameStyle, kX, kY, kW, kH, 1);
    gui->draw();
    return 0;
}

void TPauza::saveWithMessage() {
    // Only a game with a dog is saved; without one the button does nothing.
    if (!GAME || !GAME->isPlayable()) return;
    const bool saved = saveGameInPlay();
    // Cleared on both sides of the message, so that one click can't act in both dialogs.
    ClearMouse();
    gMouse.clear();
    // The message tells what the write did, never "saved" after a failure.
    gPopUp->mainLoop(saved ? txtGraZapisana : txtNieZapisana, this);
    ClearMouse();
    gMouse.clear();
}

bool TPauza::react() {
    // Read before a nested dialog runs, so the value tested below is from before it opened.
    const bool escape = KeyHitCount(VK_ESCAPE) > 0;
    if (gui->clickedItem(u"options")) gOptions->mainLoop(this);
    if (gui->clickedItem(u"main")) {
        clearDialogInput(true);
        wynik_ = 1;
        return true;
    }
    if (gui->clickedItem(u"continue") || escape) {
        clearDialogInput(true);
        wynik_ = 0;
        return true;
    }
    if (gui->clickedItem(u"save")) saveWithMessage();
    return false;
}

int TPauza::mainLoop(TEkran* screen) {
    ekran = screen;
    // Forgets an earlier return to the main menu.
    wynik_ = 0;
    runLoop();
    gMouse.clear();
    ekran = nullptr;
    return wynik_;
}
