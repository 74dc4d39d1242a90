// The disease catalogue, the starts with their window and start caps, the
// per-frame caps of the diseases in the dog's list, and the dog's own tests
// that start them.
#include <array>

#include "tests/support/ScratchFolder.h"
#include "game/care/TChoroba.h"
#include "game/care/TPanelChoroby.h"
#include "game/dog/TDog.h"
#include "game/shell/TGame.h"
#include "game/shell/TGameTime.h"
#include "game/top/TMainGame.h"
#include "game/top/Wiring.h"

namespace {

using Needs = std::array<float, TDog::kNeeds>;

// Records the windows instead of opening them.
class TCountingPanel : public TPanelChoroby {
public:
    // One entry for each call of mainLoop. The id is kept as text, while the screen pointer is
    // held only to be compared with gMainGame.
    struct Shown {
        UString id;
        TEkran* behind;
        int which;
    };
    std::vector<Shown> shown;
    // Returning at once instead of looping lets a start run to its end within the test, with no
    // display or input. The order of calls is kept, so the size of the list is the number of
    // windows a player would have seen.
    int mainLoop(const std::shared_ptr<TChoroba>& d, TEkran* screen, int which) override {
        shown.push_back({d->id, screen, which});
        return 0;
    }
};

// Ids as the catalogue may spell them: case does not matter.
std::string catalogue(const std::vector<std::string>& ids) {
    // The count written as ilosc comes from the same vector as the blocks below, so the two agree
    // for a shortened catalogue as well.
    std::string s = "choroby {\n\ttxtFile = \"txt/choroby.txt\"\n\tilosc = " +
                    std::to_string(ids.size()) + "\n";
    for (size_t i = 0; i < ids.size(); ++i) {
        const int line = int(3 * i);
        s += "\tchoroba" + std::to_string(i + 1) + " {\n\t\tid = \"" + ids[i] + "\"\n\t\tname = " +
             std::to_string(line + 1) + "\n\t\topis = " + std::to_string(line + 2) +
             "\n\t\ttxt = " + std::to_string(line + 3) + "\n\t}\n";
    }
    return s + "}\n";
}

// The order matters, because the catalogue test compares entries 0 and 3 of gListaChorob by
// position. The mixed spelling is deliberate too: lookups must match it ignoring case, yet hand
// back the id as the file spells it.
const std::vector<std::string> kAllIds = {"CHOROBA_SIERSCI", "Zatrucie", "uraz_lapki",
                                          "przeziebienie", "choroba_zakazna"};

// Gives each test a freshly loaded catalogue and its own dog. The folder is declared first, so it
// exists before SetUp writes into it and is removed last.
class Diseases : public ::testing::Test {
protected:
    TempProgramFolder folder{"diseases"};
    std::shared_ptr<TCountingPanel> panel = std::make_shared<TCountingPanel>();
    std::shared_ptr<TDog> dog = std::make_shared<TDog>();

