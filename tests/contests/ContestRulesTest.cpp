// The contest rules without a window: ranking, prizes and levels, the beauty
// score and items, the obedience commands and answers, the trophies.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "game/contests/TPanelTrofeow.h"
#include "game/contests/TPodium.h"
#include "game/contests/TTrofeum.h"
#include "game/dog/TSztuczka.h"
#include "game/top/TGameSave.h"
#include "platform/Clock.h"
#include "platform/Files.h"
#include "tests/contests/ContestFixture.h"
#include "tests/support/ScratchFolder.h"
#include "toolkit/gui/TMouse.h"

namespace {

// Rivals' scores handed out in order.
std::function<int()> rivals(std::vector<int> scores) {
    // The position lives in a shared counter, so copies of the returned function go on from one
    // another instead of each starting at the first score. It wraps at the end of the list: with
    // 19 scores the twentieth call gives the first again. The list must not be empty, as the index
    // is taken modulo its size.
    auto next = std::make_shared<size_t>(0);
    return [scores, next] { return scores[(*next)++ % scores.size()]; };
}

// Nineteen rivals and the player make the 20 places that the tests count on. The best scores start
// at slot 5, so the ranking has to find them in the middle of the list; bestCount may be at most
// 14, or the writes run past slot 18.
std::vector<int> field(int best, int rest, int bestCount = 1) {
    std::vector<int> s(19, rest);
    for (int i = 0; i < bestCount; ++i) s[size_t(5 + i)] = best;
    return s;
}

TImagePtr picture(int w, int h) { return CreateImageFromPixmap(TPixmap(w, h), IMG_DEFAULT); }

}  // namespace

// --- ranking, prizes, levels -----------------------------------------------------

TEST_F(ContestTest, RankingPlacesThePlayerAfterEqualRivals) {
    // Equal rivals stand ahead of the player, so the place is 1 plus the number of rivals with at
    // least the player's score. field(8, 3, 3) puts 8 in slots 5 to 7; a player with 8 comes
    // behind those three and is fourth.
    struct Case {
        const char* what;
        std::vector<int> rivalScores;
        int player, place;
    } cases[] = {
        {"best alone", field(7, 3), 8, 1},
        {"tie with one rival", field(8, 3), 8, 2},
        {"tie with three rivals", field(8, 3, 3), 8, 4},
        {"every rival equal", field(5, 5), 5, 20},
        {"0 counts as 1 against rivals of 0", field(0, 0), 0, 1},
        {"0 counts as 1, a tie with a rival of 1", field(1, 0), 0, 2},
        {"last", field(9, 9), 2, 20},
    };
    TWynikiKonkursuAgility results;
    for (const Case& c : cases) {
        // A new rivals() for each case starts its counter at the first score, while the results
        // object is reused, so a ranking must not depend on the one before.
        results.rank(rivals(c.rivalScores), c.player);
        EXPECT_EQ(results.miejsce, c.place) << c.what;
    }
}

// Descending, rivals of score 0 filled in as rivals, the player marked once.
TEST_F(ContestTest, RankingKeepsEveryEntry) {
    std::vector<TDim> table(4);
    const int scores[4] = {3, 0, 5, 5};
    for (int i = 0; i < 4; ++i) table[size_t(i)].x = float(scores[i]);
    // In an entry x is the score and y the mark. The player is the last entry, with the same 5 as
    // the rival at index 2, so the order of the two shows whether the sort keeps ties in their
    // incoming order.
    table[3].y = TWynikiKonkursu::kPlayerMark;
    const std::vector<TDim> ranked = TWynikiKonkursu::posortuj(table);
    ASSERT_EQ(ranked.size(), 4u);
    const float order[4] = {5, 5, 3, 0};
    for (int i = 0; i < 4; ++i) EXPECT_EQ(ranked[size_t(i)].x, order[i]);
    EXPECT_EQ(ranked[0].y, 0) << "the earlier 5 ranks first";
    EXPECT_EQ(ranked[1].y, TWynikiKonkursu::kPlayerMark);
    EXPECT_EQ(ranked[3].y, 0);
}

