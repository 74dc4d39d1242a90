// Saved games come back whole: writer -> reader -> writer gives the same
// bytes; what the reader makes of photos, days, ids the catalogues lack and
// files it cannot read; the values the writer takes from the camera, the
// tricks in progress and the trophies; the trophy catalogue.
#include <sys/stat.h>

#include <functional>

#include "game/top/TGameLoad.h"
#include "game/top/Wiring.h"
#include "platform/Console.h"
#include "tests/saves/SaveFixture.h"

namespace {

class SaveLoad : public SaveFixture {
protected:
    // The game in play moves on after the save: a load must leave none of it.
    void moveOn() {
        GAME->DeleteMe();
        GAME->Prices = 99;
        gCashManager->kasa = 5;
        film = 0;
        gListaLokacji[0]->wyposarzenie = {u"LAMPA"};
        gListaLokacji[1]->wyposarzenie.clear();
        gGameTime->units = 9;
    }
    // Saves `name`'s filled game and writes its text back with one change.
    void saveEdited(const UString& name, const std::string& from, const std::string& to) {
        GAME = filledGame(name);
        ASSERT_TRUE(GAME->save());
        std::string text = bytes(saveFileOf(name));
        const size_t at = text.find(from);
        ASSERT_NE(at, std::string::npos) << from;
        write(saveFileOf(name), text.replace(at, from.size(), to));
    }
};

TEST_F(SaveLoad, WriterReaderWriterGivesTheSameBytes) {
    const UString name = u"\u0141atka";  // above Latin-1: the file is UTF-16
    GAME = filledGame(name);
    ASSERT_TRUE(GAME->save());
    const std::string first = bytes(saveFileOf(name));
    ASSERT_EQ(first.substr(0, 2), "\xFF\xFE");
    moveOn();

    GAME = loadGame(fileOf(name));
    ASSERT_TRUE(GAME);
    ASSERT_TRUE(GAME->save());
    EXPECT_EQ(bytes(saveFileOf(name)), first);
    // Every section held something, so equal bytes mean nothing was lost.
    const std::string text = toUtf8(TGameSave::text(*GAME));
    for (const char* filled : {
             "\t\t\t\tnauka1 = \"37.5000000\", \"LAPA\"\n", "\t\t\t\tsztuczka1 = \"SIAD\"\n",
             "\t\t\tchoroba1 = \"KLESZCZE\"\n", "\t\t\twyspanie = 12.2500000\n",
             "\t\t\tglasknie = 5.50000000\n",
             "\t\t\twytrenowanie = 6.75000000\n", "\t\t\tostatnieSzczepienie = 16777217\n",
             "\t\t\tdzien2 = 0, 1, 0\n", "\t\t\tkasa = -35\n", "\t\tlazienka = \"WANNA LAMPA\"\n",
             "\t\tt2 = \"PLOT\"\n", "item1 = \"FOOD KARMA1 7\"\n", "item3 = \"ZABAWKA PILKA 1\"\n",
             "\t\t\t\tfotki = 2, 2, 3\n", "\t\taparat = 7\n", "\t\ttrofeum1 = \"kokarda\", \"2\"\n",
         })
        EXPECT_NE(text.find(filled), std::string::npos) << filled;
    EXPECT_EQ(gGameTime->glodnyTxt, u"Hungry!");  // the fresh clock keeps the reminder texts
}

// What the bytes cannot show: the objects the reader links, the photos left
// undecoded, and the target rotation it leaves out.
TEST_F(SaveLoad, DaysPhotosAndModelAfterALoad) {
    GAME = filledGame(u"Reks");
    GAME->dog->model->dyr = 90;  // turning toward 90 when saved
    ASSERT_TRUE(GAME->save());
    moveOn();
    const std::string jpeg = std::string("\xFF\xD8\xFF", 3);  // no picture behind it
    write(fs::path(toUtf8(TGame::dogFolder(u"Reks"))) / "foto1.jpg", jpeg);

    GAME = loadGame(fileOf(u"Reks"));
    ASSERT_TRUE(GAME);
    ASSERT_EQ(GAME->dni.size(), 3u);
    EXPECT_EQ(GAME->dzien, GAME->dni[2]);  // the last day is today
    const auto& fotos = GAME->wszystkieFoty;
    ASSERT_EQ(fotos.size(), 3u);
    EXPECT_EQ(GAME->dni[0]->zdjecia, (std::vector<TFotoPtr>{fotos[0]}));
    EXPECT_TRUE(GAME->dni[1]->zdjecia.empty());
    EXPECT_EQ(GAME->dni[2]->zdjecia, (std::vector<TFotoPtr>{fotos[1], fotos[2]}));
    for (size_t k = 0; k < fotos.size(); ++k) {
        EXPECT_EQ(fotos[k]->n, int(k + 1));
        EXPECT_EQ(fotos[k]->url, TGame::dogFolder(u"Reks") + u"/foto" + IntToText(long(k + 1)) + u".jpg");
        EXPECT_EQ(fotos[k]->img, nullptr) << "decoded at load";
    }
    // A damaged or missing picture: no image, the photo keeps its number.
    EXPECT_EQ(fotos[0]->image(), nullptr);
    EXPECT_EQ(fotos[2]->image(), nullptr);
    EXPECT_EQ(fotos[2]->n, 3);

    const TDogModel& m = *GAME->dog->model;
    EXPECT_EQ(m.yr, 135);
    EXPECT_EQ(m.dyr, 0);
    EXPECT_EQ(GAME->dog->choroby, (std::vector<TChorobaPtr>{gListaChorob[1]}));
    ASSERT_EQ(GAME->dog->listaNauki.size(), 1u);
    EXPECT_EQ(GAME->dog->listaNauki[0]->trick, gListaSztuczek[1]);
    EXPECT_EQ(GAME->stuff[0]->_howMany, 7);  // the saved count, not the portions
    EXPECT_EQ(GAME->lokacja, gListaLokacji[1]);
    EXPECT_TRUE(gListaLokacji[0]->wyposarzenie.empty());  // the equipment as saved
}

TEST_F(SaveLoad, PhotoReadWhenFirstShown) {
    const fs::path file = root / "foto.png";
    writeSolidPng(file, 8, 6, 0x336699FF);
    TFoto foto;
    foto.url = fromUtf8(file.string());
    ASSERT_NE(foto.image(), nullptr);
    EXPECT_EQ(ImageWidth(foto.image()), 8);
}

// One change to a saved file each: what the reader makes of it and the line
// it prints for what it skipped.
TEST_F(SaveLoad, EditedSavesLoadWhatTheyCan) {
    struct Case {
        const char* from;
        const char* to;
        const char* printed;  // empty: nothing skipped
        std::function<bool(const TGame&)> holds;
    } cases[] = {
        {"fotki = 2, 2, 3", "fotki = 3, 2, 3, 9", "",
         [](const TGame& g) { return g.dni[2]->zdjecia.size() == 2; }},
        // Edited counts: cut to what a game can hold, or to the values there.
        {"fotki = 2, 2, 3", "fotki = 2000000000, 2, 3", "",
         [](const TGame& g) { return g.dni[2]->zdjecia.size() == 2; }},
        {"Fotos { \n\t\ti = 3", "Fotos { \n\t\ti = 2000000000", "",
         [](const TGame& g) { return g.wszystkieFoty.size() == 65536; }},
        {"lokacja = \"lazienka\"", "lokacja = \"strych\"", "strych",
         [this](const TGame& g) { return g.lokacja == gListaLokacji[0]; }},
        {"KOSMETYK SZAMPON 2", "KOSMETYK MYDLO 2", "MYDLO",
         [](const TGame& g) { return g.stuff.size() == 2 && g.stuff[1]->_si->id == u"PILKA"; }},
        {"FOOD KARMA1 7", "INNE KARMA1 7", "INNE KARMA1 7",
         [](const TGame& g) { return g.stuff.size() == 2; }},
        {"\"WANNA LAMPA\"", "\"WANNA SOFA LAMPA\"", "SOFA",
         [this](const TGame&) {
             return gListaLokacji[1]->wyposarzenie == std::vector<UString>{u"WANNA", u"LAMPA"};
         }},
        {"t2 = \"PLOT\"", "t2 = \"HOPKA\"", "HOPKA",
         [](const TGame& g) { return !g.agility[1]->agilityO && g.agility[9]->agilityO; }},
        {"trofeum1 = \"kokarda\"", "trofeum1 = \"puchar\"", "puchar",
         [](const TGame& g) { return g.trofea.size() == 1 && g.trofea[0]->_td->id == u"wstega"; }},
        {"sztuczka1 = \"SIAD\"", "sztuczka1 = \"SKOK\"", "SKOK",
         [](const TGame& g) { return g.dog->znaneSztuczki.empty(); }},
        {"choroba1 = \"KLESZCZE\"", "choroba1 = \"DZUMA\"", "DZUMA",
         [](const TGame& g) { return g.dog->choroby.empty(); }},
        // A huge count over sparse items: only the items present are read.
        {"stuff {\n\t\ti = 3\n", "stuff {\n\t\ti = 2000000000\nitem1999999999 = \"FOOD KARMA1 5\"\n", "",
         [](const TGame& g) { return g.stuff.size() == 4 && g.stuff[3]->_howMany == 5; }},
        {"trofea {\n\t\ti = 2\n", "trofea {\n\t\ti = 2000000000\n\t\ttrofeum1999999999 = \"wstega\", \"1\"\n",
         "", [](const TGame& g) { return g.trofea.size() == 3 && g.trofea[2]->poziom == 1; }},
        {"znane {\n\t\t\t\ti = 1\n", "znane {\n\t\t\t\ti = 2000000000\n\t\t\t\tsztuczka2000000000 = \"WARUJ\"\n",
         "", [](const TGame& g) { return g.dog->znaneSztuczki.size() == 2; }},
        // Numbers brought into the ranges the game keeps them in, so that the
        // clock, the money and the counters can go on from them.
        {"units = 31600", "units = 2147483647", "",
         [](const TGame&) { return gGameTime->units > 0 && gGameTime->units <= (1 << 30); }},
        {"units = 31600", "units = -nan", "", [](const TGame&) { return gGameTime->units == 0; }},
        {"data = 3, 40, 14", "data = 2147483647, 2147483647, -2147483648", "",
         [](const TGame&) {
             const TData& d = *gGameTime->data;
             return d.day > 1 && d.day <= 1000000 && d.m == 59 && d.h == 0;
         }},
        {"konkurs = 1, 2, 1", "konkurs = 2147483647, -5, 9", "",
         [](const TGame&) {
             return gGameTime->konkurs == 2 && gGameTime->rodzaj == 0 && gGameTime->bylKonkurs == 1;
         }},
        {"kasa = -35", "kasa = 2147483647", "", [](const TGame&) { return gCashManager->kasa <= 1000000000; }},
        {"poziom = 1, 0, 2", "poziom = 2147483647, -1, 2", "",
         [](const TGame& g) { return g.poziomKonkursu[0] == 4 && g.poziomKonkursu[1] == 0; }},
        {"ostatnieBadanie = 1234", "ostatnieBadanie = -2147483648", "",
         [](const TGame& g) { return g.dog->ostatnieBadanie == 0; }},
        {"FOOD KARMA1 7", "FOOD KARMA1 -2147483648", "",
         [](const TGame& g) { return g.stuff[0]->_howMany >= -1000000000; }},
        {"wyspanie = 12.2500000", "wyspanie = 1e999", "", [](const TGame& g) { return g.dog->wyspanie <= 1e9f; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.to);
        saveEdited(u"Reks", c.from, c.to);
        testing::internal::CaptureStdout();
        GAME = loadGame(fileOf(u"Reks"));
        const std::string out = testing::internal::GetCapturedStdout();
        ASSERT_TRUE(GAME);
        EXPECT_TRUE(c.holds(*GAME));
        if (*c.printed) { EXPECT_NE(out.find(c.printed), std::string::npos) << out; }
        EXPECT_EQ(out.find("ZAPIS") == std::string::npos, !*c.printed) << out;
    }
}

// A listed dog whose save cannot be read: nothing of the game in play, the
// clock, the money or the locations changes.
TEST_F(SaveLoad, UnreadableSaveChangesNothing) {
    struct Case {
        const char* what;
        std::function<void(const fs::path&)> damage;
        TLoadFailure failure;
    } cases[] = {
        {"missing", [](const fs::path& f) { fs::remove(f); }, TLoadFailure::Missing},
        {"cut short", [](const fs::path& f) { write(f, bytes(f).substr(0, bytes(f).size() / 2)); },
         TLoadFailure::Damaged},
        {"empty", [](const fs::path& f) { write(f, ""); }, TLoadFailure::Damaged},
        // No file at all, and reading it would wait for a writer for ever.
        {"a FIFO", [](const fs::path& f) {
             fs::remove(f);
             ASSERT_EQ(mkfifo(f.c_str(), 0600), 0);
         }, TLoadFailure::Damaged},
        {"no dog", [](const fs::path& f) { write(f, "save {\n\ttime {\n\t}\n}\n \n"); },
         TLoadFailure::Damaged},
        {"unknown breed", [](const fs::path& f) {
             std::string t = bytes(f);
             write(f, t.replace(t.find("OWCZAREK"), 8, "KOT"));
         }, TLoadFailure::UnknownBreed},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(filledGame(u"Reks")->save());
        c.damage(saveFileOf(u"Reks"));
        const TGamePtr inPlay = filledGame(u"Burek");
        GAME = inPlay;
        const TGameTimePtr clock = gGameTime;
        gCashManager->kasa = 77;
        film = 3;
        gListaLokacji[0]->wyposarzenie = {u"LAMPA"};

        TOpenedSave save;
        EXPECT_EQ(openSave(fileOf(u"Reks"), save), c.failure);
        EXPECT_EQ(loadGame(fileOf(u"Reks")), nullptr);
        EXPECT_EQ(GAME, inPlay);
        EXPECT_EQ(gGameTime, clock);
        EXPECT_EQ(gCashManager->kasa, 77);
        EXPECT_EQ(film, 3);
        EXPECT_EQ(gListaLokacji[0]->wyposarzenie, std::vector<UString>{u"LAMPA"});
    }
}

// The film a new game starts with is what its first save holds.
TEST_F(SaveLoad, NewGameSavesItsFilm) {
    TGame::saveWriter = saveGame;
    gMainGame = std::make_shared<TMainGame>();
    lendInGameScreen();
    GAME = filledGame(u"Reks");
    film = 0;
    gMainGame->startNewGame();
    EXPECT_NE(bytes(saveFileOf(u"Reks")).find("\t\taparat = 10\n"), std::string::npos);
    gMainGame.reset();
}

class TrophyCatalogue : public ScratchProgramFolderTest {
protected:
    TrophyCatalogue() : ScratchProgramFolderTest("trophies") {}
    void TearDown() override {
        gTrofeaDane.clear();
        ScratchProgramFolderTest::TearDown();
    }
};

TEST_F(TrophyCatalogue, KindsFromTheFileAndTrophiesByIdIgnoringCase) {
    write("data/trofea.dat",
          "trofea {\n\ttxtFile = \"txt/trofea.txt\"\n\ti = 2\n"
          "\ttrof1 {\n\t\tname = 2\n\t\tpos0 = 10, 20\n\t\tpos3 = 70, 80\n"
          "\t\tgfx = \"gfx/trofea/wstega.png\"\n\t\tid = \"WSTEGA\"\n\t}\n"
          "\ttrof2 {\n\t\tname = 1\n\t\tgfx = \"gfx/trofea/brak.png\"\n\t\tid = \"kokarda\"\n\t}\n}\n");
    write("txt/trofea.txt", "Rosette\nRibbon\n");
    picture("gfx/trofea/wstega.png", 40, 30);
    loadTrophyCatalogue();
    ASSERT_EQ(gTrofeaDane.size(), 2u);
    const TTrofeumData& ribbon = *gTrofeaDane[0];
    EXPECT_EQ(ribbon.name, u"Ribbon");
    EXPECT_EQ(ribbon.id, u"WSTEGA");
    EXPECT_EQ(ribbon.x[0], 10);
    EXPECT_EQ(ribbon.y[3], 80);
    ASSERT_TRUE(ribbon.gfx);
    EXPECT_EQ(ribbon.gfx->handleX, 20);  // centred
    EXPECT_EQ(gTrofeaDane[1]->gfx, nullptr);  // a missing picture is told, not fatal

    const TTrofeumPtr won = createTrophy(u"wstega", 3);
    ASSERT_TRUE(won);
    EXPECT_EQ(won->_td, gTrofeaDane[0]);
    EXPECT_EQ(won->poziom, 3);
    EXPECT_EQ(createTrophy(u"statuetka", 1), nullptr);
}

}  // namespace
