// The known tricks' icons on the in-game screen: hover and click at the
// size they are drawn, and a new dog's advice of the training screen.
#include "game/care/TTrickBar.h"
#include "game/dog/TWyposarzenie.h"
#include "game/shell/TElement.h"
#include "game/top/Wiring.h"
#include "tests/dog_tasks/TaskFixture.h"
#include "toolkit/gui/TMouse.h"

namespace {

class TrickBar : public TaskTest {
protected:
    std::vector<TSztuczkaPtr> icons;
    void SetUp() override {
        TaskTest::SetUp();
        TSztuczka::isPlayingTrick = [this] { return dog->_isPlayingTrick() != 0; };
        // Three 48-pixel icons in the bar at x 370, 410 and 450, y 35.
        for (const char16_t* id : {u"A", u"B", u"C"}) {
            TSztuczkaPtr t = addTrick(id, u"siad");
            dog->PROCEDURE_trickLearnReady(t);
            icons.push_back(t);
        }
        for (const TSztuczkaPtr& t : icons) {
            t->dim = t->dDim;
            t->dim.w = t->dim.h = 48;
        }
    }
    void TearDown() override {
        gMouse.x = gMouse.y = 0;
        gMouse.leftPressed = 0;
        TSztuczka::isPlayingTrick = nullptr;
        TaskTest::TearDown();
    }
    void pointAt(int x, int y) {
        gMouse.x = x;
        gMouse.y = y;
        gMainGame->overTrick = nullptr;
        gMainGame->element = std::make_shared<TObElement>();
        gMainGame->equip = std::make_shared<TObWyposarzenie>(nullptr);
    }
    TSztuczkaPtr performed() const {
        return !dog->tasks.empty() && dog->tasks.back()->id == u"PLAY_TRICK" ? dog->tasks.back()->pomTrick
                                                                              : nullptr;
    }
};

// The boxes are the icons drawn at 0.7: 353..386, 393..426, 433..466 across
// and 18..51 down. At full size the first two would overlap at 386..394, and
// the left one would take a click on the right one's edge.
TEST_F(TrickBar, HoverAndClickTakeTheIconAsDrawn) {
    struct Case {
        int x, y, icon;  // -1: none
    } cases[] = {{370, 35, 0}, {390, 35, -1}, {393, 35, 1}, {466, 51, 2}, {450, 53, -1}};
    for (const Case& c : cases) {
        dog->tasks.clear();
        dog->task = nullptr;
        pointAt(c.x, c.y);
        TTrickBar::_updateCheckSztuczki();
        const TSztuczkaPtr want = c.icon < 0 ? nullptr : icons[size_t(c.icon)];
        EXPECT_EQ(gMainGame->overTrick, want) << c.x << "," << c.y;
        for (const TSztuczkaPtr& t : icons) EXPECT_FLOAT_EQ(t->ds, t == want ? 1.1f : 1.0f) << c.x;
        EXPECT_EQ(gMainGame->element == nullptr, want != nullptr) << c.x;
        EXPECT_EQ(gMainGame->equip == nullptr, want != nullptr) << c.x;

        gMouse.leftPressed = 1;
        EXPECT_FALSE(TTrickBar::_controlTricksGui());
        gMouse.leftPressed = 0;
        EXPECT_EQ(performed(), want) << c.x;
        if (want && performed()) { EXPECT_EQ(dog->tasks.front()->dz, -350) << "it runs to the front first"; }
    }
}

// While a trick plays no icon grows or takes a click, but the icons still
// keep the pointer from the room behind them.
TEST_F(TrickBar, APlayingTrickBlocksTheIconsButNotTheirShadowOverTheRoom) {
    dog->task = TDogTask::createPlayTrickTask(icons[0], 1);
    pointAt(410, 35);
    TTrickBar::_updateCheckSztuczki();
    EXPECT_EQ(gMainGame->overTrick, nullptr);
    EXPECT_FLOAT_EQ(icons[1]->ds, 1.0f);
    EXPECT_EQ(gMainGame->element, nullptr);
    gMouse.leftPressed = 1;
    TTrickBar::_controlTricksGui();
    EXPECT_TRUE(dog->tasks.empty());
    EXPECT_EQ(dog->task->pomTrick, icons[0]);
}

// The advice is due for a new dog only: not for any other game made.
TEST(TrainingAdvice, IsDueForANewDogOnly) {
    int resets = 0;
    TGame::resetTrainingAdvice = [&] { ++resets; };
    GAME = std::make_shared<TGame>();  // a loaded game, the empty game after a lost dog
    EXPECT_EQ(resets, 0);
    gMainGame = std::make_shared<TMainGame>();
    lendInGameScreen();
    gMainGame->startNewGame();
    EXPECT_EQ(resets, 1);
    TGame::resetTrainingAdvice = nullptr;
    gMainGame = nullptr;
    GAME = nullptr;
}

}  // namespace