// Rows are places 1 to 3 and columns are levels 0 to 3: second place at level 2 pays
// expected[1][2] = 500. Places from 4 on and a level past the last column must give 0.
TEST_F(ContestTest, PrizeTable) {
    const int expected[3][4] = {{250, 400, 700, 1500}, {180, 300, 500, 1000}, {120, 250, 400, 700}};
    for (int place = 1; place <= 3; ++place)
        for (int level = 0; level < 4; ++level)
            EXPECT_EQ(TWynikiKonkursu::nagroda(place, level), expected[place - 1][level])
                << "place " << place << " level " << level;
    for (int level = 0; level < 4; ++level) {
        EXPECT_EQ(TWynikiKonkursu::nagroda(4, level), 0);
        EXPECT_EQ(TWynikiKonkursu::nagroda(20, level), 0);
    }
    EXPECT_EQ(TWynikiKonkursu::nagroda(1, 4), 0) << "no contest of level 4";
}

// A win lifts the level of today's kind to the contest's level + 1, but
// never lowers a higher one; other places change nothing in the ranking.
TEST_F(ContestTest, AWinPromotesAndNeverLowers) {
    // After a win the level is the larger of the old one and the contest's level + 1: level 1 with
    // 1 before gives 2, level 1 with 3 before stays 3.
    struct Case {
        int kind, level, before, playerScore, after;
    } cases[] = {
        {0, 0, 0, 99, 1}, {2, 1, 1, 99, 2}, {1, 3, 3, 99, 4}, {0, 3, 4, 99, 4},
        {2, 1, 3, 99, 3},  // a win below the player's level
        {0, 2, 2, 1, 2},   // no win
    };
    TWynikiKonkursuAgility results;
    for (const Case& c : cases) {
        today(c.kind, c.level);
        // The three levels start from 0 in each case, so a promotion left over from the case
        // before cannot hide a missing one, and the loop below can see a change to the wrong kind.
        GAME->poziomKonkursu[0] = GAME->poziomKonkursu[1] = GAME->poziomKonkursu[2] = 0;
        GAME->poziomKonkursu[c.kind] = c.before;
        // The rivals hold one 5 and eighteen 2s: 99 beats them all, while the player with 1 comes
        // last and must keep the old level.
        results.rank(rivals(field(5, 2)), c.playerScore);
        EXPECT_EQ(GAME->poziomKonkursu[c.kind], c.after) << "kind " << c.kind << " level " << c.level;
        for (int k = 0; k < 3; ++k)
            if (k != c.kind) { EXPECT_EQ(GAME->poziomKonkursu[k], 0); }
    }
}

// The finish step's prize and level fall (no message window in this test).
TEST_F(ContestTest, PrizeAndLevelFallByPlace) {
    // Second or third place in a contest of level 1 or more sets the level to the contest's level
    // - 1, whatever it was: level 2 with 4 before gives 1. At level 0 there is nothing lower and
    // the old level stays. First place keeps its level here, because the promotion belongs to the
    // ranking and not to the paying.
    struct Case {
        int place, level, before;
        bool podium;
        int cash, after;
    } cases[] = {
        {2, 0, 1, true, 180, 1}, {3, 0, 1, true, 120, 1}, {2, 2, 4, true, 500, 1},
        {3, 1, 1, true, 250, 0}, {1, 2, 3, true, 700, 3}, {4, 3, 3, false, 0, 3},
        {20, 0, 0, false, 0, 0},
    };
    for (const Case& c : cases) {
        // Cash and particles are compared as totals, so each case needs an empty purse and an
        // empty particle list; otherwise the prizes of earlier cases would add up.
        gCashManager = std::make_shared<TCashManager>();
        clearParticles();
        today(2, c.level);
        GAME->poziomKonkursu[2] = c.before;
        EXPECT_EQ(payPrize(c.place, 2, nullptr), c.podium);
        EXPECT_EQ(gCashManager->kasa, c.cash) << "place " << c.place << " level " << c.level;
        EXPECT_EQ(GAME->poziomKonkursu[2], c.after) << "place " << c.place << " level " << c.level;
        ASSERT_EQ(gParticles.size(), c.podium ? 1u : 0u);
        if (c.podium) {
            auto text = std::dynamic_pointer_cast<TTextParticle>(gParticles[0]);
            ASSERT_TRUE(text);
            EXPECT_EQ(text->text, u"+" + IntToText(c.cash) + u"$");
        }
    }
}

