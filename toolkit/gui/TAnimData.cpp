/*
 * Keeps animation names in a fixed set of slots, whose index from dodajNazwe or getAnimByName
 * selects the frame list that addFrame extends, while liczbaKlatek scans all the lists.
 */
#include "toolkit/gui/TAnimData.h"

#include <algorithm>

#include "toolkit/gui/TGuiFatal.h"

int TAnimData::dodajNazwe(UStringView name) {
    const UString upper = UpperCase(name);
    for (int i = 0; i < kMaxAnims; ++i) {
        if (animName[i] == upper && !upper.empty()) return i;
        // Slots fill from the front, so the first empty one shows that the name is new.
        if (animName[i].empty()) {
            animName[i] = upper;
            ++anims;
            return i;
        }
    }
    guiFatal(u"Nie mozna dodac wiecej niz 10 animacji!");
}

int TAnimData::getAnimByName(UStringView name) const {
    for (int i = 0; i < kMaxAnims; ++i)
        if (!animName[i].empty() && SameIgnoringCase(animName[i], name)) return i;
    guiFatal(u"Podanej nazwy animacji nie ma na liscie animacji obiektu! Nazwa :" + UString(name));
}

void TAnimData::addFrame(int anim, int frame) {
    frameN[anim].push_back(frame);
    frames[anim] = maxFrames[anim] = int(frameN[anim].size());
}

int TAnimData::liczbaKlatek() {
    animFrames = 0;
    // Finds the highest frame number, not how many frames there are: the lists 1, 2 and 7, 4 give
    // 7.
    for (const auto& list : frameN)
        for (int f : list) animFrames = std::max(animFrames, f);
    return animFrames;
}
