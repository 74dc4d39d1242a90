// A user folder and small catalogues for the save tests, and a game with
// every section of the save filled: items, diseases, tricks known and in
// progress, calendar days with photos, trophies, track, equipment. The toys
// are a catalogue file in the working folder, which every new dog reads
// again; it is found before the program folder's.
#pragma once

#include "game/care/TChoroba.h"
#include "game/contests/TTrofeum.h"
#include "game/dog/TAgilityObject.h"
#include "game/dog/TDog.h"
#include "game/dog/TDogManager.h"
#include "game/dog/TDogModel.h"
#include "game/dog/TDogRase.h"
#include "game/dog/TItemCatalogue.h"
#include "game/dog/TNauka.h"
#include "game/dog/TStuff.h"
#include "game/dog/TSztuczka.h"
#include "game/dog/TWyposarzenie.h"
#include "game/shell/TCashManager.h"
#include "game/shell/TGame.h"
#include "game/shell/TGameTime.h"
#include "game/shell/TLokacja.h"
#include "game/top/TGameSave.h"
#include "game/top/TMainGame.h"
#include "tests/shell_state/StateFixture.h"

// Builds, for each test, a small world of globals that a save can be written from and read back
// into. SetUp fills the catalogues and points the film hooks and save writer at the fixture and
// saveGame; filledGame then picks catalogue entries by position, so their order matters to it and
// to the tests. It also writes the global clock, money and location equipment, so with two filled
// games the later call decides those. TearDown empties the globals and restores the working
// folder.
class SaveFixture : public UserFolderTest {
protected:
    // Copied while the fixture is constructed, before SetUp replaces the hooks, so TearDown can
    // put back what was there.
    TMainGame::THooks savedGameHooks = TMainGame::hooks;
    std::function<void(TGame&)> savedFreeDogMesh = TGame::freeDogMesh;
    int film = 7;  // the camera's film, through the in-game screen's hooks
    std::vector<TDogRasePtr> breeds;
    fs::path toysFolder;
    std::string oldCwd;

    void SetUp() override {
        UserFolderTest::SetUp();
        writeToyCatalogue();
        TGame::resetIndexState();
        gCashManager = std::make_shared<TCashManager>();
        gGameTime = std::make_shared<TGameTime>();
        // filledGame writes day, minute and hour through this pointer, so it has to exist first.
        gGameTime->data = std::make_shared<TData>();
        gGameTime->glodnyTxt = u"Hungry!";
        for (const char16_t* id : {u"OWCZAREK", u"JAMNIK"}) {
            auto r = std::make_shared<TDogRase>();
            r->id = id;
            breeds.push_back(r);
        }
        gDogManager = std::make_shared<TDogManager>();
        gDogManager->dogs = breeds;  // without meshes: a dog's model has none
        // Emptied first, so that no hook except the two film ones below is set during a test.
        TMainGame::hooks = {};
        TMainGame::hooks.filmCount = [this] { return film; };
        TMainGame::hooks.setFilm = [this](int n) { film = n; };
        TGame::saveWriter = saveGame;
        // Comes after the toy catalogue is written and the working folder changed, because
        // loadToys runs in here.
        fillCatalogues();
    }
    void TearDown() override {
        // The film hooks capture this fixture, so they must be gone before it is destroyed.
        TMainGame::hooks = savedGameHooks;
        TGame::saveWriter = nullptr;
        TGame::freeDogMesh = savedFreeDogMesh;
        GAME = std::make_shared<TGame>();
        gListaLokacji.clear();
        gListaSztuczek.clear();
        gListaChorob.clear();
        gListaZywnosci.clear();
        gListaKosmetykow.clear();
        // Models are released while the list still holds the toys; after the clear they could not
        // be reached from here.
        for (const TZabawkaPtr& toy : gListaZabawek) toy->freeModels();
        gListaZabawek.clear();
        gAgilityObjects.clear();
        gListaWyposarzenia.clear();
        gTrofeaDane.clear();
        gGameTime.reset();
        gCashManager.reset();
        gDogManager.reset();
        TGame::resetIndexState();
        // Leaves the toys folder before deleting it, so the process is not left in a folder that
        // no longer exists.
        ChangeDir(oldCwd);
        fs::remove_all(toysFolder);
        UserFolderTest::TearDown();
    }

