/*
 * Lets the player browse the owned items of one class, sell them or choose one for the caller.
 * prepare filters GAME->stuff into a page of tiles, and the list is filtered afresh on each page
 * change and after a sale, so no copy of it can go stale. The picked tile is the shared state:
 * update sets it, the card shows it, and selling and "ok" act on it. Only "ok" fills result_,
 * which mainLoop then hands out.
 */
#include "game/care/TPrzedmioty.h"

#include <algorithm>
#include <utility>

#include "game/care/TZakupy.h"
#include "game/dog/TDog.h"
#include "game/dog/TItemCatalogue.h"
#include "game/shell/Globals.h"
#include "game/shell/MyWindow.h"
#include "game/shell/ShellHelpers.h"
#include "game/shell/TCashManager.h"
#include "game/shell/TGame.h"
#include "game/shell/TInGameView.h"
#include "game/shell/TLoading.h"
#include "game/shell/TPopUp.h"
#include "game/shell/TYesOrNo.h"
#include "platform/Console.h"
#include "platform/Input.h"
#include "toolkit/TTxtFile.h"
#include "toolkit/TextHelpers.h"
#include "toolkit/gui/TMouse.h"
#include "toolkit/gui/TPalette.h"
#include "toolkit/gui/TText.h"

TPrzedmiotyPtr gPrzedmioty;

namespace {

const TRGB kYellow = palette::kHoneyLight;
// Two columns in the window: the tiles at the left (the grid of setup), the
// picked item's card at the right with its picture on an empty tile, its
// labels and the Sell button (the .gui places it there). Under the tiles
// the treats between the page buttons, under the card Use or Close.
const int kCardX = 484, kCardY = 121, kCardW = 220, kCardH = 288;
const int kCardCx = kCardX + kCardW / 2;
// The card's middle is 484 + 110 = 594, so a text 190 wide starts at 499.
const int kTextW = 190, kTextX = kCardCx - kTextW / 2;
const int kSlotY = 172;
const int kWhatY = 224, kNameY = 248, kPortionsY = 282, kCountY = 306;
const int kTreatsCx = 323, kTreatsY = 446;  // under the grid's middle column
const int kCardStyle = 2;  // MyWindow's cream paper frame
// The browser's window over the in-game screen.
const float kWindowX = 140, kWindowY = 50, kWindowW = 590, kWindowH = 470;

void setShown(const TGuiPtr& gui, UStringView name, int on) {
    // A missing window or widget is passed over, so callers need not check that the .gui has the
    // name.
    if (TGuiObjectPtr w = gui ? gui->getItem(name) : nullptr) w->setState(on, on);
}

// A label on its plate, centred in the card.
void label(UStringView text, int y) {
    drawPlatedText(text, kTextX, y, kTextW, u"CENTER", gFontAklatan14, kYellow);
}

// A value in warm brown on the card's cream.
void value(UStringView text, int y) {
    SetColor(palette::kBrown.r, palette::kBrown.g, palette::kBrown.b);
    drawTextBox(text, kTextX, y, float(kTextW), u"CENTER", 0, gFontAklatan18, 0);
    // The text takes the current colour, so white is set back for whatever is drawn next.
    SetColor(255, 255, 255);
}

}  // namespace

void TPrzedmioty::setup() {
    const TTxtFilePtr items = loadTextFile(u"txt/panel_items.txt");
    porcjeTxt = textLine(items, 1);
    cotoTxt = textLine(items, 2);
    czySprzedacTxt = textLine(items, 18);
    sprzedajTxt = textLine(items, 19);
    wyrzucTxt = textLine(items, 20);
    nagrodyTxt = textLine(items, 21);
    jedzonyTxt = textLine(items, 22);
    const TTxtFilePtr titles = loadTextFile(u"txt/tytuly.txt");
    txtTytul = textLine(titles, 1);
    txtZywnosc = textLine(titles, 2);
    txtWoda = textLine(titles, 3);
    txtKosmetyk = textLine(titles, 4);
    txtZabawka = textLine(titles, 5);
    gui = loadGui(guiUrl);
    TStuffPanel::loadImage();
    // The grid's origin lies half a tile right of 180 and below 125: a tile 80 pixels wide gives x
    // = 220. Drawing and hover testing share this value, so the picture and the clickable area
    // stay together.
    panelDim = createDim(180 + TStuffPanel::tileWidth() / 2, 125 + TStuffPanel::tileHeight() / 2);
    loadingStep();
}

