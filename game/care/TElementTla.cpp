/*
 * Fills one shared list with the agility background pieces of a data file, then finds them by
 * number or at random by kind, and draws those placed in a scenery.
 */
#include "game/care/TElementTla.h"

#include "game/shell/ShellHelpers.h"
#include "platform/Random.h"
#include "toolkit/datafile/TKelFile.h"

std::vector<TElementTlaPtr> gAgilityBgElements;

void TOBElementTla::draw() const {
    if (element) DrawImage(element->img, x, y);
}

int TOBElementTla::width() const { return element ? ImageWidth(element->img) : 0; }

void loadAgilityBgElements(UStringView path) {
    gAgilityBgElements.clear();
    TKelFilePtr file = loadKelFile(path);
    // The file states its own count, and the entries are numbered from 1, not 0.
    const int n = int(file->getFloat(u"obiektyAgility::ilosc"));
    for (int k = 1; k <= n; ++k) {
        const UString p = u"obiektyAgility::oa" + IntToText(k) + u"::";
        auto e = std::make_shared<TElementTla>();
        e->id = int(file->getFloat(p + u"id"));
        e->typ = UpperCase(file->getString(p + u"typ"));
        e->hx = int(file->getFloat(p + u"h", 0));
        e->hy = int(file->getFloat(p + u"h", 1));
        e->img = loadImageChecked(file->getString(p + u"img"));
        SetImageHandle(e->img, float(e->hx), float(e->hy));
        gAgilityBgElements.push_back(e);
    }
}

TElementTlaPtr findAgilityBgElement(int id) {
    for (const TElementTlaPtr& e : gAgilityBgElements)
        if (e->id == id) return e;
    return nullptr;
}

TElementTlaPtr randomAgilityBgElement(UStringView kind) {
    // The kinds were upper-cased on loading, so the plain comparison below ignores case.
    const UString wanted = UpperCase(kind);
    std::vector<TElementTlaPtr> matching;
    for (const TElementTlaPtr& e : gAgilityBgElements)
        if (e->typ == wanted) matching.push_back(e);
    if (matching.empty()) return nullptr;
    // With three matches the draw of 1 to 3, less 1, gives index 0 to 2.
    return matching[size_t(RandomInt(1, int(matching.size())) - 1)];
}
