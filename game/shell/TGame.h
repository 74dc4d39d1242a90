// The game in play (GAME) and the index of saved dogs.
//
// A game is playable exactly when it has a dog; GAME itself may hold no game
// at all (null), so callers that can run without one check that first.
//
// Every saved dog lives in the user folder's "saves/" under its folder code
// (createUrlFromName). The index "/saves/dogs.dat" lists the dogs with the
// url it was written with, but files are only ever read from and written to
// the folder the dog's name gives (dogFolder): an index edited by hand or
// carried over from another user folder cannot point the game elsewhere.
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "game/shell/TDzienKalendarza.h"
#include "game/shell/TFoto.h"
#include "game/shell/TTrackObject.h"
#include "platform/Pixmap.h"
#include "platform/Text.h"

// Types of the subsystems that fill the game state: locations, the dog,
// owned items, won trophies.
class TLokacja;
class TDog;
class TStuff;
class TTrofeum;

// One saved dog of the index.
class TDogFile {
public:
    TDogFile() = default;
    TDogFile(UString name_, UString url_) : name(std::move(name_)), url(std::move(url_)) {}
    UString name;  // as the player typed it
    UString url;   // as stored in the index; see TGame::dogFolder for where files go
};
using TDogFilePtr = std::shared_ptr<TDogFile>;

class TGame {
public:
    TGame();  // New: empty lists, levels 0, the ten empty track slots

    std::shared_ptr<TLokacja> lokacja;
    std::vector<std::shared_ptr<TStuff>> stuff;  // owned items (food, toys ...)
    int Prices = 0;                              // treats owned
    std::vector<TTrackObjectPtr> agility;        // the ten practice-track slots
    std::vector<std::shared_ptr<TTrofeum>> trofea;
    std::shared_ptr<TDog> dog;
    int poziomKonkursu[3] = {0, 0, 0};  // contest level per contest kind
    std::vector<TDzienKalendarzaPtr> dni;  // oldest first
    TDzienKalendarzaPtr dzien;             // today, the last of dni
    std::vector<TFotoPtr> wszystkieFoty;   // every photo, in the order taken
    int helpKonkursPosluszenstwa = 0, helpKonkursAgility = 0, helpKonkursPieknosci = 0;
    UString url;  // this game's save folder, set by every save and load

    // The index, in order of first save.
    static std::vector<TDogFilePtr> listaPlikowPsow;

    int isPlayable() const { return dog ? 1 : 0; }
    // Frees the dog's mesh (a scene object, freed explicitly).
    void DeleteMe();
    // A newly named dog: no contest entered today yet.
    void startTime();
    void createAgility();
    void setup() {}
    // Today becomes a new calendar day, appended to dni.
    void dodajDzien();
    // The 8:00 money is due: the in-game screen pays it with its message.
    void dodajKase();
    // Which tub the bath shows: by the first tub placed in the bathroom.
    int _numerWanny() const;
    // 1 when an item of class "ZABAWKA" is owned.
    int _saZabawki() const;
    // 1 when the index holds a dog of that name, compared upper-cased.
    static int _onList(const TDogFile& file);

    // Writes this game's save.dat through the save writer (see TGameSave.h);
    // true when there was nothing to save (no dog) or it was written, false
    // when it failed or no writer is set.
    bool save();

    // The decimal code of every 16-bit character, joined by "-".
    static UString createUrlFromName(UStringView name);
    // The name a folder code stands for; false when it is not a folder code.
    static bool nameFromFolderCode(UStringView code, UString& name);
    // User folder + "/saves/" + folder code: the only folder a dog's files
    // are read from or written to.
    static UString dogFolder(UStringView name);
    // True when `folder` is the saves folder of some name (see dogFolder).
    static bool isDogFolder(UStringView folder);

