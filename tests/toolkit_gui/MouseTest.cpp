// The mouse's geometry tests and the named cursors.
#include "GuiTestSupport.h"
#include "platform/Pixmap.h"
#include "toolkit/gui/TMouse.h"

namespace {

using Mice = GuiTest;

// Both corners belong to the rectangle: 10 is inside 0 to 10, while 11 and -1 are out.
TEST_F(Mice, RectanglesAreInclusiveAndBoxesUseTheirSize) {
    struct Case {
        int x, y, inRect;
    } cases[] = {{10, 10, 1}, {0, 0, 1}, {11, 10, 0}, {10, 11, 0}, {-1, 5, 0}};
    for (const Case& c : cases) {
        mouse.x = c.x;
        mouse.y = c.y;
        EXPECT_EQ(mouse.inRect(0, 0, 10, 10), c.inRect) << c.x << "," << c.y;
    }
    TDim d = createDim(100, 100);
    d.w = 20;
    d.h = 10;
    d.x1 = d.y1 = d.x2 = d.y2 = 0;  // corners are not read
    mouse.x = 120;
    mouse.y = 110;
    // The far edge comes from position plus size: 100 + 20 = 120 still hits and 121 misses.
    EXPECT_EQ(mouse.inDim(d), 1);
    mouse.x = 121;
    EXPECT_EQ(mouse.inDim(d), 0);
}

// A new mouse takes over as current in its constructor, and its destructor must hand the role back
// to the one before, here the fixture's.
TEST_F(Mice, TheLastMadeMouseIsCurrentUntilItGoes) {
    EXPECT_EQ(getActiveMouse(), &mouse);
    {
        TMouse inner;
        EXPECT_EQ(getActiveMouse(), &inner);
    }
    EXPECT_EQ(getActiveMouse(), &mouse);
}

// Loading a name again adds an entry instead of replacing the old one, so "lapa" sits at 1 and 2
// and the search gives 2. An unknown name leaves the current cursor as it was.
TEST_F(Mice, CursorsAreChosenByNameIgnoringCaseAndTheLastLoadedWins) {
    const TImagePtr none;
    mouse.loadCursor(u"normal", none, 1, 1, 1, 0);
    mouse.loadCursor(u"lapa", none, 1, 1, 1, 0);
    mouse.loadCursor(u"LAPA", none, 2, 2, 1, 0);
    EXPECT_EQ(mouse.cur, mouse.listaKursorow[2]);  // loading makes it current
    mouse.setCursor(u"normal");
    EXPECT_EQ(mouse.cur, mouse.listaKursorow[0]);
    mouse.setCursor(u"Lapa");
    EXPECT_EQ(mouse.cur, mouse.listaKursorow[2]);
    mouse.setCursor(u"nosuch");
    EXPECT_EQ(mouse.cur, mouse.listaKursorow[2]);
}

TEST_F(Mice, AnimatedCursorStepsThroughItsFramesAndWraps) {
    const std::string path = ::testing::TempDir() + "cursor_strip.png";
    ASSERT_TRUE(SavePixmapAsPng(TPixmap(64, 16), fromUtf8(path)));
    // Four frames cut the 64-pixel strip into cells 16 wide.
    mouse.loadCursor(u"anim", fromUtf8(path), 3, 4, 4, 100);
    const TCursorPtr c = mouse.cur;
    ASSERT_TRUE(c->_img);
    EXPECT_EQ(c->_img->width(), 16);
    EXPECT_EQ(c->_img->cells(), 4);
    EXPECT_EQ(c->_img->handleX, 3);
    EXPECT_EQ(c->_img->handleY, 4);
    std::vector<int> frames{c->_frame};
    for (int i = 0; i < 5; ++i) {
        // A frame is due at exactly 100 ms: 99 is too early and one more is enough.
        clock.advance(99);
        EXPECT_EQ(c->update(), 0);
        clock.advance(1);
        EXPECT_EQ(c->update(), 1);
        frames.push_back(c->_frame);
    }
    EXPECT_EQ(frames, (std::vector<int>{0, 1, 2, 3, 0, 1}));

    mouse.loadCursor(u"still", fromUtf8(path), 0, 0, 1, 100);
    clock.advance(1000);
    // A cursor of one frame never steps, however long it waits, and keeps the whole strip as its
    // picture.
    EXPECT_EQ(mouse.cur->update(), 0);
    EXPECT_EQ(mouse.cur->_img->width(), 64);
}

}  // namespace
