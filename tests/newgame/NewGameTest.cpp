// The new game's ring, its turning and wrap, the game "ok" creates (or a
// cancelled naming leaves out), and the name rules of the naming screen.
// No window: the breeds have no meshes, the naming step is injected.
#include <algorithm>
#include <cmath>

#include "game/dog/TDog.h"
#include "game/dog/TDogManager.h"
#include "game/dog/TDogRase.h"
#include "game/shell/TGame.h"
#include "game/shell/TGameTime.h"
#include "game/shell/TLokacja.h"
#include "game/top/TGameSave.h"
#include "game/top/TPanelEdycjiPsa.h"
#include "game/top/TPanelNowejGry.h"
#include "tests/shell_state/StateFixture.h"

namespace {

std::vector<TDogRasePtr> breeds(int n) {
    std::vector<TDogRasePtr> out;
    for (int i = 1; i <= n; ++i) {
        auto r = std::make_shared<TDogRase>();
        r->id = u"RASA" + IntToText(i);
        r->name = u"Breed " + IntToText(i);
        r->scale = 0.5f;
        out.push_back(r);
    }
    return out;
}

TEST(BreedRing, FrontSectorRaisesAndEnlarges) {
    TPanelNowejGry ring;
    struct Case {
        float add;  // slot 10 sits at 270 degrees
        float scale, front;  // front: 1 at 270 degrees, 0 off the front sector
    } cases[] = {{0, 0.8f, 1}, {-20, 0.65f, 0.5f}, {20, 0.65f, 0.5f}, {-40, 0.5f, 0}, {40, 0.5f, 0}};
    // The others stand a row behind the front dog, smaller; a lift, when
    // set, raises it.
    const float back = TPanelNowejGry::kBackRow;
    ring.lift = 350;
    for (const Case& c : cases) {
        ring.add = c.add;
        const TRingPlace p = ring.ringPlace(TPanelNowejGry::kFrontSlot, 0.5f);
        EXPECT_NEAR(p.scale, c.scale * (back + (TPanelNowejGry::kFront - back) * c.front), 1e-4) << c.add;
        EXPECT_NEAR(p.y, ring.cy + c.front * 350, 1e-2) << c.add;
    }
    ring.add = 0;
    const TRingPlace front = ring.ringPlace(10, 0.5f);
    EXPECT_NEAR(front.x, ring.cx, 1e-2);
    EXPECT_NEAR(front.z, ring.cz - ring.hh, 1e-1);
    // Slots 0 and 15 are one place on the ring.
    const TRingPlace a = ring.ringPlace(0, 0.5f), b = ring.ringPlace(15, 0.5f);
    EXPECT_NEAR(a.x, b.x, 1e-2);
    EXPECT_NEAR(a.z, b.z, 1e-2);
}

TEST(BreedRing, NextAndPrevTurnOneSlotAndWrap) {
    TPanelNowejGry ring;
    const auto list = breeds(15);
    ring.buildRing(list, false);
    ASSERT_EQ(ring.actDog, list[9]);
    ring.rotate(-1);  // next
    EXPECT_EQ(ring.oldDog, list[9]);
    EXPECT_EQ(ring.actDog, list[10]);
    ring.rotate(-1);  // a second click during the turn keeps its target
    EXPECT_EQ(ring.actDog, list[10]);
    ring._updateDogs(23);
    EXPECT_EQ(ring.getActDog(0), list[9]);  // not there yet
    ring._updateDogs(1);
    EXPECT_EQ(ring.getActDog(0), list[10]);
    EXPECT_EQ(ring.dodajnik, 0);
    EXPECT_EQ(ring.add, 0);
    for (int i = 0; i < 5; ++i) {
        ring.rotate(-1);
        ring._updateDogs(24);
    }
    EXPECT_EQ(ring.dogs[0]->pozycja, 10);  // 1 - 6, wrapped by 15 slots
    EXPECT_EQ(ring.getActDog(0), list[0]);
    ring.rotate(1);  // prev
    ring._updateDogs(30);
    EXPECT_EQ(ring.getActDog(0), list[14]);
}

// The ring opens with the front dog's model and makes the others one at a
// time, nearest the front first (both sides in turn, across the wrap).
TEST(BreedRing, ModelsAreMadeFromTheFrontOutwards) {
    TPanelNowejGry ring;
    ring.buildRing(breeds(15), false);
    const auto tried = [&] {
        std::vector<int> slots;
        for (const TPanelPsaPtr& e : ring.dogs)
            if (e->modelTried) slots.push_back(e->pozycja);
        std::sort(slots.begin(), slots.end());
        return slots;
    };
    EXPECT_TRUE(tried().empty()) << "buildRing without models makes none";
    ASSERT_TRUE(ring.loadNextModel());
    EXPECT_EQ(tried(), std::vector<int>({10}));
    ring.loadNextModel();
    ring.loadNextModel();
    EXPECT_EQ(tried(), std::vector<int>({9, 10, 11}));
    int more = 0;
    while (ring.loadNextModel()) ++more;
    EXPECT_EQ(more, 12);
    EXPECT_EQ(tried().size(), 15u);
    EXPECT_FALSE(ring.loadNextModel());
    // After a turn the new front comes first.
    ring.buildRing(breeds(15), false);
    ring.rotate(-1);
    ring._updateDogs(24);
    ring.loadNextModel();
    EXPECT_EQ(ring.actDog->id, u"RASA11");
    for (const TPanelPsaPtr& e : ring.dogs) EXPECT_EQ(e->modelTried, e->rase == ring.actDog);
}

class NewGame : public UserFolderTest {
protected:
    TPanelNowejGry ring;
    std::vector<TDogRasePtr> list = breeds(3);
    UString typed = u"Reks";
    int namings = 0;

