/*
 * Shows the owned items of one class as a scrolling grid, where one can be picked and then
 * returned to the caller or sold. setup has to run first, for the texts, the window and the tile
 * size. mainLoop stores the class and has prepare reset the view; update then turns the mouse into
 * a pick, react acts on the buttons and draw paints the outcome. Scrolling and selling both filter
 * GAME->stuff afresh, so the tiles follow the owned list, while the pick keeps its own tile
 * through a scroll.
 */
#include "game/dog/TPrzedmioty.h"

#include <algorithm>
#include <utility>

#include "game/care/TZakupy.h"
#include "game/dog/TDog.h"
#include "game/shell/Globals.h"
#include "game/shell/MyWindow.h"
#include "game/shell/ShellHelpers.h"
#include "game/shell/TCashManager.h"
#include "game/shell/TGame.h"
#include "game/shell/TLoading.h"
#include "game/dog/TInGameView.h"
#include "game/shell/TPopUp.h"
#include "game/shell/TYesOrNo.h"
#include "platform/Console.h"
#include "platform/Input.h"
#include "toolkit/TTxtFile.h"
#include "toolkit/TextHelpers.h"
#include "toolkit/gui/TMouse.h"
#include "toolkit/gui/TText.h"

TPrzedmiotyPtr gPrzedmioty;

