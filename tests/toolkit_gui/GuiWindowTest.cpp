// Widgets with a real window: typed characters, shortcut keys and the mouse
// arrive through the event queue; drawn cells and colours are read back.
#include <cstdlib>

#include "GuiTestSupport.h"
#include "platform/Draw2D.h"
#include "platform/Input.h"
#include "platform/Pixmap.h"
#include "platform/Window.h"
#include "tests/support/WindowInput.h"
#include "toolkit/gui/TButton.h"
#include "toolkit/gui/TGui.h"
#include "toolkit/gui/TText.h"
#include "toolkit/gui/TTextEntry.h"
#include "toolkit/gui/TVexAnimation.h"

namespace {

// Runs widgets against one real window opened for the whole suite; without it the tests skip.
// Input is injected into the event queue, Poll() moves it into the keyboard and mouse state, and
// only then can an update see it, so the order inject, Poll, update matters throughout. Drawing
// tests clear the back buffer, draw one widget and read pixels back. The click hook counts into
// the fixture itself, so it must be removed before the fixture goes.
const UString kFont = u"/usr/share/fonts/truetype/andika/Andika-Regular.ttf";

class GuiWindow : public GuiTest {
protected:
    static void SetUpTestSuite() {
        // Without DISPLAY opened_ stays false, so the tests skip instead of failing.
        if (std::getenv("DISPLAY")) opened_ = OpenWindow(800, 600, 2, 60);
    }
    static void TearDownTestSuite() {
        if (opened_) CloseWindow();
        opened_ = false;
    }
    void SetUp() override {
        if (!opened_) GTEST_SKIP() << "no display";
        GuiTest::SetUp();
        // Poll() first takes in events left by an earlier test, so that the two clears below can
        // wipe them; the other way round they would reach this test.
        Poll();
        ClearKeyboard();
        ClearMouse();
        setGuiClickSound([this] { ++clicks; });
    }
    void TearDown() override { setGuiClickSound(nullptr); }

