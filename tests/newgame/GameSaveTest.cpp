// The save file's exact bytes, its variants for fuller games, and how it is
// written: into the dog's folder, atomically, the index only after success.
#include "game/top/TGameSave.h"

#include <cstdio>
#include <cstdlib>
#include <functional>
#include <new>

#include "game/care/TChoroba.h"
#include "game/dog/TAgilityObject.h"
#include "game/dog/TDog.h"
#include "game/dog/TDogAnimation.h"
#include "game/dog/TDogModel.h"
#include "game/dog/TDogRase.h"
#include "game/dog/TStuff.h"
#include "game/dog/TSztuczka.h"
#include "game/shell/TCashManager.h"
#include "game/shell/TGame.h"
#include "game/shell/TGameTime.h"
#include "game/shell/TLokacja.h"
#include "tests/shell_state/StateFixture.h"

// Bytes allocated while counting: the work of serialising, counted so a
// rebuild of the whole text per line (quadratic) shows at any speed.
namespace {
// Off except around the one call being measured, so the fixture's own allocations and those of
// other tests never enter the total.
bool gCountAllocations = false;
size_t gAllocatedBytes = 0;
}  // namespace

// Replaces the global allocator for the whole test program, with counting added. A request for
// zero bytes asks malloc for one, because malloc(0) may return null while operator new must return
// a usable pointer or throw.
void* operator new(size_t size) {
    if (gCountAllocations) gAllocatedBytes += size;
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
// Both the plain and the sized form are replaced, since memory from the malloc above has to go
// back through free whichever form the language picks.
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, size_t) noexcept { std::free(p); }

namespace {

// Builds the smallest game that can be saved: one dog, two locations, a clock with four coming
// days and some cash. The expected text below is written against these exact values, so a change
// in SetUp means a change there too.
class GameSave : public UserFolderTest {
protected:
    TGame game;

