// libFuzzer target: the save reader's meaning layer on arbitrary save text.
// readSave builds the game to be and applyLoadedGame puts it in play on a
// fresh game state; then the clock runs over an hour and a midnight, the
// dog's timers are checked and the game is written back. Nothing may
// crash, hang, overflow or read out of bounds, whatever the file says.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

#include "game/care/TChoroba.h"
#include "game/contests/TTrofeum.h"
#include "game/dog/TAgilityObject.h"
#include "game/dog/TDog.h"
#include "game/dog/TDogManager.h"
#include "game/dog/TDogRase.h"
#include "game/dog/TItemCatalogue.h"
#include "game/dog/TSztuczka.h"
#include "game/dog/TWyposarzenie.h"
#include "game/dog/TZabawka.h"
#include "game/shell/CatalogueLookup.h"
#include "game/shell/Globals.h"
#include "game/shell/TCashManager.h"
#include "game/shell/TGameTime.h"
#include "game/shell/TLokacja.h"
#include "game/top/TGameLoad.h"
#include "game/top/TGameSave.h"
#include "platform/Files.h"
#include "platform/Pixmap.h"
#include "platform/Text.h"

namespace {

template <class T>
std::shared_ptr<T> entry(const char16_t* id) {
    auto e = std::make_shared<T>();
    e->id = id;
    return e;
}

// The toy catalogue every new dog reads again, in a scratch program folder
// removed at exit (the working folder stays the fuzzer's).
struct TToyFolder {
    std::filesystem::path root =
        std::filesystem::temp_directory_path() / ("furbel-fuzz-toys-" + std::to_string(::getpid()));

    TToyFolder() {
        std::filesystem::create_directories(root / "data");
        std::filesystem::create_directories(root / "txt");
        std::filesystem::create_directories(root / "gfx");
        std::ofstream(root / "data/zabawki.dat")
            << "zabawki {\n\ttxtFile = \"txt/zabawki.txt\"\n\tilosc = 1\n"
               "\ttoy1 {\n\t\tid = \"PILKA\"\n\t\tnazwa = 1\n\t\timg = \"gfx/pilka.png\"\n\t}\n}\n";
        std::ofstream(root / "txt/zabawki.txt") << "Ball\n";
        SavePixmapAsPng(TPixmap(4, 4), fromUtf8((root / "gfx/pilka.png").string()));
        SetProgramFolder(root.string());
    }
    ~TToyFolder() {
        // The last dog's toys (placeholder models: the catalogue names none)
        // go with the folder, before the leak check at exit.
        for (const TZabawkaPtr& toy : gListaZabawek) toy->freeModels();
        gListaZabawek.clear();
        std::filesystem::remove_all(root);
    }
};

// Small catalogues the seeds name; the breed has no meshes, so its dog's
// model has none.
void setUpCatalogues() {
    static const TToyFolder toys;
    gDogManager = std::make_shared<TDogManager>();
    gDogManager->dogs = {entry<TDogRase>(u"OWCZAREK")};
    gUserFolder = u"/nonexistent/furbel-fuzz";
    for (const char16_t* id : {u"salon", u"lazienka", u"ogrod"}) gListaLokacji.push_back(entry<TLokacja>(id));
    gListaSztuczek = {entry<TSztuczka>(u"SIAD"), entry<TSztuczka>(u"LAPA")};
    gListaChorob = {entry<TChoroba>(u"GRYPA"), entry<TChoroba>(u"KLESZCZE")};
    gListaZywnosci = {entry<TZywnosc>(u"KARMA1")};
    gListaKosmetykow = {entry<TKosmetyk>(u"SZAMPON")};
    loadToys();
    gAgilityObjects = {entry<TAgilityObject>(u"PLOT")};
    gListaWyposarzenia = {entry<TWyposarzenie>(u"WANNA"), entry<TWyposarzenie>(u"LAMPA")};
    gTrofeaDane = {entry<TTrofeumData>(u"wstega")};
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool ready = [] {
        setUpCatalogues();
        return true;
    }();
    (void)ready;
    // A fresh game state, as after start-up.
    GAME = std::make_shared<TGame>();
    gCashManager = std::make_shared<TCashManager>();
    gGameTime = std::make_shared<TGameTime>();
    gGameTime->data = std::make_shared<TData>();
    for (const TLokacjaPtr& location : gListaLokacji) location->wyposarzenie.clear();

    TOpenedSave save;
    save.file = TDogFile(u"Reks", TGame::dogFolder(u"Reks"));
    save.folder = save.file.url;
    save.kel.LoadFromText(fromLatin1(std::string_view(reinterpret_cast<const char*>(data), size)),
                          save.folder + u"/save.dat");
    // What openSave checks before the reader is given a file.
    if (!save.kel._grupa || !save.kel.findEntry(u"save::dog::standard::rasa")) return 0;
    if (!findById(gDogManager->dogs, save.kel.getString(u"save::dog::standard::rasa"))) return 0;
    TLoadedGame loaded;
    if (readSave(save, loaded) != TLoadFailure::None) return 0;
    GAME = applyLoadedGame(loaded);
    if (!GAME) return 0;

    for (int k = 0; k < 10; ++k) gGameTime->addUnit();
    for (int k = 0; k < 24; ++k) gGameTime->data->addHour();
    (void)gGameTime->TimeTXT();
    (void)gGameTime->GetDarkness();
    GAME->dog->_updateSick();
    (void)TGameSave::text(*GAME);
    GAME->DeleteMe();
    GAME.reset();
    return 0;
}