// The agility window copies the contest's numbers; its rivals score from 2
// to 80 % of the course's points (3 -> 2: every rival has 2; 2 -> 1: the
// range turns round to 1..2).
TEST_F(ContestTest, AgilityResultsTakeTheContestsNumbers) {
    today(1, 0);
    TWynikiKonkursuAgility& w = *gWynikiKonkursuAgility;
    TAgilityScore score{5, 3, 2, 3, 3};
    // The score is captured by reference: the changes to it further down reach the window at its
    // next prepare() without setting the function again.
    w.konkurs.score = [&] { return score; };
    w.prepare();
    EXPECT_EQ(w.przeszkody, 5);
    EXPECT_EQ(w.przeszkodyPrzebyte, 3);
    EXPECT_EQ(w.przeszkodyOminiete, 2);
    EXPECT_EQ(w.punkty, 3);
    // 80 % of 3 points is 2.4, cut to 2, so the range is 2 to 2 and the player's 3 wins. With 2
    // points, below, the player ties with all nineteen rivals and comes twentieth.
    EXPECT_EQ(w.miejsce, 1);
    EXPECT_EQ(GAME->poziomKonkursu[1], 1);
    score.punkty = 2;
    w.prepare();
    EXPECT_EQ(w.miejsce, 20);
    score.maxPoints = 2;
    score.punkty = 3;
    // With a course of 2 points, 80 % is 1.6, cut to 1, below the lower bound of 2. The rivals are
    // then drawn from 1 to 2, and 3 points must win whatever the draw; twenty fixed seeds try this
    // repeatably.
    for (int seed = 1; seed <= 20; ++seed) {
        SeedRandom(uint32_t(seed));
        w.prepare();
        EXPECT_EQ(w.miejsce, 1) << "no rival above 2";
    }
}

// --- beauty -------------------------------------------------------------------------

// Needs 0-based: 5 coat, 6 cleanliness, 7 condition; each truncated before
// its integer division.
TEST_F(ContestTest, BeautyScoreFromNeedsAndClicks) {
    // The rows follow p1 = condition / 10, p2 = coat / 20 + cleanliness / 20 and p3 = clicks / 3.
    // In the second row 19 / 20 + 29 / 20 is 0 + 1 = 1; adding before dividing would give 48 / 20
    // = 2.
    struct Case {
        float coat, clean, cond;
        int clicks, p1, p2, p3;
    } cases[] = {
        {100, 100, 100, 0, 10, 10, 0},
        {19.9f, 29.9f, 99.9f, 8, 9, 1, 2},
        {9.9f, 9.9f, 9.9f, 2, 0, 0, 0},
        {0, 100, 50, 20, 5, 5, 6},
    };
    for (const Case& c : cases) {
        // The first five needs hold values of their own, so reading a wrong index shows in the
        // result. The outputs below start at -1, which shows that a part worth 0 is really
        // written.
        float p[8] = {11, 22, 33, 44, 55, c.coat, c.clean, c.cond};
        int p1 = -1, p2 = -1, p3 = -1;
        TWynikiKonkursuPieknosci::score(p, c.clicks, p1, p2, p3);
        EXPECT_EQ(p1, c.p1);
        EXPECT_EQ(p2, c.p2);
        EXPECT_EQ(p3, c.p3);
    }
}

