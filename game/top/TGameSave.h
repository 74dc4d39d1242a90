// The save file "save.dat" of a dog: the text TGame::save writes, built from
// the pieces each subsystem owns. Every group is always written (empty lists
// give "i = 0"), and the odd tab depths are kept exactly as the reader's
// older files have them.
#pragma once

#include "platform/Text.h"

class TDog;
class TGame;

// The dog's section and its helpers.
class TDogSave {
public:
    // The "dog { ... }" section; `locationId` is the in-game screen's room.
    static UString section(const TDog& dog, UStringView locationId);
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

    // What "aparat" is written as: the in-game screen's film count, else 0.
    static int film();
};

// GAME.save: writes save.dat into the dog's folder (created when missing),
// then the dog joins the index. True when there was nothing to save or the
// file was written; on a failed write the old file stays and the index is
// left alone.
bool saveGame(TGame& game);
