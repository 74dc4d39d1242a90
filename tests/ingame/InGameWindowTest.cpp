// The in-game screen in a real window (Xvfb) over the program folder: the
// pick through the camera that finds the dog under the pointer, and the
// pause menu reached with a real Escape while the dog holds the screen.
#include <cstdlib>

#include "InGameFixture.h"
#include "engine/Commands.h"
#include "engine/TMesh.h"
#include "engine/TPick.h"
#include "game/shell/Globals.h"
#include "game/shell/MyWindow.h"
#include "game/shell/TPauza.h"
#include "game/shell/TPopUp.h"
#include "platform/Files.h"
#include "platform/Pixmap.h"
#include "tests/support/WindowInput.h"

namespace {

class InGameWindow : public InGameFixture {
protected:
    static inline bool opened = false;
    static void SetUpTestSuite() {
        if (!FURBEL_WITH_CONTENT || !std::getenv("DISPLAY")) return;
        SetProgramFolder(FURBEL_GAME_DIR);
        ChangeDir(FURBEL_GAME_DIR);
        // The engine's own window: the camera's pick needs its viewport.
        Graphics3D(800, 600, 32, 2, 60);
        opened = WindowIsOpen();
        if (!opened) return;
        SetPacingDisabled(true);
        gDeltaTime = TDeltaTime::Create(60);
        loadFonts();
        loadGui(u"data/gui_main.gui");  // declares the fonts the later files name
        MyWindow::setup();
        gPauza = std::make_shared<TPauza>();
        gPauza->setup();
        gPopUp = std::make_shared<TPopUp>();
        gPopUp->setup();
        const TPixmap arrow(8, 8);
        gMouse.loadCursor(u"normal", CreateImageFromPixmap(arrow), 0, 0, 1, 0);
        gMouse.loadCursor(u"glaszcz", CreateImageFromPixmap(arrow), 0, 0, 1, 0);
    }
    static void TearDownTestSuite() {
        gPauza.reset();
        gPopUp.reset();
        if (opened) CloseWindow();
    }
    void SetUp() override {
        InGameFixture::SetUp();
        if (!FURBEL_WITH_CONTENT) GTEST_SKIP() << "no content in this build";
        if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no display";
        ASSERT_TRUE(opened);
        clearInput();
        game->setup3D();
        // A dog-sized box at the origin, where the camera looks.
        TMesh* body = CreateCube();
        EntityPickMode(body, 2, 1);
        dog->model->mesh = dog->model->normal_mesh = body;
        mesh->animations.push_back(anim(u"szczotkowanie", 3));
        dog->model->ms = 200;
        dog->model->_updateModel(1.0f);
        // A camera has no matrices to pick through before its first render.
        RenderWorld();
    }
    void TearDown() override {
        if (dog && dog->model && dog->model->mesh) FreeEntity(dog->model->mesh);
        clearInput();
        InGameFixture::TearDown();
    }
    UString cursor() const { return gMouse.cur ? gMouse.cur->_id : u""; }
    void pointAt(int x, int y, bool held) {
        gMouse.x = x;
        gMouse.y = y;
        game->_updateDog();
        gMouse.leftHolded = held ? 1 : 0;
        game->_controlDog();
    }
};

// Over the dog the cursor becomes the petting hand and a held button pets
// it; beside it, over an element, or while it eats, nothing is petted.
TEST_F(InGameWindow, ThePointerOverTheDogPetsIt) {
    place(u"SALON");
    pointAt(400, 300, true);
    EXPECT_EQ(cursor(), u"glaszcz");
    ASSERT_TRUE(dog->task);
    EXPECT_EQ(dog->task->txt, u"SZCZOTKOWANIE");
    for (int i = 0; i < 10; ++i) pointAt(400, 300, true);
    EXPECT_GT(dog->glaskanie, 0);

    struct Case {
        const char* what;
        int x, y;
        bool element, eating;
        const char16_t* cursor;
    } cases[] = {
        {"beside the dog", 60, 60, false, false, u"normal"},
        {"over an element", 400, 300, true, false, u"normal"},
        {"while it eats", 400, 300, false, true, u"glaszcz"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        dog->emptyTasks();
        dog->glaskanie = 0;
        if (c.eating) dog->task = TDogTask::createEatTask(own(u"FOOD"));
        game->element = c.element ? std::make_shared<TObElement>() : nullptr;
        pointAt(c.x, c.y, true);
        EXPECT_EQ(cursor(), UString(c.cursor));
        EXPECT_EQ(dog->glaskanie, 0);
        EXPECT_FALSE(dog->task && dog->task->txt == u"SZCZOTKOWANIE");
    }
}

// The triangles are picked (a sweep over all of them, every pass) only
// while the pointer is over the dog's bounds.
TEST_F(InGameWindow, ThePointerBesideTheDogPicksNoTriangles) {
    place(u"SALON");
    TEntity* marker = CreatePivot();
    TPick::picked_entity = marker;
    pointAt(60, 60, false);
    EXPECT_EQ(cursor(), u"normal");
    EXPECT_EQ(TPick::PickedEntity(), marker) << "a pick ran beside the dog";
    pointAt(400, 300, false);
    EXPECT_EQ(cursor(), u"glaszcz");
    EXPECT_EQ(TPick::PickedEntity(), dog->model->mesh);
    FreeEntity(marker);
}

// While the dog holds the screen (running off) the controls wait, but a
// real Escape still opens the pause menu.
// At night the scenery drawn again over a dog behind it (the kennel's
// front) is as dark as the garden around it.
TEST_F(InGameWindow, SceneryOverTheDogTakesTheNightsDarkness) {
    TLokacjaPtr garden = place(u"OGROD");
    TPixmap white(40, 40);
    for (int y = 0; y < 40; ++y)
        for (int x = 0; x < 40; ++x) white.setRgba(x, y, 0xFFFFFFFF);
    garden->front = {CreateImageFromPixmap(white), 20, 20, 1000};  // its foot below the dog's
    for (int hour : {12, 23}) {
        SCOPED_TRACE(hour);
        gGameTime->data->h = hour;
        const float darkness = gGameTime->GetDarkness();
        const TPixmap shot = blackFrame([&] { game->draw(); });
        EXPECT_NEAR(double(rgbAt(shot, 40, 40) >> 16), 255 * (1 - darkness), 4);
    }
    EXPECT_GT(gGameTime->GetDarkness(), 0.3f) << "23:00 is night";
}

TEST_F(InGameWindow, EscapeReachesThePauseMenuWhileTheScreenIsHeld) {
    place(u"PARK");
    int drawn = 0;
    // The pause menu draws this screen behind it; its Escape closes it.
    TMainGame::hooks.drawStates = [&] {
        ++drawn;
        if (drawn == 2 || drawn > 60) tap(VK_ESCAPE);  // again only if the first were lost
    };
    game->lock();
    tap(VK_ESCAPE);
    quiet([&] { game->pass(); });
    EXPECT_GT(drawn, 1) << "the pause menu ran over the screen";
    EXPECT_EQ(game->stateControls, 0);
    EXPECT_EQ(game->where, u"") << "the pause menu's Escape goes back to the game";

    game->unlock();
    drawn = 0;
    TMainGame::hooks.drawStates = [&] { ++drawn; };
    quiet([&] { game->pass(); });
    EXPECT_EQ(game->stateControls, 1);
    EXPECT_EQ(drawn, 1);
}

// A window drawn over the screen (the belongings browser's) leaves out whole
// the widgets, the panel and the plates it overlaps: no tab is cut to a
// fragment of its label; what lies clear of it is drawn as ever.
TEST_F(InGameWindow, AWindowOverTheScreenLeavesOutWholeWhatItWouldCut) {
    place(u"SALON");
    game->gui = loadGui(u"data/gui_main.gui");
    game->_panelVisible = 1;
    game->panel = 0;
    int needs = 0;
    TMainGame::hooks.drawNeeds = [&](int, int) { ++needs; };
    const auto picture = [&](bool under) {
        Cls();
        if (under) game->drawUnder(140, 50, 590, 470);
        else game->draw();
        return GrabBackBuffer();
    };
    const TPixmap plain = picture(false), covered = picture(true);
    EXPECT_EQ(needs, 1) << "the needs panel, which the window overlaps, is drawn only without it";
    const TGuiObjectPtr traits = game->gui->getItem(u"cechy");
    ASSERT_TRUE(traits);
    const int rightEnd = traits->dim.x2 - 6, middle = (traits->dim.y1 + traits->dim.y2) / 2;
    ASSERT_GT(rightEnd, 730) << "the tab reaches out of the window";
    EXPECT_NE(rgbAt(plain, rightEnd, middle), rgbAt(covered, rightEnd, middle)) << "the tab's end left out too";
    EXPECT_EQ(rgbAt(plain, 772, 28), rgbAt(covered, 772, 28)) << "the pause button, clear of it, stays";
    for (const char16_t* id : {u"cechy", u"potrzeby", u"panel"}) EXPECT_EQ(game->gui->getItem(id)->_v, 1) << "shown again";
    picture(false);
    EXPECT_EQ(needs, 2) << "and the next plain picture has it all";
}

}  // namespace
