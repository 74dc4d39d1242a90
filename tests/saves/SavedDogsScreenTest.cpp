// The saved dogs screen in a real window (Xvfb) with the program folder's
// content, driven by clicks and keys through the window's event queue:
// scrolling, deleting, continuing a dog while another is in play, and a
// save that cannot be read. Also the removal of a dog that ran away.
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "game/contests/TTekstManager.h"
#include "game/shell/TPopUp.h"
#include "game/shell/TYesOrNo.h"
#include "game/top/TPanelWyboruPsa.h"
#include "platform/Console.h"
#include "tests/saves/SaveFixture.h"
#include "tests/support/ContentWindow.h"
#include "tests/support/WindowInput.h"

namespace {

// The screen, with a step of the test's input after each picture it draws
// (also while a question or message is open over it).
class TDrivenPanel : public TPanelWyboruPsa {
public:
    int passes = 0;
    std::function<void(int pass)> onPass;
    int draw() override {
        TPanelWyboruPsa::draw();
        if (onPass) onPass(++passes);
        return 0;
    }
};

// Button centres of data/gui_wybierzPsa.gui.
const int kDownX = 630, kDownY = 395, kDeleteX = 630, kDeleteY = 290, kPlayX = 550, kPlayY = 485;

class SavedDogs : public SaveFixture {
protected:
    static inline bool opened = false;
    TDrivenPanel panel;
    std::vector<std::string> log;