// The results take the dog's needs, stop the falling items and rank; rivals
// of a 2-point field cannot beat 3 points.
TEST_F(ContestTest, BeautyResultsPrepareStopsTheItemsAndRanks) {
    today(0, 1);
    float* p = GAME->dog->potrzeba;
    // Condition gives 12 / 10 = 1, coat and cleanliness 40 / 20 + 20 / 20 = 3, and three clicks 3
    // / 3 = 1: the sum of 5 expected below.
    p[TDog::SIERSC] = 40, p[TDog::CZYSTOSC] = 20, p[TDog::KONDYCJA] = 12;
    gWynikiKonkursuPieknosci->maxPoints = 2;
    gKonkursPieknosci->gameStart = 1;
    testing::internal::CaptureStdout();
    gWynikiKonkursuPieknosci->prepare(3);
    const std::string out = testing::internal::GetCapturedStdout();
    EXPECT_EQ(gKonkursPieknosci->gameStart, 0);
    EXPECT_EQ(gWynikiKonkursuPieknosci->suma, 1 + 3 + 1);
    EXPECT_EQ(gWynikiKonkursuPieknosci->miejsce, 1);
    EXPECT_EQ(GAME->poziomKonkursu[0], 2);
    EXPECT_NE(out.find("MAX POINTS : 2\n"), std::string::npos);
    EXPECT_NE(out.find("MIEJSCE : 1\n"), std::string::npos);
    // A dog in a state of neglect with no clicks scores 1 and ties the field.
    for (float& need : GAME->dog->potrzeba) need = 0;
    // Place 20 needs all nineteen rivals to hold exactly 1 as well, so a field of 1 point must
    // leave no room for a rival with 0.
    gWynikiKonkursuPieknosci->maxPoints = 1;
    testing::internal::CaptureStdout();
    gWynikiKonkursuPieknosci->prepare(0);
    testing::internal::GetCapturedStdout();
    EXPECT_EQ(gWynikiKonkursuPieknosci->miejsce, 20);
}

// Stacked above the screen row by row: item j of row i (from 1) starts
// between -(i + 1) spacing and -i spacing - 1; any other level as level 0.
TEST_F(ContestTest, BeautyItemsPerLevel) {
    struct Case {
        int level, rows, perRow, spacing, maxPoints;
    } cases[] = {{0, 20, 1, 200, 14}, {1, 30, 1, 150, 17}, {2, 20, 2, 200, 14},
                 {3, 30, 2, 130, 17}, {4, 20, 1, 200, 14}, {-1, 20, 1, 200, 14}};
    for (const Case& c : cases) {
        today(0, c.level);
        // Making the items also sets the maxPoints of the results window, from which the rivals
        // are later drawn, so both are checked after this one call.
        gKonkursPieknosci->_prepareItems();
        const auto& items = gKonkursPieknosci->items;
        ASSERT_EQ(int(items.size()), c.rows * c.perRow) << "level " << c.level;
        EXPECT_EQ(gWynikiKonkursuPieknosci->maxPoints, c.maxPoints) << "level " << c.level;
        for (size_t j = 0; j < items.size(); ++j) {
            // At level 2, with two items to a row, item 5 is in row 5 / 2 + 1 = 3 and must start
            // between -800 and -601. The rows do not overlap in height, whatever the draw within
            // each.
            const int row = int(j) / c.perRow + 1;
            const TItem& item = *items[j];
            EXPECT_LE(item.dim.y, float(-row * c.spacing - 1)) << "level " << c.level << " item " << j;
            EXPECT_GE(item.dim.y, float(-(row + 1) * c.spacing)) << "level " << c.level << " item " << j;
            EXPECT_GE(item.dim.x, 30);
            EXPECT_LE(item.dim.x, 500);
            EXPECT_GE(item.speed, 2.0f);
            EXPECT_LE(item.speed, 2.2f);
        }
    }
}

// The pointer over two overlapping items: only the later one is clicked,
// and neither falls out while hovered; an item nobody hovers leaves below
// 650. The last one clicked would open the results (not reached here).
TEST_F(ContestTest, BeautyOverlappingItemsAndFallingOut) {
    auto item = [](float x, float y) {
        auto i = std::make_shared<TItem>();
        i->img = picture(40, 40);
        // With the handle in the middle, x and y name the centre of the picture, so an item at x =
        // 100 covers about 80 to 120.
        CenterImageHandle(i->img);
        i->dim.x = x, i->dim.y = y;
        return i;
    };
    TKonkursPieknosci& k = *gKonkursPieknosci;
    // The pointer at 105 lies on both items at y = 700, which are past the 650 limit and stay only
    // because they are hovered. The third is past it by one and not hovered; the fourth still
    // waits above the screen.
    const TItemPtr under1 = item(100, 700), under2 = item(110, 700), away = item(400, 651),
                   above = item(100, -300);
    k.items = {under1, under2, away, above};
    k.gameStart = 1;
    gMouse.x = 105, gMouse.y = 700;
    // The first pass has no button down, so it shows hovering and falling out alone; the press
    // comes in a second pass on the items that are left.
    gMouse.leftPressed = 0;
    k._updateItems();
    EXPECT_EQ(k.over, under2);
    EXPECT_EQ(k.items, (std::vector<TItemPtr>{under1, under2, above})) << "only the unhovered fell out";

    gMouse.leftPressed = 1;
    k._updateItems();
    EXPECT_EQ(k.items, (std::vector<TItemPtr>{under1, above}));
    EXPECT_EQ(k.licznik, 1);
    EXPECT_EQ(gParticles.size(), 10u) << "a burst of ten stars";
    gMouse.leftPressed = 0;
    // The mouse is global: it is moved off the screen and its button released so that later tests
    // find nothing hovered or pressed.
    gMouse.x = gMouse.y = -100;
}

