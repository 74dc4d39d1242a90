/*
 * Reads the garden decorations from a data file into one shared list, looks them up by number and
 * draws a placed one at its own offset from the point given.
 */
#include "game/care/TElementOgrodu.h"

#include "toolkit/datafile/TKelFile.h"

std::vector<TElementDataPtr> gGardenElementData;

void TElementOgrodu::draw(float x, float y) const {
    // The sum is cut to whole pixels: 10.7 + 0.6 draws at 11. A decoration without an entry draws
    // nothing.
    if (ED) ED->draw(float(int(x + dim.x)), float(int(y + dim.y)));
}

void loadGardenElementData(UStringView path) {
    gGardenElementData.clear();
    TKelFilePtr file = loadKelFile(path);
    const int n = file->countListed(u"elementy::i", u"elementy::el");
    for (int i = 1; i <= n; ++i) {
        const UString p = u"elementy::el" + IntToText(i) + u"::";
        auto e = std::make_shared<TElementData>();
        e->img = LoadImageFile(file->getString(p + u"img"));
        e->id = int(file->getFloat(p + u"id"));
        e->hx = int(file->getFloat(p + u"h", 0));
        e->hy = int(file->getFloat(p + u"h", 1));
        SetImageHandle(e->img, float(e->hx), float(e->hy));
        gGardenElementData.push_back(e);
    }
}

TElementDataPtr findGardenElementData(int id) {
    for (const TElementDataPtr& e : gGardenElementData)
        if (e->id == id) return e;
    return nullptr;
}