TStuffPtr TPrzedmioty::mainLoop(UStringView klass, int confirm) {
    class_ = UpperCase(klass);
    prepare(confirm);
    runLoop();
    // The click that closed the window must not count again in the screen that opened it.
    ClearMouse();
    gMouse.clear();
    stuffOver.reset();
    stuffPicked.reset();
    // Handing the result out also empties it, so the browser does not hold on to the item after
    // closing. Null means cancelled, Escape or "ok" with nothing picked.
    return std::exchange(result_, nullptr);
}

void TPrzedmioty::setTitle() {
    TTextPtr title = gui ? gui->getItemAs<TText>(u"tytul") : nullptr;
    if (!title) return;
    // Both food classes share one title; a class without a title of its own gets the general one.
    // The comparison relies on mainLoop having put class_ in upper case.
    if (class_ == u"FOOD" || class_ == u"ALL-FOOD") title->_txt = txtZywnosc;
    else if (class_ == u"WATER") title->_txt = txtWoda;
    else if (class_ == u"KOSMETYK") title->_txt = txtKosmetyk;
    else if (class_ == u"ZABAWKA") title->_txt = txtZabawka;
    else title->_txt = txtTytul;
}

void TPrzedmioty::prepare(int confirm) {
    confirm_ = confirm;
    result_.reset();
    setTitle();
    // Also runs after a sale, which therefore returns to the first page with nothing picked.
    start = 0;
    stuffOver.reset();
    stuffPicked.reset();
    _preparePanels(_prepareList());
    setShown(gui, u"sell", 0);
    // One closing button is shown: "ok" when the caller wants an item, "cancel" when the player is
    // only browsing.
    setShown(gui, u"cancel", confirm ? 0 : 1);
    setShown(gui, u"ok", confirm ? 1 : 0);
}

TStuffList TPrzedmioty::_prepareList() const {
    PrintLine(u"CLASS: " + class_);
    // Without a game the list is empty and the window still opens, with blank tiles.
    return GAME ? filterStuff(GAME->stuff, class_) : TStuffList();
}

int TPrzedmioty::lastStart() const {
    // The first item of the last page, rounded up to whole rows. If there were 9 tiles in 3
    // columns, 14 items would give (14 - 9 + 2) / 3 * 3 = 6, so the page would begin at the third
    // row and end with one blank tile.
    return listSize_ <= kTiles ? 0 : (listSize_ - kTiles + kColumns - 1) / kColumns * kColumns;
}

void TPrzedmioty::_preparePanels(const TStuffList& list) {
    // Must be set before lastStart is called, which works from it.
    listSize_ = int(list.size());
    // Paging up or down may step past either end; the clamp here brings it back, so the callers
    // need no limits.
    start = std::clamp(start, 0, lastStart());
    const int pages = listSize_ > kTiles ? 1 : 0;
    setShown(gui, u"up", pages);
    setShown(gui, u"down", pages);
    panelDrawingList.clear();
    for (int k = 0; k < kTiles; ++k) {
        // Places past the end of the list get a tile without an item, so the grid keeps its full
        // shape.
        const size_t i = size_t(start + k);
        panelDrawingList.push_back(
            TStuffPanel::create(k, kColumns, i < list.size() ? list[i] : nullptr, nullptr));
    }
}

TStuffPtr TPrzedmioty::getPickedStuff() const { return stuffPicked ? stuffPicked->stuff : nullptr; }

void TPrzedmioty::showUp() {
    start -= kColumns;
    // Moves by one row. The tiles are made anew but the pick is not dropped, so the card goes on
    // showing an item that has scrolled out of sight.
    _preparePanels(_prepareList());
}

void TPrzedmioty::showDown() {
    start += kColumns;
    _preparePanels(_prepareList());
}

void TPrzedmioty::sell(int confirm) {
    const TStuffPtr picked = getPickedStuff();
    // Nothing picked: no question and no sale.
    if (!picked || !picked->_si) return;
    // A meal the dog is eating (or is about to) stays the dog's.
    if (GAME && GAME->dog && GAME->dog->isConsuming(picked)) {
        tell(jedzonyTxt);
        return;
    }
    const UString question = picked->_si->name + u" - " + czySprzedacTxt + u" " +
                             IntToText(sellPrice(*picked->_si)) + u" $ ?";
    // Only the answer 1 sells.
    if (ask(question) == 1) sprzedaj(confirm);
}

