#include "game/shell/TGame.h"

#include <set>
#include <string>

#include "game/shell/Globals.h"
#include "game/shell/TGameTime.h"
#include "game/shell/TInGameView.h"
#include "game/shell/TLokacja.h"
#include "platform/Console.h"
#include "platform/Files.h"
#include "toolkit/datafile/TKelFile.h"

TGamePtr GAME;

std::vector<TDogFilePtr> TGame::listaPlikowPsow;
std::function<TDzienKalendarzaPtr()> TGame::newCalendarDay;
std::function<void(TGame&)> TGame::freeDogMesh;
std::function<bool(TGame&)> TGame::saveWriter;
std::function<void()> TGame::resetTrainingAdvice;
std::function<std::vector<UString>(const TGame&)> TGame::itemClasses;
std::function<void(TGame::NewDogStep)> TGame::newDogStepDone;

namespace {

// Set when a damaged index could not be kept aside: writing the list we have
// would destroy the only record of the other dogs.
bool gIndexHeldBack = false;

const char16_t* const kSavesFolder = u"/saves/";
const char16_t* const kSaveFile = u"/save.dat";

UString savesFolder() { return gUserFolder + kSavesFolder; }

// "dogs.dat.damaged", "dogs.dat.damaged2" ...: the first name not taken.
UString asideName(const UString& path) {
    UString aside = path + u".damaged";
    for (int k = 2; FileKind(aside) != 0; ++k) aside = path + u".damaged" + IntToText(k);
    return aside;
}

// The index's count as its writer writes it: digits. A negative count, or
// one that is no number at all, lists no dog although the dogs are there.
bool isCount(UStringView text) {
    const UString value = Trim(text);
    return !value.empty() && value[0] >= u'0' && value[0] <= u'9';
}

const char16_t* const kNewDogMark = u".new";

UString newDogMarker(UStringView code) { return savesFolder() + UString(code) + kNewDogMark; }

// What a dog folder's save.dat holds, in brief (FNV-1a of its bytes); ""
// when there is none.
UString saveFingerprint(const UString& folder) {
    std::vector<uint8_t> bytes;
    if (FileKind(folder + kSaveFile) != 1 || !ReadBinaryFile(folder + kSaveFile, bytes)) return UString();
    uint64_t hash = 14695981039346656037ull;
    for (uint8_t b : bytes) hash = (hash ^ b) * 1099511628211ull;
    return fromUtf8(std::to_string(hash));
}

}  // namespace

TGame::TGame() {
    createAgility();
}

void TGame::DeleteMe() {
    if (dog && freeDogMesh) freeDogMesh(*this);
}

void TGame::startTime() {
    if (gGameTime) gGameTime->bylKonkurs = 0;
}

void TGame::createAgility() {
    agility.clear();
    for (int i = 1; i <= 10; ++i) {
        auto slot = std::make_shared<TTrackObject>();
        slot->nr = i;
        slot->x = float(500 + 1000 * i);
        slot->y = 410;
        agility.push_back(slot);
    }
}

void TGame::dodajDzien() {
    TDzienKalendarzaPtr day;
    if (newCalendarDay) day = newCalendarDay();
    if (!day) {
        // Without the calendar's factory the day still gets its number.
        day = std::make_shared<TDzienKalendarza>();
        day->nr = int(dni.size()) + 1;
    }
    dzien = day;
    dni.push_back(day);
}

void TGame::dodajKase() {
    if (TInGameView* screen = inGame()) screen->moneyDue();
}

bool TGame::save() {
    if (!isPlayable()) return true;
    return saveWriter && saveWriter(*this);
}

bool saveGameInPlay() { return !GAME || GAME->save(); }

int TGame::tubNumber(const std::vector<UString>& equipmentIds) {
    for (const UString& id : equipmentIds) {
        const UString up = UpperCase(id);
        if (up == u"WANNA") return 0;
        if (up == u"WANNA2") return 1;
    }
    return 0;
}