namespace {

const TRGB kYellow = palette::kHoneyLight;
const int kDetailX = 505, kDetailW = 160;

void setShown(const TGuiPtr& gui, UStringView name, int on) {
    if (TGuiObjectPtr w = gui ? gui->getItem(name) : nullptr) w->setState(on, on);
}

// A text centred on x = cx, on the counters' plate.
void centred(UStringView text, int cx, int y, const TFontPtr& font, TRGB fill = palette::kCream) {
    drawPlatedText(text, cx - kDetailW / 2, y, kDetailW, u"CENTER", font, fill);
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
    // loadImage comes before the tile size is asked for. Half a tile is added to each offset, so a
    // tile 80 wide gives x = 180 + 40 = 220.
    TStuffPanel::loadImage();
    panelDim = createDim(180 + TStuffPanel::tileWidth() / 2, 125 + TStuffPanel::tileHeight() / 2);
    loadingStep();
}

TStuffPtr TPrzedmioty::mainLoop(UStringView klass, int confirm) {
    // Upper-cased once here so that setTitle can compare exactly; it must be set before prepare,
    // which reads it for the title and the list.
    class_ = UpperCase(klass);
    prepare(confirm);
    runLoop();
    ClearMouse();
    gMouse.clear();
    stuffOver.reset();
    stuffPicked.reset();
    // exchange hands over the item and leaves result_ null, so an old answer is not returned
    // twice. The caller gets null after cancel, Escape or an ok with nothing picked.
    return std::exchange(result_, nullptr);
}

void TPrzedmioty::setTitle() {
    TTextPtr title = gui ? gui->getItemAs<TText>(u"tytul") : nullptr;
    if (!title) return;
    if (class_ == u"FOOD" || class_ == u"ALL-FOOD") title->_txt = txtZywnosc;
    else if (class_ == u"WATER") title->_txt = txtWoda;
    else if (class_ == u"KOSMETYK") title->_txt = txtKosmetyk;
    else if (class_ == u"ZABAWKA") title->_txt = txtZabawka;
    else title->_txt = txtTytul;
}

// Also run after a sale, so it drops the old result, pick and scroll position too. One of the two
// closing buttons is shown: ok when confirm is set, otherwise cancel.
void TPrzedmioty::prepare(int confirm) {
    confirm_ = confirm;
    result_.reset();
    setTitle();
    start = 0;
    stuffOver.reset();
    stuffPicked.reset();
    _preparePanels(_prepareList());
    setShown(gui, u"sell", 0);
    setShown(gui, u"cancel", confirm ? 0 : 1);
    setShown(gui, u"ok", confirm ? 1 : 0);
}

TStuffList TPrzedmioty::_prepareList() const {
    PrintLine(u"CLASS: " + class_);
    return GAME ? filterStuff(GAME->stuff, class_) : TStuffList();
}

int TPrzedmioty::lastStart() const {
    // Rounds the items beyond the first page up to whole rows, so start stays at a row's
    // beginning. With 9 tiles in 3 columns, 11 items would give (11 - 9 + 2) / 3 * 3 = 3, and the
    // last page would hold items 3 to 10 and one empty tile.
    return listSize_ <= kTiles ? 0 : (listSize_ - kTiles + kColumns - 1) / kColumns * kColumns;
}

void TPrzedmioty::_preparePanels(const TStuffList& list) {
    // lastStart reads listSize_, so the size is stored before the clamp. The clamp lets showUp and
    // showDown step past either end without checks of their own.
    listSize_ = int(list.size());
    start = std::clamp(start, 0, lastStart());
    const int pages = listSize_ > kTiles ? 1 : 0;
    setShown(gui, u"up", pages);
    setShown(gui, u"down", pages);
    panelDrawingList.clear();
    for (int k = 0; k < kTiles; ++k) {
        const size_t i = size_t(start + k);
        panelDrawingList.push_back(
            TStuffPanel::create(k, kColumns, i < list.size() ? list[i] : nullptr, nullptr));
    }
}

TStuffPtr TPrzedmioty::getPickedStuff() const { return stuffPicked ? stuffPicked->stuff : nullptr; }

void TPrzedmioty::showUp() {
    start -= kColumns;
    _preparePanels(_prepareList());
}

void TPrzedmioty::showDown() {
    start += kColumns;
    _preparePanels(_prepareList());
}

void TPrzedmioty::sell(int confirm) {
    const TStuffPtr picked = getPickedStuff();
    if (!picked || !picked->_si) return;
    // A meal the dog is eating (or is about to) stays the dog's.
    if (GAME && GAME->dog && GAME->dog->isConsuming(picked)) {
        tell(jedzonyTxt);
        return;
    }
    // A price of 50 asks about 50 * 3 / 10 = 15 $. Only the answer 1 sells, and a null gYesOrNo
    // answers 0.
    const UString question = picked->_si->name + u" - " + czySprzedacTxt + u" " +
                             IntToText(sellPrice(*picked->_si)) + u" $ ?";
    if (ask(question) == 1) sprzedaj(confirm);
}

void TPrzedmioty::sprzedaj(int confirm) {
    // This local pointer keeps the item alive once it has left the list and stuffPicked is reset.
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
    return gYesOrNo ? gYesOrNo->mainLoop(question, this, gFontAklatan24, u"JUSTIFY") : 0;
}

int TPrzedmioty::update() {
    // Runs before the pick below, so the sell button follows a new pick one frame later.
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
    if (!gui) return true;
    if (gui->clickedItem(u"ok")) {
        result_ = getPickedStuff();
        return true;
    }
    if (gui->clickedItem(u"cancel")) return true;
    if (gui->clickedItem(u"sell")) sell(confirm_);
    if (gui->clickedItem(u"up")) showUp();
    if (gui->clickedItem(u"down")) showDown();
    if (KeyHitCount('L') > 0) gui = loadGui(guiUrl);
    return KeyHitCount(VK_ESCAPE) > 0;
}

int TPrzedmioty::draw() {
    if (TEkran* screen = inGameScreen()) screen->draw();
    resetDrawState();
    MyWindow::draw(1, 140, 50, 590, 470, 1.0f);
    if (gui) gui->draw();
    resetDrawState();
    if (TGuiObjectPtr sellButton = gui ? gui->getItem(u"sell") : nullptr)
        if (sellButton->_v && sellButton->_over) TZakupy::DRAW_OVER_TXT(*sellButton, sprzedajTxt);
    // The treats: the count just under its label, both centred on x 600.
    SetCurrentFont(gFontAklatan24);
    // Needs the font set just before, as the height is measured in it. A label 24 high gives half
    // = 12: the label starts at 418 and the count at 446.
    const int half = StringHeight(nagrodyTxt) / 2;
    centred(nagrodyTxt, 600, 430 - half, gFontAklatan24);
    centred(IntToText(GAME ? GAME->Prices : 0), 600, 430 + half + 4, gFontAklatan24);
    for (const TStuffPanelPtr& tile : panelDrawingList) tile->draw(panelDim);
    drawPicked();
    resetDrawState();
    return 0;
}

void TPrzedmioty::drawPicked() const {
    const TStuffPtr picked = getPickedStuff();
    if (!picked || !picked->_si) return;
    const TStuffItem& si = *picked->_si;
    resetDrawState();
    DrawImage(si.img, 585, 210);
    // Labels small and names larger: each label sits 15 pixels above its value.
    const bool counted = checkPorcje(si.class_) != 0;
    const int cx = kDetailX + kDetailW / 2;
    // Cosmetics and toys get neither this label nor a number, since their _howMany is wear left,
    // not portions.
    if (counted) centred(porcjeTxt, cx, 350, gFontAklatan14, kYellow);
    centred(cotoTxt, cx, 290, gFontAklatan14, kYellow);
    centred(si.name, cx, 305, gFontAklatan18);
    if (counted) centred(IntToText(picked->_howMany), cx, 375, gFontAklatan18);
}
