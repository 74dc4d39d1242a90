/*
 * Runs the shop as a basket that is paid for at the end. A category fills the tiles, a left press
 * on a tile adds its item to zakupy, a right press takes one out, and money changes only in buy().
 * The total sumakosztow has to change together with zakupy, since the check before each addition
 * relies on it. In a pass, update() finds the tile under the pointer and handles the presses on
 * it, while react() handles the clicked widgets. Leaving goes through dFade, and a basket that was
 * not bought is dropped when the next visit is prepared.
 */
#include "game/care/TZakupy.h"

#include <algorithm>

#include "game/dog/TItemCatalogue.h"
#include "game/dog/TWyposarzenie.h"
#include "game/shell/Globals.h"
#include "game/shell/ShellHelpers.h"
#include "game/shell/TCashManager.h"
#include "game/shell/TGame.h"
#include "game/shell/TInGameView.h"
#include "game/shell/TLoading.h"
#include "game/shell/TLokacja.h"
#include "game/shell/TPopUp.h"
#include "game/shell/TYesOrNo.h"
#include "platform/Console.h"
#include "platform/Input.h"
#include "toolkit/TTxtFile.h"
#include "toolkit/TextHelpers.h"
#include "toolkit/gui/TMouse.h"

TZakupyPtr gZakupy;

namespace {

const TRGB kYellow = palette::kHoneyLight;
const TRGB kBrown{78, 52, 46};
// For "kuchnia-lodowka" the last 7 characters are "lodowka".
const int kTypeSuffix = 7;  // "same kind of piece": the last characters of the type

template <class List>
std::vector<TStuffItemPtr> items(const List& list) {
    // Copies the pointers, not the items, so a basket entry and a tile can be compared by pointer
    // even after the category has changed.
    return std::vector<TStuffItemPtr>(list.begin(), list.end());
}

// An equipment type begins with the room it stands in ("kuchnia-lodowka").
bool forRoom(const TSprzet& s, const UString& room) {
    const UString typ = UpperCase(s.typ);
    // The lengths of the room names to try. For "kuchnia-lodowka" the first 7 characters give
    // "KUCHNIA", which matches that room, while 8 give "KUCHNIA-", which does not. The room must
    // come in upper case, and a new room whose id has another length needs its length added here.
    for (int n : {7, 8, 5, 9})
        if (room == Left(typ, n)) return true;
    return false;
}

UString typeSuffix(const TSprzet& s) { return UpperCase(Right(s.typ, kTypeSuffix)); }

struct TCategoryButton {
    const char16_t* name;
    int kategoria;
    // A pointer to a member, so the constant table can name texts that are loaded only later, in
    // setup().
    UString TZakupy::*label;
};
// The names are the widgets' ids in the screen file; react() looks for clicks by them and
// _drawOveredGUI() places the labels by them.
const TCategoryButton kCategories[] = {
    {u"zywnosc", TZakupy::ZYWNOSC, &TZakupy::zywnoscTxt},
    {u"inne", TZakupy::INNE, &TZakupy::inneTxt},
    {u"sprzet", TZakupy::SPRZET, &TZakupy::sprzetTxt},
    {u"kosmetyki", TZakupy::KOSMETYKI, &TZakupy::kosmetykiTxt},
    {u"zabawki", TZakupy::ZABAWKI, &TZakupy::zabawkiTxt},
};

}  // namespace

void TZakupy::setup() {
    _prepareFade();
    back = LoadImageFile(u"gfx/gui/zakupy/back.jpg");
    secBack = loadImageChecked(u"gfx/gui/zakupy/panel.png");
    gui = loadGui(u"data/gui_zakupy.gui");
    panelDim = createDim(140, 200);
    const TTxtFilePtr t = loadTextFile(u"txt/panel_items.txt");
    UString* lines[] = {&porcjetxt,    &coToTxt,       &cenaTxt,     &opisTxt,
                        &sumaTxt,      &tytulTxt,      &brakKasyTxt, &posiadaszTxt,
                        &chceszSprzedacTxt, &zywnoscTxt, &inneTxt,   &sprzetTxt,
                        &kosmetykiTxt, &zabawkiTxt,    &txtMaloMiejscaNaZywnosc,
                        &txtMaloMiejscaNaKosmetyk,     &txtMaloMiejscaNaZabawke};
    for (int n = 1; n <= 17; ++n) *lines[n - 1] = textLine(t, n);
    txtNieDoKupienia = textLine(t, 23);
    loadingStep();
}

