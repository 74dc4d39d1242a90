// Texts: heights as drawn, the zero-alpha skip, alignment words and the
// edit field's limits (typing itself is in the window tests).
#include "GuiTestSupport.h"
#include "platform/Draw2D.h"
#include "toolkit/gui/TText.h"
#include "toolkit/gui/TTextEntry.h"

namespace {

// Creates texts and entry fields directly and checks their stored state after a draw, an alignment
// change or a timed update. Heights are compared with the line height of the loaded font rather
// than with fixed pixel counts. No input is queued: the letter filter is called by itself, and the
// cursor blinks on the fake clock.
const UString kFont = u"/usr/share/fonts/truetype/andika/Andika-Regular.ttf";

using Texts = GuiTest;

TEST_F(Texts, DrawingStoresTheWrappedHeightUnlessFullyTransparent) {
    const TFontPtr font = LoadFont(kFont, 16);
    SetCurrentFont(font);
    const int lineH = FontHeight();
    // The huge width keeps all four words on one line.
    const TTextPtr t = createText(u"t", u"aaaa aaaa aaaa aaaa", 0, 0, 10000000, font, u"left", 1, 1);
    EXPECT_EQ(t->countW(), lineH);
    EXPECT_EQ(t->dim.h, 0);  // countW does not store
    // Room for two words and one spare pixel breaks the four words into two lines.
    t->dim.w = StringWidth(u"aaaa aaaa") + 1;
    t->draw(0, 0);
    EXPECT_EQ(t->dim.h, 2 * lineH);
    // Six words would need three lines, but at alpha 0 the draw skips the measuring and the old
    // height stays.
    t->_txt = u"aaaa aaaa aaaa aaaa aaaa aaaa";
    t->_alpha = 0;
    t->draw(0, 0);
    EXPECT_EQ(t->dim.h, 2 * lineH);
}

TEST_F(Texts, AlignWordsAnyCaseAndUnknownKeepsTheLast) {
    // Blanks around the word and its case do not matter.
    const TTextPtr t = createText(u"t", u"", 0, 0, 100, nullptr, u" Center ", 1, 1);
    EXPECT_EQ(t->_align, TEXT_CENTER);
    t->setAlign(u"justify");
    EXPECT_EQ(t->_align, TEXT_JUSTIFY);
    t->setAlign(u"middle");
    EXPECT_EQ(t->_align, TEXT_JUSTIFY);
    // A new text starts out left-aligned, so an unknown word at creation leaves it there.
    EXPECT_EQ(createText(u"t", u"", 0, 0, 100, nullptr, u"middle", 1, 1)->_align, TEXT_LEFT);
    t->setAlign(u"RIGHT");
    EXPECT_EQ(t->alignWord(), u"RIGHT");
}

TEST_F(Texts, EntryAcceptsLettersPolishLettersAndBlank) {
    const TTextEntryPtr e = createTextEntry(u"e", LoadFont(kFont, 20), 10, 20, 200, 10, 1, 1);
    struct Case {
        // '@', '[', '`' and '{' are the direct neighbours of the two Latin ranges and catch a
        // bound that is off by one.
        int code, ok;
    } cases[] = {{'A', 1},    {'Z', 1},    {'a', 1},    {'z', 1},    {' ', 1},    {'0', 0},    {'@', 0},
                 {'[', 0},    {'`', 0},    {'{', 0},    {0x0105, 1}, {0x0142, 1}, {0x017B, 1}, {0x00F3, 1},
                 {0x00D3, 1}, {0x0107, 1}, {0xB3, 0},   {0x00E9, 0}, {0x0416, 0}};
    for (const Case& c : cases) EXPECT_EQ(e->_properChar(c.code), c.ok) << c.code;
    EXPECT_EQ(e->_class, GUI_TEXT_ENTRY);
    EXPECT_GT(e->_curWidth, 0);
    EXPECT_EQ(e->dim.h, int(e->_curHeight));
    EXPECT_EQ(e->_trigger, 1);
}

TEST_F(Texts, EntryCursorBlinksEveryInterval) {
    const TTextEntryPtr e = createTextEntry(u"e", nullptr, 0, 0, 100, 10, 1, 1);
    std::vector<int> shown;
    for (int i = 0; i < 4; ++i) {
        // At exactly 300 ms nothing changes; the extra millisecond flips _trigger, so each round
        // records the state before and after one flip.
        clock.advance(300);
        e->updateMe(0, 0);  // due only after the interval has passed
        shown.push_back(e->_trigger);
        clock.advance(1);
        e->updateMe(0, 0);
        shown.push_back(e->_trigger);
    }
    EXPECT_EQ(shown, (std::vector<int>{1, 0, 0, 1, 1, 0, 0, 1}));
}

}  // namespace
