/*
 * Reads the locations into gListaLokacji, then draws, updates and answers questions about them.
 * Loading has a fixed order: all locations first, then the check of exits against the full list,
 * then the chooser's tiles, which look their locations up in it. In a frame, draw paints
 * background, equipment and elements, and _drawAgain repaints what stands in front of the dog.
 * Placed equipment is a list of ids; its types and drawing come from the TLokacja::equipment
 * hooks, which are tested before use because they may be unset.
 */
#include "game/shell/TLokacja.h"

#include <algorithm>

#include "game/shell/CatalogueLookup.h"
#include "game/shell/Globals.h"
#include "game/shell/TLoading.h"
#include "game/shell/ShellHelpers.h"
#include "game/shell/TGame.h"
#include "game/shell/TGameTime.h"
#include "game/shell/TLocationPanel.h"
#include "game/shell/globalSnd.h"
#include "platform/Console.h"
#include "platform/Files.h"
#include "toolkit/TTxtFile.h"
#include "toolkit/TextHelpers.h"
#include "toolkit/datafile/TKelFile.h"
#include "toolkit/gui/TGui.h"

std::vector<TLokacjaPtr> gListaLokacji;
std::function<void(TElementOgrodu&, int, int)> TTlo::drawDecoration;
TEquipmentHooks TLokacja::equipment;

