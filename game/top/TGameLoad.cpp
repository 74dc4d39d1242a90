#include "game/top/TGameLoad.h"

#include <algorithm>
#include <cmath>
#include <climits>

#include "game/care/TChoroba.h"
#include "game/contests/TDaneKonkursow.h"
#include "game/contests/TTrofeum.h"
#include "game/dog/TAgilityObject.h"
#include "game/dog/TDog.h"
#include "game/dog/TDogManager.h"
#include "game/dog/TDogModel.h"
#include "game/dog/TNauka.h"
#include "game/dog/TStuff.h"
#include "game/dog/TSztuczka.h"
#include "game/dog/TWyposarzenie.h"
#include "game/shell/CatalogueLookup.h"
#include "game/shell/Globals.h"
#include "game/shell/TCashManager.h"
#include "game/shell/TGameTime.h"
#include "game/shell/TLokacja.h"
#include "game/top/TMainGame.h"
#include "platform/Console.h"
#include "platform/Files.h"

namespace {

// "int" of a value: the number truncated toward zero. Read in double, so
// that unit counts beyond a float's 24 bits come back whole.
int intOf(const TKelFile& f, UStringView path, int index = 0) {
    const double v = std::trunc(TextToFloat(f.getString(path, index)));
    if (std::isnan(v)) return 0;
    return int(std::clamp(v, double(INT_MIN), double(INT_MAX)));
}

// Finite, and within what an int holds, so that no later conversion of it
// is undefined.
float floatOf(const TKelFile& f, UStringView path, int index = 0) {
    return std::clamp(f.getFloat(path, index), -1e9f, 1e9f);
}

// An int of the save brought into the range the game keeps it in: an edited
// value must not overflow the counters that go on from it.
int intIn(const TKelFile& f, UStringView path, int index, int lo, int hi) {
    return std::clamp(intOf(f, path, index), lo, hi);
}

// Far beyond any game, yet far enough from INT_MAX that the clock, money
// and counters can go on adding to them, and the dog's timers can subtract.
constexpr int kMostUnits = 1 << 30;  // 100-ms units: over three years of play
constexpr int kMostDays = 1000000;
constexpr int kMostAmount = 1000000000;
constexpr int kContestKinds = 3, kContestLevels = 4;  // a day's kind and level; a trophy's level
constexpr int kPlayerLevels = TDaneKonkursow::kPlayerLevels;

UString numbered(UStringView key, int k) { return UString(key) + IntToText(k); }

std::vector<UString> words(UStringView text) {
    std::vector<UString> out;
    UString word;
    for (char16_t c : text) {
        if (c != u' ') {
            word += c;
        } else if (!word.empty()) {
            out.push_back(std::move(word));
            word.clear();
        }
    }
    if (!word.empty()) out.push_back(std::move(word));
    return out;
}

// One line for every id of the save the catalogues lack.
void skipped(UStringView kind, UStringView id) {
    PrintLine(u"ZAPIS: pominieto nieznany identyfikator (" + UString(kind) + u") : " + UString(id));
}

// What a catalogue found for an id of the save; nothing found is told.
template <class Ptr>
Ptr orSkipped(Ptr found, UStringView kind, UStringView id) {
    if (!found) skipped(kind, id);
    return found;
}

// More than any game makes: the photos are listed by their count alone, and
// an edited count must not make the reader build billions of them.
constexpr int kMostListed = 1 << 16;

// A numbered list of a group: its count "i", then the keys item1..itemN.
// Only the items the file holds are walked, so a count of billions over a
// few sparse items costs those items; the photos, listed by their count
// alone, stop at kMostListed.
template <class Fn>
void forEachListed(const TKelFile& f, const UString& group, UStringView item, Fn each) {
    if (item.empty()) {
        const int n = std::min(intOf(f, group + u"i"), kMostListed);
        for (int k = 1; k <= n; ++k) each(numbered(group, k), k);
        return;
    }
    const UString key = group + UString(item);
    for (int k : f.listedNumbers(group + u"i", key)) each(numbered(key, k), k);
}

// --- the dog ---------------------------------------------------------------------

void _loadSaveStandard(TLoadedGame& g, const TKelFile& f, const TDogFile& file) {
    TDog& dog = *g.game->dog;
    dog.name = f.getString(u"save::dog::standard::name");
    // A nameless save would be written back into the saves folder itself.
    if (dog.name.empty()) dog.name = file.name;
    const UString where = f.getString(u"save::dog::standard::lokacja");
    g.lokacja = findLocation(where);
    if (!g.lokacja) {
        PrintLine(u"ZAPIS: nieznana lokacja '" + where + u"', pies zaczyna w salonie");
        g.lokacja = locationById(u"salon");
    }
    g.game->lokacja = g.lokacja;
    g.kasa = intIn(f, u"save::game::kasa", 0, -kMostAmount, kMostAmount);
    g.game->Prices = intIn(f, u"save::game::prices", 0, -kMostAmount, kMostAmount);
    for (int k = 0; k < 3; ++k) g.game->poziomKonkursu[k] = intIn(f, u"save::game::poziom", k, 0, kPlayerLevels - 1);
}

// The placement only; the model is set up in the scene when the game is applied.
void _loadSaveModel(TLoadedGame& g, const TKelFile& f) {
    TDogModel* m = g.game->dog->model.get();
    if (!m) return;
    const UString p = u"save::dog::model::";
    m->x = floatOf(f, p + u"pozycja", 0);
    m->y = floatOf(f, p + u"pozycja", 1);
    m->z = floatOf(f, p + u"pozycja", 2);
    m->dx = floatOf(f, p + u"docelowa", 0);
    m->dy = floatOf(f, p + u"docelowa", 1);
    m->dz = floatOf(f, p + u"docelowa", 2);
    // The first "rotacja" line; the second, the target rotation, is not read.
    m->xr = floatOf(f, p + u"rotacja", 0);
    m->yr = floatOf(f, p + u"rotacja", 1);
    m->zr = floatOf(f, p + u"rotacja", 2);
    m->scale = floatOf(f, p + u"scale");
}

void _loadSaveTricks(TLoadedGame& g, const TKelFile& f) {
    TDog& dog = *g.game->dog;
    dog.znaneSztuczki.clear();
    forEachListed(f, u"save::dog::sztuczki::znane::", u"sztuczka", [&](const UString& key, int) {
        const UString id = f.getString(key);
        if (TSztuczkaPtr trick = orSkipped(findTrick(id), u"sztuczka", id))
            dog.PROCEDURE_trickLearnReady(trick);
    });
    dog.listaNauki.clear();
    forEachListed(f, u"save::dog::sztuczki::nauka::", u"nauka", [&](const UString& key, int) {
        const UString id = f.getString(key, 1);
        TSztuczkaPtr trick = orSkipped(findTrick(id), u"nauka", id);
        if (!trick) return;
        auto entry = std::make_shared<TNauka>();
        entry->poziom = floatOf(f, key, 0);
        entry->trick = trick;
        dog.listaNauki.push_back(entry);
    });
}

void _loadSaveNeeds(TLoadedGame& g, const TKelFile& f) {
    TDog& dog = *g.game->dog;
    for (int k = 1; k <= TDog::kNeeds; ++k)
        dog.potrzeba[k - 1] = floatOf(f, numbered(u"save::dog::potrzeby::potrzeba", k));
    for (int k = 1; k <= TDog::kTraits; ++k) {
        dog.cecha[k - 1] = floatOf(f, numbered(u"save::dog::cechy::cecha", k));
        dog.wrodzonaCecha[k - 1] = floatOf(f, numbered(u"save::dog::wrodzonecechy::cecha", k));
    }
}

void _loadSaveDiseases(TLoadedGame& g, const TKelFile& f) {
    TDog& dog = *g.game->dog;
    dog.choroby.clear();
    forEachListed(f, u"save::dog::Choroby::", u"choroba", [&](const UString& key, int) {
        const UString id = f.getString(key);
        if (TChorobaPtr disease = orSkipped(findDisease(id), u"choroba", id)) dog.choroby.push_back(disease);
    });
}

void _loadSaveSpecial(TLoadedGame& g, const TKelFile& f) {
    TDog& dog = *g.game->dog;
    const UString p = u"save::dog::specjalne::";
    dog.niezadowolenie = floatOf(f, p + u"niezadowolenie");
    dog.wyspanie = floatOf(f, p + u"wyspanie");
    dog.zaniedbanie = floatOf(f, p + u"zaniedbanie");
    dog.przetrenowanie = floatOf(f, p + u"przetrenowanie");
    dog.glaskanie = floatOf(f, p + u"glasknie");  // the file's spelling
    dog.wytrenowanie = floatOf(f, p + u"wytrenowanie");
    dog.ostatnieBadanie = intIn(f, p + u"ostatnieBadanie", 0, 0, kMostUnits);
    dog.ostatnieSzczepienie = intIn(f, p + u"ostatnieSzczepienie", 0, 0, kMostUnits);
}

void _loadSaveDog(TLoadedGame& g, const TKelFile& f, const TDogFile& file) {
    _loadSaveStandard(g, f, file);
    _loadSaveModel(g, f);
    _loadSaveTricks(g, f);
    _loadSaveNeeds(g, f);
    _loadSaveDiseases(g, f);
    _loadSaveSpecial(g, f);
}

// --- the rest of the game ------------------------------------------------------------

void _loadSaveTime(TLoadedGame& g, const TKelFile& f) {
    TGameTime& clock = *g.clock;
    const UString p = u"save::time::";
    clock.data = std::make_shared<TData>();
    clock.data->day = intIn(f, p + u"data", 0, 1, kMostDays);
    clock.data->m = intIn(f, p + u"data", 1, 0, 59);
    clock.data->h = intIn(f, p + u"data", 2, 0, 23);
    clock.konkurs = intIn(f, p + u"konkurs", 0, 0, kContestKinds - 1);
    clock.rodzaj = intIn(f, p + u"konkurs", 1, 0, kContestLevels - 1);
    clock.bylKonkurs = intIn(f, p + u"konkurs", 2, 0, 1);
    clock.units = intIn(f, p + u"units", 0, 0, kMostUnits);
    clock.bylSpacer = intIn(f, p + u"bylSpacer", 0, 0, 1);
    clock.bylTor = intIn(f, p + u"bylTor", 0, 0, 1);
    clock.byloGlaskanie = intIn(f, p + u"byloGlaskanie", 0, 0, 1);
    clock.bylaZabawa = intIn(f, p + u"bylaZabawa", 0, 0, 1);
    clock.najblizsze.clear();
    for (int k = 1; k <= 4; ++k) {
        // Drawn for the loaded game's levels, then overwritten from the file.
        TDzienPtr day = clock._stworzPrzyszly(g.game.get());
        day->konkurs = intIn(f, numbered(p + u"dzien", k), 0, 0, kContestKinds - 1);
        day->rodzaj = intIn(f, numbered(p + u"dzien", k), 1, 0, kContestLevels - 1);
        clock.najblizsze.push_back(day);
    }
}

// The photos keep their numbers and files; their pictures are read when shown.
void _loadSaveFotos(TLoadedGame& g, const TKelFile& f) {
    g.film = intIn(f, u"save::fotos::aparat", 0, 0, kMostAmount);
    g.game->wszystkieFoty.clear();
    forEachListed(f, u"save::fotos::", u"", [&](const UString&, int k) {
        auto foto = std::make_shared<TFoto>();
        foto->n = k;
        foto->url = TGame::photoPath(g.game->url, k);
        g.game->wszystkieFoty.push_back(foto);
    });
}

void _loadSaveKalendarz(TLoadedGame& g, const TKelFile& f) {
    TGame& game = *g.game;
    game.dni.clear();
    game.dzien = nullptr;
    forEachListed(f, u"save::kalendarz::", u"day", [&](const UString& key, int) {
        const UString p = key + u"::";
        auto day = std::make_shared<TDzienKalendarza>();
        day->txt = f.getString(p + u"txt");
        day->nr = intIn(f, p + u"nr", 0, 0, kMostDays);
        // "fotki = c, n1 ... nc": the count, then the photos' numbers.
        const TKelEntry* fotki = f.findEntry(p + u"fotki");
        const int c = fotki ? std::min(intOf(f, p + u"fotki", 0), int(fotki->_value.size()) - 1) : 0;
        for (int j = 1; j <= c; ++j) {
            const int wanted = intOf(f, p + u"fotki", j);
            for (const TFotoPtr& foto : game.wszystkieFoty)
                if (foto->n == wanted) day->zdjecia.push_back(foto);
        }
        game.dni.push_back(day);
        game.dzien = day;
    });
}

void _loadSaveStuff(TLoadedGame& g, const TKelFile& f) {
    g.game->stuff.clear();
    forEachListed(f, u"save::stuff::", u"item", [&](const UString& key, int) {
        const UString text = f.getString(key);
        const std::vector<UString> parts = words(text);
        TStuffPtr item;
        if (parts.size() >= 3)
            item = stuffFromSave(parts[0], parts[1], std::clamp(TextToInt(parts[2]), -kMostAmount, kMostAmount));
        if (orSkipped(item, u"przedmiot", text)) g.game->stuff.push_back(item);
    });
}

void _loadSaveTrack(TLoadedGame& g, const TKelFile& f) {
    g.game->createAgility();
    for (size_t k = 1; k <= g.game->agility.size(); ++k) {
        const UString id = f.getString(numbered(u"save::track::t", int(k)));
        if (id == u"(EMPTY)") continue;
        g.game->agility[k - 1]->agilityO = orSkipped(findAgilityObject(id), u"przeszkoda", id);
    }
}

void _loadSaveLocationStuff(TLoadedGame& g, const TKelFile& f) {
    g.equipment.clear();
    for (const TLokacjaPtr& location : gListaLokacji) {
        if (!location) continue;
        std::vector<UString> ids;
        for (const UString& id : words(f.getString(u"save::locationStuff::" + location->id))) {
            if (TWyposarzeniePtr piece = orSkipped(equipmentById(id), u"wyposazenie", id))
                ids.push_back(piece->id);
        }
        g.equipment.emplace_back(location, std::move(ids));
    }
}

void _loadSaveTrofea(TLoadedGame& g, const TKelFile& f) {
    g.game->trofea.clear();
    forEachListed(f, u"save::trofea::", u"trofeum", [&](const UString& key, int) {
        const UString id = f.getString(key, 0);
        if (!addTrophy(g.game->trofea, id, intIn(f, key, 1, 0, kContestLevels - 1))) skipped(u"trofeum", id);
    });
}

TLoadFailure failed(TLoadFailure why, const TDogFile& file, UStringView what) {
    PrintLine(u"ZAPIS: nie mozna wczytac psa " + file.name + u" : " + UString(what));
    return why;
}

bool breedKnown(UStringView id) {
    // The breed manager's look-up would show its own message box first.
    return !gDogManager || findById(gDogManager->dogs, id) != nullptr;
}

}  // namespace

