// libFuzzer target: the save reader's meaning layer on arbitrary save text.
// readSave builds the game to be and applyLoadedGame puts it in play on a
// fresh game state; then the clock runs over an hour and a midnight, the
// dog's timers are checked and the game is written back. Nothing may
// crash, hang, overflow or read out of bounds, whatever the file says.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "game/care/TAgilityObject.h"
#include "game/care/TChoroba.h"
#include "game/care/TSztuczka.h"
#include "game/care/TWyposarzenie.h"
#include "game/contests/TTrofeum.h"
#include "game/dog/TDog.h"
#include "game/dog/TDogModel.h"
#include "game/dog/TDogRase.h"
#include "game/dog/TItemCatalogue.h"
#include "game/shell/Globals.h"
#include "game/shell/TCashManager.h"
#include "game/shell/TGameLoad.h"
#include "game/shell/TGameSave.h"
#include "game/shell/TGameTime.h"
#include "game/shell/TLokacja.h"
#include "platform/Text.h"

namespace {

template <class T>
std::shared_ptr<T> entry(const char16_t* id) {
    auto e = std::make_shared<T>();
    e->id = id;
    return e;
}

// Small catalogues the seeds name, and a breed whose dog has a model
// without meshes: every breed id of the file finds it.
void setUpCatalogues() {
    static const TDogRasePtr breed = entry<TDogRase>(u"OWCZAREK");
    TDog::hooks = {};
    TDog::hooks.attachBreed = [](TDog& d, UStringView id) {
        if (id.empty()) return false;
        d.rase = breed;
        d.model = std::make_shared<TDogModel>();
        return true;
    };
    gUserFolder = u"/nonexistent/furbel-fuzz";
    for (const char16_t* id : {u"salon", u"lazienka", u"ogrod"}) gListaLokacji.push_back(entry<TLokacja>(id));
    gListaSztuczek = {entry<TSztuczka>(u"SIAD"), entry<TSztuczka>(u"LAPA")};
    gListaChorob = {entry<TChoroba>(u"GRYPA"), entry<TChoroba>(u"KLESZCZE")};
    gListaZywnosci = {entry<TZywnosc>(u"KARMA1")};
    gListaKosmetykow = {entry<TKosmetyk>(u"SZAMPON")};
    gListaZabawek = {entry<TZabawka>(u"PILKA")};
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
