/*
 * Loads the house equipment catalogue, draws its pieces and decides what stands in a location.
 * loadEquipment fills one global list, and the look-ups, storage capacities and placement all go
 * through it. Entries come in two forms, chosen from the type text: agility obstacles borrow a
 * drawable object, the others load a picture. Agility objects must therefore be loaded before this
 * catalogue. Locations store only piece ids, which are resolved here when needed.
 */
#include "game/dog/TWyposarzenie.h"

#include "game/shell/CatalogueLookup.h"
#include "game/shell/Globals.h"
#include "game/shell/ShellHelpers.h"
#include "game/shell/TLokacja.h"
#include "platform/Console.h"
#include "toolkit/TextHelpers.h"
#include "toolkit/gui/TPalette.h"
#include "toolkit/TTxtFile.h"
#include "toolkit/datafile/TKelFile.h"

std::vector<TWyposarzeniePtr> gListaWyposarzenia;

namespace {

// The piece of the type after its first "-" ("ogrod-tunel" -> "tunel").
UString secondPiece(const UString& typ) {
    const int dash = Find(typ, u"-");
    if (dash < 0) return UString();
    const UString rest = Mid(typ, dash + 1);
    // A further dash ends the piece: "a-b-c" gives "b", while "a-b" has no second dash and gives
    // "b" as the whole rest.
    const int next = Find(rest, u"-");
    return next < 0 ? rest : Left(rest, next);
}

bool isAgilityKind(const UString& kind) {
    const UString up = UpperCase(kind);
    return up == u"RAMPA2" || up == u"POPRZECZKA1" || up == u"OBRECZ" || up == u"TUNEL";
}

// Builds one entry from the numbered group i. Name and description are stored in the catalogue as
// line numbers into txt, so the text file has to be loaded first.
TWyposarzeniePtr readEntry(const TKelFile& file, const TTxtFilePtr& txt, int i) {
    const UString p = u"equipment::equip" + IntToText(i) + u"::";
    // The index picks one value of a key that holds several, such as the x and y of "pozycja".
    auto num = [&](const char16_t* key, int index = 0) { return file.getFloat(p + key, index); };
    auto e = std::make_shared<TWyposarzenie>();
    e->id = file.getString(p + u"id");
    e->nr = int(num(u"nr"));
    e->typ = file.getString(p + u"typ");
    e->name = textLine(txt, int(num(u"name")));
    e->opis = textLine(txt, int(num(u"opis")));
    e->cena = int(num(u"cena"));
    e->pojemnosc = int(num(u"pojemnosc"));
    const UString kind = secondPiece(e->typ);
    if (isAgilityKind(kind)) {
        e->agilityO = findAgilityObject(kind);
        if (!e->agilityO) PrintLine(u"NOT FOUND");
        // The Mem pair starts as a copy of the position read from the file.
        e->pos3DX = e->pos3DXMem = num(u"spPos", 0);
        e->pos3DY = e->pos3DYMem = num(u"spPos", 1);
    } else {
        e->img = loadImageChecked(file.getString(p + u"img"), IMG_DEFAULT);
    }
    e->txtXY = createDim(int(num(u"txtXY", 0)), int(num(u"txtXY", 1)));
    e->dim = createDim(int(num(u"pozycja", 0)), int(num(u"pozycja", 1)));
    return e;
}

void drawPiece(const TWyposarzenie& e, int x, int y, int index) {
    resetDrawState();
    // Index 0 is the back layer and 1 the front. A pictured piece has one layer only, so it is
    // skipped at index 1 and not drawn twice.
    if (e.agilityO)
        e.agilityO->draw(e.dim.x + float(x), e.dim.y + float(y), index);
    else if (index == 0)
        DrawImage(e.img, e.dim.x, e.dim.y);
}

}  // namespace

void TWyposarzenie::draw(int x, int y) const { drawPiece(*this, x, y, 0); }

void TWyposarzenie::draw2(int x, int y) const { drawPiece(*this, x, y, 1); }