    void writeToyCatalogue() {
        toysFolder = makeScratchFolder("toys");
        writeFile(toysFolder / "data/zabawki.dat",
                  "zabawki {\n\ttxtFile = \"txt/zabawki.txt\"\n\tilosc = 1\n"
                  "\ttoy1 {\n\t\tid = \"PILKA\"\n\t\tnazwa = 1\n\t\tzywotnosc = 4\n"
                  "\t\timg = \"gfx/pilka.png\"\n\t}\n}\n");
        writeFile(toysFolder / "txt/zabawki.txt", "Ball\n");
        writeSolidPng(toysFolder / "gfx/pilka.png", 4, 4, 0xC04020FF);
        // Read before the change of folder; TearDown returns to it.
        oldCwd = CurrentDir();
        ChangeDir(toysFolder.string());
    }

    // Sets the id and leaves all other fields at the type's defaults.
    template <class T>
    static std::shared_ptr<T> entry(const char16_t* id) {
        auto e = std::make_shared<T>();
        e->id = id;
        return e;
    }
    void fillCatalogues() {
        // Appends, unlike the assignments below, so it relies on the list being empty beforehand.
        for (const char16_t* id : {u"salon", u"lazienka", u"ogrod"})
            gListaLokacji.push_back(entry<TLokacja>(id));
        gListaSztuczek = {entry<TSztuczka>(u"SIAD"), entry<TSztuczka>(u"LAPA"), entry<TSztuczka>(u"WARUJ")};
        gListaChorob = {entry<TChoroba>(u"GRYPA"), entry<TChoroba>(u"KLESZCZE")};
        auto food = entry<TZywnosc>(u"KARMA1");
        // Differs from the 7 that filledGame saves for this food, so a load that took the
        // catalogue's portions would show.
        food->porcje = 3;
        gListaZywnosci = {food};
        auto soap = entry<TKosmetyk>(u"SZAMPON");
        soap->zywotnosc = 5;
        gListaKosmetykow = {soap};
        loadToys();
        gAgilityObjects = {entry<TAgilityObject>(u"PLOT"), entry<TAgilityObject>(u"TUNEL")};
        gListaWyposarzenia = {entry<TWyposarzenie>(u"WANNA"), entry<TWyposarzenie>(u"LAMPA")};
        gTrofeaDane = {entry<TTrofeumData>(u"wstega"), entry<TTrofeumData>(u"kokarda")};
    }

    static std::shared_ptr<TFoto> photo(int n) {
        auto f = std::make_shared<TFoto>();
        f->n = n;
        return f;
    }

