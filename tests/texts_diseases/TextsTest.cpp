// Contest kind and level names, the message texts with today's contest
// filled in, and the calendar's day texts with the dog's breed and name.
#include <set>

#include "tests/support/ScratchFolder.h"
#include "game/contests/TPanelKonkursu.h"
#include "game/contests/TTekstManager.h"
#include "game/dog/TDog.h"
#include "game/dog/TDogRase.h"
#include "game/shell/TGame.h"
#include "game/shell/TGameTime.h"
#include "game/top/Wiring.h"
#include "platform/Random.h"

namespace {

// One file holds both lists: the first three lines are the contest kinds, the remaining four the
// levels. Level 0 is therefore the fourth line, "Local".
const char* const kNames = "Beauty\nAgility\nObedience\nLocal\nRegional\nNational\nWorld\n";
const UString kBeyond = u"(BEYOND TEXT ARRAY LENGTH!)";

class ContestTexts : public ::testing::Test {
protected:
    TempProgramFolder folder{"texts"};
    TTekstManager texts;

    // The files must be written before the two setup() calls that read them. The static clock
    // hooks are emptied first, so the contest names the clock uses come from this test's wiring.
    void SetUp() override {
        folder.write("txt/konkursy.txt", kNames);
        folder.write("txt/popUpTxt.txt", "Only #POZIOM# #KONKURS#!\nBack to #POZIOM_MNIEJ#\n");
        folder.write("txt/teksty.txt", "First day of #IMIE#\nLater\n");
        TGameTime::hooks = {};
        gPanelKonkursu = std::make_shared<TPanelKonkursu>();
        gPanelKonkursu->setup();
        wireContestNames();
        gGameTime = std::make_shared<TGameTime>();
        texts.setup();
    }
    void TearDown() override {
        TGameTime::hooks = {};
        gPanelKonkursu = nullptr;
        gGameTime = nullptr;
        GAME = nullptr;
    }
    // Sets the clock's contest of the day. Mind the field names: konkurs holds the kind and rodzaj
    // the level.
    void today(int kind, int level) {
        gGameTime->konkurs = kind;
        gGameTime->rodzaj = level;
    }
};

TEST_F(ContestTexts, NamesByKindAndLevelAndTheClocksContestName) {
    // Kind 3 must be empty although the file has a fourth line, because that line is already the
    // first level.
    const std::vector<std::pair<int, UString>> kinds = {
        {0, u"Beauty"}, {1, u"Agility"}, {2, u"Obedience"}, {-1, u""}, {3, u""}};
    for (const auto& [kind, name] : kinds) EXPECT_EQ(gPanelKonkursu->kindName(kind), name) << kind;
    const std::vector<std::pair<int, UString>> levels = {
        {0, u"Local"}, {1, u"Regional"}, {2, u"National"}, {3, u"World"}, {-1, u""}, {4, u""}};
    for (const auto& [level, name] : levels)
        EXPECT_EQ(gPanelKonkursu->levelName(level), name) << level;

    today(2, 1);  // the set-up hands the names to the clock
    // The level comes before the kind, so kind 2 with level 1 reads "Regional Obedience".
    EXPECT_EQ(gGameTime->dzisiejszyKonkurs(), u"Regional Obedience");
}

TEST_F(ContestTexts, ContestPlaceholdersTable) {
    struct Case {
        int kind, level;
        const char16_t* text;
        const char16_t* filled;
    };
    // Each placeholder is checked against the range by itself: at level 4 the level has no name,
    // but the one below it is 3, "World". A placeholder without its closing "#" stays as it is,
    // and that closing sign also tells #POZIOM# from #POZIOM_MNIEJ#.
    const Case cases[] = {
        {0, 1, u"#KONKURS#/#POZIOM#/#POZIOM_MNIEJ#/#POZIOM_WIECEJ#", u"Beauty/Regional/Local/National"},
        {1, 2, u"#POZIOM_WIECEJ##POZIOM##POZIOM_MNIEJ#", u"WorldNationalRegional"},
        {2, 0, u"#POZIOM# #POZIOM# #KONKURS#", u"Local Local Obedience"},
        {0, 0, u"below [#POZIOM_MNIEJ#]", u"below []"},   // no level under the lowest
        {0, 3, u"above [#POZIOM_WIECEJ#]", u"above []"},  // none over the highest
        {0, 4, u"[#POZIOM#|#POZIOM_MNIEJ#|#POZIOM_WIECEJ#]", u"[|World|]"},
        {7, 1, u"[#KONKURS#]", u"[]"},
        {1, 1, u"#IMIE# and #RASA# are not contest texts", u"#IMIE# and #RASA# are not contest texts"},
        {1, 1, u"#POZIOM #KONKURS", u"#POZIOM #KONKURS"},
        {1, 1, u"", u""},
    };
    for (const Case& c : cases) {
        today(c.kind, c.level);
        EXPECT_EQ(texts.przetworzTekst(c.text), c.filled) << toUtf8(c.text);
    }
}

TEST_F(ContestTexts, MessagesAreNumberedFromOneAndFilledAtTheMomentTheyAreShown) {
    today(0, 1);
    EXPECT_EQ(texts.getPopUpText(1), u"Only Regional Beauty!");
    EXPECT_EQ(texts.getPopUpText(2), u"Back to Local");
    today(1, 3);  // the clock has moved on to the next contest
    EXPECT_EQ(texts.getPopUpText(1), u"Only World Agility!");
    // Message 1 is stored at index 0. If the filled text were stored back, the first contest's
    // names would stick and the change of day above would not show.
    EXPECT_EQ(texts.txt[0], u"Only #POZIOM# #KONKURS#!");  // stored unfilled

    // The file has two messages, so 3 is the first number past the end; zero and negative numbers
    // get the same answer.
    for (int n : {3, 100, 0, 101, -5}) EXPECT_EQ(texts.getPopUpText(n), kBeyond) << n;
}

// The day texts and the contest messages have separate fillers, so #KONKURS# passes through this
// one untouched. The getter returns the raw line, and the caller has to fill it.
TEST_F(ContestTexts, DayTextsGetTheDogsBreedAndNameEveryTime) {
    GAME = std::make_shared<TGame>();
    GAME->dog = std::make_shared<TDog>();
    GAME->dog->name = u"Burek";
    GAME->dog->rase = std::make_shared<TDogRase>();
    GAME->dog->rase->name = u"Beagle";
    EXPECT_EQ(texts.przetworzTekst2(u"#IMIE#, #IMIE# the #RASA#"), u"Burek, Burek the Beagle");
    EXPECT_EQ(texts.przetworzTekst2(u"A quiet day #KONKURS#"), u"A quiet day #KONKURS#");
    EXPECT_EQ(texts.getKalendarzStartTxt(), u"First day of #IMIE#");  // filled when drawn
}

// Draws enough calendar texts to see every one that can come.
std::set<UString> drawnDayTexts(const TTekstManager& texts) {
    // The fixed seed makes each run draw the same sequence, and 400 draws from two or three texts
    // leave practically no chance of missing one. The set drops the repeats.
    SeedRandom(12345);
    std::set<UString> seen;
    for (int i = 0; i < 400; ++i) seen.insert(texts.getKalendarzRandomTxt());
    return seen;
}

TEST_F(ContestTexts, LaterDaysNeverGetTheFirstDaysText) {
    folder.write("txt/teksty.txt", "first\nsecond\nthird\n");
    // The texts were already read in SetUp, so the rewritten file counts only after another
    // setup().
    texts.setup();
    EXPECT_EQ(drawnDayTexts(texts), (std::set<UString>{u"second", u"third"}));
}

// With a single line there is no later day to choose from; a draw may then repeat that line or
// give the empty text, but never the message for numbers beyond the end.
TEST_F(ContestTexts, OneLineOfDayTextsGivesThatLineOrNothing) {
    folder.write("txt/teksty.txt", "only\n");
    texts.setup();
    EXPECT_EQ(drawnDayTexts(texts), (std::set<UString>{u"only", u""}));
}

// With no first line to return, the start text must come back empty as well.
TEST_F(ContestTexts, AnEmptyDayTextFileGivesEmptyTexts) {
    folder.write("txt/teksty.txt", "");
    texts.setup();
    EXPECT_EQ(texts.getKalendarzStartTxt(), u"");
    EXPECT_EQ(drawnDayTexts(texts), (std::set<UString>{u""}));
}

}  // namespace
