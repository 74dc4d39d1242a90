// The save file "save.dat" of a dog: the text TGame::save writes, built from
// the pieces each subsystem owns. Every group is always written (empty lists
// give "i = 0"), and the odd tab depths are kept exactly as the reader's
// older files have them.
#pragma once

#include <functional>
#include <utility>

#include "platform/Text.h"

class TDog;
class TGame;
class TNauka;
class TTrofeum;

// The dog's section and its helpers.
class TDogSave {
public:
    // The "dog { ... }" section; `locationId` is the in-game screen's room.
    static UString section(const TDog& dog, UStringView locationId);

    // A trick being learned: its level and the trick's id (the TNauka's own
    // by default).
    static std::function<std::pair<float, UString>(const TNauka&)> learning;
};

class TGameSave {
public:
    // The whole file text for `game`, whose dog must be set.
    static UString text(const TGame& game);

    // The sections after the clock's, in the order written.
    static UString gameSection(const TGame& game);
    static UString locationStuffSection();
    static UString trackSection(const TGame& game);
    static UString stuffSection(const TGame& game);
    static UString calendarSection(const TGame& game);
    static UString photoSection(const TGame& game);
    static UString trophySection(const TGame& game);

    // A won trophy: its catalogue id and level (the TTrofeum's own by
    // default).
    static std::function<std::pair<UString, int>(const TTrofeum&)> trophy;
    // Film left in the camera; unset, the in-game screen's film count.
    static std::function<int()> filmLeft;
    // What "aparat" is written as: filmLeft, else the film count, else 0.
    static int film();
};

// GAME.save: writes save.dat into the dog's folder (created when missing),
// then the dog joins the index. True when there was nothing to save or the
// file was written; on a failed write the old file stays and the index is
// left alone.
bool saveGame(TGame& game);