    int clicks = 0;
    static bool opened_;
};
bool GuiWindow::opened_ = false;

TEST_F(GuiWindow, TypedCharactersArriveOnePerFrame) {
    TGui gui;
    const TTextEntryPtr e = createTextEntry(u"wpis", LoadFont(kFont, 20), 10, 10, 200, 10, 1, 1);
    gui.addItem(e);
    InjectText(u"Burek");
    Poll();
    gui.update();
    EXPECT_EQ(e->getTxt(), u"B");
    // One update takes one queued character, so the remaining four letters need four more.
    for (int i = 0; i < 4; ++i) gui.update();
    EXPECT_EQ(e->getTxt(), u"Burek");

    tap(VK_BACK);
    tap(VK_BACK);
    InjectText(u"1\u0105!\u0141\u00F3");  // digits and punctuation are refused, Polish letters taken
    Poll();
    for (int i = 0; i < 7; ++i) gui.update();  // two Backspaces, then five characters
    // The Backspaces cut "Burek" to "Bur"; of the five characters only the three Polish letters
    // are added.
    EXPECT_EQ(e->getTxt(), u"Bur\u0105\u0141\u00F3");

    // At the limit the field stops and says so until a letter is deleted.
    e->setTxt(u"abcdefghij");
    // The field was made with a limit of 10 and already holds ten letters, so this one is refused
    // and raises _full.
    InjectText(u"k");
    Poll();
    gui.update();
    EXPECT_EQ(e->getTxt(), u"abcdefghij");
    EXPECT_TRUE(e->_full);
    tap(VK_BACK);
    Poll();
    gui.update();
    EXPECT_EQ(e->getTxt(), u"abcdefghi");
    EXPECT_FALSE(e->_full);

    tap(VK_RETURN);
    Poll();
    gui.update();
    // Enter reports the field as clicked under its id, whatever the case of the name, and the
    // report lasts for one update.
    EXPECT_EQ(gui.clickedItem(u"WPIS"), 1);
    EXPECT_EQ(clicks, 0);  // Enter is silent
    gui.update();
    EXPECT_EQ(gui.clickedItem(u"wpis"), 0);
}

// The rows show that only the active flag counts: a hidden widget still takes its key, an inactive
// one does not. A key click also sets _over and calls the click hook, unlike Enter in a text
// field.
TEST_F(GuiWindow, ShortcutKeysClickActiveWidgetsEvenHidden) {
    struct Case {
        int v, a, clicked;
    } cases[] = {{1, 1, 1}, {0, 1, 1}, {1, 0, 0}};
    for (const Case& c : cases) {
        // Drops a key press that the widget of the previous case may have left unread.
        ClearKeyboard();
        auto w = std::make_shared<TGuiObject>();
        w->setKey(VK_F1 + 1);
        w->setState(c.v, c.a);
        tap(VK_F1 + 1);
        Poll();
        clicks = 0;
        w->update(0, 0);
        EXPECT_EQ(w->_clicked, c.clicked);
        EXPECT_EQ(w->_over, c.clicked);
        EXPECT_EQ(clicks, c.clicked);
    }
}

TEST_F(GuiWindow, MouseSamplesMovesAndPressesOncePerFrame) {
    InjectMouseMove(100, 200);
    Poll();
    // This first update only sets the starting point from which the next one measures the move.
    mouse.update();
    InjectMouseMove(105, 200);
    Poll();
    mouse.update();
    EXPECT_EQ(mouse.x, 105);
    EXPECT_EQ(mouse.px, 100);
    // The speed is the previous position minus the current one, 100 - 105 = -5, so a move to the
    // right is negative.
    EXPECT_EQ(mouse.vx, -5);
    EXPECT_EQ(mouse.vy, 0);

    InjectMouseButton(1, true);
    // Press and release arrive in the same Poll(): the press must still be counted although the
    // button is already up.
    InjectMouseButton(1, false);
    Poll();
    mouse.update();
    EXPECT_EQ(mouse.leftPressed, 1);
    EXPECT_EQ(mouse.leftHolded, 0);
    mouse.update();
    EXPECT_EQ(mouse.leftPressed, 0);

    InjectMouseButton(1, true);
    Poll();
    mouse.update();
    EXPECT_EQ(mouse.leftHolded, 1);
    InjectMouseButton(1, false);
    InjectMouseButton(2, true);
    Poll();
    // The right press has been polled but not yet sampled by update(); clear() must drop it as
    // well as the held left button.
    mouse.clear();  // a press already counted must not act again
    EXPECT_EQ(mouse.leftHolded + mouse.leftPressed, 0);
    mouse.update();
    EXPECT_EQ(mouse.rightPressed, 0);
}

// The colour at the centre of the drawn button after one frame.
uint32_t drawnColour(TGuiObject& w, int x, int y) {
    SetClsColor(0, 0, 0);
    Cls();
    w.draw(0, 0);
    // A pixel holds red in its top byte and alpha in its lowest; the shift drops alpha, so
    // 0xff0000ff reads as 0xff0000.
    return GrabBackBuffer().rgba(x, y) >> 8;
}

TEST_F(GuiWindow, FourStepButtonDrawsTheCellOfItsState) {
    const uint32_t colours[4] = {0xff0000, 0x00ff00, 0x0000ff, 0x808080};
    TPixmap strip(160, 40);
    // Four opaque 40-pixel cells side by side, in the order idle, hovered, held, inactive.
    for (int cell = 0; cell < 4; ++cell)
        for (int y = 0; y < 40; ++y)
            for (int x = 0; x < 40; ++x) strip.setRgba(cell * 40 + x, y, colours[cell] << 8 | 0xff);
    const std::string path = ::testing::TempDir() + "fstep_cells.png";
    ASSERT_TRUE(SavePixmapAsPng(strip, fromUtf8(path)));
    const TGuiPtr gui = loadGuiFromText(u"BUTTON f { TYP = FSTEP_BUTTON POSITION = \"300 200\" GFX = " +
                                        fromUtf8(path) + u" RGB = \"-1 0 0\" }");
    const auto b = gui->getItemAs<TButton>(u"f");
    ASSERT_TRUE(b);
    SetColor(0, 0, 0);  // a widget without colour draws white, not the last colour
    struct Case {
        int mx, pressed, held, active;
        uint32_t colour;
    } cases[] = {{0, 0, 0, 1, colours[0]},
                 {300, 0, 0, 1, colours[1]},
                 {300, 0, 1, 1, colours[2]},
                 {300, 0, 0, 0, colours[3]}};
    for (const Case& c : cases) {
        pointAt(c.mx, 200, c.pressed, c.held);
        b->_a = c.active;
        // The update picks the cell from the mouse and the active flag, so it must come before the
        // draw.
        gui->update();
        EXPECT_EQ(drawnColour(*b, 300, 200), c.colour) << c.mx << " " << c.held << " " << c.active;
    }
}

TEST_F(GuiWindow, SpritesDrawInTheirOwnColoursAndTextsWithoutColourInBlack) {
    TPixmap strip(20, 10);
    for (int y = 0; y < 10; ++y)
        for (int x = 0; x < 20; ++x) strip.setRgba(x, y, x < 10 ? 0x102030ff : 0xc0c0c0ff);
    const std::string path = ::testing::TempDir() + "sprite_cells.png";
    ASSERT_TRUE(SavePixmapAsPng(strip, fromUtf8(path)));
    const TVexAnimationPtr s =
        createGuiAnimation(u"s", fromUtf8(path), 50, 60, u"[NORMAL 10] 0 1", 1, 1);
    // A step is due only once more than the interval of 10 ms has passed, hence 11.
    clock.advance(11);
    s->updateMe(0, 0);  // first step: cell 1, top-left at the position
    SetColor(0, 0, 0);
    EXPECT_EQ(drawnColour(*s, 55, 65), 0xc0c0c0u);

    const TFontPtr font = LoadFont(kFont, 48);
    // Full blocks leave solid areas of text colour, so the extremes measured below do not depend
    // on thin, blended strokes.
    const TTextPtr white = createText(u"t", u"\u2588\u2588\u2588", 100, 100, 10000000, font, u"LEFT", 1, 1);
    // Mid grey lies far from both limits, so neither the bright nor the dark check can pass on
    // background alone.
    SetClsColor(128, 128, 128);
    const auto brightest = [&](TText& t, bool dark) {
        Cls();
        t.draw(0, 0);
        const TPixmap shot = GrabBackBuffer();
        // Starts at the end opposite to the one sought, so that the first pixel read always
        // replaces it or equals it.
        int best = dark ? 255 : 0;
        for (int y = 100; y < 160; ++y)
            for (int x = 100; x < 200; ++x) {
                const int r = int(shot.rgba(x, y) >> 24);
                best = dark ? std::min(best, r) : std::max(best, r);
            }
        return best;
    };
    EXPECT_GT(brightest(*white, false), 240);
    white->rgb.reset();
    EXPECT_LT(brightest(*white, true), 15);
}

}  // namespace
