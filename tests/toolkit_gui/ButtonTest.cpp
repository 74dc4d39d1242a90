// Buttons: frame schemas, the animation state machine, the per-kind
// highlights, strips and boxes.
#include <string>

#include "GuiTestSupport.h"
#include "platform/Draw2D.h"
#include "platform/Pixmap.h"
#include "toolkit/gui/TButton.h"
#include "toolkit/gui/TGui.h"

namespace {

const UString kFont = u"/usr/share/fonts/truetype/andika/Andika-Regular.ttf";

// Writes a plain opaque picture; only its size matters to the tests, which derive cell sizes and
// boxes from it. A failed save is reported with EXPECT because ASSERT cannot be used in a function
// that returns a value.
UString writePng(const std::string& name, int w, int h) {
    const std::string path = ::testing::TempDir() + name;
    TPixmap pix(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) pix.setRgba(x, y, 0xff8040ff);
    EXPECT_TRUE(SavePixmapAsPng(pix, fromUtf8(path)));
    return fromUtf8(path);
}

// The image name is empty, so the animation logic runs without any picture to cut.
TButtonPtr animButton(const char16_t* schema) {
    return createAnimButton(u"b", u"", 0, 0, schema, 0, 1, 1);
}

// Prints each named animation as name, delay in brackets and frames, for example "OVER(50) 2 3;".
// Frame numbers appear as the schema writes them, from 1, while currentCell counts from 0.
std::string frameLists(const TButton& b) {
    std::string out;
    for (int i = 0; i < TAnimData::kMaxAnims; ++i) {
        if (b._animData.animName[i].empty()) continue;
        out += toUtf8(b._animData.animName[i]) + "(" + std::to_string(b._animData.frameDelta[i]) +
               ")";
        for (int f : b._animData.frameN[i]) out += " " + std::to_string(f);
        out += ";";
    }
    return out;
}

using Buttons = GuiTest;

// A name without a time gets a delay of 500. The strip size is the highest frame number used, not
// the number of frames listed: "normal 2 over 1 NORMAL 5" needs 5 cells though it lists three. A
// name given twice, in either case, extends the same list.
TEST_F(Buttons, SchemasGiveNamedFrameListsAndTheStripSize) {
    struct Case {
        const char16_t* schema;
        const char* lists;
        int frames;
    } cases[] = {
        {u"NORMAL 1 2 3 4", "NORMAL(500) 1 2 3 4;", 4},
        {u"NORMAL(100) 1 OVER(50) 2 3", "NORMAL(100) 1;OVER(50) 2 3;", 3},
        {u"NORMAL(300) 1 2 3 OVER 4 ACTIVE(100) 5 6 UNACTIVE 7",
         "NORMAL(300) 1 2 3;OVER(500) 4;ACTIVE(100) 5 6;UNACTIVE(500) 7;", 7},
        {u"normal 2 over 1 NORMAL 5", "NORMAL(500) 2 5;OVER(500) 1;", 5},
        {u"[NORMAL(200)]  1   [OVER] 2", "NORMAL(200) 1;OVER(500) 2;", 2},
        {u"NORMAL(100) OVER 1", "NORMAL(100);OVER(500) 1;", 1},
    };
    for (const Case& c : cases) {
        const TButtonPtr b = animButton(c.schema);
        EXPECT_EQ(frameLists(*b), c.lists) << toUtf8(c.schema);
        EXPECT_EQ(b->frames, c.frames) << toUtf8(c.schema);
        EXPECT_EQ(b->aktAnim, b->_animNormal);
    }
}

// OVER takes index 0 and NORMAL index 1 here. ACTIVE is not named, so its flag is 0 and its index
// falls back to 0, which happens to be OVER's.
TEST_F(Buttons, UnnamedStatesPointAtTheFirstAnimation) {
    const TButtonPtr b = animButton(u"OVER 1 NORMAL 2");
    EXPECT_EQ(b->_activeFlag, 0);
    EXPECT_EQ(b->_animActive, 0);
    EXPECT_EQ(b->_animOver, 0);
    EXPECT_EQ(b->_overFlag, 1);
    EXPECT_EQ(b->aktAnim, 1);  // starts with NORMAL all the same
    EXPECT_EQ(b->currentCell(), 1);
}

TEST_F(Buttons, LongAnimationsKeepEveryFrame) {
    UString schema = u"NORMAL(10)";
    for (int i = 1; i <= 150; ++i) schema += u" " + IntToText(i);
    const TButtonPtr b = animButton(schema.c_str());
    EXPECT_EQ(b->frames, 150);
    // Each pass lets exactly one delay go by and then updates, so 149 passes lead from cell 0 to
    // cell 149, the last of 150.
    for (int i = 0; i < 149; ++i) {
        clock.advance(10);
        b->updateMe(0, 0);
    }
    EXPECT_EQ(b->currentCell(), 149);
}

// One update of the state machine with the given input, then the clock.
struct Step {
    int over, clicked, active;
    uint32_t advance;
    const char* anim;  // playing after the step
    int cell;
};

// Sets the input fields directly and calls updateMe, because update would work out _over from the
// pointer. The clock moves after the update, so a step's advance is felt by the next one: the 100
// in the first step of the test below is what makes its second step change cell.
void runSteps(TFakeClock& clock, TButton& b, const std::vector<Step>& steps) {
    int n = 0;
    for (const Step& s : steps) {
        b._over = s.over;
        b._clicked = s.clicked;
        b._a = s.active;
        b.updateMe(0, 0);
        clock.advance(s.advance);
        EXPECT_EQ(toUtf8(b._animData.animName[b.aktAnim]), s.anim) << "step " << n;
        EXPECT_EQ(b.currentCell(), s.cell) << "step " << n;
        ++n;
    }
}

TEST_F(Buttons, StateMachineFollowsHoverClickAndActivity) {
    // Cells are one less than the schema's numbers: NORMAL shows 0 and 1, OVER 2 and 3, ACTIVE 4,
    // UNACTIVE 5 and 6. An animation that must finish first wraps to its first cell, and only the
    // following update moves on. That is why ACTIVE and UNACTIVE each show their first cell once
    // more before the next state appears.
    const TButtonPtr b = animButton(u"NORMAL(100) 1 2 OVER(100) 3 4 ACTIVE(100) 5 UNACTIVE(100) 6 7");
    runSteps(clock, *b,
             {
                 {0, 0, 1, 100, "NORMAL", 0},  // not yet due
                 {0, 0, 1, 0, "NORMAL", 1},    // steps to frame 2
                 {1, 0, 1, 50, "OVER", 2},     // hover restarts OVER
                 {1, 0, 1, 50, "OVER", 2},
                 {1, 0, 1, 0, "OVER", 3},
                 // A click from OVER plays ACTIVE; it ends back in OVER while hovered.
                 {1, 1, 1, 100, "ACTIVE", 4},
                 {1, 0, 1, 0, "ACTIVE", 4},    // wraps: ACTIVE done
                 {1, 0, 1, 0, "OVER", 2},
                 {0, 0, 1, 0, "NORMAL", 0},    // leaving plays NORMAL
                 // Inactive: UNACTIVE plays, and starts again while inactive.
                 {0, 0, 0, 100, "UNACTIVE", 5},
                 {0, 0, 0, 100, "UNACTIVE", 6},
                 {0, 0, 0, 0, "UNACTIVE", 5},   // done
                 {0, 0, 0, 100, "UNACTIVE", 5}, // restarted
                 // Active again: UNACTIVE plays to its end first.
                 {0, 0, 1, 100, "UNACTIVE", 6},
                 {0, 0, 1, 0, "UNACTIVE", 5},
                 {0, 0, 1, 0, "NORMAL", 0},    // done and active again
             });
}

// Hover and click arrive in the same update while NORMAL plays. The change to OVER wins, whereas a
// click once OVER is playing starts ACTIVE, as in the test above.
TEST_F(Buttons, AClickFromNormalEndsInOver) {
    const TButtonPtr b = animButton(u"NORMAL 1 OVER 2 ACTIVE 3");
    runSteps(clock, *b, {{1, 1, 1, 0, "OVER", 1}});
}

TEST_F(Buttons, WithoutOverNormalRestartsWhileTheMouseIsAway) {
    // The unnamed OVER index is NORMAL's, so away from the mouse NORMAL
    // restarts every update and shows its first cell.
    const TButtonPtr b = animButton(u"NORMAL 1 2 3 ACTIVE 4");
    // The 500 of the second step does not count until the mouse arrives in the third, which no
    // longer restarts NORMAL and so moves to cell 1. NORMAL also fills OVER's place for the click,
    // which therefore plays ACTIVE at once.
    runSteps(clock, *b,
             {
                 {0, 0, 1, 500, "NORMAL", 0},
                 {0, 0, 1, 500, "NORMAL", 0},
                 {1, 0, 1, 500, "NORMAL", 1},
                 {1, 0, 1, 0, "NORMAL", 2},
                 {1, 1, 1, 0, "ACTIVE", 3},
             });
}

// A cell of -1 means there is nothing to draw, and an update must cope with the empty frame list
// and leave it so.
TEST_F(Buttons, AnAnimationWithoutFramesDrawsNothing) {
    const TButtonPtr b = animButton(u"NORMAL OVER 1");
    EXPECT_EQ(b->currentCell(), -1);
    b->updateMe(0, 0);
    EXPECT_EQ(b->currentCell(), -1);
}

// Each update under the mouse adds 0.05 up to 1.1. The click drops the scale to 1, and as the
// mouse is still over the button the same update adds a step again.
TEST_F(Buttons, SimpleButtonGrowsInTwoFramesAndSnapsBackOnClick) {
    const TButtonPtr b = createSimpleButton(u"s", TImagePtr(), 0, 0, 1, 1);
    b->_over = 1;
    b->updateMe(0, 0);
    EXPECT_NEAR(b->_buttonScale, 1.05f, 1e-6);
    b->updateMe(0, 0);
    EXPECT_FLOAT_EQ(b->_buttonScale, 1.1f);
    b->_clicked = 1;
    b->updateMe(0, 0);
    EXPECT_FLOAT_EQ(b->_buttonScale, 1.05f);  // snapped to 1, then one step
}

// One update raises the highlight by 0.08, and once the mouse leaves it falls back to exactly 0
// and stays there.
TEST_F(Buttons, BlendHighlightStepsTwiceAFrame) {
    const TButtonPtr b = createBlendButton(u"b", u"", 0, 0, 0, 1, 1);
    EXPECT_EQ(b->_buttonAlpha, 0.0f);
    b->_over = 1;
    b->updateMe(0, 0);
    EXPECT_NEAR(b->_buttonAlpha, 0.08f, 1e-6);
    b->_over = 0;
    for (int i = 0; i < 3; ++i) b->updateMe(0, 0);
    EXPECT_EQ(b->_buttonAlpha, 0.0f);
}

// Cell 0 is idle, 1 hovered, 2 pressed and 3 inactive. Holding counts only under the mouse, so
// held without hover still shows cell 0.
TEST_F(Buttons, FourStepCellFollowsTheState) {
    struct Case {
        int over, clicked, held, active, cell;
    } cases[] = {{0, 0, 0, 1, 0}, {1, 0, 0, 1, 1}, {1, 1, 0, 1, 2},
                 {1, 0, 1, 1, 2}, {0, 0, 1, 1, 0}, {0, 0, 0, 0, 3}};
    const TButtonPtr b = createFStepButton(u"f", u"", 0, 0, 0, 1, 1);
    for (const Case& c : cases) {
        b->_over = c.over;
        b->_clicked = c.clicked;
        b->_holded = c.held;
        b->_a = c.active;
        EXPECT_EQ(b->currentCell(), c.cell);
    }
}

// The pointer is on the button's centre, yet update leaves _over at 0 because the button is
// inactive. Cell 3 must show even so.
TEST_F(Buttons, InactiveFourStepShowsCellThreeUnderTheMouse) {
    const TButtonPtr b = createFStepButton(u"f", writePng("fstep.png", 80, 20), 50, 50, 1, 1, 0);
    pointAt(50, 50, 1);
    b->update(0, 0);
    EXPECT_EQ(b->_over, 0);
    EXPECT_EQ(b->currentCell(), 3);
}

// The 120 by 60 strip is divided by the number of cells. Three frames across give 120 / 3 = 40
// wide, and three down give 60 / 3 = 20 high. A blend strip has two cells, side by side when no
// DIR is given, and a four-step strip has four. The box is centred on the position, so a cell 40
// wide at x = 200 starts at 180.
TEST_F(Buttons, StripsAreCutAlongTheirDirectionWithACentredBox) {
    const UString strip = writePng("strip.png", 120, 60);
    struct Case {
        const char16_t* decl;
        int cw, ch;
    } cases[] = {
        {u"TYP = ANIM_BUTTON SCHEMAT = \"NORMAL 1 2 3\" DIR = H", 40, 60},
        {u"TYP = ANIM_BUTTON SCHEMAT = \"NORMAL 1 2 3\" DIR = V", 120, 20},
        {u"TYP = ANIM_BUTTON SCHEMAT = \"NORMAL 1 2 3\" DIR = h", 120, 20},  // exact case
        {u"TYP = BLEND_BUTTON", 60, 60},
        {u"TYP = BLEND_BUTTON DIR = V", 120, 30},
        {u"TYP = FSTEP_BUTTON DIR = V", 30, 60},  // always side by side
    };
    for (const Case& c : cases) {
        const TGuiPtr gui = loadGuiFromText(u"BUTTON b { POSITION = \"200 100\" GFX = " + strip +
                                            u" " + c.decl + u" }");
        const auto b = gui->getItemAs<TButton>(u"b");
        // Stops the test when the button or its image is missing, since the next lines use both.
        ASSERT_TRUE(b && b->_image) << toUtf8(c.decl);
        EXPECT_EQ(b->_image->width(), c.cw) << toUtf8(c.decl);
        EXPECT_EQ(b->_image->height(), c.ch) << toUtf8(c.decl);
        EXPECT_EQ(b->dim.x1, 200 - c.cw / 2);
        EXPECT_EQ(b->dim.y2, 100 + c.ch / 2);
        b->CountDims();  // the hit test's own box agrees
        EXPECT_EQ(b->dim.x1, 200 - c.cw / 2);
        EXPECT_EQ(b->dim.y2, 100 + c.ch / 2);
    }
}

// A picture 50 wide centred on 100 spans 75 to 125. After the move the lower right corner is at
// 135, 115, and the pointer on that very corner still counts as over.
TEST_F(Buttons, SimpleButtonBoxSurroundsTheCentredImage) {
    const TButtonPtr b = createSimpleButton(u"s", writePng("simple.png", 50, 30), 100, 100, 1, 1);
    EXPECT_EQ(b->dim.x1, 75);
    EXPECT_EQ(b->dim.y1, 85);
    EXPECT_EQ(b->dim.x2, 125);
    EXPECT_EQ(b->dim.y2, 115);
    b->move(10, 0);
    pointAt(135, 115);
    b->update(0, 0);
    EXPECT_EQ(b->_over, 1);
}

// A first value of -1 means no colour. An image button then has none, while a text button falls
// back to white; its outline is white as well unless OUTLINE is NONE.
TEST_F(Buttons, ColourDefaultsAndNoColour) {
    const TGuiPtr gui = loadGuiFromText(
        u"FONT bf { URL = " + kFont + u" SIZE = 20 }\n"
        u"BUTTON img { TYP = SIMPLE_BUTTON RGB = \"-1 0 0\" }\n"
        u"BUTTON txt { TYP = TEXT_BUTTON FONT = bf TXT = Go RGB = \"-1 0 0\" }\n"
        u"BUTTON line { TYP = TEXT_BUTTON FONT = bf TXT = Go OUTLINE = NONE RGB = \"1 2 3\" }\n");
    EXPECT_FALSE(gui->getItem(u"img")->rgb);
    ASSERT_TRUE(gui->getItem(u"txt")->rgb);  // a text button without colour is white
    EXPECT_EQ(gui->getItem(u"txt")->rgb->g, 255);
    const auto txt = gui->getItemAs<TButton>(u"txt");
    ASSERT_TRUE(txt->outLine);  // outlined in white unless NONE
    EXPECT_EQ(txt->outLine->r, 255);
    const auto line = gui->getItemAs<TButton>(u"line");
    EXPECT_FALSE(line->outLine);
    EXPECT_EQ(line->rgb->b, 3);
}

TEST_F(Buttons, TextButtonBoxIsTwoFontHeightsTall) {
    const TFontPtr font = LoadFont(kFont, 24);
    ASSERT_TRUE(font);
    const TButtonPtr b = createTextButton(u"t", u"Nowa gra", font, 400, 300, std::nullopt,
                                          std::nullopt, 1, 1);
    // StringWidth and FontHeight measure the current font, so it must be selected before the
    // expected box is worked out.
    SetCurrentFont(font);
    const int w = StringWidth(u"Nowa gra"), h = FontHeight();
    EXPECT_GT(h, 0);
    EXPECT_EQ(b->dim.x1, 400 - w / 2);
    EXPECT_EQ(b->dim.x2, 400 + w / 2);
    // The box reaches a full font height above and below the centre, not half of one.
    EXPECT_EQ(b->dim.y1, 300 - h);
    EXPECT_EQ(b->dim.y2, 300 + h);
    // The box follows a new caption at the next hit test.
    b->_txt = u"Go";
    // This is the right edge of the old, wider caption. It lies outside the new one, so a miss
    // shows that the box was measured again before the hit test.
    pointAt(400 + w / 2, 300);
    b->update(0, 0);
    EXPECT_EQ(b->_over, 0);
    EXPECT_EQ(b->dim.x2, 400 + StringWidth(u"Go") / 2);
}

// The whole part of _chrN picks the letter and its fraction d sets that letter's scale; the others
// stay at 1. An update adds 0.08 times gFrameDelta, so 0.17 becomes 0.25 and scales letter 0 by 1
// + 2 * 0.25 = 1.5. From 0.95 the wave reaches 1.03, where the blank stands, and moves on to 2.03,
// which gives letter 2 the scale 1.06.
TEST_F(Buttons, SwellingWaveScalesOneLetterAndSkipsBlanks) {
    const TFontPtr font = LoadFont(kFont, 20);
    const TButtonPtr b =
        createTextSpecButton(u"t", u"a bc", font, 100, 100, std::nullopt, std::nullopt, 1, 1);
    SetCurrentFont(font);
    const int wa = StringWidth(u"a"), wb = StringWidth(u"b"), wc = StringWidth(u"c"),
              wblank = StringWidth(u" ");
    EXPECT_EQ(b->dim.w, wa + wb + wc + wblank + 12);
    // The box stands on the position's y and extends one font height upwards, unlike the plain
    // text button, whose box is centred on it.
    EXPECT_EQ(b->dim.y1, 100 - FontHeight());
    EXPECT_EQ(b->dim.y2, 100);

    struct Case {
        float chrN, frameFactor;
        float expectChrN;
        int letter;
        float scale;
    } cases[] = {
        {0.17f, 1.0f, 0.25f, 0, 1.5f},  // d below one half: 1 + 2d
        {0.5f, 0.0f, 0.5f, 0, 2.5f},    // exactly one half
        {0.52f, 1.0f, 0.6f, 0, 1.3f},   // above: 1.5 - 2(d - 0.5)
        {0.95f, 1.0f, 2.03f, 2, 1.06f}, // lands on the blank and skips it
        {3.95f, 1.0f, 0.0f, 0, 1.0f},   // past the caption: starts again
    };
    b->_over = 1;
    for (const Case& c : cases) {
        b->_chrN = c.chrN;
        // A factor of 0 holds the wave still, which lets the table hit exactly one half.
        gFrameDelta = c.frameFactor;
        b->updateMe(0, 0);
        EXPECT_NEAR(b->_chrN, c.expectChrN, 1e-4) << c.chrN;
        // There is one scale for each character, blanks included. The size must be right before
        // the loop below reads four entries.
        ASSERT_EQ(b->_textScale.size(), 4u);
        for (int i = 0; i < 4; ++i)
            EXPECT_NEAR(b->_textScale[i], i == c.letter ? c.scale : 1.0f, 1e-4)
                << c.chrN << " letter " << i;
    }
    // Leaving the button puts the wave back at its start.
    b->_over = 0;
    b->updateMe(0, 0);
    EXPECT_EQ(b->_chrN, 0.0f);
}

TEST_F(Buttons, SwellingWaveStaysInsideAnyCaption) {
    // A trailing blank steps the wave one past the caption; a long caption
    // has a scale for every letter.
    const TButtonPtr b = createTextSpecButton(u"t", u"ab ", nullptr, 0, 0, std::nullopt,
                                              std::nullopt, 1, 1);
    b->_over = 1;
    // One step leads to 2.03, the trailing blank, and skipping it gives 3.03, already beyond the
    // three characters. The next update has to notice this and return to 0 instead of reading a
    // fourth letter.
    b->_chrN = 1.95f;
    b->updateMe(0, 0);
    EXPECT_NEAR(b->_chrN, 3.03f, 1e-4);
    b->updateMe(0, 0);
    EXPECT_NEAR(b->_chrN, 0.0f, 1e-4);

    b->_txt = UString(300, u'x');
    // The caption grew from 3 to 300 characters between updates, so the scales must be resized
    // before letter 250 is written. At 250.08 its scale is about 1.16.
    b->_chrN = 250.0f;
    b->updateMe(0, 0);
    EXPECT_EQ(b->_textScale.size(), 300u);
    EXPECT_GT(b->_textScale[250], 1.0f);
}

}  // namespace