int TGame::_numerWanny() const {
    const TLokacjaPtr bathroom = locationById(u"lazienka");
    return bathroom ? tubNumber(bathroom->wyposarzenie) : 0;
}

int TGame::_saZabawki() const {
    if (!itemClasses) return 0;
    for (const UString& cls : itemClasses(*this))
        if (UpperCase(cls) == u"ZABAWKA") return 1;
    return 0;
}

int TGame::_onList(const TDogFile& file) {
    const UString wanted = UpperCase(file.name);
    for (const TDogFilePtr& entry : listaPlikowPsow)
        if (UpperCase(entry->name) == wanted) return 1;
    return 0;
}

UString TGame::createUrlFromName(UStringView name) {
    UString code;
    for (size_t i = 0; i < name.size(); ++i) {
        if (i) code += u'-';
        code += IntToText(int(name[i]));
    }
    return code;
}

bool TGame::nameFromFolderCode(UStringView code, UString& name) {
    name.clear();
    if (code.empty()) return false;
    long value = 0;
    int digits = 0;
    for (size_t i = 0; i <= code.size(); ++i) {
        if (i == code.size() || code[i] == u'-') {
            if (digits == 0 || value > 0xFFFF) return false;
            name += char16_t(value);
            value = 0;
            digits = 0;
        } else if (code[i] >= u'0' && code[i] <= u'9') {
            if (++digits > 5) return false;
            value = value * 10 + (code[i] - u'0');
        } else {
            return false;
        }
    }
    // Only the exact form createUrlFromName writes (no leading zeros).
    return createUrlFromName(name) == code;
}

UString TGame::dogFolder(UStringView name) { return savesFolder() + createUrlFromName(name); }

bool TGame::isDogFolder(UStringView folder) {
    const UString prefix = savesFolder();
    if (folder.size() <= prefix.size() || folder.substr(0, prefix.size()) != prefix) return false;
    UString name;
    return nameFromFolderCode(folder.substr(prefix.size()), name);
}

UString TGame::photoFile(int n, UStringView dogName) const {
    const UString folder = !dogName.empty() ? dogFolder(dogName) : isDogFolder(url) ? url : UString();
    return folder.empty() ? UString() : photoPath(folder, n);
}

bool TGame::addPhoto(const TFotoPtr& foto, const TPixmap& pixmap, UStringView dogName) {
    // A photo that is not on disk would be lost at the next load, and its
    // number taken by the next photo: it is not kept at all.
    const int n = int(wszystkieFoty.size()) + 1;
    const UString file = photoFile(n, dogName);
    if (file.empty() || !SavePixmapAsJpeg(pixmap, file, 75)) return false;
    foto->n = n;
    if (dzien) dzien->zdjecia.push_back(foto);
    wszystkieFoty.push_back(foto);
    foto->url = file;
    return true;
}

UString TGame::photoPath(UStringView folder, int n) {
    return UString(folder) + u"/foto" + IntToText(n) + u".jpg";
}

UString TGame::indexPath() { return gUserFolder + u"/saves/dogs.dat"; }

UString TGame::indexText(const std::vector<TDogFilePtr>& list) {
    UString text = u"dogs {\n\ti = " + IntToText(static_cast<long long>(list.size())) + u"\n";
    for (size_t k = 0; k < list.size(); ++k) {
        text += u"\tdog" + IntToText(static_cast<long long>(k + 1)) + u" {\n";
        text += u"\t\tname = \"" + list[k]->name + u"\"\n";
        text += u"\t\turl = \"" + list[k]->url + u"\"\n";
        text += u"\t\t}\n";
    }
    text += u"} \n\n";
    return text;
}

bool TGame::parseIndex(UStringView text, std::vector<TDogFilePtr>& out) {
    out.clear();
    TKelFile file;
    file.LoadFromText(text, indexPath());
    if (!file._grupa || !isCount(file.getString(u"dogs::i"))) return false;
    std::set<UString> listed;
    // The dogs the file holds, however many it claims.
    for (int k : file.listedNumbers(u"dogs::i", u"dogs::dog")) {
        const UString key = u"dogs::dog" + IntToText(k);
        UString name = file.getString(key + u"::name");
        // A nameless entry would name the saves folder itself.
        if (name.empty() || !listed.insert(UpperCase(name)).second) continue;
        out.push_back(std::make_shared<TDogFile>(std::move(name), file.getString(key + u"::url")));
    }
    return true;
}

