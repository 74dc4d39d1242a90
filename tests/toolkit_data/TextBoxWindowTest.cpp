// drawTextBox on a real window: the wrapped text stays inside its column and
// fills as many rows as the returned height says.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "platform/Draw2D.h"
#include "platform/Files.h"
#include "platform/Window.h"
#include "toolkit/TextHelpers.h"

namespace {

// Tries the candidates in order and returns the first that loads, or null when none does, so
// callers must check the result.
TFontPtr anyFont(int size = 16) {
    const std::string candidates[] = {
        std::string(FURBEL_GAME_DIR) + "/fonts/bluehigh.ttf",
        "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf",
    };
    for (const std::string& path : candidates)
        if (TFontPtr f = LoadFont(fromUtf8(path), size)) return f;
    return nullptr;
}

// Starts inside out, so the first lit pixel sets all four edges. A blank picture keeps maxX at -1
// and minX at 1 << 30, which would still pass the column limits below; the row check is what
// catches missing text.
struct InkBox {
    int minX = 1 << 30, maxX = -1, minY = 1 << 30, maxY = -1;
};

// The text is white on black, so one channel is enough, and the threshold leaves out the faint
// edges of smoothed letters.
bool lit(const TPixmap& pix, int x, int y) { return pix.pixel(x, y)[0] > 96; }

InkBox inkOf(const TPixmap& pix) {
    InkBox box;
    for (int y = 0; y < pix.height(); ++y)
        for (int x = 0; x < pix.width(); ++x)
            if (lit(pix, x, y)) {
                box.minX = std::min(box.minX, x);
                box.maxX = std::max(box.maxX, x);
                box.minY = std::min(box.minY, y);
                box.maxY = std::max(box.maxY, y);
            }
    return box;
}

// y1 is exclusive, so neighbouring rows share no pixel line.
bool rowHasInk(const TPixmap& pix, int y0, int y1) {
    for (int y = y0; y < y1; ++y)
        for (int x = 0; x < pix.width(); ++x)
            if (lit(pix, x, y)) return true;
    return false;
}

class TextBoxWindow : public ::testing::Test {
protected:
    // A skip here keeps the test body from running, but TearDown still follows, also when no
    // window was opened.
    void SetUp() override {
        if (!OpenWindow(800, 600, 2, 60)) GTEST_SKIP() << "no display";
        font = anyFont();
        if (!font) GTEST_SKIP() << "no font";
    }
    void TearDown() override { CloseWindow(); }

    // Draws into a column from x = 100 to 300 starting at y = 50, the numbers the tests below
    // compare with. The back buffer is read straight after drawing, before anything else can paint
    // over it.
    TPixmap draw(const char16_t* align, int& height) {
        SetClsColor(0, 0, 0);
        Cls();
        SetColor(255, 255, 255);
        SetAlpha(1);
        height = drawTextBox(kText, 100, 50, 200, align, 0, font, 3);
        return GrabBackBuffer();
    }

    static constexpr const char16_t* kText =
        u"The dog waits by the door with its lead in its mouth, wagging its tail "
        u"at everyone who walks past the garden gate.";
    TFontPtr font;
};

TEST_F(TextBoxWindow, WrappedTextStaysInItsColumn) {
    for (const char16_t* align : {u"LEFT", u"RIGHT", u"CENTER", u"JUSTIFY"}) {
        int height = 0;
        const TPixmap pix = draw(align, height);
        // The 3 is the extra spacing draw passes on, so the returned height must be a whole
        // multiple of this sum.
        const int lineHeight = FontHeight() + 3;
        const int lines = height / lineHeight;
        EXPECT_EQ(height % lineHeight, 0);
        EXPECT_GE(lines, 3) << toUtf8(align);
        const InkBox ink = inkOf(pix);
        // Two pixels of slack are allowed at the sides, none at the top or bottom.
        EXPECT_GE(ink.minX, 100 - 2) << toUtf8(align);
        EXPECT_LE(ink.maxX, 300 + 2) << toUtf8(align);
        EXPECT_GE(ink.minY, 50) << toUtf8(align);
        EXPECT_LT(ink.maxY, 50 + height) << toUtf8(align);
        for (int row = 0; row < lines; ++row)
            EXPECT_TRUE(rowHasInk(pix, 50 + row * lineHeight, 50 + (row + 1) * lineHeight))
                << toUtf8(align) << " row " << row;
    }
}

TEST_F(TextBoxWindow, RightAlignedLinesEndAtTheColumnEdge) {
    int height = 0;
    // Gives only the lower limit for the right edge; the upper one is held by the test above. The
    // align word is in small letters here and in capitals there.
    const InkBox ink = inkOf(draw(u"right", height));
    EXPECT_GE(ink.maxX, 300 - 4);
}

// Layouts are kept from frame to frame: a plate follows every change of its
// text, font and box, also back to one drawn before, and a repeat draws the
// very same pixels.
TEST_F(TextBoxWindow, PlatedTextFollowsItsTextFontAndBox) {
    const TFontPtr big = anyFont(30);
    ASSERT_TRUE(big);
    // Each entry differs from the one before: a longer text, back to the first, a larger font,
    // then a narrow box that forces a second line.
    struct Draw {
        const char16_t* text;
        TFontPtr font;
        int width;
    } draws[] = {{u"12:00", font, 300},  {u"12:00 and a long tail", font, 300},
                 {u"12:00", font, 300},  {u"12:00", big, 300},
                 {u"12:00 and a long tail", font, 80}};
    TPixmap first;
    for (const Draw& d : draws) {
        SCOPED_TRACE(toUtf8(d.text) + " in " + std::to_string(d.width));
        SetClsColor(0, 0, 0);
        Cls();
        SetAlpha(1);
        const int height = drawPlatedTextBox(d.text, 100, 50, float(d.width), u"LEFT", d.font, 255, 255, 255);
        const TPixmap pix = GrabBackBuffer();
        // An empty pixmap has width 0, so only the first draw is kept as the reference.
        if (first.width() == 0) first = pix;
        InkBox plate;
        for (int y = 0; y < pix.height(); ++y)
            for (int x = 0; x < pix.width(); ++x)
                if ((pix.rgba(x, y) >> 8) == 0x5D4037u) {
                    plate.minX = std::min(plate.minX, x), plate.maxX = std::max(plate.maxX, x);
                    plate.minY = std::min(plate.minY, y), plate.maxY = std::max(plate.maxY, y);
                }
        // FontHeight and StringWidth measure the current font, which must be the one this entry
        // was drawn with.
        SetCurrentFont(d.font);
        const int lineHeight = FontHeight(), lines = height / lineHeight;
        EXPECT_EQ(lines, d.width < 100 ? 2 : 1);
        // maxY is the last plate row itself, so the height needs the added 1.
        EXPECT_NEAR(plate.maxY + 1 - plate.minY, lines * lineHeight, 1);
        // One line: the text's width with a round end of half its height each side.
        if (lines == 1) {
            EXPECT_NEAR(plate.maxX + 1 - plate.minX, StringWidth(d.text) + lineHeight, 2);
        }
        // The view compares characters, not pointers. The third draw is the real repeat, since the
        // first is compared with itself.
        if (d.font == font && d.width == 300 && std::u16string_view(d.text) == u"12:00") {
            EXPECT_EQ(std::memcmp(pix.pixels(), first.pixels(), size_t(pix.width()) * pix.height() * 4), 0);
        }
    }
}

}  // namespace