namespace {

// One reporter serves several kinds of look-up, so its keys carry a prefix (EQ:, LOC:, EQNR:) that
// keeps an equipment id apart from a location id spelled the same.
TReportOnce reportOnce;

bool isOneOf(const UString& id, std::initializer_list<const char16_t*> ids) {
    // The candidates are written upper-case.
    for (const char16_t* candidate : ids)
        if (SameIgnoringCase(id, candidate)) return true;
    return false;
}

// Gives the type in upper case, so callers compare it with upper-cased text. Without the typeOf
// hook every piece has the empty type.
UString equipmentType(UStringView id) {
    return TLokacja::equipment.typeOf ? UpperCase(TLokacja::equipment.typeOf(id)) : UString();
}

bool equipmentKnown(UStringView id) {
    // With no hook to ask, every id counts as known, so the file's equipment lists are kept whole.
    return !TLokacja::equipment.known || TLokacja::equipment.known(id);
}

void readBackground(TLokacja& loc, const TKelFile& file, const UString& p) {
    // Each part gets an entry even when its picture fails to load, because draw places a part by
    // its index in the list.
    const int parts = int(file.getFloat(p + u"::imgParts"));
    for (int j = 1; j <= parts; ++j)
        loc.tlo.img.push_back(loadImageChecked(file.getString(p + u"::img" + IntToText(j)),
                                               IMG_DEFAULT));
}

// The cut-outs of the backgrounds' pictures a dog can walk behind, by
// location: picture, its place on the background and its foot line.
struct TFrontPart {
    const char16_t* location;
    const char16_t* picture;
    float x, y, foot;
};
constexpr TFrontPart kFrontParts[] = {{u"OGROD", u"gfx/lokacje/ogrod_buda.png", 176, 196, 302}};

// Without its picture a place only loses the cut-out: nothing to tell.
void readFront(TLokacja& loc) {
    // The foot line counts from the background's top: with the garden at y 0, the kennel covers a
    // dog whose feet are above 302.
    for (const TFrontPart& f : kFrontParts)
        if (UpperCase(loc.id) == f.location && FileKind(f.picture) == 1)
            loc.front = {LoadImageFile(f.picture), f.x, f.y, f.foot};
}

void readPlace(TLokacja& loc, const TKelFile& file, const UString& p, const TTxtFilePtr& txt) {
    loc.x = file.getFloat(p + u"::startPosition", 0);
    loc.y = file.getFloat(p + u"::startPosition", 1);
    loc.cx = int(file.getFloat(p + u"::centrum", 0));
    loc.cy = int(file.getFloat(p + u"::centrum", 1));
    loc.id = file.getString(p + u"::id");
    loc.soundTheme = globalSnd::getEnvSoundTheme(file.getString(p + u"::sounds"));
    // For tytul and opis the data file holds line numbers into the location's text file, not the
    // texts themselves.
    loc.tytul = textLine(txt, int(file.getFloat(p + u"::tytul")));
    loc.opis = textLine(txt, int(file.getFloat(p + u"::opis")));
    // Both arrays start equal; wysrodkuj and restoreInitial later copy moveBoxMem back over
    // moveBox.
    for (int k = 0; k < 4; ++k) loc.moveBox[k] = loc.moveBoxMem[k] = file.getFloat(p + u"::Box", k);
}

TLocOutPtr readExit(const TKelFile& file, const UString& e, const TTxtFilePtr& txt) {
    auto out = std::make_shared<TLocOut>();
    for (int k = 0; k < 4; ++k) out->box[k] = out->BoxMem[k] = int(file.getFloat(e + u"::box", k));
    out->kier = int(file.getFloat(e + u"::kier"));
    out->tx = int(file.getFloat(e + u"::tekstPos", 0));
    out->ty = int(file.getFloat(e + u"::tekstPos", 1));
    out->tAlign = int(file.getFloat(e + u"::tekstPos", 2));
    out->txt = textLine(txt, int(file.getFloat(e + u"::tekst")));
    out->name = file.getString(e + u"::name");
    out->whereTo = file.getString(e + u"::goto");
    for (int k = 0; k < 3; ++k) out->newPos[k] = file.getFloat(e + u"::przerzuc", k);
    return out;
}

void readElements(TLokacja& loc, const TKelFile& file, const UString& p) {
    const int n = file.countListed(p + u"::elements", p + u"::elem");
    for (int j = 1; j <= n; ++j) {
        // "TYPEID x y"
        const std::vector<UString> parts =
            dropBlank(splitOutsideBrackets(file.getString(p + u"::elem" + IntToText(j)), u" "));
        if (parts.empty()) continue;
        TObElementPtr placed = createObElement(parts[0]);
        // Dropping these here keeps _element non-null for everything in elementy, which _drawAgain
        // relies on when it reads ady.
        if (!placed->_element) continue;  // reported by createObElement
        // A coordinate left out of the entry becomes 0.
        placed->x = parts.size() > 1 ? parseIntPrefix(parts[1]) : 0;
        placed->y = parts.size() > 2 ? parseIntPrefix(parts[2]) : 0;
        loc.elementy.push_back(placed);
    }
}

void readEquipment(TLokacja& loc, const TKelFile& file, const UString& p) {
    const int n = file.countListed(p + u"::equip", p + u"::eq");
    for (int j = 1; j <= n; ++j) {
        const UString eq = file.getString(p + u"::eq" + IntToText(j));
        if (!equipmentKnown(eq)) {
            reportOnce(u"EQ:" + UpperCase(eq), u"There is no equipment with id " + eq + u"!");
            continue;
        }
        loc.wyposarzenie.push_back(eq);
    }
    // Copied after the unknown ids were dropped, so restoreInitial cannot bring them back.
    loc.wyposarzenieMem = loc.wyposarzenie;
}

TLokacjaPtr readLocation(const TKelFile& file, int i) {
    const UString p = u"lokacje::lokacja" + IntToText(i);
    auto loc = std::make_shared<TLokacja>();
    TTxtFilePtr txt = loadTextFileNamedIn(file, p + u"::txt");
    readBackground(*loc, file, p);
    readPlace(*loc, file, p, txt);
    // Must follow readPlace, which sets the id that readFront compares.
    readFront(*loc);
    const int exits = int(file.getFloat(p + u"::exits"));
    for (int j = 1; j <= exits; ++j)
        loc->outs.push_back(readExit(file, p + u"::exit" + IntToText(j), txt));
    readElements(*loc, file, p);
    readEquipment(*loc, file, p);
    return loc;
}

// An exit to a place the catalogue does not hold would lead nowhere: it is
// told once and shown as no exit at all.
void dropDeadExits() {
    for (const TLokacjaPtr& loc : gListaLokacji) {
        std::erase_if(loc->outs, [&](const TLocOutPtr& out) {
            if (locationById(out->whereTo)) return false;
            reportOnce(u"LOC:" + UpperCase(out->whereTo),
                       u"There is no location with id " + out->whereTo + u"!");
            return true;
        });
    }
}

}  // namespace

int TTlo::getWidth() const {
    if (img.empty()) return 0;
    return int(img.size()) * ImageWidth(img[0]);  // a missing first part is 0 wide
}

