// Animated sprites: schema pieces, distinct cells, timing, one-shot and
// looping ends, and the strip they cut.
#include "GuiTestSupport.h"
#include "platform/Pixmap.h"
#include "toolkit/gui/TVexAnimation.h"

namespace {

// Builds sprites from schema strings, in which a bracketed head gives name, interval and looping
// and the numbers after it give the cells. Creation parses the schema and selects NORMAL;
// updateMe() then steps that sequence against the fake clock, and currentCell() tells which cell a
// draw would show. The clock has to move between updates, or no step falls due. Position 0 shows
// nothing, so the first listed cell is not seen at the start.
TVexAnimationPtr sprite(const char16_t* schema, const UString& path = u"") {
    return createGuiAnimation(u"s", path, 0, 0, schema, 1, 1);
}

using Sprites = GuiTest;

// allFrames counts distinct cells over all sequences, maxFrames the cells of one. In the second
// row 0 1 2 and 2 3 share cell 2, which gives 4 and not 5.
TEST_F(Sprites, SchemasGiveSequencesAndDistinctCells) {
    struct Case {
        const char16_t* schema;
        int allFrames, sequences, loop, interval, normalCells;
    } cases[] = {
        {u"[NORMAL 150 LOOP] 0 1 2 3 [OVER 100] 4 5", 6, 2, 1, 150, 4},
        {u"[NORMAL 100 LOOP] 0 1 2 [OVER 50] 2 3", 4, 2, 1, 100, 3},
        {u"[normal loop] 1", 1, 1, 1, 0, 1},
        {u"  [NORMAL] 01 1", 2, 1, 0, 0, 2},     // cells compared as written
        {u"[NORMAL 20] 1  2", 3, 1, 0, 20, 3},  // two blanks: an empty cell 0
        {u"[NORMAL  LOOP] 1", 1, 1, 1, 0, 1},    // an empty word is interval 0
        {u"[OVER] 1 [NORMAL] [X", 1, 3, 0, 0, 0}, // unclosed piece: no words, no cells
    };
    for (const Case& c : cases) {
        const TVexAnimationPtr s = sprite(c.schema);
        EXPECT_EQ(s->allFrames, c.allFrames) << toUtf8(c.schema);
        EXPECT_EQ(int(s->animsList.size()), c.sequences) << toUtf8(c.schema);
        ASSERT_TRUE(s->aktAnim);
        // NORMAL is selected even when another sequence stands first, as in the last row.
        EXPECT_EQ(s->aktAnim->id, u"NORMAL");
        EXPECT_EQ(s->aktAnim->loop, c.loop) << toUtf8(c.schema);
        EXPECT_EQ(s->aktAnim->interwal, c.interval) << toUtf8(c.schema);
        EXPECT_EQ(s->aktAnim->maxFrames, c.normalCells) << toUtf8(c.schema);
    }
}

// The cells drawn at each step of `interval` ms (-1: nothing drawn).
std::vector<int> drawnCells(TFakeClock& clock, TVexAnimation& s, int interval, int steps) {
    // The cell before any step is recorded too, so the result has one entry more than `steps`.
    std::vector<int> cells{s.currentCell()};
    for (int i = 0; i < steps; ++i) {
        // Exactly the interval is not yet enough; the extra millisecond below makes the step due,
        // so each round moves the sprite once.
        clock.advance(uint32_t(interval));
        s.updateMe(0, 0);  // due only once the interval has passed
        clock.advance(1);
        s.updateMe(0, 0);
        cells.push_back(s.currentCell());
    }
    return cells;
}

TEST_F(Sprites, LoopShowsNothingThenTheCellsThenTheTrailingZero) {
    const TVexAnimationPtr s = sprite(u"[NORMAL 100 LOOP] 0 1 2");
    // Three cells take four positions: nothing, 1, 2 and a closing 0, after which the round starts
    // again.
    EXPECT_EQ(drawnCells(clock, *s, 100, 8), (std::vector<int>{-1, 1, 2, 0, -1, 1, 2, 0, -1}));
}

TEST_F(Sprites, OneShotEndsShowingCellZero) {
    const TVexAnimationPtr s = sprite(u"[NORMAL 100] 0 1 2");
    // Without LOOP the sprite stays on the closing cell 0 and sets _wykonano; playing the sequence
    // again, in any case of its name, resets both flag and position.
    EXPECT_EQ(drawnCells(clock, *s, 100, 5), (std::vector<int>{-1, 1, 2, 0, 0, 0}));
    EXPECT_EQ(s->_wykonano, 1);
    s->playAnim(u"normal");
    EXPECT_EQ(s->_wykonano, 0);
    EXPECT_EQ(s->_frame, 0);
}

TEST_F(Sprites, WithoutAnIntervalItStepsEveryUpdate) {
    const TVexAnimationPtr s = sprite(u"[NORMAL LOOP] 0 1 2");
    std::vector<int> cells;
    for (int i = 0; i < 4; ++i) {
        clock.advance(1);
        s->updateMe(0, 0);
        cells.push_back(s->currentCell());
    }
    // The starting -1 is not recorded here, so the list begins with the first step, and the fourth
    // update wraps back to nothing.
    EXPECT_EQ(cells, (std::vector<int>{1, 2, 0, -1}));
}

TEST_F(Sprites, CellsPastTheStripAreNotDrawn) {
    // Three distinct cells (0-2) but cell 3 is listed.
    const TVexAnimationPtr s = sprite(u"[NORMAL 10] 1 2 3");
    // The first step reaches the second entry, 2. The next, 3, lies past the last cell and gives
    // -1, and the closing 0 follows.
    EXPECT_EQ(drawnCells(clock, *s, 10, 3), (std::vector<int>{-1, 2, -1, 0}));
}

TEST_F(Sprites, LongSequencesKeepEveryCell) {
    UString schema = u"[NORMAL 10]";
    for (int i = 0; i < 250; ++i) schema += u" " + IntToText(i);
    const TVexAnimationPtr s = sprite(schema.c_str());
    EXPECT_EQ(s->allFrames, 250);
    // The start shows nothing, so 249 steps end on the last listed cell, 249.
    const std::vector<int> cells = drawnCells(clock, *s, 10, 249);
    EXPECT_EQ(cells.back(), 249);
}

TEST_F(Sprites, StripIsCutIntoOneCellPerDistinctNumber) {
    const std::string path = ::testing::TempDir() + "sprite_strip.png";
    ASSERT_TRUE(SavePixmapAsPng(TPixmap(120, 30), fromUtf8(path)));
    const TVexAnimationPtr s = sprite(u"[NORMAL 100 LOOP] 0 1 2 [OVER 50] 2 3", fromUtf8(path));
    ASSERT_TRUE(s->gfx);
    // Four distinct cells share the 120 pixels of the strip, 30 each; the repeated 2 takes no
    // extra room.
    EXPECT_EQ(s->gfx->width(), 30);
    EXPECT_EQ(s->gfx->height(), 30);
    EXPECT_EQ(s->gfx->cells(), 4);
    // Never hovered: the box has no size.
    mouse.x = mouse.y = 0;
    mouse.leftPressed = 1;
    s->update(0, 0);
    EXPECT_EQ(s->_over + s->_clicked, 0);
}

}  // namespace