    // Everything the save holds set to something a new game does not have.
    TGamePtr filledGame(const UString& name, const UString& breed = u"OWCZAREK") {
        auto game = std::make_shared<TGame>();
        game->dog = TDog::createDog(breed);
        TDog& d = *game->dog;
        d.name = name;
        TDogModel& m = *d.model;
        m.x = 120.5f, m.y = 0, m.z = -340.25f;
        m.dx = 200, m.dz = -300;
        m.xr = 0, m.yr = 135, m.zr = 0;
        m.scale = 0.6f;
        // Makes SIAD a known trick, while LAPA below is still being learnt, so both trick lists
        // have an entry.
        d.PROCEDURE_trickLearnReady(gListaSztuczek[0]);
        auto learning = std::make_shared<TNauka>();
        learning->trick = gListaSztuczek[1];
        learning->poziom = 37.5f;
        d.listaNauki = {learning};
        // Neighbouring slots differ (needs 10.5, 11.5 and so on; traits from 20, inborn ones from
        // 30), so a value read into the wrong slot changes the bytes.
        for (int k = 0; k < TDog::kNeeds; ++k) d.potrzeba[k] = 10.5f + float(k);
        for (int k = 0; k < TDog::kTraits; ++k) {
            d.cecha[k] = 20 + float(k);
            d.wrodzonaCecha[k] = 30 + float(k);
        }
        d.choroby = {gListaChorob[1]};
        d.niezadowolenie = 450.5f, d.wyspanie = 12.25f, d.zaniedbanie = 3, d.przetrenowanie = 4;
        d.glaskanie = 5.5f, d.wytrenowanie = 6.75f;
        d.ostatnieBadanie = 1234, d.ostatnieSzczepienie = 16777217;  // 2^24 + 1: no float holds it

        game->lokacja = gListaLokacji[1];
        game->Prices = 4;
        // Index 1 is left alone, which gives "poziom = 1, 0, 2" in the file.
        game->poziomKonkursu[0] = 1, game->poziomKonkursu[2] = 2;
        game->stuff = {stuffFromSave(u"FOOD", u"KARMA1", 7), stuffFromSave(u"KOSMETYK", u"SZAMPON", 2),
                       stuffFromSave(u"ZABAWKA", u"PILKA", 1)};
        // Slots count from zero here and from one in the file: index 1 is saved as t2. The gap up
        // to index 9 shows that positions survive, not just the order.
        game->agility[1]->agilityO = gAgilityObjects[0];
        game->agility[9]->agilityO = gAgilityObjects[1];
        // The catalogue spells it "kokarda"; the lookup ignores case and the save holds the
        // catalogue's spelling.
        game->trofea = {createTrophy(u"KOKARDA", 2), createTrophy(u"wstega", 0)};
        game->wszystkieFoty = {photo(1), photo(2), photo(3)};
        // Photo numbers for each day, counted from one, with 0 for no photo. Day 3 has {2, 3}, so
        // it gets wszystkieFoty[1] and [2]; day 2 stays empty.
        const int dayPhotos[3][2] = {{1, 0}, {0, 0}, {2, 3}};
        for (int k = 0; k < 3; ++k) {
            auto day = std::make_shared<TDzienKalendarza>();
            day->txt = u"Day " + IntToText(k + 1) + u" of #IMIE#";
            day->nr = k + 1;
            for (int n : dayPhotos[k])
                if (n) day->zdjecia.push_back(game->wszystkieFoty[size_t(n - 1)]);
            game->dni.push_back(day);
        }
        // The reader takes the last day as today, so the saved game has to agree.
        game->dzien = game->dni.back();

        gListaLokacji[1]->wyposarzenie = {u"WANNA", u"LAMPA"};
        gListaLokacji[2]->wyposarzenie = {u"LAMPA"};
        gCashManager->kasa = -35;
        TGameTime& t = *gGameTime;
        t.data->day = 3, t.data->m = 40, t.data->h = 14;
        t.konkurs = 1, t.rodzaj = 2, t.bylKonkurs = 1;
        t.units = 31600;
        t.bylSpacer = 1, t.byloGlaskanie = 1;
        // The clock is shared between filled games; without this a second call would add four more
        // days.
        t.najblizsze.clear();
        // Gives konkurs 2, 0, 1, 2 with rodzaj 1, 1, 3, 1; the second entry is saved as "dzien2 =
        // 0, 1, 0".
        for (int k : {2, 0, 1, 2}) {
            auto day = std::make_shared<TDzien>();
            day->konkurs = k;
            day->rodzaj = k == 1 ? 3 : 1;
            t.najblizsze.push_back(day);
        }
        return game;
    }

    // Uses the same TGame::dogFolder as fileOf, so a test edits the very file that the loader
    // opens.
    fs::path saveFileOf(const UString& name) const {
        return fs::path(toUtf8(TGame::dogFolder(name))) / "save.dat";
    }
    static TDogFile fileOf(const UString& name) { return TDogFile(name, TGame::dogFolder(name)); }
};