    void SetUp() override {
        UserFolderTest::SetUp();
        // The index state and the dog list are static and outlive a test, so they are emptied
        // before as well as after each one; a leftover entry would upset the size checks.
        TGame::resetIndexState();
        TGame::listaPlikowPsow.clear();
        gCashManager = std::make_shared<TCashManager>();
        gCashManager->kasa = 1000;
        gGameTime = std::make_shared<TGameTime>();
        gGameTime->data = std::make_shared<TData>();
        // The four konkurs values come out as the first number of dzien1 to dzien4, so 2, 0, 1, 2
        // also shows that the order is kept. The two equal values belong to separate days.
        for (int k : {2, 0, 1, 2}) {
            auto day = std::make_shared<TDzien>();
            day->konkurs = k;
            gGameTime->najblizsze.push_back(day);
        }
        // One location without equipment and one with two pieces cover both forms of the line: an
        // empty list gives "" and the other gives "WANNA LAMPA", joined by one space.
        gListaLokacji = {location(u"salon", {}), location(u"lazienka", {u"WANNA", u"LAMPA"})};
        game.lokacja = gListaLokacji[0];
        game.Prices = 10;
        game.dog = std::make_shared<TDog>();
        game.dog->name = u"Reks";
        game.dog->rase = std::make_shared<TDogRase>();
        game.dog->rase->id = u"OWCZAREK";
        game.dog->model = std::make_shared<TDogModel>();
        // These three values reach different lines: x is the first number of pozycja, dyr the
        // middle number of the second rotacja line, and 0.6f prints as 0.600000024 because nine
        // significant digits show the float nearest to 0.6.
        game.dog->model->x = 1.5f;
        game.dog->model->dyr = 90;
        game.dog->model->scale = 0.6f;
        // TGame::save reaches the serialiser through this static hook, so it must be set before
        // any test saves; TearDown clears it again for tests that expect none.
        TGame::saveWriter = saveGame;
    }
    void TearDown() override {
        TGame::saveWriter = nullptr;
        gListaLokacji.clear();
        gGameTime.reset();
        gCashManager.reset();
        TGame::listaPlikowPsow.clear();
        TGame::resetIndexState();
        UserFolderTest::TearDown();
    }
    static TLokacjaPtr location(const UString& id, std::vector<UString> equipment) {
        auto l = std::make_shared<TLokacja>();
        l->id = id;
        l->wyposarzenie = std::move(equipment);
        return l;
    }
    fs::path saveFile() const { return fs::path(toUtf8(TGame::dogFolder(u"Reks"))) / "save.dat"; }
    // Serialises the game as it stands now, without touching the disk, so a test can compare it
    // with a file or look for single lines.
    std::string text() const { return toUtf8(TGameSave::text(game)); }
};

// Whitespace is part of what is compared: the uneven tabs, the closing braces set deeper than
// their block, the space after "Fotos {" and the last line holding a single space. Tidying any of
// it breaks the test. The key rotacja appears twice on purpose of the format, so order tells the
// two lines apart.
const char* const kNewGameSave =
    "save {\n"
    "\tdog {\n"
    "\t\tstandard {\n"
    "\t\t\tname = \"Reks\"\n"
    "\t\t\trasa = \"OWCZAREK\"\n"
    "\t\t\tlokacja = \"salon\"\n"
    "\t\t}\n"
    "\n"
    "\t\tmodel {\n"
    "\t\t\tpozycja = 1.50000000, 0.00000000, 0.00000000\n"
    "\t\t\tdocelowa = 0.00000000, 0.00000000, 0.00000000\n"
    "\t\t\trotacja = 0.00000000, 0.00000000, 0.00000000\n"
    "\t\t\trotacja = 0.00000000, 90.0000000, 0.00000000\n"
    "\t\t\tanimacja = \"0.00000000\", \"null\"\n"
    "\t\t\tscale = 0.600000024\n"
    "\t\t}\n"
    "\n"
    "\t\tsztuczki {\n"
    "\t\t\tnauka {\n"
    "\t\t\t\ti = 0\n"
    "\t\t\t\t}\n"
    "\t\t\tznane {\n"
    "\t\t\t\ti = 0\n"
    "\t\t\t\t}\n"
    "\t\t}\n"
    "\t\tpotrzeby {\n"
    "\t\t\tpotrzeba1 = 90.0000000\n"
    "\t\t\tpotrzeba2 = 90.0000000\n"
    "\t\t\tpotrzeba3 = 90.0000000\n"
    "\t\t\tpotrzeba4 = 90.0000000\n"
    "\t\t\tpotrzeba5 = 90.0000000\n"
    "\t\t\tpotrzeba6 = 90.0000000\n"
    "\t\t\tpotrzeba7 = 90.0000000\n"
    "\t\t\tpotrzeba8 = 0.00000000\n"
    "\t\t}\n"
    "\t\tcechy {\n"
    "\t\t\tcecha1 = 0.00000000\n"
    "\t\t\tcecha2 = 0.00000000\n"
    "\t\t\tcecha3 = 0.00000000\n"
    "\t\t\tcecha4 = 0.00000000\n"
    "\t\t\tcecha5 = 0.00000000\n"
    "\t\t}\n"
    "\t\twrodzoneCechy {\n"
    "\t\t\tcecha1 = 0.00000000\n"
    "\t\t\tcecha2 = 0.00000000\n"
    "\t\t\tcecha3 = 0.00000000\n"
    "\t\t\tcecha4 = 0.00000000\n"
    "\t\t\tcecha5 = 0.00000000\n"
    "\t\t}\n"
    "\t\tChoroby {\n"
    "\t\t\ti = 0\n"
    "\t\t}\n"
    "\t\tspecjalne {\n"
    "\t\t\tniezadowolenie = 600.000000\n"
    "\t\t\twyspanie = 0.00000000\n"
    "\t\t\tzaniedbanie = 0.00000000\n"
    "\t\t\tprzetrenowanie = 0.00000000\n"
    "\t\t\tglasknie = 0.00000000\n"
    "\t\t\twytrenowanie = 0.00000000\n"
    "\n"
    "\t\t\tostatnieBadanie = 0\n"
    "\t\t\tostatnieSzczepienie = 0\n"
    "\t\t}\n"
    "\t}\n"
    "\ttime {\n"
    "\t\tdata = 1, 0, 12\n"
    "\t\tkonkurs = 0, 0, 0\n"
    "\t\tunits = 0\n"
    "\t\tbylSpacer = 0\n"
    "\t\tbylTor = 0\n"
    "\t\tbyloGlaskanie = 0\n"
    "\t\tbylaZabawa = 0\n"
    "\t\t\tdzien1 = 2, 0, 0\n"
    "\t\t\tdzien2 = 0, 0, 0\n"
    "\t\t\tdzien3 = 1, 0, 0\n"
    "\t\t\tdzien4 = 2, 0, 0\n"
    "\t}\n"
    "\t\tgame {\n"
    "\t\t\tkasa = 1000\n"
    "\t\t\tprices = 10\n"
    "\t\t\tpoziom = 0, 0, 0\n"
    "\t\t}\n"
    "\n"
    "\tlocationStuff {\n"
    "\t\tsalon = \"\"\n"
    "\t\tlazienka = \"WANNA LAMPA\"\n"
    "\t}\n"
    "\ttrack {\n"
    "\t\tt1 = \"(EMPTY)\"\n"
    "\t\tt2 = \"(EMPTY)\"\n"
    "\t\tt3 = \"(EMPTY)\"\n"
    "\t\tt4 = \"(EMPTY)\"\n"
    "\t\tt5 = \"(EMPTY)\"\n"
    "\t\tt6 = \"(EMPTY)\"\n"
    "\t\tt7 = \"(EMPTY)\"\n"
    "\t\tt8 = \"(EMPTY)\"\n"
    "\t\tt9 = \"(EMPTY)\"\n"
    "\t\tt10 = \"(EMPTY)\"\n"
    "\t}\n"
    "\tstuff {\n"
    "\t\ti = 0\n"
    "\t}\n"
    "\t\tkalendarz {\n"
    "\t\t\ti = 0\n"
    "\t\t}\n"
    "\n"
    "\tFotos { \n"
    "\t\ti = 0\n"
    "\t\taparat = 0\n"
    "\t} \n"
    "\ttrofea {\n"
    "\t\ti = 0\n"
    "\t}\n"
    "}\n"
    " \n";

TEST_F(GameSave, NewGameFileIsByteExact) {
    ASSERT_TRUE(game.save());
    EXPECT_EQ(bytes(saveFile()), kNewGameSave);
    // A successful save also records the dog's folder in the game and adds the dog to the list in
    // memory and to dogs.dat on disk; the checks here cover all three.
    EXPECT_EQ(game.url, TGame::dogFolder(u"Reks"));
    ASSERT_EQ(TGame::listaPlikowPsow.size(), 1u);
    EXPECT_EQ(TGame::listaPlikowPsow[0]->name, u"Reks");
    EXPECT_NE(bytes(root / "saves" / "dogs.dat").find("name = \"Reks\""), std::string::npos);
}

// Fuller lists change only their own lines; each case names a line that must
// appear in the text as written (tabs included).
TEST_F(GameSave, FilledListsWriteTheirLines) {
    auto trick = std::make_shared<TSztuczka>();
    trick->id = u"SIAD";
    game.dog->znaneSztuczki = {trick};
    auto disease = std::make_shared<TChoroba>();
    disease->id = u"GRYPA";
    game.dog->choroby = {disease};
    auto anim = std::make_shared<TDogAnimation>();
    anim->id = u"WALK";
    game.dog->model->aktAnim = anim;
    game.dog->model->AnimTime = 2.5f;
    game.dog->ostatnieBadanie = -3;
    auto food = std::make_shared<TStuffItem>(u"FOOD");
    food->id = u"KARMA1";
    // The item line joins type, id and amount with spaces, giving "FOOD KARMA1 3", and it starts
    // without a tab although its neighbours have them.
    game.stuff = {std::make_shared<TStuff>(food, 3)};
    // The array counts from 0 and the keys from 1, so filling agility[1] changes t2 while t1 stays
    // "(EMPTY)".
    game.agility[1]->agilityO = std::make_shared<TAgilityObject>();
    game.agility[1]->agilityO->id = u"PLOT";
    gCashManager->kasa = -50;
    auto day = std::make_shared<TDzienKalendarza>();
    day->txt = u"Pierwszy dzien";
    day->nr = 1;
    // The same photo object goes into the day and into the game's full list. The day then writes
    // its photo count followed by each number, so photos 2 and 5 give "fotki = 2, 2, 5", and the
    // Fotos block counts 2 as well.
    for (int n : {2, 5}) {
        auto foto = std::make_shared<TFoto>();
        foto->n = n;
        day->zdjecia.push_back(foto);
        game.wszystkieFoty.push_back(foto);
    }
    game.dni = {day};

    const std::string t = text();
    // Each piece is searched for on its own, so a failure names the missing piece and the rest are
    // still tried. Pieces spanning several lines also pin the count and the closing brace around
    // an entry.
    for (const char* want : {
             "\t\t\t\ti = 1\n\t\t\t\tsztuczka1 = \"SIAD\"\n\t\t\t\t}\n",
             "\t\tChoroby {\n\t\t\ti = 1\n\t\t\tchoroba1 = \"GRYPA\"\n\t\t}\n",
             "\t\t\tanimacja = \"2.50000000\", \"WALK\"\n",
             "\t\t\tostatnieBadanie = -3\n",
             "\t\ti = 1\nitem1 = \"FOOD KARMA1 3\"\n\t}\n",
             "\t\tt1 = \"(EMPTY)\"\n\t\tt2 = \"PLOT\"\n",
             "\t\t\tkasa = -50\n",
             "\t\t\ti = 1\n\t\t\tday1 {\n\t\t\t\ttxt = \"Pierwszy dzien\"\n\t\t\t\tnr = 1\n"
             "\t\t\t\tfotki = 2, 2, 5\n\t\t\t}\n\t\t}\n\n",
             "\tFotos { \n\t\ti = 2\n",
         })
        EXPECT_NE(t.find(want), std::string::npos) << want;
}

TEST_F(GameSave, NoDogWritesNothing) {
    // Without a dog there is nothing to save, which counts as success: save returns true, yet
    // neither the index file nor a list entry appears.
    game.dog.reset();
    EXPECT_TRUE(game.save());
    EXPECT_FALSE(fs::exists(root / "saves" / "dogs.dat"));
    EXPECT_TRUE(TGame::listaPlikowPsow.empty());
}

// A dog with no writer to save it is a failed save, not a quiet success.
TEST_F(GameSave, NoWriterFailsAndWritesNothing) {
    TGame::saveWriter = nullptr;
    EXPECT_FALSE(game.save());
    EXPECT_FALSE(fs::exists(saveFile()));
    EXPECT_TRUE(TGame::listaPlikowPsow.empty());
}

TEST_F(GameSave, FailedWriteKeepsOldFileAndIndex) {
    ASSERT_TRUE(game.save());
    const std::string before = bytes(saveFile());
    // The list is emptied and the price changed after the good save, so that an entry or a new
    // price found later could only come from the failing one. Without these two steps the checks
    // would pass even if the second save had gone through.
    TGame::listaPlikowPsow.clear();
    game.Prices = 99;
    SetWriteFailureForTests(10);
    EXPECT_FALSE(game.save());
    // Failure is switched off again at once, because the setting is not part of the fixture and
    // would carry over into later saves.
    SetWriteFailureForTests(-1);
    EXPECT_EQ(bytes(saveFile()), before);
    EXPECT_TRUE(TGame::listaPlikowPsow.empty());  // no entry for an unwritten save
}

// The dog's folder is made on demand, the saves folder too when it has gone;
// a file standing where the dog's folder belongs fails the save and leaves
// the index alone.
TEST_F(GameSave, FolderStatesBeforeTheSave) {
    struct Case {
        const char* what;
        std::function<void(const fs::path&)> prepare;
        bool saved;
    };
    const fs::path dogFolder = fs::path(toUtf8(TGame::dogFolder(u"Reks")));
    // The cases differ only in what prepare does to a fresh saves folder. The last puts an empty
    // plain file under the dog folder's name, so no folder can be made there and save.dat has no
    // place to go.
    for (const Case& c : {
             Case{"saves folder gone", [](const fs::path& saves) { fs::remove_all(saves); }, true},
             Case{"dog folder there", [&](const fs::path&) { fs::create_directories(dogFolder); }, true},
             Case{"a file in the dog folder's place",
                  [&](const fs::path&) { std::FILE* f = std::fopen(dogFolder.c_str(), "w"); std::fclose(f); }, false},
         }) {
        SCOPED_TRACE(c.what);
        // Every case starts from an empty saves folder. The second case leaves a real folder under
        // the dog's name, and the third could not open a file for writing there.
        fs::remove_all(root / "saves");
        fs::create_directories(root / "saves");
        TGame::listaPlikowPsow.clear();
        c.prepare(root / "saves");
        EXPECT_EQ(game.save(), c.saved);
        EXPECT_EQ(fs::is_regular_file(saveFile()), c.saved);
        EXPECT_EQ(TGame::listaPlikowPsow.size(), c.saved ? 1u : 0u);
    }
}

// A long-played dog's save grows with its calendar and album: twice the days
// and photos cost at most about twice the bytes allocated in building it.
TEST_F(GameSave, SerialisingGrowsLinearly) {
    // Fills the game with the given number of days, one photo each, and returns the bytes
    // requested while serialising together with the text's length. The lists are cleared first, so
    // the second call measures 800 days and not 1200.
    const auto allocatedFor = [this](int days) {
        game.dni.clear();
        game.wszystkieFoty.clear();
        for (int k = 0; k < days; ++k) {
            auto day = std::make_shared<TDzienKalendarza>();
            day->txt = u"#IMIE# ran after the ball and slept by the fire";
            day->nr = k + 1;
            auto foto = std::make_shared<TFoto>();
            foto->n = k + 1;
            day->zdjecia.push_back(foto);
            game.wszystkieFoty.push_back(foto);
            game.dni.push_back(day);
        }
        // Counting starts only after the calendar is built. Freed memory is not subtracted, so the
        // figure is the sum of all requests, and text that is copied again and again shows up even
        // if each copy is short-lived.
        gAllocatedBytes = 0;
        gCountAllocations = true;
        const size_t length = TGameSave::text(game).size();
        gCountAllocations = false;
        return std::pair<size_t, size_t>{gAllocatedBytes, length};
    };
    const auto [once, onceLength] = allocatedFor(400);
    const auto [twice, twiceLength] = allocatedFor(800);
    // Checks first that the text really grew, by at least about 1.9 times; a serialiser that
    // skipped the days would otherwise pass the next check with ease. The part of the save that
    // does not depend on days keeps the bound under 2.
    ASSERT_GT(twiceLength, onceLength * 19 / 10);
    // Linear work gives a ratio near 2, and the extra 0.2 leaves room for buffers growing in
    // steps. Rebuilding the text for each line would give about 4, since both the lines and the
    // text they copy double.
    EXPECT_LE(double(twice), 2.2 * double(once));
}

// A kill at each step of a new dog's first save, then a start: the dog is
// listed with its whole save, or nothing of it is left (its name free), and
// a deleted dog of the same name, whose folder stays, stays deleted.
TEST_F(GameSave, AKillDuringANewDogsFirstSaveLeavesTheDogOrNoTrace) {
    using Step = TGame::NewDogStep;
    // Thrown from the step hook to leave save() at that point. A type of its own lets the catch
    // below take the simulated kill and nothing else.
    struct Killed {};
    // The order matters: the values index the table of steps inside the hook. NO_KILL comes last
    // and has no entry there.
    enum Stop { MARKED, FOLDER_MADE, IN_TEMPORARY_WRITE, SAVE_WRITTEN, LISTED, NO_KILL };
    struct Case {
        const char* what;
        Stop stop;
        bool deletedDogBefore;  // a deleted Reks left its folder and save
        bool listed;
    } cases[] = {
        {"marker written", MARKED, false, false},
        {"folder made", FOLDER_MADE, false, false},
        {"in the temporary write", IN_TEMPORARY_WRITE, false, false},
        {"save written", SAVE_WRITTEN, false, true},
        {"index written", LISTED, false, true},
        {"no kill", NO_KILL, false, true},
        {"deleted dog, marker written", MARKED, true, false},
        {"deleted dog, in the temporary write", IN_TEMPORARY_WRITE, true, false},
        {"deleted dog, save written", SAVE_WRITTEN, true, true},
    };
    const fs::path folder = saveFile().parent_path();
    // The marker is named by the character codes of the dog's name: 82, 101, 107, 115 for R, e, k,
    // s.
    const fs::path marker = root / "saves" / "82-101-107-115.new";
    const std::string oldSave = "save {\n\tthe deleted dog\n}\n";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fs::remove_all(root / "saves");
        fs::create_directories(root / "saves");
        // A deleted dog is represented by files without an index entry. Its save has text no real
        // save could have, so it is easy to tell whether the new dog's save replaced it.
        if (c.deletedDogBefore) {
            write(folder / "save.dat", oldSave);
            write(folder / "foto1.jpg", "jpeg");
        }
        TGame::resetIndexState();
        TGame::loadFiles();
        ASSERT_TRUE(TGame::listaPlikowPsow.empty());
        TGame::newDogStepDone = [&](Step step) {
            // FolderMade stands twice because the temporary write has no step of its own: that
            // case stops at the same step, but first leaves a half-written temporary file by hand.
            // NO_KILL is tested before the lookup, as its value 5 would read past the five
            // entries.
            const Step at[] = {Step::Marked, Step::FolderMade, Step::FolderMade, Step::SaveWritten, Step::Listed};
            if (c.stop == NO_KILL || step != at[c.stop]) return;
            if (c.stop == IN_TEMPORARY_WRITE) write(folder / ".save.dat.tmpA1b2C3", "save {\n\tdog {");
            throw Killed();
        };
        bool killed = false;
        try {
            EXPECT_TRUE(game.save());
        } catch (const Killed&) {
            killed = true;
        }
        // The hook refers to this pass's locals and throws, so it must be gone before anything
        // else can call it outside the try block.
        TGame::newDogStepDone = nullptr;
        // Makes sure the planned step was reached; if save() never reported it, the case would
        // otherwise run as an ordinary save.
        EXPECT_EQ(killed, c.stop != NO_KILL);

        // The next start.
        TGame::resetIndexState();
        // Leftover temporary files go before the index is loaded, in the order of a start after a
        // kill. What follows must then rest on the marker, the save and the index alone.
        RemoveWriteLeftovers(user(), 2);
        TGame::loadFiles();
        EXPECT_FALSE(fs::exists(marker));
        ASSERT_EQ(TGame::listaPlikowPsow.size(), c.listed ? 1u : 0u);
        if (c.listed) {
            EXPECT_EQ(TGame::listaPlikowPsow[0]->name, u"Reks");
            // The game has not changed since the save, so serialising it again gives the text the
            // file must hold, even where an older save stood in its place.
            EXPECT_EQ(bytes(saveFile()), text()) << "the whole new save";
        } else if (c.deletedDogBefore) {
            EXPECT_EQ(bytes(saveFile()), oldSave);
            EXPECT_TRUE(fs::exists(folder / "foto1.jpg"));
        } else {
            EXPECT_FALSE(fs::exists(folder));
        }
        // Listed or not, the index on disk says the same.
        TGame::resetIndexState();
        // The marker is already gone here, so this second load can only repeat what the first one
        // left on disk; a dog listed just in memory would be missing now.
        TGame::loadFiles();
        EXPECT_EQ(TGame::listaPlikowPsow.size(), c.listed ? 1u : 0u);
    }
}

