// Reading a saved dog back from its "save.dat" (the text TGameSave writes).
//
// It happens in steps, so that a save that cannot be read costs nothing but
// that one load: openSave parses and checks the whole file; readSave builds
// the game to be from it without touching the game in play, its clock,
// money or locations; only applyLoadedGame puts the read values into the
// shared objects. The caller saves the game in play before readSave and
// frees it before applyLoadedGame.
//
// Every value the writer writes is read back, except the model's animation
// and its target rotation (the dog starts standing, facing where it faced).
// Ids the catalogues no longer hold are skipped with a line on stdout; an
// unknown location becomes the living room.
#pragma once

#include <memory>
#include <utility>
#include <vector>

#include "game/shell/TGame.h"
#include "toolkit/datafile/TKelFile.h"
#include "platform/Text.h"

class TGameTime;
class TLokacja;

// A save read and checked, not yet in play.
class TLoadedGame {
public:
    TGamePtr game;                        // GAME to be: the dog, its lists, url
    std::shared_ptr<TLokacja> lokacja;    // where the in-game screen goes on
    int kasa = 0;
    int film = 0;                         // the camera's film left
    std::shared_ptr<TGameTime> clock;     // gGameTime to be
    // Every catalogue location with the equipment ids it gets, in catalogue order.
    std::vector<std::pair<std::shared_ptr<TLokacja>, std::vector<UString>>> equipment;
};

// Why a save was not read.
enum class TLoadFailure { None, Missing, Damaged, UnknownBreed };

// A save file parsed and checked: a whole tree naming a known breed.
class TOpenedSave {
public:
    TDogFile file;   // the index entry it was opened for
    UString folder;  // the dog's own folder (TGame::dogFolder), never the index's url
    TKelFile kel;
};

// Reads the save of `file` from the dog's own folder and checks it. Nothing
// else changes; on failure a line on stdout tells why.
TLoadFailure openSave(const TDogFile& file, TOpenedSave& out);

// Builds the game to be. Making the dog reloads the toys' models, as every
// new dog does; nothing else outside `out` changes. UnknownBreed when the
// dog could not be made after all.
TLoadFailure readSave(const TOpenedSave& save, TLoadedGame& out);

// Makes a read save the one in play: the in-game screen's 3D set-up, the
// dog's model shown where it stood, the location, money, clock, film and
// every location's equipment. Returns the game; the caller makes it GAME.
TGamePtr applyLoadedGame(TLoadedGame& loaded);

// All steps at once; null, with nothing changed, when the save cannot be read.
TGamePtr loadGame(const TDogFile& file);
