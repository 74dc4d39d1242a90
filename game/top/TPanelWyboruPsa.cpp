/*
 * Shows the saved dogs as a scrolling list over the main menu and tells the caller through wynik
 * how the visit ended. Each visit copies the index, TGame::listaPlikowPsow, into the lines of
 * listaPsow; the index is the lasting list, so a deletion changes both and is written with
 * saveFiles. update finds the line under the pointer and keeps the selected one in clicked, which
 * the continue and delete buttons then act on. Loading or deleting may also replace GAME, and a
 * playable game is released with DeleteMe before another takes its place. setup has to run before
 * the first visit.
 */
#include "game/top/TPanelWyboruPsa.h"

#include <algorithm>

#include "game/contests/TTekstManager.h"
#include "game/dog/TDog.h"
#include "game/shell/Globals.h"
#include "game/shell/ShellHelpers.h"
#include "game/shell/TPauza.h"
#include "game/shell/TPopUp.h"
#include "game/shell/TYesOrNo.h"
#include "game/top/TGameLoad.h"
#include "game/top/TGameSave.h"
#include "game/top/TMainGame.h"
#include "game/top/TMainMenu.h"
#include "platform/Console.h"
#include "platform/Input.h"
#include "toolkit/TextHelpers.h"
#include "toolkit/gui/TPalette.h"
#include "toolkit/TTxtFile.h"
#include "toolkit/gui/TMouse.h"

TPanelWyboruPsaPtr gPanelWyboruPsa;

namespace {

const char16_t* const kGuiPath = u"data/gui_wybierzPsa.gui";

// Empty without the text manager, so a message may come out blank but the screen still works.
UString popUpText(int n) { return gTekstManager ? gTekstManager->getPopUpText(n) : UString(); }

UString dogInPlayName() { return GAME && GAME->dog ? GAME->dog->name : UString(); }

}  // namespace

// --- one line ----------------------------------------------------------------------

bool TPanelWyboruPsa::TDogSave::update(float x, float y) const {
    // Measures in the current font, so the caller must set the list's font first. A name 100 px
    // wide at x = 400 is hit from 350 to 450.
    const int w = StringWidth(name), h = FontHeight();
    return gMouse.inRect(int(x - float(w) / 2), int(y), w, h) != 0;
}

void TPanelWyboruPsa::TDogSave::draw(float x, float y, bool isOver, bool isClicked) const {
    const float left = x - float(StringWidth(name)) / 2;
    // Light colours of the palette on the dark name board: chosen honey,
    // under the pointer teal, else cream.
    TRGB c = palette::kCream;
    // Tested before the two single cases, so the selected line under the pointer turns cream
    // instead of staying honey.
    if (isOver && isClicked)
        c = palette::kCream;
    else if (isClicked)
        c = palette::kHoneyLight;
    else if (isOver)
        c = palette::kTealLight;
    SetColor(c.r, c.g, c.b);
    DrawString(name, left, y);
    // The colour stays set for later drawing, so it goes back to white.
    SetColor(255, 255, 255);
}

// --- the screen ----------------------------------------------------------------------

void TPanelWyboruPsa::setup() {
    // Its first line is the picture's title; the second the message for a
    // save that cannot be read.
    txtNieWczytano = textLine(loadTextFile(u"txt/wyborPsa.txt"), 2);
    back = loadImageChecked(u"gfx/gui/mainMenu/zapisane.png");
    // Moves the picture's origin to its middle, which is why draw places it at 400, 300.
    CenterImageHandle(back);
    gui = loadGui(kGuiPath);
}

void TPanelWyboruPsa::prepare() {
    goExit = 0;
    clicked = over = nullptr;
    // Escape sets only goExit, so this starting value is what it returns.
    wynik = BACK;
    // Each visit starts at the top of the list.
    first = 0;
    listaPsow.clear();
    for (const TDogFilePtr& file : TGame::listaPlikowPsow) {
        if (!file) continue;
        auto line = std::make_shared<TDogSave>();
        line->name = file->name;
        // Shares the pointer with the index; forget relies on this to find the entry by identity.
        line->dogFile = file;
        listaPsow.push_back(line);
    }
}

int TPanelWyboruPsa::mainLoop() {
    prepare();
    runLoop();
    // The click or key that closed this screen must not count again on the next one.
    ClearKeyboard();
    ClearMouse();
    gMouse.clear();
    over = clicked = nullptr;
    return wynik;
}

float TPanelWyboruPsa::lineY(int row) const {
    // Sets the font itself so that FontHeight is the list's. With a height of 30, row 2 is at 165
    // + 60 = 225.
    SetCurrentFont(gFontAklatan24);
    return kListY + float(row * FontHeight());
}

int TPanelWyboruPsa::update() {
    if (gui) gui->update();
    over = nullptr;
    SetCurrentFont(gFontAklatan24);
    // Three saves give 3 rows, ten give 8, an empty list none.
    const int shown = std::min<int>(kLines, int(listaPsow.size()) - first);
    for (int row = 0; row < shown; ++row) {
        const TDogSavePtr& line = listaPsow[size_t(first + row)];
        if (!line->update(kListX, lineY(row))) continue;
        over = line;
        // A press outside the lines leaves the earlier selection as it was, because only over is
        // reset each frame.
        if (gMouse.leftPressed) clicked = line;
    }
    return 0;
}