namespace {
// The background on screen: the one drawn last.
const TTlo* gShownBackground = nullptr;
}  // namespace

// Without this the next background drawn would call release on a destroyed object.
TTlo::~TTlo() {
    if (gShownBackground == this) gShownBackground = nullptr;
}

bool TTlo::resident() const {
    return std::any_of(img.begin(), img.end(), [](const TImagePtr& part) { return part && part->resident(); });
}

void TTlo::release() const {
    for (const TImagePtr& part : img)
        if (part) part->release();
}

void TTlo::draw(int x, int y) const {
    // The old background is released before the new parts are drawn, so the pixels of both need
    // not be held together. Drawing the same background again skips this and keeps its pictures
    // decoded.
    if (gShownBackground != this) {
        if (gShownBackground) gShownBackground->release();
        gShownBackground = this;
    }
    const int w = img.empty() ? 0 : ImageWidth(img[0]);
    // Part j starts at x + j * w: with x -200 and parts 800 wide, the second starts at 600.
    for (size_t j = 0; j < img.size(); ++j) DrawImage(img[j], float(x + int(j) * w), float(y));
    if (drawDecoration)
        for (const auto& decoration : elementy)
            if (decoration) drawDecoration(*decoration, x, y);
}

void TLokacja::_drawBackground() { tlo.draw(int(x), int(y)); }

void TLokacja::_drawAgain(int dogScreenY) {
    // A smaller y is farther back: a WANNA at y 300 with ady 90 is drawn again while the dog's
    // feet are above 390. The element's y is compared as it stands, while front.foot is added to
    // the background's y.
    for (const TObElementPtr& e : elementy)
        if (e->typeId() == u"WANNA" && dogScreenY < e->y + e->_element->ady) e->draw();
    if (front.img && dogScreenY < y + front.foot) DrawImage(front.img, x + front.x, y + front.y);
}

void TLokacja::_drawElements() {
    for (const TObElementPtr& e : elementy) e->draw();
}

void TLokacja::_drawWyposarzenie() {
    if (!equipment.draw) return;
    for (const UString& piece : wyposarzenie) equipment.draw(piece, int(x), int(y));
}

// A second pass over the same pieces that draw does not make; a caller wanting it has to call it
// separately.
void TLokacja::_drawWyposarzenie2() {
    if (!equipment.draw2) return;
    for (const UString& piece : wyposarzenie) equipment.draw2(piece, int(x), int(y));
}

void TLokacja::draw() {
    resetDrawState();
    _drawBackground();
    _drawWyposarzenie();
    _drawElements();
}

void TLokacja::update(TGui* gui, bool toy) {
    tlo.update();
    if (gui) {
        // All three exit widgets are switched off on every pass and only those named by an exit
        // come back on, so none stays on from the previous location.
        for (const char16_t* name : {u"left", u"right", u"up"})
            if (TGuiObjectPtr w = gui->getItem(name)) w->setState(0, 0);
        // While a toy is in play no exit widget comes back on.
        if (!toy) {
            for (const TLocOutPtr& out : outs) {
                if (TGuiObjectPtr w = gui->getItem(out->name)) {
                    w->setState(1, 1);
                    w->opis = out->txt;
                }
            }
        }
    }
    // The flag is only raised here, never lowered. The garden is missing from this list although
    // spacer() counts it, so being there does not make the daily walk.
    if (gGameTime && isOneOf(id, {u"LAKA", u"PARK", u"JEZIORO"})) gGameTime->bylSpacer = 1;
    if (soundTheme) globalSnd::playEnv(soundTheme);
}

// Any id not listed gives 1, so a location added to the data file counts as normal until it is
// named here.
int TLokacja::_isNormal() const {
    return isOneOf(id, {u"WETERYNARZ", u"KOSMETYCZKA", u"KONKURSPIEKNOSCI",
                        u"KONKURSPOSLUSZENSTWA", u"KONKURSAGILITY"})
               ? 0
               : 1;
}

int TLokacja::spacer() const {
    return isOneOf(id, {u"PARK", u"LAKA", u"OGROD", u"JEZIORO"}) ? 1 : 0;
}