void TObWyposarzenie::_drawData(int x, int y) const {
    if (!wyp) return;
    resetDrawState();
    // The font has to be current before the measuring below, since the label's width and height
    // depend on it.
    SetCurrentFont(gFontAklatan24);
    // txtXY marks the label's centre: with x = 0, an offset of 200 and a name 60 wide, the text
    // starts at 170.
    const float cx = float(x + wyp->txtXY.x - StringWidth(wyp->name) / 2);
    const float cy = float(y + wyp->txtXY.y - StringHeight(wyp->name) / 2);
    drawTextPlate(cx, cy, float(StringWidth(wyp->name)), float(FontHeight()));
    SetColor(palette::kCream.r, palette::kCream.g, palette::kCream.b);
    DrawString(wyp->name, cx, cy);
    // Back to white, so that later drawing is not tinted cream.
    SetColor(255, 255, 255);
}

void loadEquipment(UStringView path) {
    gListaWyposarzenia.clear();
    TKelFilePtr file = loadKelFile(path);
    // A file without a root group leaves the catalogue empty, as the old entries are already
    // cleared.
    if (!file->_grupa) return;
    const int n = file->countListed(u"equipment::ilosc", u"equipment::equip");
    if (n <= 0) return;
    TTxtFilePtr txt = loadTextFileNamedIn(*file, u"equipment::txtFile");
    for (int i = 1; i <= n; ++i) gListaWyposarzenia.push_back(readEntry(*file, txt, i));
}

TWyposarzeniePtr equipmentById(UStringView id) { return findById(gListaWyposarzenia, id); }

TWyposarzeniePtr equipmentByNr(int nr) { return findByNr(gListaWyposarzenia, nr); }

TWyposarzeniePtr findEquipment(UStringView id) {
    TWyposarzeniePtr e = equipmentById(id);
    if (!e)
        ShowMessageBox(AppTitle(),
                       u"Can't find equipment witdh ID: '" + UString(id) + u"'. Game may crush!");
    return e;
}

TWyposarzeniePtr findEquipmentByNr(int nr) {
    TWyposarzeniePtr e = equipmentByNr(nr);
    if (!e)
        ShowMessageBox(AppTitle(), u"Can't find equipment witdh number: '" + IntToText(nr) +
                                       u"'. Game may crush!");
    return e;
}

TObWyposarzeniePtr createObWyposarzenie(UStringView id) {
    TWyposarzeniePtr e = findEquipment(id);
    // The message box has already been shown by findEquipment when this gives null.
    return e ? std::make_shared<TObWyposarzenie>(e) : nullptr;
}

int storageCapacity(UStringView locationId, UStringView typ) {
    TLokacjaPtr loc = locationById(locationId);
    if (!loc) return 0;
    // A room without its storage piece has no room; there is nothing to
    // look up (and nothing to report on every purchase).
    const UString piece = loc->getPosiadaneByType(typ);
    if (piece.empty()) return 0;
    // The location names a piece here, so an id the catalogue lacks is a content error and is
    // reported, unlike the two silent zeros above.
    TWyposarzeniePtr e = findEquipment(piece);
    return e ? e->pojemnosc : 0;
}

TStorage houseStorage() {
    // The values fill TStorage by position, so this order has to follow the order of its members.
    return {storageCapacity(u"kuchnia", u"kuchnia-lodowka"),
            storageCapacity(u"lazienka", u"lazienka-szafka"),
            storageCapacity(u"salon", u"salon-szafka")};
}

void placeEquipment(TLokacja& loc, const TWyposarzenie& piece) {
    const UString typ = UpperCase(piece.typ);
    for (auto it = loc.wyposarzenie.begin(); it != loc.wyposarzenie.end(); ++it) {
        // The silent look-up is used because an unknown id among the placed pieces is simply
        // passed over and stays in the list.
        TWyposarzeniePtr placed = equipmentById(*it);
        if (placed && UpperCase(placed->typ) == typ) {
            // erase invalidates the iterator, so the loop must end here; at most one piece is
            // replaced.
            loc.wyposarzenie.erase(it);
            break;
        }
    }
    loc.wyposarzenie.push_back(piece.id);
}