    // folder + "/foto<n>.jpg": where photo n of a dog's folder is stored.
    static UString photoPath(UStringView folder, int n);
    // Stores a photo of the dog named `dogName` ("" without a dog): written
    // as "/foto<n>.jpg" (JPEG 75) in the dog's folder (photoFile), n the new
    // count of wszystkieFoty, then numbered, given its url and appended to
    // today's photos and to wszystkieFoty. False, and nothing changed, when
    // the picture could not be written.
    bool addPhoto(const TFotoPtr& foto, const TPixmap& pixmap, UStringView dogName);
    // Where photo n lives: the dog's own folder (dogFolder of its name),
    // whatever url says; without a dog, url when it is a dog folder; "" when
    // there is none.
    UString photoFile(int n, UStringView dogName) const;

    // For the save writer, once the dog's save is written: the dog joins the
    // index (written whole) unless a dog of that name is already listed.
    // False, and the list unchanged, when the index could not be written.
    static bool rememberDog(UStringView name);

    // Writes the index whole (temporary file, then rename); false when the
    // write failed or the index is held back after a damaged read.
    static bool saveFiles();
    // At start-up: creates an empty index when there is none; reads it
    // otherwise. A damaged index is kept aside and rebuilt from the dogs'
    // folders, so no saved dog drops out of the list. Then the new dogs a
    // crash interrupted are finished or undone (finishNewDogs).
    static void loadFiles();

    // A new dog's creation, so that a crash at any moment of it leaves at
    // the next start the dog, listed and continuable, or no trace of it:
    // a marker "saves/<folder code>.new" is written before the dog's folder
    // and removed once the index lists the dog. It holds what the folder's
    // save.dat held before ("" for none: a deleted dog of that name leaves
    // its folder), so that start-up tells the new save from the old one.
    // False when the marker cannot be written (nothing else was touched).
    static bool beginNewDog(UStringView name);
    static void endNewDog(UStringView name);
    // Steps of a first save, told as each is done (tests stop there, as a
    // kill would).
    enum class NewDogStep { Marked, FolderMade, SaveWritten, Listed };
    static std::function<void(NewDogStep)> newDogStepDone;
    static void newDogStep(NewDogStep step) {
        if (newDogStepDone) newDogStepDone(step);
    }
    // At start-up: each marker left by a crash is finished (its folder holds
    // a new save.dat: the dog joins the index) or undone; then every dog
    // folder that holds nothing is removed.
    static void finishNewDogs();
    static void removeEmptyDogFolders();

    static UString indexPath();
    static UString indexText(const std::vector<TDogFilePtr>& list);
    // Parses index text; false when it is no readable index. A dog listed
    // twice (names compared as _onList does) is read once.
    static bool parseIndex(UStringView text, std::vector<TDogFilePtr>& out);
    // The dogs whose folder under saves/ holds a save file, by folder name.
    static std::vector<TDogFilePtr> scanDogFolders();
    // True while writing the index is refused: it was damaged and could
    // neither be kept aside nor rebuilt.
    static bool indexHeldBack();
    static void resetIndexState();  // tests

private:
    static void readIndex();

public:

    // What other parts lend the game state (the wiring, the locations and
    // the item catalogue set them); each is empty until set.
    // The calendar's day factory (its createNewDay).
    static std::function<TDzienKalendarzaPtr()> newCalendarDay;
    // Frees the dog's 3D mesh (the wiring: the model's own meshes).
    static std::function<void(TGame&)> freeDogMesh;
    // Writes the game in play, which has a dog; true when written (the
    // wiring: saveGame).
    static std::function<bool(TGame&)> saveWriter;
    // Makes the training screen's advice due again; run for a new dog only
    // (not for a loaded game or the empty game after a lost dog).
    static std::function<void()> resetTrainingAdvice;
    // Class names of the owned items, in order (the wiring's).
    static std::function<std::vector<UString>(const TGame&)> itemClasses;

    // _numerWanny on a list of equipment ids.
    static int tubNumber(const std::vector<UString>& equipmentIds);
};
using TGamePtr = std::shared_ptr<TGame>;

// GAME through the save writer: only a game with a dog is written. True when
// there was nothing to write or the write succeeded.
bool saveGameInPlay();

extern TGamePtr GAME;