int TZakupy::mainLoop() {
    prepare();
    setCategory(ZYWNOSC);
    runLoop();
    // Presses left over from the shop are dropped, so they do not act on whatever runs next.
    ClearMouse();
    gMouse.clear();
    overed.reset();
    picked.reset();
    return 0;
}

void TZakupy::prepare() {
    _prepareFade();
    // The basket and its total are reset together; a total left from a cancelled visit would count
    // against the new one.
    sumakosztow = 0;
    zakupy.clear();
}

std::shared_ptr<TLokacja> TZakupy::location() const { return GAME ? GAME->lokacja : nullptr; }

std::vector<TStuffItemPtr> TZakupy::categoryItems(int k) const {
    switch (k) {
        case ZYWNOSC: return items(gListaZywnosci);
        case KOSMETYKI: return items(gListaKosmetykow);
        case INNE: return items(gListaInnych);
        case ZABAWKI: return items(gListaZabawek);
        case SPRZET: {
            // Only the current room's pieces are offered, the rug never.
            const std::shared_ptr<TLokacja> loc = location();
            // Without a location the name is empty and matches no piece that has a type.
            const UString room = loc ? UpperCase(loc->id) : UString();
            std::vector<TStuffItemPtr> out;
            for (const TSprzetPtr& s : gListaSprzetu)
                if (s && forRoom(*s, room) && UpperCase(s->id) != u"DYWANIK") out.push_back(s);
            return out;
        }
        default: return {};
    }
}

void TZakupy::setCategory(int k) {
    kategoria = k;
    _createPanelsList(categoryItems(k));
    PrintLine(u"KATEGORIA : " + IntToText(k));
}

void TZakupy::_createPanelsList(const std::vector<TStuffItemPtr>& list) {
    panele.clear();
    // The old tiles are gone from the panel, so the hovered one must not outlive them and be acted
    // on.
    overed.reset();
    for (const TStuffItemPtr& item : list)
        panele.push_back(TStuffPanel::create(int(panele.size()), kColumns, nullptr, item));
    // Blank tiles fill the grid up to kTiles. With 5 items the blanks take numbers 5 and up; a
    // list of kTiles or more gets none.
    while (panele.size() < size_t(kTiles))
        panele.push_back(TStuffPanel::create(int(panele.size()), kColumns, nullptr, nullptr));
}

// --- the basket ------------------------------------------------------------------

int TZakupy::canBuyPicked() {
    // Looks at overed, not picked: update() sets picked only after this check has passed.
    const TStuffItemPtr item = overed ? overed->shown() : nullptr;
    if (!item) return 0;
    const int kasa = gCashManager ? gCashManager->kasa : 0;
    // The balance must cover the basket and the new item together. With 100 in hand and 70 in the
    // basket, an item for 30 still fits and one for 31 is refused.
    if (kasa >= sumakosztow + item->cena) return 1;
    tell(brakKasyTxt);
    return 0;
}

void TZakupy::addPicked() {
    const TStuffItemPtr item = picked ? picked->shown() : nullptr;
    if (!item) return;
    if (kategoria == SPRZET) {
        auto sprzet = std::dynamic_pointer_cast<TSprzet>(item);
        // A piece the house catalogue lacks could never be placed.
        if (!sprzet || !sprzet->equip) {
            tell(txtNieDoKupienia);
            return;
        }
        // Two types with the same ending count as the same kind, and the second is left out
        // without a message.
        const UString suffix = typeSuffix(*sprzet);
        PrintLine(suffix);
        for (const TStuffItemPtr& entry : zakupy)
            if (auto other = std::dynamic_pointer_cast<TSprzet>(entry); other && typeSuffix(*other) == suffix)
                return;  // one piece of a kind per basket
        zakupy.push_back(item);
    } else {
        // Added first, because checkIlosc() judges the basket with the new item in it; if there is
        // no room the item is taken out again.
        zakupy.push_back(item);
        const UString full = checkIlosc();
        PrintLine(u"000000000000000000000000000" + full);
        // An empty answer means there is room. Anything other than FOOD or ZABAWKI is treated as a
        // lack of room for cosmetics.
        if (!full.empty()) {
            zakupy.pop_back();
            if (full == u"FOOD") {
                tell(txtMaloMiejscaNaZywnosc);
            } else if (full == u"ZABAWKI") {
                tell(txtMaloMiejscaNaZabawke);
            } else {
                PrintLine(u"----------- KOSMETYKI --------------");
                tell(txtMaloMiejscaNaKosmetyk);
            }
            return;
        }
    }
    // Reached only when the item stayed in the basket, so the refusals above leave the total
    // untouched.
    sumakosztow += item->cena;
}

