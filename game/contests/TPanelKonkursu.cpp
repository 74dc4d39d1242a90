/*
 * Loads seven names from consecutive lines of one text file and hands them out by bounds-checked
 * index, so that a number outside either table gives an empty text.
 */
#include "game/contests/TPanelKonkursu.h"

#include "toolkit/TTxtFile.h"

TPanelKonkursuPtr gPanelKonkursu;

void TPanelKonkursu::setup(UStringView path) {
    const TTxtFilePtr file = loadTextFile(path);
    for (int i = 0; i < kKinds; ++i) konkursTxt[i] = textLine(file, 1 + i);
    for (int i = 0; i < kLevels; ++i) rodzajTxt[i] = textLine(file, 1 + kKinds + i);
}

UString TPanelKonkursu::kindName(int kind) const {
    return kind >= 0 && kind < kKinds ? konkursTxt[kind] : UString();
}

UString TPanelKonkursu::levelName(int level) const {
    return level >= 0 && level < kLevels ? rodzajTxt[level] : UString();
}