// --- obedience ----------------------------------------------------------------------

class Obedience : public ContestTest {
protected:
    std::vector<TSztuczkaPtr> tricks;
    void SetUp() override {
        // The base comes first, because the lines below write into the contest object and the
        // tests use the dog it leaves in GAME.
        ContestTest::SetUp();
        const int scores[4] = {1, 2, 3, 5};
        for (int i = 0; i < 4; ++i) {
            auto t = std::make_shared<TSztuczka>();
            t->id = u"trick" + IntToText(i);
            // The last score is 5 and not 4, so points taken from the trick's position instead of
            // its score would show.
            t->score = scores[i];
            t->img = picture(64, 48);
            CenterImageHandle(t->img);
            tricks.push_back(t);
        }
        gKonkursPosluszenstwa->txtDobrze = u"right";
        gKonkursPosluszenstwa->txtZle = u"wrong";
        gKonkursPosluszenstwa->txtPunktyPlus = u"+";
    }
    // Replaces the whole list of known tricks. Call it before _prepareTricks(), which makes the
    // answer buttons from that list.
    void know(std::initializer_list<int> which) {
        GAME->dog->znaneSztuczki.clear();
        for (int i : which) GAME->dog->znaneSztuczki.push_back(tricks[size_t(i)]);
    }
    // Only text particles are kept, in the order they were added, so stars and other particles do
    // not disturb the comparison.
    std::vector<UString> shouts() const {
        std::vector<UString> out;
        for (const TParticlePtr& p : gParticles)
            if (auto t = std::dynamic_pointer_cast<TTextParticle>(p)) out.push_back(t->text);
        return out;
    }
};

TEST_F(Obedience, CommandsPerLevel) {
    struct Case {
        int level, commands;
        float speed;
        int perCommand;
    } cases[] = {{0, 10, 1.0f, 2}, {1, 15, 1.1f, 3}, {2, 20, 1.2f, 3}, {3, 25, 1.3f, 4}, {7, 10, 1.0f, 2}};
    know({0, 1, 2});
    for (const Case& c : cases) {
        today(2, c.level);
        TKonkursPosluszenstwa& k = *gKonkursPosluszenstwa;
        // The buttons must exist before _prepareCiag() draws the commands, since a command is
        // drawn only from tricks that have one.
        k._prepareTricks();
        int highest = 0;
        for (int seed = 1; seed <= 30; ++seed) {
            SeedRandom(uint32_t(seed));
            k._prepareCiag();
            ASSERT_EQ(int(k.zadania.size()), c.commands) << "level " << c.level;
            EXPECT_FLOAT_EQ(k.predkosc, c.speed);
            EXPECT_GE(k.maxscore, 0);
            EXPECT_LE(k.maxscore, c.commands * c.perCommand);
            highest = std::max(highest, k.maxscore);
        }
        // A bound alone would pass if each draw gave 0. At level 3 the bound is 25 * 4 = 100, so
        // at least one of the thirty seeds must reach 51.
        EXPECT_GT(highest, c.commands * c.perCommand / 2) << "the draws reach the upper half";
        // 300 pixels and one icon apart, starting at the right edge.
        for (size_t i = 0; i < k.zadania.size(); ++i) {
            EXPECT_EQ(k.zadania[i]->x, float(800 + int(i) * (64 + 300)));
            EXPECT_EQ(k.zadania[i]->y, 60);
        }
    }
}