void TZakupy::removePicked() {
    const TStuffItemPtr item = picked ? picked->shown() : nullptr;
    // Takes out one copy per press: of three equal items two remain. An item that is not in the
    // basket changes nothing.
    auto it = std::find(zakupy.begin(), zakupy.end(), item);
    if (!item || it == zakupy.end()) return;
    zakupy.erase(it);
    sumakosztow -= item->cena;
}

UString TZakupy::checkIlosc() const {
    const TStorage storage = houseStorage();
    PrintLine(u"MAX ZWYNOSC : " + IntToText(storage.food));
    PrintLine(u"MAX KOSMETYKI : " + IntToText(storage.cosmetics));
    PrintLine(u"MAX ZABAWKI : " + IntToText(storage.toys));
    // The leading :: calls the free function; without it the name would find this member, which
    // takes no arguments. What the player already owns is passed along with the basket.
    return ::checkIlosc(storage, zakupy, GAME ? &GAME->stuff : nullptr);
}

int TZakupy::haveEquipType(const TStuffItem& item) const {
    const std::shared_ptr<TLokacja> loc = location();
    // Without a location the answer is 0, which buy() reads as nothing to replace.
    return loc ? loc->_haveEquipType(item.id) : 0;
}

int TZakupy::haveEquip(const TStuffItem& item) const {
    const std::shared_ptr<TLokacja> loc = location();
    return loc ? loc->_haveEquip(item.id) : 0;
}

// --- buying ----------------------------------------------------------------------

void TZakupy::pay(int price, bool withSound) {
    if (!gCashManager) return;
    if (withSound)
        gCashManager->addCash(-price);
    else
        gCashManager->kasa -= price;  // a replacement: no sound, not counted as spent
}

void TZakupy::buy() {
    for (const TStuffItemPtr& item : zakupy) {
        if (!item) continue;
        // The basket never holds more than the money; a balance that fell
        // meanwhile buys no further.
        if (gCashManager && gCashManager->kasa < item->cena) {
            PrintLine(u"Not enough money left for " + item->id);
            // Only this item is passed over, and a cheaper one later may still be bought. With 50
            // in hand and prices 30, 30 and 20, the first leaves 20, the second is skipped and the
            // third brings the balance to 0.
            continue;
        }
        const UString cls = UpperCase(item->class_);
        if (cls == u"INNE") {
            if (auto inne = std::dynamic_pointer_cast<TInne>(item)) buySpecial(*inne);
            pay(item->cena, true);
        } else if (cls == u"WYPOSARZENIE") {
            auto sprzet = std::dynamic_pointer_cast<TSprzet>(item);
            if (!sprzet || !sprzet->equip) continue;
            // A piece of this kind already in the room is replaced only after the player agrees; a
            // refusal keeps the old piece and costs nothing.
            if (haveEquipType(*item)) {
                PrintLine(u"CZEKANIE NA WYNIK...");
                const int yes = pytanieOSprzedaz(*item);
                PrintLine(u"WYNIK : " + IntToText(yes));
                if (!yes) continue;
                buyEquipment(*sprzet);
                pay(item->cena, false);
                PrintLine(u"KUPIONO SPRZĘT");
            } else {
                buyEquipment(*sprzet);
                pay(item->cena, true);
            }
        } else if (TStuffPtr owned = stuffFromItem(item)) {
            // Reached only when stuffFromItem() gave something to own; otherwise the item is
            // skipped without payment.
            if (GAME) GAME->stuff.push_back(owned);
            pay(item->cena, true);
        }
    }
    // Skipped and refused items go too: nothing stays in the basket for a second try.
    zakupy.clear();
    sumakosztow = 0;
}

