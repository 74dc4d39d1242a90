/*
 * Runs the screen where the player chooses a place to go, and then takes them there. Each pass of
 * the loop works on two shared tile pointers, the hovered one and the picked one: the update sets
 * them from the mouse, and the buttons and keys act on the pick. A pick that passes its checks
 * starts the closing fade, and nothing is entered until the loop has ended, when whatever is still
 * picked is opened. Refusing a contest for its level or for a second go in one day, or cancelling,
 * clears the pick, so the loop's end then leads nowhere. The clock supplies the hour, today's
 * contest kind and its level.
 */
#include "game/top/TPanelLokacji.h"

#include <functional>
#include <initializer_list>

#include "game/contests/TTekstManager.h"
#include "game/dog/TDog.h"
#include "game/shell/Globals.h"
#include "game/shell/ShellHelpers.h"
#include "game/shell/TGame.h"
#include "game/shell/TGameTime.h"
#include "game/shell/TLoading.h"
#include "game/shell/TLokacja.h"
#include "game/shell/TPopUp.h"
#include "game/shell/TScreenEntries.h"
#include "game/top/TMainGame.h"
#include "platform/Console.h"
#include "platform/Input.h"
#include "toolkit/gui/TPalette.h"
#include "toolkit/TTxtFile.h"
#include "toolkit/TextHelpers.h"
#include "toolkit/gui/TMouse.h"

TPanelLokacjiPtr gPanelLokacji;

namespace {

// Both ends count as open: hours 8 and 17 pass, 7 and 18 are refused.
const int kOpens = 8, kCloses = 17;  // the last full hour of opening

// Holds a pointer to the member, not a copy of the function, so the entry is looked up in gScreens
// at the moment it is tested or called.
struct TContestPlace {
    const char16_t* id;
    std::function<void()> TScreenEntries::*entry;
};
// In the order of the clock's contest kinds: 0 beauty, 1 agility, 2 obedience.
const TContestPlace kContests[] = {
    {u"KONKURSPIEKNOSCI", &TScreenEntries::beautyContest},
    {u"KONKURSAGILITY", &TScreenEntries::agilityContest},
    {u"KONKURSPOSLUSZENSTWA", &TScreenEntries::obedienceContest},
};

// Ids are compared upper-cased, so the table's ids must stay in capitals. Null means the place is
// no contest.
const TContestPlace* contestPlace(UStringView id) {
    const UString up = UpperCase(id);
    for (const TContestPlace& c : kContests)
        if (up == c.id) return &c;
    return nullptr;
}

int knownTricks() {
    return GAME && GAME->dog ? int(GAME->dog->znaneSztuczki.size()) : 0;
}

// Without a clock it is noon, which keeps every place open.
int hourNow() { return gGameTime && gGameTime->data ? gGameTime->data->h : 12; }

UString popUpText(int n) { return gTekstManager ? gTekstManager->getPopUpText(n) : UString(); }

void restoreMusic() {
    if (gMainGame) gMainGame->restoreMusic();
}

}  // namespace

bool TPanelLokacji::isContest(const TLokacja& location) { return contestPlace(location.id) != nullptr; }

// A kind outside 0 to 2 gives an empty id instead of reading past the table.
UString TPanelLokacji::todaysContestId() {
    const int kind = gGameTime ? gGameTime->konkurs : 0;
    return kind >= 0 && kind < 3 ? UString(kContests[kind].id) : UString();
}

// A level outside 0 to 3 asks for 0 tricks, which any dog has.
int TPanelLokacji::obedienceMinimum(int level) {
    static const int kMinimum[] = {3, 4, 6, 8};
    return level >= 0 && level < 4 ? kMinimum[level] : 0;
}