    static void SetUpTestSuite() {
        if (!contentWindowPossible() || !(opened = openContentWindow())) return;
        gYesOrNo = std::make_shared<TYesOrNo>();
        gYesOrNo->setup();
        gTekstManager = std::make_shared<TTekstManager>();
        gTekstManager->setup();
    }
    void SetUp() override {
        if (!FURBEL_WITH_CONTENT) GTEST_SKIP() << "no content in this build";
        if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no display";
        ASSERT_TRUE(opened);
        SaveFixture::SetUp();
        clearInput();
        panel.setup();
        GAME = std::make_shared<TGame>();
    }
    void TearDown() override {
        if (IsSkipped()) return;
        SaveFixture::TearDown();
    }
    void list(std::initializer_list<const char16_t*> names) {
        for (const char16_t* n : names)
            TGame::listaPlikowPsow.push_back(std::make_shared<TDogFile>(fileOf(n)));
    }
    void clickRow(int row) { clickAt(400, int(panel.lineY(row)) + 8); }
    UString selected() const { return panel.clicked ? panel.clicked->name : UString(u"(none)"); }
};

TEST_F(SavedDogs, TenDogsScrollByOneUntilTheLastIsShown) {
    for (int k = 1; k <= 10; ++k)
        TGame::listaPlikowPsow.push_back(std::make_shared<TDogFile>(fileOf(u"Dog" + IntToText(k))));
    std::vector<int> firsts;
    panel.onPass = [&](int p) {
        if (p == 3 || p == 6 || p == 9) clickAt(kDownX, kDownY);
        if (p == 5 || p == 8 || p == 11) firsts.push_back(panel.first);
        if (p == 12) clickRow(0);
        if (p == 15) log.push_back(toUtf8(selected())), tap(VK_ESCAPE);
    };
    EXPECT_EQ(panel.mainLoop(), TPanelWyboruPsa::BACK);
    EXPECT_EQ(firsts, (std::vector<int>{1, 2, 2}));  // 1-8, 2-9, 3-10, then no further
    EXPECT_EQ(log, std::vector<std::string>{"Dog3"});  // the top line is the third dog
}

TEST_F(SavedDogs, DeleteThenContinueDoesNothing) {
    list({u"Reks", u"Burek", u"Azor"});
    for (const char16_t* n : {u"Reks", u"Burek", u"Azor"}) ASSERT_TRUE(filledGame(n)->save());
    const TGamePtr before = GAME;
    panel.onPass = [&](int p) {
        if (p == 3) clickRow(1);
        if (p == 6) clickAt(kDeleteX, kDeleteY);
        if (p == 10) tap(VK_RETURN);  // "yes" to the question
        if (p == 14) log.push_back(toUtf8(selected())), clickAt(kPlayX, kPlayY);
        if (p == 18) tap(VK_ESCAPE);
    };
    EXPECT_EQ(panel.mainLoop(), TPanelWyboruPsa::BACK);
    EXPECT_EQ(log, std::vector<std::string>{"(none)"});
    EXPECT_EQ(GAME, before);
    ASSERT_EQ(TGame::listaPlikowPsow.size(), 2u);
    EXPECT_EQ(TGame::listaPlikowPsow[1]->name, u"Azor");
    const std::string index = bytes(root / "saves" / "dogs.dat");
    EXPECT_EQ(index.find("Burek"), std::string::npos);
    EXPECT_NE(index.find("Azor"), std::string::npos);
    EXPECT_TRUE(fs::exists(saveFileOf(u"Burek")));  // the folder stays
}

TEST_F(SavedDogs, ContinuingWhileAGameIsInPlaySavesAndFreesItFirst) {
    list({u"Reks"});
    ASSERT_TRUE(filledGame(u"Reks")->save());
    GAME = filledGame(u"Burek", u"JAMNIK");
    GAME->Prices = 77;
    TGame::saveWriter = [&](TGame& g) {
        log.push_back("save " + toUtf8(g.dog->name));
        return saveGame(g);
    };
    TGame::freeDogMesh = [&](TGame& g) { log.push_back("free " + toUtf8(g.dog->name)); };
    panel.onPass = [&](int p) {
        if (p == 3) clickRow(0);
        if (p == 6) clickAt(kPlayX, kPlayY);
        if (p == 30) tap(VK_ESCAPE);  // only if it did not end
    };
    EXPECT_EQ(panel.mainLoop(), TPanelWyboruPsa::LOADED);
    EXPECT_EQ(log, (std::vector<std::string>{"save Burek", "free Burek"}));
    ASSERT_TRUE(GAME && GAME->dog);
    EXPECT_EQ(GAME->dog->name, u"Reks");
    EXPECT_EQ(GAME->dog->rase->id, u"OWCZAREK");
    EXPECT_NE(bytes(saveFileOf(u"Burek")).find("\t\t\tprices = 77\n"), std::string::npos);
}

// The message names the dog; the game in play is neither saved nor changed,
// and the dog stays listed.
TEST_F(SavedDogs, UnreadableSaveShowsItsMessageAndTheGameGoesOn) {
    list({u"Reks"});
    write(saveFileOf(u"Reks"), "save {\n\tdog {\n\t\tstandard {\n");
    const TGamePtr inPlay = filledGame(u"Burek");
    GAME = inPlay;
    int saves = 0;
    TGame::saveWriter = [&](TGame&) { return ++saves, true; };
    UString shown;
    panel.onPass = [&](int p) {
        if (p == 3) clickRow(0);
        if (p == 6) clickAt(kPlayX, kPlayY);
        if (p == 10) shown = gPopUp->tekst, tap(VK_ESCAPE);  // closes the message
        if (p == 14) tap(VK_ESCAPE);
    };
    testing::internal::CaptureStdout();
    const int result = panel.mainLoop();
    testing::internal::GetCapturedStdout();
    EXPECT_EQ(result, TPanelWyboruPsa::BACK);
    EXPECT_NE(shown.find(u"Reks"), UString::npos) << toUtf8(shown);
    EXPECT_EQ(GAME, inPlay);
    EXPECT_EQ(saves, 0);
    ASSERT_EQ(TGame::listaPlikowPsow.size(), 1u);
    EXPECT_GE(panel.passes, 14);
}

class LostDog : public SaveFixture {};

TEST_F(LostDog, LeavesTheIndexAndTheGame) {
    for (const char16_t* n : {u"Reks", u"Burek", u"REKS"})
        TGame::listaPlikowPsow.push_back(std::make_shared<TDogFile>(fileOf(n)));
    GAME = filledGame(u"Reks");
    int freed = 0;
    TGame::freeDogMesh = [&](TGame&) { ++freed; };
    TPanelWyboruPsa screen;
    testing::internal::CaptureStdout();
    screen.usunActDog();
    const std::string out = testing::internal::GetCapturedStdout();
    EXPECT_EQ(out, "TEST    :    REKS = REKS\nTEST    :    BUREK = REKS\nTEST    :    REKS = REKS\n");
    ASSERT_EQ(TGame::listaPlikowPsow.size(), 1u);
    EXPECT_EQ(bytes(root / "saves" / "dogs.dat"), toUtf8(TGame::indexText(TGame::listaPlikowPsow)));
    EXPECT_EQ(freed, 1);
    ASSERT_TRUE(GAME);
    EXPECT_FALSE(GAME->isPlayable());
}

}  // namespace