void TPrzedmioty::sprzedaj(int confirm) {
    // This local pointer keeps the item alive while it is removed from the belongings and the pick
    // is reset.
    const TStuffPtr picked = getPickedStuff();
    if (!picked || !picked->_si || !GAME) return;
    if (gCashManager) gCashManager->addCash(sellPrice(*picked->_si));
    removeStuff(GAME->stuff, picked);
    stuffPicked.reset();
    prepare(confirm);
}

void TPrzedmioty::tell(UStringView text) {
    if (gPopUp) gPopUp->mainLoop(text, this);
}

int TPrzedmioty::ask(UStringView question) {
    // Without the question window the answer is 0, so nothing is sold unasked.
    return gYesOrNo ? gYesOrNo->mainLoop(question, this, gFontAklatan24, u"JUSTIFY") : 0;
}

int TPrzedmioty::update() {
    // Follows the pick each frame, so the button appears with the first pick and goes after a
    // sale.
    setShown(gui, u"sell", stuffPicked ? 1 : 0);
    if (gui) gui->update();
    stuffOver = hoverTiles(panelDrawingList, panelDim);
    // An empty tile picks nothing and keeps the last pick.
    if (gMouse.leftPressed && stuffOver && stuffOver->stuff) {
        stuffPicked = stuffOver;
        PrintLine(u"WYBRANO : " + stuffPicked->stuff->save());
    }
    return 0;
}

bool TPrzedmioty::react() {
    // With no widgets there would be no button to close the window, so the loop ends at once.
    if (!gui) return true;
    if (gui->clickedItem(u"ok")) {
        result_ = getPickedStuff();
        return true;
    }
    if (gui->clickedItem(u"cancel")) return true;
    // Passes on the mode the window was opened with, so that the prepare after a sale shows the
    // same closing button.
    if (gui->clickedItem(u"sell")) sell(confirm_);
    if (gui->clickedItem(u"up")) showUp();
    if (gui->clickedItem(u"down")) showDown();
    if (KeyHitCount('L') > 0) gui = loadGui(guiUrl);
    return KeyHitCount(VK_ESCAPE) > 0;
}

int TPrzedmioty::draw() {
    if (TEkran* screen = inGameScreen()) screen->drawUnder(kWindowX, kWindowY, kWindowW, kWindowH);
    resetDrawState();
    MyWindow::draw(1, kWindowX, kWindowY, kWindowW, kWindowH, 1.0f);
    drawCard();
    if (gui) gui->draw();
    resetDrawState();
    if (TGuiObjectPtr sellButton = gui ? gui->getItem(u"sell") : nullptr)
        if (sellButton->_v && sellButton->_over) TZakupy::DRAW_OVER_TXT(*sellButton, sprzedajTxt);
    // The treats on one line, between the page buttons.
    const UString treats = nagrodyTxt + u" " + IntToText(GAME ? GAME->Prices : 0);
    // The box is 200 wide and starts 100 left of 323, which centres the line under the middle
    // column.
    drawPlatedText(treats, kTreatsCx - 100, kTreatsY, 200, u"CENTER", gFontAklatan24, palette::kCream);
    for (const TStuffPanelPtr& tile : panelDrawingList) tile->draw(panelDim);
    resetDrawState();
    return 0;
}

void TPrzedmioty::drawCard() const {
    MyWindow::draw(kCardStyle, float(kCardX), float(kCardY), float(kCardW), float(kCardH), 1.0f);
    resetDrawState();
    // Drawn before the test for a pick, so an empty card still shows its blank tile.
    DrawImage(TStuffPanel::panelikImg, float(kCardCx), float(kSlotY));
    const TStuffPtr picked = getPickedStuff();
    if (!picked || !picked->_si) return;
    const TStuffItem& si = *picked->_si;
    // Ten pixels less than the tile each way leaves a rim of about five around the picture. The
    // scale must be set back to 1 before the labels are drawn.
    fitImageScale(si.img, TStuffPanel::tileWidth() - 10, TStuffPanel::tileHeight() - 10);
    DrawImage(si.img, float(kCardCx), float(kSlotY));
    SetScale(1, 1);
    label(cotoTxt, kWhatY);
    value(si.name, kNameY);
    // The count appears only for classes that are used up in portions.
    if (checkPorcje(si.class_) != 0) {
        label(porcjeTxt, kPortionsY);
        value(IntToText(picked->_howMany), kCountY);
    }
    resetDrawState();
}