void TZakupy::buyEquipment(const TSprzet& sprzet) {
    const std::shared_ptr<TLokacja> loc = location();
    if (loc && sprzet.equip) placeEquipment(*loc, *sprzet.equip);
}

void TZakupy::buySpecial(const TInne& inne) {
    // These goods act at once through their ilosc and are not put into GAME->stuff: film goes to
    // the filmBought callback, KOSCI raises GAME->Prices.
    const UString typ = UpperCase(inne.typ);
    if (typ == u"FILM") addFilm(inne.ilosc);
    else if (typ == u"KOSCI" && GAME) GAME->Prices += inne.ilosc;
}

void TZakupy::addFilm(int films) {
    if (filmBought) filmBought(films);
}

void TZakupy::tell(UStringView text) {
    if (gPopUp) gPopUp->mainLoop(text, this);
}

int TZakupy::pytanieOSprzedaz(const TStuffItem&) {
    // With no question window the answer is 0, a refusal, so the owned piece stays.
    return gYesOrNo ? gYesOrNo->mainLoop(chceszSprzedacTxt, this, gFontAklatan14, u"JUSTIFY") : 0;
}

// --- the frame ------------------------------------------------------------------

int TZakupy::update() {
    _updateFade();
    // Found before the presses are read, so that a press acts on the tile now under the pointer.
    overed = hoverTiles(panele, panelDim);
    if (overed && overed->shown()) {
        if (gMouse.leftPressed && canBuyPicked()) {
            // Set before the call, since addPicked() and removePicked() work on picked.
            picked = overed;
            addPicked();
        }
        if (gMouse.rightPressed) {
            picked = overed;
            removePicked();
        }
    }
    if (gui) {
        // An empty basket turns the button off, and the state is renewed every pass because a
        // press on a tile may just have changed the basket.
        if (TGuiObjectPtr buyButton = gui->getItem(u"buy")) buyButton->setState(!zakupy.empty(), !zakupy.empty());
        gui->update();
    }
    return 0;
}

bool TZakupy::react() {
    // Leaving: what the buttons did stands, nothing is bought twice.
    if (!gui || dFade >= 1) return false;
    if (gui->clickedItem(u"anuluj")) {
        dFade = 1;
    } else if (gui->clickedItem(u"buy")) {
        // Set before buy(), which may open a question over this screen; from then on the test at
        // the top keeps further clicks from being handled.
        dFade = 1;
        buy();
    }
    // The test on dFade stops a tab from switching in the same pass as a click that leaves.
    for (const TCategoryButton& c : kCategories)
        if (dFade < 1 && gui->clickedItem(c.name)) setCategory(c.kategoria);
    if (KeyHitCount(VK_ESCAPE) > 0) dFade = 1;
    return false;
}

int TZakupy::draw() {
    // Back to front: the tab labels need the widgets already drawn beneath them, and the fade
    // comes last to cover everything.
    _drawBack();
    DrawImage(secBack, 520, 155);
    if (gui) gui->draw();
    resetDrawState();
    _drawPanels();
    _drawPicked();
    _drawOveredGUI();
    _drawSuma();
    _drawFade();
    return 0;
}

void TZakupy::_drawBack() const {
    resetDrawState();
    DrawImage(back, 0, 0);
    drawPlatedText(tytulTxt, 50, 20, 700, u"CENTER", gFontAklatan42, palette::kGrassLight);
}

void TZakupy::_drawPanels() const {
    for (const TStuffPanelPtr& tile : panele) {
        tile->draw(panelDim);
        if (tile->item) _drawHowMany(*tile);
    }
    resetDrawState();
}

