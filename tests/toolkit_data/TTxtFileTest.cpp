/*
 * Checks how text becomes numbered lines: split from a string, decoded from a file's bytes, or
 * picked by a bracketed reference that holds a path and a line number. Inputs sit in tables beside
 * the expected lines, and the file cases first go through writeScratchFile, whose returned path is
 * then loaded. A line that cannot be supplied comes back as a marker text, while a file that
 * cannot be read raises TUncaughtError.
 */
#include <gtest/gtest.h>

#include "TestFiles.h"
#include "platform/Console.h"
#include "toolkit/TTxtFile.h"

namespace {

const char16_t* const kBeyond = u"(BEYOND TEXT ARRAY LENGTH!)";

// A final line feed closes the last line without opening another, so "\n" is one empty line and ""
// is none at all. A carriage return stays in its line.
TEST(TxtFile, SplitsAtLineFeedsOnly) {
    struct Case {
        const char16_t* text;
        std::vector<UString> lines;
    };
    const Case cases[] = {
        {u"a\nb\n", {u"a", u"b"}},
        {u"a\nb", {u"a", u"b"}},
        {u"a\n\nb", {u"a", u"", u"b"}},
        {u"a\r\nb", {u"a\r", u"b"}},
        {u"\n", {u""}},
        {u"", {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(TTxtFile::fromText(c.text)->txt, c.lines) << toUtf8(c.text);
}

TEST(TxtFile, LinesCountFromOneAndOutOfRangeIsMarked) {
    TTxtFilePtr f = TTxtFile::fromText(u"one\ntwo\nthree\n");
    ASSERT_EQ(f->lines(), 3);
    EXPECT_EQ(textLine(f, 1), u"one");
    EXPECT_EQ(textLine(f, 3), u"three");
    EXPECT_EQ(textLine(f, 0), kBeyond);
    EXPECT_EQ(textLine(f, 4), kBeyond);
    EXPECT_EQ(textLine(f, -1), kBeyond);
    // A null file is answered with the marker too, like a bad line number.
    EXPECT_EQ(textLine(TTxtFilePtr(), 1), kBeyond);
}

TEST(TxtFile, ByteOrderMarksSelectTheEncoding) {
    struct Case {
        const char* name;
        // The UTF-16 cases give the length 12 because their bytes contain zeros, at which a plain
        // literal would end.
        std::string bytes;
    };
    // "Żab\nx" in each encoding; the mark itself is not part of line 1.
    const Case cases[] = {
        {"utf8.txt", "\xef\xbb\xbf\xc5\xbb" "ab\nx"},
        {"utf16le.txt", std::string("\xff\xfe\x7b\x01" "a\0b\0\n\0x\0", 12)},
        {"utf16be.txt", std::string("\xfe\xff\x01\x7b\0a\0b\0\n\0x", 12)},
    };
    for (const Case& c : cases) {
        TTxtFilePtr f = loadTextFile(U(writeScratchFile(c.name, c.bytes)));
        ASSERT_EQ(f->lines(), 2) << c.name;
        EXPECT_EQ(textLine(f, 1), u"\u017bab") << c.name;
        EXPECT_EQ(textLine(f, 2), u"x") << c.name;
    }
    // Without a mark every byte is one character.
    TTxtFilePtr latin = loadTextFile(U(writeScratchFile("latin.txt", "\xc5\xbb")));
    // The bytes C5 BB are one letter in UTF-8, but unmarked they read as two.
    EXPECT_EQ(textLine(latin, 1), u"\u00c5\u00bb");
}

TEST(TxtFile, MissingFileRaisesTheUncaughtError) {
    const UString missing = U(::testing::TempDir() + "tkdata_missing.txt");
    try {
        loadTextFile(missing);
        FAIL() << "no error raised";
    } catch (const TUncaughtError& e) {
        EXPECT_EQ(std::string(e.what()), "Error reading from stream: " + toUtf8(missing));
    }
    EXPECT_THROW(resolveTextReference(u"[" + missing + u"|1]"), TUncaughtError);
}

TEST(TxtFile, ReferencesNameALineOfAFile) {
    const UString path = U(writeScratchFile("ref.txt", "Start\nOpcje\nKoniec\n"));
    struct Case {
        UString ref;
        UString expected;
    };
    const Case cases[] = {
        {u"[" + path + u"|2]", u"Opcje"},
        {u"[" + path + u"|3]", u"Koniec"},
        {u"[" + path + u"|9]", kBeyond},
        {u"[" + path + u"]", kBeyond},  // no line number: line 0
    };
    for (const Case& c : cases) EXPECT_EQ(resolveTextReference(c.ref), c.expected);
}

TEST(TxtFile, ReferenceNeedsBothBrackets) {
    struct Case {
        const char16_t* value;
        bool isRef;
    };
    const Case cases[] = {{u"[a|1]", true}, {u"[]", true},   {u"[", false},
                          {u"a]", false},   {u"[a|1", false}, {u"", false}};
    // The brackets alone decide: "[]" passes although it names neither file nor line.
    for (const Case& c : cases) EXPECT_EQ(isTextReference(c.value), c.isRef) << toUtf8(c.value);
}

}  // namespace
