// The game state and the saved-dog index: folder codes, the index file's
// exact bytes and reading them back, damaged and failing files, photos.
#include "game/shell/TGame.h"

#include <chrono>

#include "StateFixture.h"
#include "platform/Console.h"

namespace {

class GameIndex : public UserFolderTest {
protected:
    void SetUp() override {
        UserFolderTest::SetUp();
        // The list of dogs is static in TGame and would carry over from test to test; it is reset
        // here and again before the user folder is taken down.
        TGame::resetIndexState();
    }
    void TearDown() override {
        TGame::resetIndexState();
        UserFolderTest::TearDown();
    }
    fs::path indexFile() const { return root / "saves" / "dogs.dat"; }
    // Changes the list in memory only; the file follows when saveFiles is called.
    void addDog(const UString& name) {
        TGame::listaPlikowPsow.push_back(std::make_shared<TDogFile>(name, TGame::dogFolder(name)));
    }
    // The exact bytes of one index entry. Entries count from 1, and the url is the full path of
    // the folder under this test's root.
    std::string dogEntry(int k, const std::string& name, const std::string& code) const {
        return "\tdog" + std::to_string(k) + " {\n\t\tname = \"" + name + "\"\n\t\turl = \"" +
               root.string() + "/saves/" + code + "\"\n\t\t}\n";
    }
    // Saves the list, forgets it and reads it back from the file.
    std::vector<UString> roundTrip() {
        EXPECT_TRUE(TGame::saveFiles());
        // Without this the names could come from memory and prove nothing about the file.
        TGame::listaPlikowPsow.clear();
        TGame::loadFiles();
        std::vector<UString> names;
        for (const auto& f : TGame::listaPlikowPsow) {
            names.push_back(f->name);
            EXPECT_EQ(f->url, TGame::dogFolder(f->name));
        }
        return names;
    }
    void makeSave(const UString& name) {
        // It is the save.dat that makes a folder count as a dog when the index is rebuilt; a bare
        // folder does not.
        write(fs::path(toUtf8(TGame::dogFolder(name))) / "save.dat", "save {\n}\n");
    }
};

// Each UTF-16 unit is written in decimal, so "Reks" gives 82-101-107-115 and U+0141 gives 321. The
// result holds only digits and dashes, whatever the name contains.
TEST(FolderCode, EveryCharacterCodeJoinedByDashes) {
    struct Case {
        UString name;
        UString code;
    } cases[] = {
        {u"Reks", u"82-101-107-115"},
        {u"\u0141atka", u"321-97-116-107-97"},
        {u" ", u"32"},
        {u"A b", u"65-32-98"},
        {u"", u""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(TGame::createUrlFromName(c.name), c.code) << toUtf8(c.name);
        UString back;
        // An empty code is refused, although an empty name produces one; the other names come back
        // unchanged.
        EXPECT_EQ(TGame::nameFromFolderCode(c.code, back), !c.name.empty());
        if (!c.name.empty()) { EXPECT_EQ(back, c.name); }
    }
    // Folder names that no name gives.
    for (const char16_t* bad : {u"82--101", u"-82", u"82-", u"082", u"82-abc", u"70000", u"dogs.dat"}) {
        UString name;
        // The decoder takes only what createUrlFromName could have written: no empty part between,
        // before or after dashes, no leading zero, nothing but digits, and no value above 65535,
        // the largest UTF-16 unit. So one folder has exactly one name.
        EXPECT_FALSE(TGame::nameFromFolderCode(bad, name)) << toUtf8(bad);
    }
}

TEST_F(GameIndex, BytesForNoneOneAndTwoDogsReadBack) {
    // The space after the closing brace and the two line ends belong to the format.
    const std::string head0 = "dogs {\n\ti = 0\n} \n\n";
    EXPECT_TRUE(TGame::saveFiles());
    EXPECT_EQ(bytes(indexFile()), head0);
    EXPECT_TRUE(roundTrip().empty());

    addDog(u"Reks");
    EXPECT_TRUE(TGame::saveFiles());
    EXPECT_EQ(bytes(indexFile()),
              "dogs {\n\ti = 1\n" + dogEntry(1, "Reks", "82-101-107-115") + "} \n\n");
    EXPECT_EQ(roundTrip(), std::vector<UString>{u"Reks"});

    addDog(u"Azor Maly");
    EXPECT_TRUE(TGame::saveFiles());
    // Entries follow the order of the list, and the new dog leaves the first entry's bytes as they
    // were.
    EXPECT_EQ(bytes(indexFile()), "dogs {\n\ti = 2\n" + dogEntry(1, "Reks", "82-101-107-115") +
                                      dogEntry(2, "Azor Maly", "65-122-111-114-32-77-97-108-121") +
                                      "} \n\n");
    EXPECT_EQ(roundTrip(), (std::vector<UString>{u"Reks", u"Azor Maly"}));
}

TEST_F(GameIndex, ANameAbove255MakesTheWholeIndexUtf16) {
    addDog(u"Reks");
    addDog(u"\u0141atka");
    EXPECT_TRUE(TGame::saveFiles());
    const UString text = TGame::indexText(TGame::listaPlikowPsow);
    // U+0141 is 321 and does not fit in one byte, so the whole file changes encoding, the entry of
    // "Reks" included. The tests above show the one-byte form.
    EXPECT_EQ(bytes(indexFile()), utf16File(text));
    EXPECT_NE(text.find(u"url = \"" + user() + u"/saves/321-97-116-107-97\""), UString::npos);
    EXPECT_EQ(roundTrip(), (std::vector<UString>{u"Reks", u"\u0141atka"}));
}

TEST_F(GameIndex, MissingIndexIsCreatedEmptyAtStartUp) {
    // Loading also writes here: with no index on disk it puts an empty one in place.
    TGame::loadFiles();
    EXPECT_TRUE(TGame::listaPlikowPsow.empty());
    EXPECT_EQ(bytes(indexFile()), "dogs {\n\ti = 0\n} \n\n");
}

TEST_F(GameIndex, AHugeCountReadsOnlyTheEntriesPresentAndAtOnce) {
    write(indexFile(), "dogs {\n\ti = 2000000000\n" + dogEntry(1, "Reks", "82-101-107-115") + "} \n\n");
    const auto start = std::chrono::steady_clock::now();
    TGame::loadFiles();
    // The limit is far too short for two thousand million look-ups, so the reader has to go by the
    // entries present and not by the count.
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(1));
    ASSERT_EQ(TGame::listaPlikowPsow.size(), 1u);
    EXPECT_EQ(TGame::listaPlikowPsow[0]->name, u"Reks");
}

TEST_F(GameIndex, NamesCompareUpperCasedIncludingPolishLetters) {
    addDog(u"\u0141atka");
    // The probes have an empty url and still match, so the name alone decides. U+0142 is the small
    // form of U+0141, while a plain L is another letter.
    EXPECT_EQ(TGame::_onList(TDogFile(u"\u0141ATKA", u"")), 1);
    EXPECT_EQ(TGame::_onList(TDogFile(u"\u0142atka", u"")), 1);
    EXPECT_EQ(TGame::_onList(TDogFile(u"Latka", u"")), 0);
}

TEST_F(GameIndex, AFailedWriteLeavesTheOldIndexAndIsReported) {
    addDog(u"Reks");
    ASSERT_TRUE(TGame::saveFiles());
    const std::string before = bytes(indexFile());
    addDog(u"Azor");
    // Three different failure settings, each with the same outcome: saveFiles returns false and
    // the old file keeps its bytes.
    for (long long cut : {0LL, 5LL, 40LL}) {
        SetWriteFailureForTests(cut);
        EXPECT_FALSE(TGame::saveFiles()) << cut;
        EXPECT_EQ(bytes(indexFile()), before) << cut;
    }
    // With -1 writes go through again. The save that follows shows that the failed attempts did
    // not block a later one.
    SetWriteFailureForTests(-1);
    EXPECT_TRUE(TGame::saveFiles());
    EXPECT_NE(bytes(indexFile()), before);
}

TEST_F(GameIndex, ASavedDogJoinsTheIndexOnceAndOnlyWhenItIsWritten) {
    ASSERT_TRUE(TGame::rememberDog(u"Reks"));
    const std::string once = bytes(indexFile());
    // A dog already listed is a success, not an error, and leaves the file's bytes unchanged.
    EXPECT_TRUE(TGame::rememberDog(u"Reks"));
    EXPECT_TRUE(TGame::rememberDog(u"REKS"));  // the same name for the index
    EXPECT_EQ(TGame::listaPlikowPsow.size(), 1u);
    EXPECT_EQ(bytes(indexFile()), once);
    SetWriteFailureForTests(0);
    EXPECT_FALSE(TGame::rememberDog(u"Azor"));
    // The list in memory must not get ahead of the file, so the dog whose entry could not be
    // written is not kept there either.
    EXPECT_EQ(TGame::listaPlikowPsow.size(), 1u);
    EXPECT_EQ(bytes(indexFile()), once);
}

// At start-up each dog is listed once, however often the index names it
// (in any letter case), and a dog folder that holds nothing is removed.
TEST_F(GameIndex, EachDogIsListedOnceAndEmptyDogFoldersGo) {
    // The count says 3 while four entries follow, and two of them repeat a dog: "REKS" equals
    // "Reks" for the index, and "Azor" comes twice.
    write(indexFile(), "dogs {\n\ti = 3\n" + dogEntry(1, "Reks", "82-101-107-115") +
                           dogEntry(2, "Azor", "65-122-111-114") + dogEntry(3, "REKS", "82-69-75-83") +
                           dogEntry(4, "Azor", "65-122-111-114") + "} \n\n");
    fs::create_directories(root / "saves" / "65-122");  // empty: goes
    fs::create_directories(root / "saves" / "temp");    // no dog's folder: stays
    write(root / "saves" / "66" / "foto1.jpg", "x");    // not empty: stays
    TGame::loadFiles();
    std::vector<UString> names;
    for (const auto& f : TGame::listaPlikowPsow) names.push_back(f->name);
    // The first spelling wins and the order of first appearance is kept. Folder 66 holds a photo
    // but no save: it stays on disk without being listed.
    EXPECT_EQ(names, (std::vector<UString>{u"Reks", u"Azor"}));
    EXPECT_FALSE(fs::exists(root / "saves" / "65-122"));
    EXPECT_TRUE(fs::exists(root / "saves" / "temp"));
    EXPECT_TRUE(fs::exists(root / "saves" / "66" / "foto1.jpg"));
}

TEST_F(GameIndex, ADamagedIndexIsKeptAsideAndRebuiltFromTheDogsFolders) {
    makeSave(u"Reks");
    makeSave(u"\u0141atka");
    // A folder without a save, and folders that are no dog's, are not dogs.
    fs::create_directories(root / "saves" / "65-122");
    fs::create_directories(root / "saves" / "temp");
    // Cut off in the middle of a name, as an interrupted write would leave it.
    const std::string damaged = "dogs {\n\ti = 2\n\tdog1 {\n\t\tname = \"Re";
    write(indexFile(), damaged);

    ::testing::internal::CaptureStdout();
    TGame::loadFiles();
    ::testing::internal::GetCapturedStdout();

    std::vector<UString> names;
    for (const auto& f : TGame::listaPlikowPsow) names.push_back(f->name);
    // Sorted so that the test does not depend on the order in which the folders are found; R is 82
    // and U+0141 is 321, so "Reks" comes first.
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<UString>{u"Reks", u"\u0141atka"}));
    // The damaged bytes must survive unchanged beside the new index.
    EXPECT_EQ(bytes(root / "saves" / "dogs.dat.damaged"), damaged);
    // The rebuilt list is on disk and reads back whole.
    TGame::listaPlikowPsow.clear();
    // A second load after clearing the list proves that the rebuild wrote a readable index.
    TGame::loadFiles();
    EXPECT_EQ(TGame::listaPlikowPsow.size(), 2u);
}