// Centres at 400 - (w n) div 2 + w c; a known trick without a picture gets
// no button and no command.
TEST_F(Obedience, AnswerButtonsOfTheKnownTricks) {
    know({0, 1, 2});
    TKonkursPosluszenstwa& k = *gKonkursPosluszenstwa;
    k._prepareTricks();
    ASSERT_EQ(k.knownTricks.size(), 3u);
    // Three pictures of 64 are 192 wide, half of that is 96, so the centres are 304, 368 and 432.
    // With two left below, half of 128 is 64 and the first moves to 336.
    const float xs[3] = {400 - 96, 400 - 32, 400 + 32};
    for (int c = 0; c < 3; ++c) {
        EXPECT_EQ(k.knownTricks[size_t(c)]->dim.x, xs[c]);
        EXPECT_EQ(k.knownTricks[size_t(c)]->dim.y, 500);
        EXPECT_EQ(k.knownTricks[size_t(c)]->trick, tricks[size_t(c)]);
    }
    tricks[0]->img = nullptr;
    k._prepareTricks();
    ASSERT_EQ(k.knownTricks.size(), 2u);
    EXPECT_EQ(k.knownTricks[0]->trick, tricks[1]);
    EXPECT_EQ(k.knownTricks[0]->dim.x, 400 - 64);
    k._prepareCiag();
    for (const TLecacaSztuczkaPtr& icon : k.zadania) EXPECT_NE(icon->id, tricks[0]->id);

    // The only known trick is now the one without a picture. Drawing commands from an empty set of
    // buttons must end with an empty list and not fail.
    know({0});
    k._prepareTricks();
    k._prepareCiag();
    EXPECT_TRUE(k.knownTricks.empty());
    EXPECT_TRUE(k.zadania.empty()) << "no command the player could answer";
}

TEST_F(Obedience, IconOpacityAndRing) {
    const struct {
        float x, a;
    } cases[] = {{800, 0}, {700, 0}, {550, 0.5f}, {401, 299.0f / 300}, {400, 1},
                 {250, 0.5f}, {100, 0}, {50, 0}};
    // The opacity is 1 - |x - 400| / 300, held at 0 outside 100 to 700: at x = 550 it is 1 - 150 /
    // 300 = 0.5.
    for (auto c : cases) EXPECT_FLOAT_EQ(TLecacaSztuczka::opacityAt(c.x), c.a) << "x " << c.x;
    // In the ring strictly between 370 and 430, after this frame's move.
    for (auto [from, in] : {std::pair{430.5f, 1}, {431.0f, 0}, {371.5f, 1}, {371.0f, 0}}) {
        TLecacaSztuczka icon;
        icon.x = from;
        // The icon moves left by the speed before it is tested: from 430.5 it reaches 429.5,
        // inside, but from 431 it reaches 430, which no longer counts. At the other end 371.5
        // becomes 370.5, inside, and 371 becomes 370, outside.
        EXPECT_EQ(icon.update(1.0f), in) << "from " << from;
    }
}

// Right only while the icon is in the ring, for its trick, once; a wrong
// answer takes nothing away.
TEST_F(Obedience, AnswersScoreOnlyTheCommandInTheRing) {
    // The third button stands for trick 3, not trick 2: buttons are numbered by their place among
    // the known tricks.
    know({0, 1, 3});
    TKonkursPosluszenstwa& k = *gKonkursPosluszenstwa;
    k._prepareTricks();
    k.punkty = 0;
    k.trafione = 0;
    k.tasks.clear();
    auto icon = std::make_shared<TLecacaSztuczka>();
    icon->id = u"TRICK3";  // any case
    const TSztuczkaButton& button3 = *k.knownTricks[2];
    const TSztuczkaButton& button0 = *k.knownTricks[0];

    k.wKole = nullptr;
    k.wcisnieto(button3);  // nothing in the ring
    k.wKole = icon;
    k.wcisnieto(button0);  // another trick
    EXPECT_EQ(k.punkty, 0);
    EXPECT_EQ(k.trafione, 0);
    k.wcisnieto(button3);
    // The first right answer marks the icon as checked, so this one earns no points and no task
    // and is shouted as wrong.
    k.wcisnieto(button3);  // the same icon again
    EXPECT_EQ(k.punkty, 5);
    EXPECT_EQ(k.trafione, 1);
    EXPECT_EQ(icon->sprawdzona, 1);
    ASSERT_EQ(k.tasks.size(), 1u);
    EXPECT_EQ(k.tasks.front(), tricks[3]);
    // Four answers give five lines, as the right one adds its points as a second line. Earlier
    // lines are still listed because nothing updates the particles in this test.
    EXPECT_EQ(shouts(), (std::vector<UString>{u"wrong", u"wrong", u"right", u"+5", u"wrong"}));
}