void TPanelLokacji::setup() {
    back = loadImageChecked(u"gfx/gui/lokacje/tlo.png");
    ramka = loadImageChecked(u"gfx/gui/lokacje/ramka_lokacje.png");
    gui = loadGui(u"data/gui_lokacje.gui");
    // The frame is shared by all tiles, so it is loaded only if nothing has done so yet.
    if (!TLocationPanel::frame) TLocationPanel::loadFrame();
    loadingStep();
    TTxtFilePtr t = loadTextFile(u"txt/lokacje.txt");
    txtKonkursZamkniety = textLine(t, 34);
    txtZaPoznoKonkursy = textLine(t, 35);
    txtZaPoznoKosmetyczka = textLine(t, 36);
    txtZaPoznoWeterynarz = textLine(t, 37);
    // The obedience contest's own messages, read from its text file.
    TTxtFilePtr obedience = loadTextFile(u"txt/konkursPosluszenstwa.txt");
    for (int level = 0; level < 4; ++level) txtMaloSztuczek[level] = textLine(obedience, 4 + level);
}

void TPanelLokacji::_preparePanels() { panels = gLocationPanels; }

void TPanelLokacji::prepare() {
    _preparePanels();
    _prepareFade();
    overed.reset();
    picked.reset();
    // Must follow _preparePanels, since it sets the visibility of the tiles in panels.
    setCategory(DOM);
}

int TPanelLokacji::mainLoop() {
    prepare();
    runLoop();
    if (picked) PROCEDURE_goToPicked();
    return 0;
}

bool TPanelLokacji::react() {
    if (KeyHitCount(VK_ESCAPE) > 0 || gui->clickedItem(u"exit")) {
        dFade = 1;
        // With the pick gone, a "go" in the same pass does nothing and mainLoop opens no place.
        picked.reset();
    }
    if (gui->clickedItem(u"go")) checkPicked();
    const char16_t* const categories[] = {u"dom", u"zabiegi", u"spacer", u"konkursy"};
    for (int n = 0; n < 4; ++n)
        if (gui->clickedItem(categories[n])) setCategory(n);
    return false;
}

void TPanelLokacji::setCategory(int n) {
    category = n;
    PrintLine(u"KATEGORIA : " + IntToText(n));
    for (const TLocationPanelPtr& tile : panels) tile->v = tile->category == n ? 1 : 0;
    if (n != KONKURSY) return;
    // One contest a day: only today's tile, and only once.
    const UString today = todaysContestId();
    bool shown = false;
    for (const TLocationPanelPtr& tile : panels) {
        if (!isContest(*tile->_lokacja)) continue;
        // Once one tile matches, shown hides any later tile with the same id.
        tile->v = !shown && UpperCase(tile->_lokacja->id) == today ? 1 : 0;
        shown = shown || tile->v;
    }
}

void TPanelLokacji::refuse(UStringView text) {
    if (gPopUp) gPopUp->mainLoop(text, this);
}

// The first failing check decides the message: hours, then tricks, then a contest without a
// screen. Each refusal shows its text before the comma expression yields 0.
int TPanelLokacji::moznaUdacSieDoLokacji(const TLokacja& location) {
    const UString id = UpperCase(location.id);
    const int h = hourNow();
    const bool closed = h < kOpens || h > kCloses;
    if (closed && isContest(location)) return refuse(txtZaPoznoKonkursy), 0;
    if (closed && id == u"KOSMETYCZKA") return refuse(txtZaPoznoKosmetyczka), 0;
    if (closed && id == u"WETERYNARZ") return refuse(txtZaPoznoWeterynarz), 0;
    const int tricks = knownTricks();
    const int level = gGameTime ? gGameTime->rodzaj : 0;
    // At level 2 a dog with 5 tricks is refused and one with 6 gets in. The test also guards the
    // message index: outside levels 0 to 3 the minimum is 0, so the array is not read.
    if (id == u"KONKURSPOSLUSZENSTWA" && tricks < obedienceMinimum(level))
        return refuse(txtMaloSztuczek[level]), 0;
    // A contest whose screen is not in the game is closed, not a crash.
    if (const TContestPlace* contest = contestPlace(id); contest && !(gScreens.*contest->entry))
        return refuse(txtKonkursZamkniety), 0;
    PrintLine(u"GAME.dog.sztuczki : " + IntToText(tricks));
    return 1;
}

