/*
 * Shows the training screen's two windows as loops of their own over the screen that opened them.
 * The common window keeps that screen's pointer while it runs, updates its widgets and draws
 * screen, frames and widgets in that order; each window supplies its own frames. The help also
 * lists the trick commands over its widgets, taking the button pictures from the training panel
 * and the dimming from what the dog knows.
 */
#include "game/care/THelpUczenia.h"

#include "game/care/TPanelUczenia.h"
#include "game/dog/TDog.h"
#include "game/dog/TSztuczka.h"
#include "game/shell/CatalogueLookup.h"
#include "game/shell/Globals.h"
#include "game/shell/MyWindow.h"
#include "game/shell/ShellHelpers.h"
#include "game/shell/TGame.h"
#include "platform/Input.h"
#include "toolkit/TTxtFile.h"

THelpUczeniaPtr gHelpUczenia;
TPoradaUczeniaPtr gPoradaUczenia;

namespace {

constexpr int kFrameStyle = 2;
constexpr int kReloadKey = VK_A + ('L' - 'A');

// The list of trick commands in the help's large frame: one row per trick,
// its icon and name, then its command buttons in the order to press them.
constexpr float kRowX = 112, kRowY = 216, kRowH = 29;
constexpr float kIconScale = 0.55f, kNameX = 36, kCommandsX = 200, kCommandStep = 31;
constexpr float kCommandScale = 0.42f;
constexpr float kUnknownAlpha = 0.45f;
const TRGB kInk{78, 52, 46};
constexpr int kFirstNameLine = 5;

}  // namespace

// --- the common window ----------------------------------------------------------------

void TOknoUczenia::setup(UStringView path) {
    guiUrl = UString(path);
    gui = loadGui(guiUrl);
}

int TOknoUczenia::mainLoop(TEkran* behind) {
    // Set before the loop because draw reads it in each frame, and emptied afterwards so that no
    // pointer to the caller's screen is kept.
    ekran = behind;
    runLoop();
    clearDialogInput(true);
    ekran = nullptr;
    return 0;
}

int TOknoUczenia::update() {
    gui->update();
    return 0;
}

int TOknoUczenia::draw() {
    drawScreenBehind(ekran);
    _drawBack();
    _drawGui();
    return 0;
}

void TOknoUczenia::_drawGui() {
    gui->draw();
    resetDrawState();
}

bool TOknoUczenia::react() {
    if (KeyHitCount(kReloadKey) > 0) gui = loadGui(guiUrl);
    return gui->clickedItem(u"exit") || KeyHitCount(VK_ESCAPE) > 0;
}

// --- help ---------------------------------------------------------------------------

void THelpUczenia::setup() {
    TOknoUczenia::setup(u"data/gui_helpUczenia.gui");
    const TTxtFilePtr text = loadTextFile(u"txt/pomocUczenia.txt");
    nazwy.clear();
    const size_t n = TPanelUczenia::wszystkieKomendy().size();
    for (size_t k = 0; k < n; ++k) nazwy.push_back(textLine(text, kFirstNameLine + int(k)));
}

void THelpUczenia::_drawBack() {
    MyWindow::draw(kFrameStyle, 80, 10, 640, 570, 1);
    MyWindow::draw(kFrameStyle, 490, 50, 220, 280, 1);
}

void THelpUczenia::_drawGui() {
    TOknoUczenia::_drawGui();
    drawCommands();
    resetDrawState();
}

void THelpUczenia::drawCommands() const {
    // The button pictures belong to the training panel, so without it there is no list.
    if (!gPanelUczenia) return;
    const TDog* dog = GAME && GAME->dog ? GAME->dog.get() : nullptr;
    const auto& all = TPanelUczenia::wszystkieKomendy();
    SetCurrentFont(gFontAklatan14);
    for (size_t k = 0; k < all.size(); ++k) {
        const TPanelUczenia::TKomenda& command = all[k];
        // The middle line of the row: row 2 lies at 216 + 2 x 29 = 274, and the name is raised by
        // half the font's height to match.
        const float y = kRowY + kRowH * float(k);
        const TSztuczkaPtr trick = findById(gListaSztuczek, command.trick);
        // Dims the icon alone; name and buttons stay at full strength. Without a dog every icon is
        // dimmed.
        const bool known = dog && trick && dog->__dogKnowTrick(trick);
        SetColor(255, 255, 255);
        SetAlpha(known ? 1 : kUnknownAlpha);
        SetScale(kIconScale, kIconScale);
        if (trick) DrawImage(trick->img, kRowX + 14, y);
        SetScale(1, 1);
        SetAlpha(1);
        SetColor(kInk.r, kInk.g, kInk.b);
        const UString& name = k < nazwy.size() ? nazwy[k] : command.trick;
        DrawString(name, kRowX + kNameX, y - float(FontHeight() / 2));
        SetColor(255, 255, 255);
        SetScale(kCommandScale, kCommandScale);
        for (size_t i = 0; i < command.presses.size(); ++i) {
            // A negative press becomes a huge number here and fails the range check below. A
            // skipped press leaves its gap, since the place follows i.
            const size_t b = size_t(command.presses[i]);
            if (b >= gPanelUczenia->learnButtons.size()) continue;
            const TButtonPtr& button = gPanelUczenia->learnButtons[b]->button;
            if (button) DrawImage(button->_image, kRowX + kCommandsX + kCommandStep * float(i), y);
        }
        SetScale(1, 1);
    }
}

// --- advice -------------------------------------------------------------------------

void TPoradaUczenia::setup() { TOknoUczenia::setup(u"data/gui_porada_uczenia.gui"); }

void TPoradaUczenia::_drawBack() { MyWindow::draw(kFrameStyle, 150, 140, 500, 355, 1); }