// Three shouts a second apart, then the commands fly; every contest again.
TEST_F(Obedience, CountdownBeforeEveryContest) {
    // Static, so that the clock function can read it without capturing anything.
    static uint32_t now = 0;
    SetClockOverride([] { return now; });
    know({0, 1, 2});
    TKonkursPosluszenstwa& k = *gKonkursPosluszenstwa;
    k.txtStart[0] = u"3", k.txtStart[1] = u"2", k.txtStart[2] = u"1";
    for (int contest = 0; contest < 2; ++contest) {
        clearParticles();
        // The clock goes back before the contest is prepared, so both rounds count from the same
        // moment; the second shows that the countdown starts afresh.
        now = 5000;
        k._prepareTricks();
        k._prepareCiag();
        k._prepareGame();
        // Steps of 10 ms, with a limit at 11000 so that a countdown that never ends fails the
        // check below instead of looping for ever.
        for (now = 5000; now < 11000 && k.state == u"PREPARE"; now += 10) k._updateLecace();
        EXPECT_EQ(k.state, u"GO");
        EXPECT_NEAR(double(now), 5000 + 4000, 50) << "about four seconds";
        EXPECT_EQ(shouts(), (std::vector<UString>{u"3", u"2", u"1"}));
    }
    // The override outlasts the test unless removed, and later tests would see a clock that stands
    // still.
    SetClockOverride(nullptr);
}

// --- trophies -----------------------------------------------------------------------

class Trophies : public ContestTest {
protected:
    fs::path root;
    std::string oldCwd;
    void SetUp() override {
        ContestTest::SetUp();
        // The old folder is noted before the change, because the catalogue is read by relative
        // paths and TearDown() has to return there.
        oldCwd = CurrentDir();
        root = makeScratchFolder("trophies");
        ChangeDir(root.string());
        writeFile(root / "txt/names.txt", "Ribbon\nRosette\nCup\n");
        writeFile(root / "data/trofea.dat",
                  "trofea {\n\ttxtFile = \"txt/names.txt\"\n\ti = 3\n"
                  "\ttrof1 {\n\t\tname = 1.9\n\t\tpos0 = 10, 20\n\t\tpos1 = 30, 40\n\t\tpos2 = 50, 60\n"
                  "\t\tpos3 = 70, 80\n\t\tgfx = \"gfx/none.png\"\n\t\tid = \"WSTEGA\"\n\t}\n"
                  "\ttrof2 {\n\t\tname = 2\n\t\tgfx = \"gfx/none.png\"\n\t\tid = \"kokarda\"\n\t}\n"
                  "\ttrof3 {\n\t\tname = 3\n\t\tgfx = \"gfx/none.png\"\n\t\tid = \"Statuetka\"\n\t}\n}\n");
        setenv("FURBEL_HEADLESS", "1", 1);
        testing::internal::CaptureStderr();  // the missing pictures' message boxes
        loadTrophyCatalogue();
        testing::internal::GetCapturedStderr();
    }
    void TearDown() override {
        gTrofeaDane.clear();
        // Leave the scratch folder before deleting it: some systems refuse to remove the current
        // folder, and later tests need the old one.
        ChangeDir(oldCwd);
        fs::remove_all(root);
        ContestTest::TearDown();
    }
};