std::vector<TDogFilePtr> TGame::scanDogFolders() {
    std::vector<TDogFilePtr> found;
    for (const UString& entry : ListDirectory(savesFolder())) {
        UString name;
        if (!nameFromFolderCode(entry, name)) continue;
        const UString folder = savesFolder() + entry;
        if (FileKind(folder) != 2 || FileKind(folder + kSaveFile) != 1) continue;
        found.push_back(std::make_shared<TDogFile>(name, folder));
    }
    return found;
}

bool TGame::rememberDog(UStringView name) {
    const auto file = std::make_shared<TDogFile>(UString(name), dogFolder(name));
    if (_onList(*file)) return true;
    listaPlikowPsow.push_back(file);
    if (saveFiles()) return true;
    listaPlikowPsow.pop_back();
    return false;
}

bool TGame::saveFiles() {
    if (gIndexHeldBack) return false;
    return WriteTextFile(indexPath(), indexText(listaPlikowPsow));
}

bool TGame::beginNewDog(UStringView name) {
    const UString marker = newDogMarker(createUrlFromName(name));
    // A marker left by a failed save still holds what was there before it.
    if (FileKind(marker) == 1) return true;
    if (!WriteTextFile(marker, saveFingerprint(dogFolder(name)))) return false;
    newDogStep(NewDogStep::Marked);
    return true;
}

void TGame::endNewDog(UStringView name) { DeleteFile(newDogMarker(createUrlFromName(name))); }

void TGame::finishNewDogs() {
    for (const UString& entry : ListDirectory(savesFolder())) {
        if (!EndsWith(entry, kNewDogMark)) continue;
        const UString code = entry.substr(0, entry.size() - UStringView(kNewDogMark).size());
        UString name;
        if (!nameFromFolderCode(code, name)) continue;
        UString before;
        ReadTextFile(newDogMarker(code), before);
        const UString now = saveFingerprint(savesFolder() + code);
        // A save.dat that is not the one the marker found is the new dog's:
        // whole, as every file is renamed into place only once written.
        const bool saved = !now.empty() && now != Trim(before);
        if (saved && !rememberDog(name)) continue;  // the index refused it: tried again next start
        DeleteFile(newDogMarker(code));
    }
}

void TGame::removeEmptyDogFolders() {
    for (const UString& entry : ListDirectory(savesFolder())) {
        UString name;
        const UString folder = savesFolder() + entry;
        if (nameFromFolderCode(entry, name) && FileKind(folder) == 2) DeleteEmptyDirectory(folder);
    }
}

void TGame::loadFiles() {
    readIndex();
    finishNewDogs();
    removeEmptyDogFolders();
}

void TGame::readIndex() {
    const UString path = indexPath();
    if (FileKind(path) == 0) {
        listaPlikowPsow.clear();
        saveFiles();
        return;
    }
    UString text;
    std::vector<TDogFilePtr> read;
    if (ReadTextFile(path, text) && parseIndex(text, read)) {
        listaPlikowPsow = std::move(read);
        return;
    }
    // Damaged: keep it for the player, and list every dog that has a save.
    const UString aside = asideName(path);
    listaPlikowPsow = scanDogFolders();
    if (!RenameFile(path, aside)) {
        PrintLine(u"Nie mozna odlozyc uszkodzonej listy psow: " + path);
        gIndexHeldBack = true;
        return;
    }
    PrintLine(u"Uszkodzona lista psow odlozona jako: " + aside);
    saveFiles();
}

bool TGame::indexHeldBack() { return gIndexHeldBack; }

void TGame::resetIndexState() {
    gIndexHeldBack = false;
    listaPlikowPsow.clear();
}
