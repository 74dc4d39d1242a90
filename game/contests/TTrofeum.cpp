/*
 * Builds the list of trophy kinds from a data file and makes won trophies that point into it. The
 * catalogue must be loaded before createTrophy() or addTrophy() is called, since against an empty
 * list every id is unknown.
 */
#include "game/contests/TTrofeum.h"

#include <algorithm>

#include "game/shell/CatalogueLookup.h"
#include "game/shell/ShellHelpers.h"
#include "game/shell/TLoading.h"
#include "platform/Console.h"
#include "toolkit/TTxtFile.h"
#include "toolkit/datafile/TKelFile.h"

std::vector<TTrofeumDataPtr> gTrofeaDane;
TTrofeaPtr gTrofea;

void loadTrophyCatalogue(UStringView path) {
    const TKelFilePtr file = loadKelFile(path);
    const TTxtFilePtr names = loadTextFileNamedIn(*file, u"trofea::txtFile");
    std::vector<TTrofeumDataPtr> kinds;
    const int n = file->countListed(u"trofea::i", u"trofea::trof");
    for (int k = 1; k <= n; ++k) {
        const UString p = u"trofea::trof" + IntToText(k) + u"::";
        auto kind = std::make_shared<TTrofeumData>();
        // The data file holds a line number here, and the name itself comes from the text file.
        kind->name = textLine(names, int(file->getFloat(p + u"name")));
        for (int level = 0; level < 4; ++level) {
            const UString pos = p + u"pos" + IntToText(level);
            kind->x[level] = file->getFloat(pos, 0);
            kind->y[level] = file->getFloat(pos, 1);
        }
        kind->gfx = loadImageChecked(file->getString(p + u"gfx"));
        CenterImageHandle(kind->gfx);
        kind->id = file->getString(p + u"id");
        kinds.push_back(kind);
    }
    // Replaced only once the new list is complete. Trophies made earlier keep their old kind alive
    // through _td.
    gTrofeaDane = std::move(kinds);
    loadingStep();
}

void TTrofea::setup() {
    gui = loadGui(u"data/gui_trofea.gui");
    img = loadImageChecked(u"gfx/gui/trofea/back.jpg");
    loadTrophyCatalogue();
}

TTrofeumPtr createTrophy(UStringView id, int level) {
    TTrofeumDataPtr kind = findById(gTrofeaDane, id);
    if (!kind) return nullptr;
    auto trophy = std::make_shared<TTrofeum>();
    trophy->_td = kind;
    // Stored as given; trophyScale() does the clamping when it is read.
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

float trophyScale(int level) {
    static const float kScales[4] = {0.3f, 0.5f, 0.7f, 1.0f};
    // Level -1 gives 0.3 and level 5 gives 1.0, so the index stays inside the table.
    return kScales[std::clamp(level, 0, 3)];
}