void TZakupy::_drawHowMany(const TStuffPanel& tile) const {
    // Counts equal pointers, so an item added twice shows 2.
    const long n = std::count(zakupy.begin(), zakupy.end(), tile.item);
    if (n == 0) return;
    SetCurrentFont(gFontAklatan24);
    const UString text = IntToText(n);
    // Columns count from 1, and each step is a tile plus a gap of 5: column 1 adds nothing, column
    // 3 adds two steps.
    const int x = int(panelDim.x) + (TStuffPanel::tileWidth() + 5) * (int(tile.dim.x) - 1) + StringWidth(text) / 2;
    const int y = int(panelDim.y) + int(tile.dim.y) * (TStuffPanel::tileHeight() + 5) + 5;
    drawPlatedText(text, x, y, 160, u"CENTER", gFontAklatan24, kYellow);
}

void TZakupy::_drawPicked() const {
    const TStuffItemPtr item = overed ? overed->shown() : nullptr;
    if (!item) return;
    resetDrawState();
    fitImageScale(item->img, 80, 80);
    DrawImage(item->img, 620, 220);
    // The scale set for the picture would otherwise carry over to the texts below.
    SetScale(1, 1);
    const auto food = std::dynamic_pointer_cast<TZywnosc>(item);
    // One column down the panel: each label's plate, then its value in the
    // body texts' size, in warm brown on the cream; a long description
    // pushes what follows down rather than under it.
    int y = kDetailTop;
    y = _drawDetail(coToTxt, item->name, y);
    y = _drawDetail(opisTxt, item->opis, y);
    y = _drawDetail(cenaTxt, IntToText(item->cena) + u" $", y);
    if (kategoria == ZYWNOSC && food) _drawDetail(porcjetxt, IntToText(food->porcje), y);
}

int TZakupy::_drawDetail(UStringView label, UStringView value, int y) {
    drawPlatedText(label, 535, y, 170, u"CENTER", gFontAklatan18, kYellow);
    SetColor(kBrown.r, kBrown.g, kBrown.b);
    const int h = drawTextBox(value, 535, y + kLabelPlate, 170, u"CENTER", 0, gFontAklatan14, 0);
    SetColor(255, 255, 255);
    // Gives the top of the next label. A value 30 pixels high moves it down by 30 plus kLabelPlate
    // and kDetailGap.
    return y + kLabelPlate + h + kDetailGap;
}

void TZakupy::DRAW_OVER_TXT(const TGuiObject& widget, UStringView text) {
    SetCurrentFont(gFontAklatan14);
    const int w = StringWidth(text), h = StringHeight(text);
    const int cx = (widget.dim.x1 + widget.dim.x2) / 2, cy = (widget.dim.y1 + widget.dim.y2) / 2;
    // Centred on the widget: between 100 and 200 a text 40 wide starts at 130, and its dark band
    // at 125, 50 wide.
    const int x = cx - w / 2, y = cy - h / 2;
    SetColor(0, 0, 0);
    SetAlpha(0.3f);
    DrawRect(float(x - 5), float(y - 3), float(w + 10), float(h + 6));
    SetAlpha(1);
    drawPlatedText(text, x, y, w + 1, u"LEFT", gFontAklatan14);
}

void TZakupy::_drawOveredGUI() const {
    if (!gui) return;
    // Every tab says what it holds under its picture, the one under the
    // pointer in honey: a label shown only on hover left the row unreadable.
    SetCurrentFont(gFontAklatan12);
    for (const TCategoryButton& c : kCategories) {
        const TGuiObjectPtr button = gui->getItem(c.name);
        if (!button) continue;
        const UString& text = this->*c.label;
        // Measured in the font set above the loop. Under a button from 100 to 160 a label 40 wide
        // starts at 130 - 20 = 110.
        const int x = (button->dim.x1 + button->dim.x2) / 2 - StringWidth(text) / 2;
        drawPlatedText(text, x, button->dim.y2 + kTabLabelGap, StringWidth(text) + 1, u"LEFT", gFontAklatan12,
                       button->_over ? palette::kHoneyLight : palette::kCream);
    }
}

// Shows the basket's total, not the player's balance.
void TZakupy::_drawSuma() const {
    resetDrawState();
    // Inside the tiles' panel, under its last row.
    drawPlatedText(sumaTxt + u" " + IntToText(sumakosztow), 70, 530, 440, u"CENTER", gFontAklatan24);
}