int TPanelWyboruPsa::draw() {
    if (gMainMenu) gMainMenu->draw();
    SetColor(255, 255, 255);
    SetAlpha(1);
    SetScale(1, 1);
    SetRotation(0);
    DrawImage(back, 400, 300);
    if (gui) gui->draw();
    SetCurrentFont(gFontAklatan24);
    const int shown = std::min<int>(kLines, int(listaPsow.size()) - first);
    for (int row = 0; row < shown; ++row) {
        const TDogSavePtr& line = listaPsow[size_t(first + row)];
        line->draw(kListX, lineY(row), line == over, line == clicked);
    }
    return 0;
}

bool TPanelWyboruPsa::react() {
    if (gui) {
        if (gui->clickedItem(u"powrot")) powrot();
        if (gui->clickedItem(u"nowy")) nowy();
        if (gui->clickedItem(u"wybierz")) wybierz();
        if (gui->clickedItem(u"up")) up();
        if (gui->clickedItem(u"down")) dol();
        if (gui->clickedItem(u"usun")) usun();
    }
    // Reads the layout from disk again, so an edited one shows without a restart.
    if (KeyHitCount('L') > 0) gui = loadGui(kGuiPath);
    // After the buttons: an Escape that answered a question was taken by it.
    if (KeyHitCount(VK_ESCAPE) > 0) goExit = 1;
    return goExit == 1;
}

void TPanelWyboruPsa::tell(UStringView text) {
    if (gPopUp) gPopUp->mainLoop(text, this);
    clearDialogInput(true);
}

void TPanelWyboruPsa::wybierz() {
    if (!clicked) {
        // With saves listed but none selected the button does nothing; the message is for an empty
        // list.
        if (listaPsow.empty()) tell(popUpText(9));
        return;
    }
    const TDogSavePtr chosen = clicked;
    TOpenedSave save;
    // Opened before anything else, so a save that fails here costs neither a write nor the game in
    // play.
    if (openSave(*chosen->dogFile, save) != TLoadFailure::None) {
        tell(Replace(txtNieWczytano, u"#IMIE#", chosen->name));
        return;
    }
    // The game in play is kept on disk before anything of it is let go; if
    // it cannot be, it stays in play.
    const TGamePtr inPlay = GAME && GAME->isPlayable() ? GAME : nullptr;
    if (inPlay && !saveGameInPlay()) {
        tellSaveFailed(this);
        clearDialogInput(true);
        return;
    }
    TLoadedGame loaded;
    // Read completely before the old game is released: on failure GAME is still whole and play can
    // go on.
    if (readSave(save, loaded) != TLoadFailure::None) {
        tell(Replace(txtNieWczytano, u"#IMIE#", chosen->name));
        return;
    }
    if (inPlay) inPlay->DeleteMe();
    GAME = applyLoadedGame(loaded);
    wynik = LOADED;
    goExit = 1;
}

void TPanelWyboruPsa::forget(const TDogSavePtr& line) {
    // Compares pointers, not names, so another entry with the same name stays.
    std::erase(TGame::listaPlikowPsow, line->dogFile);
    TGame::saveFiles();
    std::erase(listaPsow, line);
    // Keeps the page full after a deletion: with ten lines and first at 2, nine remain and first
    // drops to 1.
    first = std::clamp(first, 0, std::max(0, int(listaPsow.size()) - kLines));
}

void TPanelWyboruPsa::usun() {
    if (!clicked) return;
    // A copy of its own, since forget removes the list's pointer and clicked is cleared while the
    // name is still needed below.
    const TDogSavePtr line = clicked;
    const UString question = popUpText(8) + u" " + line->name + u"?";
    // Without the dialog the answer is 0, which deletes nothing.
    const int yes = gYesOrNo ? gYesOrNo->mainLoop(question, this, gFontAklatan24, u"JUSTIFY") : 0;
    if (yes != 1) return;
    forget(line);
    clicked = over = nullptr;
    // The dog in play deleted: a later save would list it again.
    if (GAME && GAME->dog && UpperCase(GAME->dog->name) == UpperCase(line->name)) {
        GAME->DeleteMe();
        GAME = std::make_shared<TGame>();
    }
}

void TPanelWyboruPsa::usunActDog() {
    // Taken before GAME is replaced. Names are compared in capitals, so "Rex" also matches "REX",
    // and every entry of that name goes. listaPsow is left alone because prepare rebuilds it on
    // the next visit.
    const UString lost = UpperCase(dogInPlayName());
    for (const TDogFilePtr& file : TGame::listaPlikowPsow)
        PrintLine(u"TEST    :    " + UpperCase(file->name) + u" = " + lost);
    std::erase_if(TGame::listaPlikowPsow,
                  [&](const TDogFilePtr& file) { return UpperCase(file->name) == lost; });
    TGame::saveFiles();
    // The lost dog's mesh would stay in the scene of the next game.
    if (GAME) GAME->DeleteMe();
    GAME = std::make_shared<TGame>();
}

void TPanelWyboruPsa::up() {
    if (first > 0) --first;
}

void TPanelWyboruPsa::dol() {
    // Stops once the last line shows: with ten saves first goes to 2, where 2 + 8 is no longer
    // below 10.
    if (first + kLines < int(listaPsow.size())) ++first;
}

void TPanelWyboruPsa::powrot() {
    wynik = BACK;
    goExit = 1;
}

void TPanelWyboruPsa::nowy() {
    // Only reports the choice; the game in play is not touched here.
    wynik = NEW_DOG;
    goExit = 1;
}