    void SetUp() override {
        UserFolderTest::SetUp();
        TGame::resetIndexState();
        TGame::listaPlikowPsow.clear();
        gGameTime = std::make_shared<TGameTime>();
        auto garden = std::make_shared<TLokacja>();
        garden->id = u"ogrod";
        gListaLokacji = {garden};
        // The breed catalogue holds the ring's breeds, without meshes.
        gDogManager = std::make_shared<TDogManager>();
        gDogManager->dogs = list;
        TPanelNowejGry::nameDog = [this] {
            ++namings;
            if (!typed.empty()) GAME->dog->name = typed;
            return typed.empty() ? UString() : UString(u"OK");
        };
        TGame::saveWriter = saveGame;
        GAME = std::make_shared<TGame>();
        ring.buildRing(list, false);
    }
    // Three breeds fill slots 1..3: seven "prev" turns bring the third to the front.
    void bringThirdToFront() {
        for (int i = 0; i < 7; ++i) {
            ring.rotate(1);
            ring._updateDogs(24);
        }
        ASSERT_EQ(ring.actDog, list[2]);
    }
    void TearDown() override {
        gDogManager = nullptr;
        GAME = std::make_shared<TGame>();
        gListaLokacji.clear();
        gGameTime.reset();
        TGame::saveWriter = nullptr;
        TGame::listaPlikowPsow.clear();
        TGame::resetIndexState();
        UserFolderTest::TearDown();
    }
};

TEST_F(NewGame, OkCreatesNamedDogInGardenAndSavesIt) {
    bringThirdToFront();
    ring.goNext();
    ASSERT_TRUE(GAME && GAME->dog);
    EXPECT_EQ(ring.wynik, u"GAME");
    EXPECT_EQ(ring.goExit, 1);
    EXPECT_EQ(GAME->dog->rase, list[2]);
    EXPECT_EQ(GAME->lokacja, gListaLokacji[0]);
    ASSERT_EQ(GAME->dni.size(), 1u);
    EXPECT_EQ(GAME->dni[0]->nr, 1);
    const fs::path save = root / "saves" / toUtf8(TGame::createUrlFromName(u"Reks")) / "save.dat";
    EXPECT_NE(bytes(save).find("\t\t\tname = \"Reks\"\n\t\t\trasa = \"RASA3\"\n\t\t\tlokacja = \"ogrod\"\n"),
              std::string::npos);
    ASSERT_EQ(TGame::listaPlikowPsow.size(), 1u);
    EXPECT_EQ(TGame::listaPlikowPsow[0]->name, u"Reks");
}

TEST_F(NewGame, CancelledNamingLeavesNoGame) {
    bringThirdToFront();
    while (ring.loadNextModel()) {
    }
    typed.clear();
    ring.goNext();
    // The ring let go of its breeds for the naming screen: shown again, it
    // makes them again.
    for (const TPanelPsaPtr& e : ring.dogs) EXPECT_FALSE(e->modelTried);
    EXPECT_EQ(GAME, nullptr);
    EXPECT_TRUE(ring.wynik.empty());
    EXPECT_EQ(ring.goExit, 0);
    EXPECT_TRUE(TGame::listaPlikowPsow.empty());
    EXPECT_TRUE(fs::is_empty(root / "saves"));
}

TEST_F(NewGame, OkOnEmptyFrontSlotDoesNothing) {
    ASSERT_EQ(ring.actDog, nullptr);  // three breeds fill slots 1..3 only
    const TGamePtr before = GAME;
    ring.goNext();
    EXPECT_EQ(GAME, before);
    EXPECT_EQ(namings, 0);
}

TEST_F(NewGame, TakenNameIsRefusedIgnoringCase) {
    TGame::listaPlikowPsow.push_back(std::make_shared<TDogFile>(u"Reks", TGame::dogFolder(u"Reks")));
    EXPECT_EQ(TPanelEdycjiPsa::sprawdzImie(u"REKS"), 1);
    EXPECT_EQ(TPanelEdycjiPsa::sprawdzImie(u"Reksio"), 0);

    GAME->dog = std::make_shared<TDog>();
    TPanelEdycjiPsa naming;
    naming.wpis = std::make_shared<TTextEntry>();
    naming.wpis->setTxt(u"Burek");
    naming.start();
    EXPECT_EQ(GAME->dog->name, u"Burek");
    EXPECT_EQ(naming.wynik, u"OK");
    EXPECT_EQ(naming.dFade, 1);
}

TEST(NamingScreen, WindowsPolishCodesBecomeLetters) {
    EXPECT_EQ(TPanelEdycjiPsa::polishLetters(u"\u00B3atka"), u"łatka");
    EXPECT_EQ(TPanelEdycjiPsa::polishLetters(u"\u00A3\u008C\u00AF\u00F3 x"), u"ŁŚŻó x");
    EXPECT_EQ(TPanelEdycjiPsa::polishLetters(u"Reks"), u"Reks");
}

}  // namespace
