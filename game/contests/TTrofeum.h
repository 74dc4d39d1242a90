// The trophy catalogue ("data/trofea.dat": every kind of trophy a contest
// can award, its picture and its places on the shelf) and the trophies won,
// kept in GAME.trofea and saved with the game.
//
// TTrofea is no screen a player opens: start-up sets it up to load the trophy
// catalogue.
#pragma once

#include <memory>
#include <vector>

#include "game/shell/TEkran.h"
#include "platform/Draw2D.h"
#include "platform/Text.h"
#include "toolkit/gui/TGui.h"

// One kind of trophy.
class TTrofeumData {
public:
    TImagePtr gfx;         // handle centred
    float x[4] = {0, 0, 0, 0}, y[4] = {0, 0, 0, 0};  // shelf place per level 0..3
    float w = 0;           // not read from the file
    UString name;          // display name
    UString id;            // as written; matched ignoring case
};
using TTrofeumDataPtr = std::shared_ptr<TTrofeumData>;

// A trophy won: its kind and the level of the contest won.
class TTrofeum {
public:
    TTrofeumDataPtr _td;
    int poziom = 0;  // 0..3
};
using TTrofeumPtr = std::shared_ptr<TTrofeum>;

// In file order; empty until the catalogue is loaded.
extern std::vector<TTrofeumDataPtr> gTrofeaDane;

// Start-up: replaces gTrofeaDane by the catalogue's kinds (names from its
// text file, pictures through the reporting loader), then one loading step.
void loadTrophyCatalogue(UStringView path = u"data/trofea.dat");

// The catalogue's loader (gTrofea), run once at start-up: the shelf's screen
// file and picture, and the catalogue itself.
class TTrofea : public TEkran {
public:
    TGuiPtr gui;    // "data/gui_trofea.gui"
    TImagePtr img;  // "gfx/gui/trofea/back.jpg"
    TTrofea() : TEkran(0.1f) {}
    void setup();
};
using TTrofeaPtr = std::shared_ptr<TTrofea>;

extern TTrofeaPtr gTrofea;

// A trophy of the first kind whose id matches ignoring case; null when no
// kind has that id.
TTrofeumPtr createTrophy(UStringView id, int level);
// Appends createTrophy(id, level) to `list` and returns it; an id the
// catalogue lacks prints "NULL TROFEA!", adds nothing and gives null (the
// award window and the save reader both add through here).
TTrofeumPtr addTrophy(std::vector<TTrofeumPtr>& list, UStringView id, int level);
// The picture's scale of a trophy level on the shelf and in the award
// window: 0.3, 0.5, 0.7, 1.0 (a level out of range as the nearest).
float trophyScale(int level);
