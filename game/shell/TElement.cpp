/*
 * Reads the catalogue of location elements into one shared list and lets placed objects draw
 * themselves and test the mouse through the entry they point at. loadElements fills
 * gListaElementow, the finders search it, and createObElement looks its id up there, so the
 * catalogue has to be loaded before anything is placed.
 */
#include "game/shell/TElement.h"

#include "game/shell/CatalogueLookup.h"
#include "game/shell/Globals.h"
#include "game/shell/TLoading.h"
#include "platform/Console.h"
#include "toolkit/TextHelpers.h"
#include "toolkit/gui/TPalette.h"
#include "toolkit/TTxtFile.h"
#include "toolkit/datafile/TKelFile.h"
#include "toolkit/gui/TMouse.h"

std::vector<TElementPtr> gListaElementow;

namespace {

TReportOnce reportUnknownElement;

// The sleeping place reacts in a fixed area whatever its picture.
constexpr int kBedX = 450, kBedY = 265, kBedW = 232, kBedH = 72;

// Takes the first two numbers of one key and cuts off their fractions: 12.9 and 40.2 give the
// point 12, 40.
TDim pointOf(const TKelFile& file, const UString& key) {
    return createDim(int(file.getFloat(key, 0)), int(file.getFloat(key, 1)));
}

}  // namespace

UString TObElement::typeId() const { return _element ? UpperCase(_element->id) : UString(); }

void TObElement::draw() {
    if (_element) DrawImage(_element->img, float(x), float(y));
}

void TObElement::drawName() {
    if (!_element) return;
    SetCurrentFont(gFontAklatan20);
    SetScale(1, 1);
    const float nx = float(x + _element->tx), ny = float(y + _element->ty);
    // On a plate: the name reads over the busiest picture.
    drawTextPlate(nx, ny, float(StringWidth(_element->name)), float(FontHeight()));
    SetColor(palette::kCream.r, palette::kCream.g, palette::kCream.b);
    DrawString(_element->name, nx, ny);
    // The cream set above would otherwise stay in force for whatever is drawn next.
    SetColor(255, 255, 255);
}

int TObElement::isOver() {
    if (!_element) return 0;
    // Tested before the picture, so this type reacts even when its image is null, and at the same
    // spot whatever x and y hold.
    if (typeId() == u"SPANIE") return gMouse.inRect(kBedX, kBedY, kBedW, kBedH);
    if (!_element->img) return 0;
    return gMouse.inRect(x, y, ImageWidth(_element->img), ImageHeight(_element->img));
}

void loadElements(UStringView path) {
    gListaElementow.clear();
    TKelFilePtr file = loadKelFile(path);
    TTxtFilePtr txt = loadTextFileNamedIn(*file, u"elementy::txt");
    const int n = file->countListed(u"elementy::ilosc", u"elementy::elem");
    // Entries are numbered from 1, so the second one is read from "elementy::elem2::id" and its
    // neighbours.
    for (int i = 1; i <= n; ++i) {
        const UString p = u"elementy::elem" + IntToText(i);
        auto e = std::make_shared<TElement>();
        e->id = file->getString(p + u"::id");
        e->nr = int(file->getFloat(p + u"::nr"));
        e->ady = int(file->getFloat(p + u"::ady"));
        // The catalogue holds line numbers here; the words themselves come from the text file.
        e->name = textLine(txt, int(file->getFloat(p + u"::name")));
        e->opis = textLine(txt, int(file->getFloat(p + u"::opis")));
        e->img = LoadImageFile(file->getString(p + u"::img"), IMG_DEFAULT);
        e->tx = int(file->getFloat(p + u"::txtxy", 0));
        e->ty = int(file->getFloat(p + u"::txtxy", 1));
        e->point[0] = pointOf(*file, p + u"::point1");
        e->point[1] = pointOf(*file, p + u"::point2");
        gListaElementow.push_back(e);
    }
    if (gLoading) gLoading->addField();
}

TElementPtr findElement(UStringView id) { return findById(gListaElementow, id); }

TElementPtr findElementByNr(int nr) { return findByNr(gListaElementow, nr); }

TObElementPtr createObElement(UStringView id) {
    auto placed = std::make_shared<TObElement>();
    placed->_element = findElement(id);
    // The object is returned even so: its draw calls then do nothing and isOver gives 0. The
    // upper-cased key makes spellings that differ only in case count as one report.
    if (!placed->_element)
        reportUnknownElement(UpperCase(id), u"There is no element with id " + UString(id) + u"!");
    return placed;
}

void resetElementReports() { reportUnknownElement.reset(); }