TLoadFailure openSave(const TDogFile& file, TOpenedSave& out) {
    out.file = file;
    out.folder = TGame::dogFolder(file.name);
    out.kel = TKelFile();
    const UString path = out.folder + u"/save.dat";
    if (FileKind(path) != 1) return failed(TLoadFailure::Missing, file, path);
    UString text;
    if (ReadTextFile(path, text)) out.kel.LoadFromText(text, path);
    if (!out.kel._grupa || !out.kel.findEntry(u"save::dog::standard::rasa"))
        return failed(TLoadFailure::Damaged, file, path);
    const UString breed = out.kel.getString(u"save::dog::standard::rasa");
    if (!breedKnown(breed)) return failed(TLoadFailure::UnknownBreed, file, breed);
    return TLoadFailure::None;
}

TLoadFailure readSave(const TOpenedSave& save, TLoadedGame& out) {
    out = TLoadedGame();
    const UString breed = save.kel.getString(u"save::dog::standard::rasa");
    TDogPtr dog = TDog::createDog(breed);
    if (!dog) return failed(TLoadFailure::UnknownBreed, save.file, breed);

    TLoadedGame g;
    g.game = std::make_shared<TGame>();
    g.game->url = save.folder;
    g.game->dog = dog;
    g.clock = gGameTime ? gGameTime->replacementForLoad() : std::make_shared<TGameTime>();
    const TKelFile& f = save.kel;
    _loadSaveDog(g, f, save.file);
    _loadSaveTime(g, f);
    _loadSaveFotos(g, f);  // before the calendar: its days find their photos
    _loadSaveKalendarz(g, f);
    _loadSaveStuff(g, f);
    _loadSaveTrack(g, f);
    _loadSaveLocationStuff(g, f);
    _loadSaveTrofea(g, f);
    out = std::move(g);
    return TLoadFailure::None;
}