// Each index beside the saves of Reks and Burek: the dogs it lists, and
// whether it was taken for damaged (kept aside, the list rebuilt from the
// folders, sorted by folder name).
TEST_F(GameIndex, DamagedCountsAreRebuiltAndSparseListsReadAtOnce) {
    struct Case {
        const char* what;
        std::string index;
        std::vector<UString> names;
        // True where the count is no usable number. The names then come from the folders, with
        // Burek (66-...) before Reks (82-...). A count of 0 is valid, so that list stays empty
        // although two saves exist.
        bool rebuilt;
    } cases[] = {
        {"negative count", "dogs {\n\ti = -2\n" + dogEntry(1, "Reks", "82-101-107-115") + "} \n\n",
         {u"Burek", u"Reks"}, true},
        {"NaN count", "dogs {\n\ti = NaN\n" + dogEntry(1, "Reks", "82-101-107-115") + "} \n\n",
         {u"Burek", u"Reks"}, true},
        {"no number", "dogs {\n\ti = \n} \n\n", {u"Burek", u"Reks"}, true},
        {"sparse huge count",
         "dogs {\n\ti = 1000000000\n" + dogEntry(1, "Reks", "82-101-107-115") + dogEntry(7, "Azor", "65") +
             dogEntry(1000000000, "Burek", "66") + "} \n\n",
         {u"Reks", u"Azor", u"Burek"}, false},
        {"zero", "dogs {\n\ti = 0\n} \n\n", {}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Also removes the dogs.dat.damaged of the case before, which would otherwise make the
        // last check true for a case that rebuilt nothing.
        fs::remove_all(root / "saves");
        TGame::resetIndexState();
        makeSave(u"Reks");
        makeSave(u"Burek");
        write(indexFile(), c.index);
        ::testing::internal::CaptureStdout();
        TGame::loadFiles();
        ::testing::internal::GetCapturedStdout();
        std::vector<UString> names;
        for (const auto& f : TGame::listaPlikowPsow) names.push_back(f->name);
        EXPECT_EQ(names, c.names);
        // The kept-aside file is the sign of a rebuild; an index that was merely sparse must not
        // leave one.
        EXPECT_EQ(fs::exists(root / "saves" / "dogs.dat.damaged"), c.rebuilt);
    }
}

TEST_F(GameIndex, FilesGoOnlyToTheFolderTheNameGives) {
    // An index naming a folder elsewhere: the stored url is kept as read...
    write(indexFile(), "dogs {\n\ti = 1\n\tdog1 {\n\t\tname = \"Reks\"\n\t\turl = \"/tmp/elsewhere\"\n"
                       "\t\t}\n} \n\n");
    TGame::loadFiles();
    ASSERT_EQ(TGame::listaPlikowPsow.size(), 1u);
    EXPECT_EQ(TGame::listaPlikowPsow[0]->url, u"/tmp/elsewhere");
    // ...but it is no dog folder, and no photo is written there.
    EXPECT_FALSE(TGame::isDogFolder(u"/tmp/elsewhere"));
    // The saves folder itself is no dog's folder, and neither is a path that starts with a valid
    // code and climbs out through "..".
    EXPECT_FALSE(TGame::isDogFolder(user() + u"/saves/"));
    EXPECT_FALSE(TGame::isDogFolder(user() + u"/saves/82/../../x"));
    EXPECT_TRUE(TGame::isDogFolder(TGame::dogFolder(u"Reks")));
    TGame game;
    game.url = u"/tmp/elsewhere";
    // addPhoto checks the game's own url, so it returns false and writes nothing.
    EXPECT_FALSE(game.addPhoto(std::make_shared<TFoto>(), TPixmap(8, 6), u""));
    EXPECT_FALSE(fs::exists("/tmp/elsewhere/foto1.jpg"));
}

TEST_F(GameIndex, PhotosAreNumberedInOrderAndStoredAsJpeg) {
    TGame game;
    // A day must exist first, because addPhoto also files each photo under the current day.
    game.dodajDzien();
    game.url = TGame::dogFolder(u"Reks");
    fs::create_directories(toUtf8(game.url));
    TPixmap picture(16, 12);
    for (int i = 1; i <= 3; ++i) {
        auto foto = std::make_shared<TFoto>();
        EXPECT_TRUE(game.addPhoto(foto, picture, u""));
        // addPhoto gives the number, counting from 1, and the same number goes into the file name:
        // foto1.jpg, foto2.jpg, foto3.jpg.
        EXPECT_EQ(foto->n, i);
        const fs::path file = fs::path(toUtf8(game.url)) / ("foto" + std::to_string(i) + ".jpg");
        // FF D8 is the marker that opens a JPEG file, so this checks the content and not just the
        // extension.
        EXPECT_EQ(bytes(file).substr(0, 2), "\xFF\xD8") << file;  // a JPEG
    }
    // Each photo is in two lists, the game's and the current day's; both have to grow together.
    EXPECT_EQ(game.wszystkieFoty.size(), 3u);
    EXPECT_EQ(game.dzien->zdjecia.size(), 3u);
}

TEST(GameState, ANewGameHasTenEmptyTrackSlotsAndNoDog) {
    TGame game;
    EXPECT_EQ(game.isPlayable(), 0);
    // Fatal on purpose, since the loop below indexes ten elements.
    ASSERT_EQ(game.agility.size(), 10u);
    for (int i = 0; i < 10; ++i) {
        EXPECT_EQ(game.agility[i]->nr, i + 1);
        // The slots are 1000 apart, from 1500 for the first to 10500 for the tenth.
        EXPECT_EQ(game.agility[i]->x, 1500 + 1000 * i);
        EXPECT_EQ(game.agility[i]->y, 410);
        EXPECT_FALSE(game.agility[i]->agilityO);
    }
    game.dodajDzien();
    game.dodajDzien();
    EXPECT_EQ(game.dni.size(), 2u);
    // dodajDzien appends a day and makes it the current one; days are numbered from 1 like the
    // slots.
    EXPECT_EQ(game.dzien, game.dni.back());
    EXPECT_EQ(game.dzien->nr, 2);
}

TEST(GameState, TheBathTubIsTheFirstOnePlaced) {
    // 0 is the answer both for no tub at all and for the first kind, so a caller cannot tell the
    // two apart.
    EXPECT_EQ(TGame::tubNumber({}), 0);
    // Names are compared without regard to case and other furniture is passed over. "wanna2" comes
    // before "WANNA" and gives 1; in the next line the order is reversed and the answer is 0.
    EXPECT_EQ(TGame::tubNumber({u"szafka", u"wanna2", u"WANNA"}), 1);
    EXPECT_EQ(TGame::tubNumber({u"Wanna", u"WANNA2"}), 0);
}

}  // namespace
