// Trophies: the types of the catalogue "data/trofea.dat" (a ribbon for
// beauty, a rosette for obedience, a statuette for agility) and the won
// trophies of GAME->trofea, each a type at the level of the contest won.
#pragma once

#include <memory>
#include <utility>
#include <vector>

#include "platform/Draw2D.h"
#include "platform/Text.h"

class TTrofeumData {
public:
    TImagePtr gfx;            // handle at its centre
    float x[4] = {}, y[4] = {};  // its place on the shelf per level 0..3
    float w = 0;              // not filled
    UString name;             // display name
    UString id;               // matched ignoring case
};
using TTrofeumDataPtr = std::shared_ptr<TTrofeumData>;

class TTrofeum {
public:
    TTrofeumDataPtr _td;
    int poziom = 0;  // 0..3
};
using TTrofeumPtr = std::shared_ptr<TTrofeum>;

// The catalogue, in file order.
extern std::vector<TTrofeumDataPtr> gTrofeaDane;

// Replaces gTrofeaDane by the types of the catalogue file.
void loadTrophyCatalogue(UStringView path = u"data/trofea.dat");
// A won trophy of the first type whose id equals `id` ignoring case, at
// `level`; null when no type has that id.
TTrofeumPtr createTrophy(UStringView id, int level);
// Appends createTrophy(id, level) to `list` and returns it; an id the
// catalogue lacks prints "NULL TROFEA!", adds nothing and gives null (the
// award window and the save reader both go through here).
TTrofeumPtr addTrophy(std::vector<TTrofeumPtr>& list, UStringView id, int level);
// A trophy as the save file stores it: its type's id and its level.
std::pair<UString, int> trophySaveEntry(const TTrofeum& trophy);
// The picture's scale of a trophy level: 0.3, 0.5, 0.7, 1.0 (levels out of
// range as the nearest).
float trophyScale(int level);