TGamePtr applyLoadedGame(TLoadedGame& loaded) {
    TGamePtr game = loaded.game;
    if (!game) return nullptr;
    // The 3D set-up hides everything: the dog's mesh is shown after it.
    if (gMainGame) gMainGame->setup3D();
    if (TDogModel* m = game->dog->model.get()) {
        m->setupModel();
        m->_updateModel(1.0f);
        m->showModel();
    }
    if (gMainGame) {
        gMainGame->lokacja = loaded.lokacja;
        gMainGame->_panelVisible = 1;
        // The in-game screen fades in on the continued game.
        gMainGame->fade = 1;
        gMainGame->dFade = 0;
    }
    if (gCashManager) gCashManager->kasa = loaded.kasa;
    gGameTime = loaded.clock;
    if (TMainGame::hooks.setFilm) TMainGame::hooks.setFilm(loaded.film);
    for (auto& [location, ids] : loaded.equipment) location->wyposarzenie = std::move(ids);
    loaded = TLoadedGame();
    return game;
}

TGamePtr loadGame(const TDogFile& file) {
    TOpenedSave save;
    TLoadedGame loaded;
    if (openSave(file, save) != TLoadFailure::None || readSave(save, loaded) != TLoadFailure::None)
        return nullptr;
    return applyLoadedGame(loaded);
}
