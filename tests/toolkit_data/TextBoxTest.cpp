#include <gtest/gtest.h>

#include "toolkit/TextHelpers.h"

namespace {

// A fixed-width stand-in for the font: every character is `w` pixels.
TTextMeasure fixedWidth(int w) {
    return [w](UStringView s) { return int(s.size()) * w; };
}

struct Placed {
    UString text;
    float x, y;
    bool operator==(const Placed&) const = default;
};

std::vector<Placed> runs(const TTextBoxLayout& layout) {
    std::vector<Placed> out;
    for (const TTextRun& r : layout.runs) out.push_back({r.text, r.x, r.y});
    return out;
}

void PrintTo(const Placed& r, std::ostream* os) {
    *os << "{" << toUtf8(r.text) << " @" << r.x << "," << r.y << "}";
}

TEST(TextBox, WrapsWordsAndReturnsTheHeightUsed) {
    struct Case {
        const char16_t* text;
        float width;
        std::vector<Placed> runs;
        int height;
    };
    const Case cases[] = {
        {u"ab cd", 100, {{u"ab cd", 5, 7}}, 20},
        // The fit test counts a blank before the word, on an empty line too.
        {u"aaa bbb ccc", 40, {{u"aaa", 5, 7}, {u"bbb", 5, 27}, {u"ccc", 5, 47}}, 60},
        {u"aaa", 29, {{u"aaa", 5, 7}}, 20},
        {u"", 100, {}, 20},
        {u"a  b", 100, {{u"a  b", 5, 7}}, 20},
        // A word wider than the box takes a line of its own, first or later.
        {u"wwwwwwwwww", 30, {{u"wwwwwwwwww", 5, 7}}, 20},
        {u"a wwwwwwwwww b", 30, {{u"a", 5, 7}, {u"wwwwwwwwww", 5, 27}, {u"b", 5, 47}}, 60},
    };
    for (const Case& c : cases) {
        TTextBoxLayout layout = layoutTextBox(c.text, 5, 7, c.width, ALIGN_LEFT, 20, fixedWidth(10));
        EXPECT_EQ(runs(layout), c.runs) << toUtf8(c.text);
        EXPECT_EQ(layout.height, c.height) << toUtf8(c.text);
    }
}

TEST(TextBox, AlignmentPlacesEachLine) {
    // 5 pixels a character: "abc" is 15 wide, so its integer half is 7.
    const TTextMeasure m = fixedWidth(5);
    EXPECT_EQ(runs(layoutTextBox(u"abc", 10, 0, 100, ALIGN_RIGHT, 12, m)),
              (std::vector<Placed>{{u"abc", 95, 0}}));
    EXPECT_EQ(runs(layoutTextBox(u"abc", 10, 0, 100, ALIGN_CENTER, 12, m)),
              (std::vector<Placed>{{u"abc", 53, 0}}));
    EXPECT_EQ(runs(layoutTextBox(u"abc", 10, 0, 99, ALIGN_CENTER, 12, m)),
              (std::vector<Placed>{{u"abc", 52.5f, 0}}));
}

TEST(TextBox, JustifySpreadsFullLinesAndLeavesTheLastLeft) {
    // Line 1 holds aa bb cc (60 px of letters in 80): gaps of 10.
    EXPECT_EQ(runs(layoutTextBox(u"aa bb cc dd", 0, 0, 80, ALIGN_JUSTIFY, 10, fixedWidth(10))),
              (std::vector<Placed>{{u"aa", 0, 0}, {u"bb", 30, 0}, {u"cc", 60, 0}, {u"dd", 0, 10}}));
    // A completed line of one word starts at x.
    EXPECT_EQ(runs(layoutTextBox(u"aaaaaa bb", 3, 0, 70, ALIGN_JUSTIFY, 10, fixedWidth(10))),
              (std::vector<Placed>{{u"aaaaaa", 3, 0}, {u"bb", 3, 10}}));
}

TEST(TextBox, AlignWordsIgnoreCaseAndBlanks) {
    EXPECT_EQ(parseTextAlign(u" center "), ALIGN_CENTER);
    EXPECT_EQ(parseTextAlign(u"Right"), ALIGN_RIGHT);
    EXPECT_EQ(parseTextAlign(u"justify"), ALIGN_JUSTIFY);
    EXPECT_EQ(parseTextAlign(u""), ALIGN_LEFT);
    EXPECT_EQ(parseTextAlign(u"middle"), ALIGN_LEFT);
}

TEST(TextBox, TailKeepsTheLongestEndThatFits) {
    const TTextMeasure m = fixedWidth(10);
    EXPECT_EQ(textTail(u"abcdef", 50, m), u"..def");
    EXPECT_EQ(textTail(u"abc", 80, m), u"..abc");
    EXPECT_EQ(textTail(u"abc", 20, m), u"");
    EXPECT_EQ(textTail(u"", 100, m), u"");
}

}  // namespace