// A player at level 1 is kept out when today's level is 2. Without a game or a valid kind the
// player counts as level 0.
bool TPanelLokacji::levelAllows() const {
    const int kind = gGameTime ? gGameTime->konkurs : 0;
    const int level = GAME && kind >= 0 && kind < 3 ? GAME->poziomKonkursu[kind] : 0;
    return level >= (gGameTime ? gGameTime->rodzaj : 0);
}

void TPanelLokacji::_updatePickedCheck() {
    if (levelAllows()) return;
    refuse(popUpText(1));
    picked.reset();
    ClearMouse();
    overed.reset();
}

void TPanelLokacji::checkPicked() {
    if (!picked) return;
    if (moznaUdacSieDoLokacji(*picked->_lokacja)) {
        // Any value but 0 stops _updatePanels from taking more tile clicks while the screen
        // closes.
        fade = 0.01f;
        dFade = 1;
    }
    if (picked && isContest(*picked->_lokacja) && !levelAllows()) {
        refuse(popUpText(1));
        picked.reset();
    }
}

void TPanelLokacji::PROCEDURE_goToPicked() {
    const TLokacjaPtr place = picked ? picked->_lokacja : nullptr;
    if (!place) return;
    // Ordinary places only change the location and return here, so the music is restored just
    // after the screens below.
    if (place->_isNormal()) {
        if (gMainGame) gMainGame->PROCEDURE_changeLocationIm(place->id);
        return;
    }
    const UString id = UpperCase(place->id);
    if (id == u"WETERYNARZ") {
        gScreens.vet();
    } else if (id == u"KOSMETYCZKA") {
        gScreens.groomer();
    } else if (const TContestPlace* contest = contestPlace(id)) {
        (gScreens.*contest->entry)();
        // Set once the contest's screen has returned; from then on _updatePanels refuses a contest
        // pick.
        if (gGameTime) gGameTime->bylKonkurs = 1;
    }
    restoreMusic();
}

// --- update -------------------------------------------------------------------

int TPanelLokacji::update() {
    _updateGui();
    _updatePanels();
    _updateFade();
    return 0;
}

void TPanelLokacji::_updateGui() {
    if (TGuiObjectPtr go = gui->getItem(u"go")) go->setState(picked ? 1 : 0, picked ? 1 : 0);
    gui->update();
}

void TPanelLokacji::_updatePanels() {
    // Found anew each pass; where tiles overlap, the last in the list wins.
    overed.reset();
    for (const TLocationPanelPtr& tile : panels) {
        tile->update(tile == picked);
        if (tile->isOver()) overed = tile;
    }
    if (overed && gMouse.leftPressed && fade == 0) {
        if (overed == picked) {
            if (moznaUdacSieDoLokacji(*picked->_lokacja)) {
                fade = 0.01f;  // no further clicks
                dFade = 1;
            }
        } else {
            // A first click on an ordinary tile checks nothing; hours and tricks wait for the
            // second click or "go".
            picked = overed;
            PrintLine(u"WYBRANO : " + picked->_lokacja->id);
        }
    }
    // A picked contest is tested on every pass, so one already held today or above the player's
    // level is dropped in the same update that picked it.
    if (!picked || !isContest(*picked->_lokacja)) return;
    if (gGameTime && gGameTime->bylKonkurs) {
        refuse(popUpText(6));
        ClearMouse();
        picked.reset();
        overed.reset();
        return;
    }
    _updatePickedCheck();
}

// --- draw ---------------------------------------------------------------------

int TPanelLokacji::draw() {
    // Resets colour, alpha and scale, so settings left by earlier drawing don't tint or stretch
    // the pictures. The fade comes last to cover everything.
    SetColor(255, 255, 255);
    SetAlpha(1);
    SetScale(1, 1);
    DrawImage(back, 0, 0);
    DrawImage(ramka, 76, 103);
    gui->draw();
    for (const TLocationPanelPtr& tile : panels) tile->draw();
    _drawFade();
    return 0;
}
