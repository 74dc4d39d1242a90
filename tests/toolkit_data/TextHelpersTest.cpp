/*
 * Checks the string helpers that cut declarations and schemas into pieces: splitting outside
 * brackets or quotes, taking tagged parts out or away, filters, and reading a number from the
 * start of a text. Most cases are tables that pair an input with its exact result, with the input
 * printed on failure. Malformed tags end the program, so those cases run in a child process whose
 * exit status and output are matched.
 */
#include <gtest/gtest.h>

#include <climits>
#include <unistd.h>

#include "toolkit/TextHelpers.h"

namespace {

using Pieces = std::vector<UString>;

// Brackets shield separators and are themselves dropped: "NORMAL [1 2] OVER [3]" gives "1 2" as
// one piece. A separator at the start yields an empty piece, one at the end does not, so ",a" has
// two pieces and "a  b " has three. Empty open and close texts turn bracket handling off.
TEST(TextHelpers, SplitOutsideBrackets) {
    struct Case {
        const char16_t* text;
        const char16_t* sep;
        const char16_t* open;
        const char16_t* close;
        Pieces pieces;
    };
    const Case cases[] = {
        {u"a  b ", u" ", u"", u"", {u"a", u"", u"b"}},
        {u"NORMAL [1 2] OVER [3]", u" ", u"[", u"]", {u"NORMAL", u"1 2", u"OVER", u"3"}},
        {u"", u",", u"", u"", {}},
        {u",a", u",", u"", u"", {u"", u"a"}},
        {u"save::game::kasa", u"::", u"", u"", {u"save", u"game", u"kasa"}},
        {u"a:b", u"::", u"", u"", {u"a:b"}},
        {u"a]b [c", u" ", u"[", u"]", {u"ab", u"c"}},   // stray close dropped
        {u"[a[b] c", u" ", u"[", u"]", {u"a[b", u"c"}},  // open inside kept
        {u"a\"b c\"", u" ", u"", u"", {u"a\"b", u"c\""}},  // quotes mean nothing here
        {u"abc", u"", u"", u"", {u"abc"}},                 // empty separator never splits
    };
    for (const Case& c : cases)
        EXPECT_EQ(splitOutsideBrackets(c.text, c.sep, c.open, c.close), c.pieces)
            << toUtf8(c.text);
}

// Unlike the bracket splitter, this one keeps the quotes and the blanks around them in the pieces.
// The trailing comma again adds nothing.
TEST(TextHelpers, SplitOutsideQuotes) {
    EXPECT_EQ(splitOutsideQuotes(u" \"a, b\", \"c\"", u","),
              (Pieces{u" \"a, b\"", u" \"c\""}));
    EXPECT_EQ(splitOutsideQuotes(u"a,\"b,c\",,d,", u","),
              (Pieces{u"a", u"\"b,c\"", u"", u"d"}));
    EXPECT_EQ(splitOutsideQuotes(u"\"x,y", u","), (Pieces{u"\"x,y"}));  // unclosed quote
}

// Both helpers run on the same input: one returns what stands inside the tags, the other what
// stands outside. An unclosed tag is lost to both, so "A(1" gives no tag and leaves "A".
TEST(TextHelpers, TaggedParts) {
    struct Case {
        const char16_t* text;
        Pieces tagged;
        const char16_t* rest;
    };
    const Case cases[] = {
        {u"OVER(200)", {u"200"}, u"OVER"},
        {u"A(1)(2)", {u"1", u"2"}, u"A"},
        {u"A(1", {}, u"A"},
        {u"A\"(x)\"(2)", {u"2"}, u"Ax"},  // quoted tags are dropped, quotes never kept
        {u"", {}, u""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(extractTagged(c.text, u'(', u')', 1), c.tagged) << toUtf8(c.text);
        EXPECT_EQ(removeTagged(c.text, u'(', u')', 1), c.rest) << toUtf8(c.text);
    }
    EXPECT_EQ(extractTagged(u"[NORMAL 150] 0 [OVER] 1", u'[', u']', 1),
              (Pieces{u"NORMAL 150", u"OVER"}));
}

// fatalError writes to stdout; the death test's regex sees stderr only.
void fatalToStderr(void (*call)()) {
    dup2(2, 1);
    call();
}

// A tag opened inside a tag and a close without an open are both fatal, and the message quotes the
// whole text. The backslashes escape characters special to the regex.
TEST(TextHelpersDeathTest, MalformedTagsAreFatalWithStatusOne) {
    const char* msg = " >> BLAD! << : BLAD! Nieprawidlowa definicja znacznika wewnatrz "
                      "zmiennej _str\\$ :A\\(\\(1\\)\\)";
    EXPECT_EXIT(fatalToStderr([] { extractTagged(u"A((1))", u'(', u')', 1); }),
                ::testing::ExitedWithCode(1), msg);
    EXPECT_EXIT(fatalToStderr([] { removeTagged(u"A)", u'(', u')', 1); }),
                ::testing::ExitedWithCode(1), "zmiennej _str\\$ :A\\)");
    EXPECT_EXIT(fatalToStderr([] { fatalError(u"Plik : x nie istenieje!"); }),
                ::testing::ExitedWithCode(1),
                "^ >> BLAD! << : Plik : x nie istenieje!\nThe Furbel: Plik : x nie istenieje!\n$")
        << "the line, then the message box (on stderr when headless)";
}

TEST(TextHelpers, SmallPredicatesAndFilters) {
    // Empty text counts as all digits, so a caller that needs a number must test for emptiness
    // itself.
    EXPECT_EQ(isAllDigits(u""), 1);
    EXPECT_EQ(isAllDigits(u"0123456789"), 1);
    EXPECT_EQ(isAllDigits(u"12a"), 0);
    EXPECT_EQ(isAllDigits(u" 1"), 0);
    EXPECT_EQ(stripQuotes(u"\"a\"b\""), u"ab");
    // Blank entries go, but the others are not trimmed: " b" keeps its blank.
    EXPECT_EQ(dropBlank({u"a", u" \t", u"", u" b"}), (Pieces{u"a", u" b"}));
}

// Leading blanks are skipped and reading stops at the first character that does not fit. An
// exponent without digits is ignored, so "2e" is 2, and a text without digits gives 0.
TEST(TextHelpers, NumberPrefixes) {
    struct FloatCase {
        const char16_t* text;
        float value;
    };
    const FloatCase floats[] = {
        {u" 12", 12}, {u"1.5abc", 1.5f}, {u" -2.25", -2.25f}, {u".5", 0.5f}, {u"3.", 3},
        {u"1e3", 1000}, {u"2e", 2},      {u"abc", 0},         {u"", 0},     {u"-", 0},
        {u"-.", 0},   {u"\t7 8", 7},
    };
    for (const FloatCase& c : floats)
        EXPECT_FLOAT_EQ(parseFloatPrefix(c.text), c.value) << toUtf8(c.text);

    EXPECT_EQ(parseIntPrefix(u" 3"), 3);
    EXPECT_EQ(parseIntPrefix(u"12x"), 12);
    EXPECT_EQ(parseIntPrefix(u"-4"), -4);
    EXPECT_EQ(parseIntPrefix(u"x1"), 0);
    // Numbers too large for an int stop at its limits instead of wrapping round.
    EXPECT_EQ(parseIntPrefix(u"99999999999999999999"), INT_MAX);
    EXPECT_EQ(parseIntPrefix(u"-99999999999999999999"), INT_MIN);
}

}  // namespace
