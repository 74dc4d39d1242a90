/*
 * Feeds literals through the text helpers and compares the whole result: UTF-8 to UTF-16 and back,
 * numbers to text and back, case mapping, then slicing and searching. The tests share no state, so
 * their order is free. Bad or out-of-range input has a fixed answer too, such as U+FFFD, zero or a
 * clamped value.
 */
#include <gtest/gtest.h>

#include <climits>

#include "platform/Text.h"

TEST(PlatformText, Utf8RoundTripsAndRepairsBadInput) {
    const UString polish = u"Zażółć gęślą jaźń ĄĆĘŁŃÓŚŹŻ";
    EXPECT_EQ(fromUtf8(toUtf8(polish)), polish);
    EXPECT_EQ(toUtf8(u"ł"), "\xC5\x82");
    EXPECT_EQ(fromUtf8("\xF0\x9F\x90\xB6"), UString(u"\U0001F436"));  // surrogate pair
    EXPECT_EQ(toUtf8(UString(1, char16_t(0xD800))), "\xEF\xBF\xBD");  // lone surrogate
    struct Case { const char* in; UString out; };
    // A cut-off sequence costs one U+FFFD and its good neighbour survives; an overlong form (C0
    // AF) or an encoded surrogate (ED A0 80) costs one for each byte.
    for (const Case& c : {Case{"a\xC5", u"a\uFFFD"}, Case{"\x80z", u"\uFFFDz"},
                          Case{"\xC0\xAF", u"\uFFFD\uFFFD"}, Case{"\xED\xA0\x80", u"\uFFFD\uFFFD\uFFFD"}})
        EXPECT_EQ(fromUtf8(c.in), c.out) << c.in;
    EXPECT_EQ(fromLatin1("\xB3\xF3"), UString(u"\u00B3\u00F3"));
}

TEST(PlatformText, FloatToTextKeepsNineDigitsAndThePoint) {
    struct Case { double v; const char* text; };
    // Nine significant digits: 100 leaves six after the point, 123456789 none, yet the point
    // stays. Negative zero loses its sign.
    for (const Case& c : {Case{1.5, "1.50000000"}, Case{100, "100.000000"}, Case{0, "0.00000000"},
                          Case{-0.0, "0.00000000"}, Case{-2.25, "-2.25000000"},
                          Case{123456789, "123456789."}, Case{0.001, "0.00100000000"},
                          Case{1e10, "1.00000000e+10"}, Case{1.5e-7, "1.50000000e-07"},
                          Case{double(0.9f), "0.899999976"}})
        EXPECT_EQ(toUtf8(FloatToText(c.v)), c.text) << c.v;
}

TEST(PlatformText, TextToNumbersAcceptWhatTheWriterWrites) {
    for (double v : {1.5, -2.25, 1e10, 1.5e-7, 0.899999976, 123456789.0})
        EXPECT_DOUBLE_EQ(TextToFloat(FloatToText(v)), v);
    struct Case { const char* text; double f; int i; };
    // TextToInt stops at the first character that is no digit, so "2E3" is 2 but 2000 as a float;
    // too large a number clamps.
    for (const Case& c : {Case{"  42 ", 42, 42}, Case{"+7", 7, 7}, Case{"-3.75", -3.75, -3},
                          Case{"2E3", 2000, 2}, Case{"abc", 0, 0}, Case{"", 0, 0},
                          Case{"12abc", 12, 12}, Case{"99999999999", 99999999999.0, 2147483647}})
    {
        EXPECT_EQ(TextToFloat(fromUtf8(c.text)), c.f) << c.text;
        EXPECT_EQ(TextToInt(fromUtf8(c.text)), c.i) << c.text;
    }
    EXPECT_EQ(IntToText(-1234567890123LL), u"-1234567890123");
    // This value has no positive counterpart, so negating it before taking digits would overflow.
    EXPECT_EQ(IntToText(LLONG_MIN), u"-9223372036854775808");
    EXPECT_EQ(IntToText(0), u"0");
}

TEST(PlatformText, CaseMappingCoversPolishAndLatin1) {
    // ÷ lies 32 above × just as small letters lie above capitals, so a plain offset would change
    // it.
    EXPECT_EQ(UpperCase(u"ąćęłńóśźż abc é ÿ ß µ ÷"), u"ĄĆĘŁŃÓŚŹŻ ABC É Ÿ ß µ ÷");
    EXPECT_EQ(LowerCase(u"ĄĆĘŁŃÓŚŹŻ ABC É Ÿ ×"), u"ąćęłńóśźż abc é ÿ ×");
    EXPECT_EQ(UpperChar(u'ł'), u'Ł');
    EXPECT_EQ(UpperChar(u'Ł'), u'Ł');
}

TEST(PlatformText, SlicesAndSearchClampInsteadOfFailing) {
    EXPECT_EQ(Trim(u" \t\r\n ab c \n"), u"ab c");
    EXPECT_EQ(Trim(u"   "), u"");
    // The replacement contains the searched text: rescanning it would not end.
    EXPECT_EQ(Replace(u"a-b-c", u"-", u"--"), u"a--b--c");
    EXPECT_EQ(Replace(u"aaa", u"", u"x"), u"aaa");
    EXPECT_EQ(Find(u"abcabc", u"c"), 2);
    EXPECT_EQ(Find(u"abcabc", u"c", 3), 5);
    EXPECT_EQ(Find(u"abc", u"c", 10), -1);
    EXPECT_EQ(Find(u"abc", u"a", -5), 0);
    struct Case { UString got, want; };
    // A negative start uses up length: Mid from -2 for 4 covers -2 to 1, leaving "ab".
    for (const Case& c : {Case{Left(u"abc", 5), u"abc"}, Case{Left(u"abc", -1), u""},
                          Case{Right(u"abc", 2), u"bc"}, Case{Right(u"abc", 9), u"abc"},
                          Case{Mid(u"abcdef", 2, 2), u"cd"}, Case{Mid(u"abcdef", 4), u"ef"},
                          Case{Mid(u"abcdef", 4, 99), u"ef"}, Case{Mid(u"abcdef", 9, 1), u""},
                          Case{Mid(u"abcdef", -2, 4), u"ab"}})
        EXPECT_EQ(c.got, c.want);
    EXPECT_TRUE(StartsWith(u"gfx/a.png", u"gfx/"));
    EXPECT_TRUE(EndsWith(u"gfx/a.png", u".png"));
    EXPECT_FALSE(EndsWith(u"a", u"png"));
}