// A first save whose index write fails keeps its marker; the next start
// lists the dog whose save was written.
TEST_F(GameSave, ANewDogWhoseIndexWriteFailedIsListedAtTheNextStart) {
    TGame::loadFiles();
    TGame::newDogStepDone = [](TGame::NewDogStep step) {
        // Failure is armed only once save.dat is in place, so the write it hits is the index's.
        // Arming it before save() would stop the dog's own file instead.
        if (step == TGame::NewDogStep::SaveWritten) SetWriteFailureForTests(0);
    };
    EXPECT_FALSE(game.save());
    TGame::newDogStepDone = nullptr;
    SetWriteFailureForTests(-1);
    // The marker is what remains to tell the next start of an unfinished first save; once the dog
    // is listed it has to go, as the last check shows.
    EXPECT_TRUE(fs::exists(root / "saves" / "82-101-107-115.new"));
    TGame::resetIndexState();
    TGame::loadFiles();
    ASSERT_EQ(TGame::listaPlikowPsow.size(), 1u);
    EXPECT_FALSE(fs::exists(root / "saves" / "82-101-107-115.new"));
}

TEST_F(GameSave, SecondSaveRewritesWholeAndAddsNoEntry) {
    ASSERT_TRUE(game.save());
    // A price other than the fixture's 10 proves that the second save reached the disk, while the
    // list size shows that the existing entry was reused.
    game.Prices = 7;
    ASSERT_TRUE(game.save());
    EXPECT_NE(bytes(saveFile()).find("\t\t\tprices = 7\n"), std::string::npos);
    EXPECT_EQ(TGame::listaPlikowPsow.size(), 1u);
}

}  // namespace