    void SetUp() override { load(kAllIds); }
    // Writes both files before loading, with three lines per id in the order name, about, begins
    // that catalogue() counts on. A test may call it again with fewer ids to work with a smaller
    // catalogue.
    void load(const std::vector<std::string>& ids) {
        std::string lines;
        for (const std::string& id : ids) lines += id + " name\n" + id + " about\n" + id + " begins\n";
        folder.write("txt/choroby.txt", lines);
        folder.write("data/choroby.dat", catalogue(ids));
        // The hooks are static and outlive a test, so they are emptied before the wiring to keep
        // out whatever an earlier test left there.
        TDog::hooks = {};
        loadDiseases();
        wireDiseases();
        // A start reaches its window through this global, so from here on the recording panel
        // takes the place of the real one.
        gPanelChoroby = panel;
        GAME = std::make_shared<TGame>();
        GAME->dog = dog;
        gGameTime = std::make_shared<TGameTime>();
        gMainGame = std::make_shared<TMainGame>();
        // Comes after gMainGame is set, since that is the screen the starts must hand to the
        // window as the one behind it.
        lendInGameScreen();
    }
    // These are globals shared by the whole test program; left set, they would carry this test's
    // dog, clock and diseases into the next one.
    void TearDown() override {
        TDog::hooks = {};
        gListaChorob.clear();
        gPanelChoroby = nullptr;
        GAME = nullptr;
        gGameTime = nullptr;
        gMainGame = nullptr;
    }
    void setNeeds(float v) {
        for (float& n : dog->potrzeba) n = v;
    }
    // Copies the needs into a std::array so that one EXPECT_EQ compares all of them. Exact
    // comparison of floats is fine here, as the needs and caps used are small whole numbers.
    Needs needs() const {
        Needs n;
        std::copy(std::begin(dog->potrzeba), std::end(dog->potrzeba), n.begin());
        return n;
    }
    // findDisease gives null for an unknown id, so a null that got into the dog's list shows up as
    // a readable entry in the failure message instead of crashing the test.
    std::vector<UString> listIds() const {
        std::vector<UString> ids;
        for (const TChorobaPtr& d : dog->choroby) ids.push_back(d ? d->id : u"<null>");
        return ids;
    }
};

TEST_F(Diseases, TheCatalogueReadsItsTextsAndIsSearchedIgnoringCase) {
    ASSERT_EQ(gListaChorob.size(), 5u);
    const TChorobaPtr d = findDisease(u"zatrucie");
    ASSERT_TRUE(d);
    EXPECT_EQ(d->id, u"Zatrucie");
    EXPECT_EQ(d->name, u"Zatrucie name");
    EXPECT_EQ(d->opis, u"Zatrucie about");
    EXPECT_EQ(d->txt, u"Zatrucie begins");
    EXPECT_EQ(findDisease(u"choroba_siersci"), gListaChorob[0]);
    EXPECT_EQ(findDisease(u"PRZEZIEBIENIE"), gListaChorob[3]);
    // Ignoring case does not mean ignoring accents: "ę" is a different letter from "e", so this id
    // finds nothing.
    EXPECT_EQ(findDisease(u"przeziębienie"), nullptr);
    EXPECT_EQ(findDisease(u"katar"), nullptr);
}

TEST_F(Diseases, EachStartJoinsTheListWithItsWindowAndAppliesItsStartCaps) {
    struct Case {
        const char16_t* starter;
        UString id;
        Needs after;  // from all needs at 100
    };
    const Case cases[] = {
        {u"chorobaSiersci", u"CHOROBA_SIERSCI", {100, 100, 100, 100, 100, 25, 100, 25}},
        {u"Zatrucie", u"Zatrucie", {100, 100, 40, 100, 25, 100, 100, 100}},
        {u"UrazLapki", u"uraz_lapki", {100, 100, 100, 100, 10, 100, 100, 100}},
        {u"przeziebienie", u"przeziebienie", {100, 100, 100, 100, 10, 100, 100, 100}},
        {u"CHOROBAZAKAZNA", u"choroba_zakazna", {100, 100, 100, 100, 100, 40, 100, 20}},
    };
    for (const Case& c : cases) {
        // A disease already in the list opens no second window, so without this clear a leftover
        // entry could hide the window the case expects.
        dog->choroby.clear();
        panel->shown.clear();
        setNeeds(100);
        ASSERT_TRUE(startDisease(*dog, c.starter));
        EXPECT_EQ(needs(), c.after) << toUtf8(c.starter);
        EXPECT_EQ(listIds(), std::vector<UString>{c.id});
        ASSERT_EQ(panel->shown.size(), 1u);
        EXPECT_EQ(panel->shown[0].id, c.id);
        EXPECT_EQ(panel->shown[0].which, 1);  // the start text
        EXPECT_EQ(panel->shown[0].behind, gMainGame.get());
    }
    setNeeds(5);  // caps never raise a need
    TChoroba::chorobaSiersci(*dog);
    EXPECT_EQ(needs(), (Needs{5, 5, 5, 5, 5, 5, 5, 5}));

    // A name that belongs to no start is reported with false.
    EXPECT_FALSE(startDisease(*dog, u"katar"));
}

// The second start finds the disease already listed, so list and window count stay at one, but the
// needs raised to 90 in between are cut again to 25 and 40.
TEST_F(Diseases, ASecondStartShowsNoSecondWindowButReappliesTheCaps) {
    TChoroba::Zatrucie(*dog);
    setNeeds(90);
    TChoroba::Zatrucie(*dog);
    EXPECT_EQ(panel->shown.size(), 1u);
    EXPECT_EQ(listIds(), std::vector<UString>{u"Zatrucie"});
    EXPECT_EQ(dog->potrzeba[TDog::NASTROJ], 25);
    EXPECT_EQ(dog->potrzeba[TDog::ENERGIA], 40);
}

TEST_F(Diseases, AStartTheCatalogueLacksAddsNothingButStillCaps) {
    // Only two diseases are left in the catalogue, so the injury's id cannot be found. Nothing may
    // be added then, not even a null entry, while its cap of 10 on NASTROJ still applies.
    load({"choroba_siersci", "zatrucie"});
    setNeeds(100);
    TChoroba::UrazLapki(*dog);
    EXPECT_TRUE(dog->choroby.empty());
    EXPECT_TRUE(panel->shown.empty());
    EXPECT_EQ(dog->potrzeba[TDog::NASTROJ], 10);
    EXPECT_EQ(dog->__dogSickness(), u"");
}

// A cap works as a minimum: from 30, the first disease lowers only the needs capped at 25 and
// leaves the one capped at 50 alone. With two diseases the lower cap wins, whichever disease it
// comes from: 25 against 40 gives 25, and 25 against 20 gives 20.
TEST_F(Diseases, PerFrameCapsOfTheDiseasesInTheList) {
    struct Case {
        std::vector<const char16_t*> ids;
        float from;
        Needs after;
    };
    const Case cases[] = {
        {{u"choroba_siersci"}, 80, {80, 80, 80, 80, 50, 25, 80, 25}},
        {{u"choroba_siersci"}, 30, {30, 30, 30, 30, 30, 25, 30, 25}},
        {{u"zatrucie"}, 80, {80, 80, 40, 80, 25, 80, 80, 80}},
        {{u"uraz_lapki"}, 80, {80, 80, 80, 80, 10, 80, 80, 80}},
        {{u"choroba_zakazna"}, 80, {80, 80, 80, 80, 30, 40, 80, 20}},
        // The cold's per-frame id never matches its catalogue id.
        {{u"przeziebienie"}, 80, {80, 80, 80, 80, 80, 80, 80, 80}},
        {{u"przeziebienie", u"uraz_lapki"}, 80, {80, 80, 80, 80, 10, 80, 80, 80}},
        {{u"choroba_siersci", u"choroba_zakazna"}, 80, {80, 80, 80, 80, 30, 25, 80, 20}},
        {{}, 80, {80, 80, 80, 80, 80, 80, 80, 80}},
    };
    for (const Case& c : cases) {
        dog->choroby.clear();
        // The diseases are put in the list directly, not started, so the result shows the
        // per-frame caps alone, without any start caps mixed in.
        for (const char16_t* id : c.ids) dog->choroby.push_back(findDisease(id));
        setNeeds(c.from);
        updateDiseases(*dog);
        EXPECT_EQ(needs(), c.after) << (c.ids.empty() ? "none" : toUtf8(c.ids[0])) << " from " << c.from;
    }
    EXPECT_TRUE(panel->shown.empty());  // updates never open the window
}

// The dog's own per-frame test starts the cold once its last examination
// is long past; its start caps, re-applied every frame, keep it in check.
TEST_F(Diseases, TheDogStartsTheColdAndItsCapsHoldEveryFrame) {
    // The last examination lies 10 units beyond the limit, while the vaccination is dated now, so
    // the cold is the only disease that gets started.
    gGameTime->units = TDog::kSicknessUnits + 10;
    dog->ostatnieBadanie = 0;
    dog->ostatnieSzczepienie = gGameTime->units;
    setNeeds(80);

    gMainGame->fade = 0.5f;  // tests and caps wait for the screen's fade
    dog->_updateSick();
    EXPECT_TRUE(dog->choroby.empty());

    gMainGame->fade = 0;
    for (int frame = 0; frame < 3; ++frame) {
        // The need is raised before each frame, so a 10 afterwards proves that the cap was applied
        // again in that very frame. It has to come from the repeated start, since updateDiseases
        // does nothing for the cold; the single window below shows that repeating it stays silent.
        dog->potrzeba[TDog::NASTROJ] = 80;
        dog->_updateSick();
        EXPECT_EQ(dog->potrzeba[TDog::NASTROJ], 10) << frame;
    }
    EXPECT_EQ(listIds(), std::vector<UString>{u"przeziebienie"});
    EXPECT_EQ(panel->shown.size(), 1u);
    EXPECT_EQ(dog->__dogSickness(), u"przeziebienie name");
}

}  // namespace
