/*
 * Fills the obstacle catalogue from a data file and its text file, then answers lookups by id,
 * random picks and draw requests. Loading empties the shared list before it appends the numbered
 * groups, so a failed load leaves no old entries behind. Drawing takes a layer index, which lets a
 * caller put the dog between an obstacle's two pictures.
 */
#include "game/dog/TAgilityObject.h"

#include "game/shell/CatalogueLookup.h"
#include "game/shell/TTrackObject.h"
#include "platform/Random.h"
#include "toolkit/TTxtFile.h"
#include "toolkit/datafile/TKelFile.h"

std::vector<TAgilityObjectPtr> gAgilityObjects;

void TAgilityObject::draw(float x, float y, int index) const {
    if (index < 0 || index > 1 || !img[index]) return;
    DrawImage(img[index], x, y);
}

void loadAgilityObjects(UStringView path) {
    gAgilityObjects.clear();
    TKelFilePtr file = loadKelFile(path);
    if (!file->_grupa) return;
    const int n = file->countListed(u"agility::ilosc", u"agility::ag");
    if (n <= 0) return;
    TTxtFilePtr txt = loadTextFileNamedIn(*file, u"agility::txtFile");
    for (int i = 1; i <= n; ++i) {
        const UString p = u"agility::ag" + IntToText(i) + u"::";
        // Keys count from 1 (agility::ag1::nr is the first obstacle's). The float read is cut to
        // int, so 2.9 would become 2.
        auto num = [&](const char16_t* key, int index = 0) {
            return int(file->getFloat(p + key, index));
        };
        auto a = std::make_shared<TAgilityObject>();
        a->id = file->getString(p + u"id");
        a->nr = num(u"nr");
        a->minOd = num(u"minOd");
        a->animacja = file->getString(p + u"anim");
        a->width = num(u"width");
        a->punkty = num(u"punkty");
        const char16_t* handles[2] = {u"h1", u"h2"};
        const char16_t* images[2] = {u"img1", u"img2"};
        for (int k = 0; k < 2; ++k) {
            a->hx[k] = num(handles[k], 0);
            a->hy[k] = num(handles[k], 1);
            // Plain loader: a missing front picture is normal (the bar has none).
            a->img[k] = LoadImageFile(file->getString(p + images[k]));
            // From here on draw's x and y place this handle point, not the picture's corner.
            SetImageHandle(a->img[k], float(a->hx[k]), float(a->hy[k]));
        }
        a->name = textLine(txt, num(u"name"));
        a->opis = textLine(txt, num(u"opis"));
        a->cena = num(u"cena");
        gAgilityObjects.push_back(a);
    }
}

TAgilityObjectPtr findAgilityObject(UStringView id) { return findById(gAgilityObjects, id); }

TAgilityObjectPtr randomAgilityObject(const std::vector<TAgilityObjectPtr>& list) {
    if (list.empty()) return nullptr;
    // The draw is 1-based: three entries give 1 to 3, hence indices 0 to 2.
    return list[size_t(RandomInt(1, int(list.size())) - 1)];
}

void drawTrackObject(const TTrackObject& slot, float x, float y, int index) {
    if (slot.agilityO) slot.agilityO->draw(x + slot.x, y + slot.y, index);
}
