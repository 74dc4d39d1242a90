#include "game/contests/TTrofeum.h"

#include <algorithm>
#include <cmath>

#include "game/shell/CatalogueLookup.h"
#include "game/shell/ShellHelpers.h"
#include "platform/Console.h"
#include "toolkit/TTxtFile.h"
#include "toolkit/datafile/TKelFile.h"

std::vector<TTrofeumDataPtr> gTrofeaDane;

void loadTrophyCatalogue(UStringView path) {
    gTrofeaDane.clear();
    const TKelFilePtr file = loadKelFile(path);
    const TTxtFilePtr names = loadTextFile(file->getString(u"trofea::txtFile"));
    const int n = int(file->getFloat(u"trofea::i"));
    for (int k = 1; k <= n; ++k) {
        const UString p = u"trofea::trof" + IntToText(k) + u"::";
        auto t = std::make_shared<TTrofeumData>();
        t->name = textLine(names, int(std::trunc(file->getFloat(p + u"name"))));
        for (int level = 0; level < 4; ++level) {
            const UString pos = p + u"pos" + IntToText(level);
            t->x[level] = file->getFloat(pos, 0);
            t->y[level] = file->getFloat(pos, 1);
        }
        t->gfx = loadImageChecked(file->getString(p + u"gfx"));
        CenterImageHandle(t->gfx);
        t->id = file->getString(p + u"id");
        gTrofeaDane.push_back(t);
    }
}

TTrofeumPtr createTrophy(UStringView id, int level) {
    const TTrofeumDataPtr type = findById(gTrofeaDane, id);
    if (!type) return nullptr;
    auto trophy = std::make_shared<TTrofeum>();
    trophy->_td = type;
    trophy->poziom = level;
    return trophy;
}

TTrofeumPtr addTrophy(std::vector<TTrofeumPtr>& list, UStringView id, int level) {
    TTrofeumPtr trophy = createTrophy(id, level);
    if (!trophy) {
        PrintLine(u"NULL TROFEA!");
        return nullptr;
    }
    list.push_back(trophy);
    return trophy;
}

std::pair<UString, int> trophySaveEntry(const TTrofeum& trophy) {
    return {trophy._td ? trophy._td->id : UString(), trophy.poziom};
}

float trophyScale(int level) {
    static const float kScales[4] = {0.3f, 0.5f, 0.7f, 1.0f};
    return kScales[std::clamp(level, 0, 3)];
}