TEST_F(Trophies, CatalogueAndCaseInsensitiveIds) {
    ASSERT_EQ(gTrofeaDane.size(), 3u);
    const TTrofeumData& ribbon = *gTrofeaDane[0];
    EXPECT_EQ(ribbon.name, u"Ribbon") << "the line number truncated";
    EXPECT_EQ(ribbon.id, u"WSTEGA") << "as written";
    EXPECT_EQ(ribbon.x[2], 50);
    EXPECT_EQ(ribbon.y[3], 80);
    const TTrofeumPtr t = createTrophy(u"wstega", 2);
    ASSERT_TRUE(t);
    // Comparing the pointers shows that a trophy refers to the catalogue's own entry and not to a
    // copy of it.
    EXPECT_EQ(t->_td, gTrofeaDane[0]);
    EXPECT_EQ(t->poziom, 2);
    const TTrofeumPtr cup = createTrophy(u"STATUETKA", 0);
    ASSERT_TRUE(cup);
    EXPECT_EQ(cup->_td, gTrofeaDane[2]);
    EXPECT_FLOAT_EQ(trophyScale(0), 0.3f);
    EXPECT_FLOAT_EQ(trophyScale(1), 0.5f);
    EXPECT_FLOAT_EQ(trophyScale(2), 0.7f);
    EXPECT_FLOAT_EQ(trophyScale(3), 1.0f);
}

// The award window and the save reader add through addTrophy: an unknown id
// adds nothing and says so.
TEST_F(Trophies, UnknownIdAddsNothing) {
    std::vector<TTrofeumPtr> list;
    ASSERT_TRUE(addTrophy(list, u"kokarda", 1));
    testing::internal::CaptureStdout();
    EXPECT_FALSE(addTrophy(list, u"puchar", 1));
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "NULL TROFEA!\n");
    EXPECT_EQ(list.size(), 1u);
}

// Two wins of a kind at one level are two trophies on one list; the save
// writes each as its id and level.
TEST_F(Trophies, ShelfListsAndSaveEntries) {
    // The two equal trophies are added with another between them, so the lists and the save must
    // handle them as separate entries and not merge them.
    addTrophy(GAME->trofea, u"wstega", 2);
    addTrophy(GAME->trofea, u"kokarda", 0);
    addTrophy(GAME->trofea, u"wstega", 2);
    addTrophy(GAME->trofea, u"statuetka", 3);
    TPanelTrofeow shelf;
    testing::internal::CaptureStdout();
    shelf.prepare();
    const std::string out = testing::internal::GetCapturedStdout();
    EXPECT_EQ(shelf.trof1.size(), 1u);
    EXPECT_EQ(shelf.trof2.size(), 1u);
    EXPECT_EQ(shelf.trof3.size(), 2u);
    EXPECT_NE(out.find("TROFEUM : WSTEGA  poziom : 2\n"), std::string::npos);
    EXPECT_NE(out.find("COUNT GAME.TROFEA : 4\n"), std::string::npos);

    const std::string saved = toUtf8(TGameSave::trophySection(*GAME));
    EXPECT_NE(saved.find("i = 4"), std::string::npos);
    // Entries are numbered from 1 in the order they were won, and the id is written as in the
    // catalogue: added as "statuetka", the fourth is saved as "Statuetka".
    EXPECT_NE(saved.find("trofeum1 = \"WSTEGA\", \"2\""), std::string::npos);
    EXPECT_NE(saved.find("trofeum4 = \"Statuetka\", \"3\""), std::string::npos);
}

// The contest's name is matched in any case, and a name that is no contest gives an empty id
// instead of some default trophy.
TEST(Podium, TrophyOfEachContest) {
    EXPECT_EQ(TPodium::trophyFor(u"konkursPieknosci"), u"wstega");
    EXPECT_EQ(TPodium::trophyFor(u"KONKURSPOSLUSZENSTWA"), u"kokarda");
    EXPECT_EQ(TPodium::trophyFor(u"konkursAgility"), u"statuetka");
    EXPECT_EQ(TPodium::trophyFor(u"kalendarz"), u"");
}

// Place 4 or worse: no ceremony, nothing made or moved.
TEST_F(ContestTest, PodiumOnlyForTheFirstThree) {
    TPodium podium;
    // An unusual position serves as a mark: if the ceremony moved the dog, x would no longer be
    // 12. Place 0 is tried as well, so the check needs a lower bound and not just "at most 3".
    GAME->dog->model->x = 12;
    EXPECT_EQ(podium.mainLoop(4, u"konkursPieknosci", 1), 0);
    EXPECT_EQ(podium.mainLoop(0, u"konkursPieknosci", 1), 0);
    for (const TDogModelPtr& m : podium.model) EXPECT_FALSE(m);
    EXPECT_EQ(GAME->dog->model->x, 12);
    EXPECT_TRUE(GAME->trofea.empty());
}