int TLokacja::_haveEquipType(UStringView itemId) const {
    // An id without a catalogue entry is refused first, since an empty type would match any other
    // piece with an empty type.
    if (!equipment.typeOf || !equipmentKnown(itemId)) return 0;
    const UString typ = equipmentType(itemId);
    for (const UString& piece : wyposarzenie)
        if (equipmentType(piece) == typ) return 1;
    return 0;
}

// Compares ids alone, so unlike _haveEquipType it works with no hooks set.
int TLokacja::_haveEquip(UStringView itemId) const {
    const UString up = UpperCase(itemId);
    for (const UString& piece : wyposarzenie)
        if (UpperCase(piece) == up) return 1;
    return 0;
}

UString TLokacja::getPosiadaneByType(UStringView typ) const {
    const UString up = UpperCase(typ);
    for (const UString& piece : wyposarzenie)
        if (equipmentType(piece) == up) return piece;
    return UString();
}

void TLokacja::wysrodkuj() {
    const int w = tlo.getWidth();
    for (int k = 0; k < 4; ++k) moveBox[k] = moveBoxMem[k];
    // The middle of the background goes to x 400: a width of 1000 gives -100, a width of 800 gives
    // 0.
    const float newX = float(400 - w / 2);
    const float d = newX - x;
    x = newX;
    for (const TLocOutPtr& out : outs) {
        out->box[0] = int(float(out->BoxMem[0]) + d);
        out->box[2] = int(float(out->BoxMem[2]) + d);
    }
    // The agility pieces standing in the garden get their spots back.
    if (!equipment.restoreSpot) return;
    // The loop goes on past a number the catalogue does not hold, so one absent piece does not
    // keep the others from their spots.
    for (int nr = 8; nr <= 11; ++nr)
        if (!equipment.restoreSpot(nr))
            reportOnce(u"EQNR:" + IntToText(nr),
                       u"There is no equipment with number " + IntToText(nr) + u"!");
}

TObElementPtr TLokacja::elementOfType(UStringView typeId) const {
    const UString up = UpperCase(typeId);
    for (const TObElementPtr& e : elementy)
        if (e->typeId() == up) return e;
    return nullptr;
}

TObElementPtr TLokacja::elementUnderPointer() const {
    for (const TObElementPtr& e : elementy)
        if (e->isOver()) return e;
    return nullptr;
}

// Both bowl getters give null in a location without such a bowl, so callers must test the result.
TObElementPtr TLokacja::_getMiskaJedzenie() const { return elementOfType(u"MISKA-JEDZENIE"); }
TObElementPtr TLokacja::_getMiskaPicie() const { return elementOfType(u"MISKA-PICIE"); }

void TLokacja::restoreInitial() {
    // The list is copied, so pieces placed or removed afterwards leave wyposarzenieMem as it was
    // read.
    wyposarzenie = wyposarzenieMem;
    for (const TObElementPtr& e : elementy) e->_whatsInside.reset();
    for (int k = 0; k < 4; ++k) moveBox[k] = moveBoxMem[k];
}

void loadLocations(UStringView path, UStringView tilesPath) {
    TKelFilePtr file = loadKelFile(path);
    // A second load replaces the list with new objects; a pointer kept from before still works but
    // no longer belongs to the list.
    gListaLokacji.clear();
    const int n = file->countListed(u"lokacje::ilosc", u"lokacje::lokacja");
    for (int i = 1; i <= n; ++i) gListaLokacji.push_back(readLocation(*file, i));
    // Waits until every location is in, because an exit of the first may lead to the last.
    dropDeadExits();
    // Tiles hold pointers to their locations, so they are rebuilt with every load and would
    // otherwise keep the old ones.
    gLocationPanels = prepareLocationPanels(tilesPath);
    if (gLoading) gLoading->addField();
}

TLokacjaPtr locationById(UStringView id) { return findById(gListaLokacji, id); }

// The tile loader looks locations up through this, so loading writes one "OK" for each tile kept.
TLokacjaPtr findLocation(UStringView id) {
    TLokacjaPtr loc = locationById(id);
    if (loc) PrintLine(u"OK");
    return loc;
}

void restoreLocations() {
    // Locations are reset in place, so the pointers held by the chooser's tiles stay good.
    for (const TLokacjaPtr& loc : gListaLokacji) loc->restoreInitial();
}

// Clears only the reporter used here; the tile loader's reportUnknownTile keeps its own record.
void resetLocationReports() { reportOnce.reset(); }
