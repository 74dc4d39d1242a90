/*
 * Pins down how text made of nested groups and comma-separated entries becomes a tree, and how a
 * value is then found by a "group::entry" path and an index. Most cases pass a literal through
 * parse(), while those about files on disk use loadKelFile. Value lookups ignore case, take the
 * first match and answer with an empty text or 0 when something is missing, even when loading
 * failed and there is no root. Many expected values look odd on purpose: numbers keep the blank
 * before them, and strings are cut by position, not by their quotes. The rest covers numbered
 * lists, refused input, extreme nesting and the printed form.
 */
#include <gtest/gtest.h>

#include <chrono>

#include "TestFiles.h"
#include "toolkit/datafile/TKelFile.h"

namespace {

// Loads from memory, with no file involved. Unbalanced braces leave _grupa null, so a test that
// walks the tree has to check it first.
TKelFile parse(const std::string& utf8) {
    TKelFile f;
    f.LoadFromText(U(utf8));
    return f;
}

// The path joins group names and the entry's name with "::", and the index counts the entry's
// values from 0.
struct ValueCase {
    const char* file;
    const char* path;
    int index;
    const char* expected;
};

// A string value loses its first two characters and its last one, which fits a blank, a quote and
// a closing quote. So ="Rex" without the blank yields "ex", and with two blanks the opening quote
// survives. Numbers are not cut, hence " 1". A comma inside quotes does not split a value.
TEST(KelFile, ValuesFollowTheSyntax) {
    const ValueCase cases[] = {
        {"name = \"Rex\"\n", "name", 0, "Rex"},
        {"name=\"Rex\"\n", "name", 0, "ex"},
        {"name =  \"Rex\"\n", "name", 0, "\"Rex"},
        {"name = \"\"\n", "name", 0, ""},
        {"g {\na = 1, 2, 3\n}\n", "g::a", 0, " 1"},
        {"g {\na = 1, 2, 3\n}\n", "g::a", 2, " 3"},
        {"a = 1,,2\n", "a", 1, ""},
        {"a = 1,,2\n", "a", 2, "2"},
        {"opis = \"a, b\"\n", "opis", 0, "a, b"},
        {"opis = \"x=y\"\n", "opis", 0, ""},
        {"k = \"a\", \"b\"\n", "k", 1, "b"},
        {"k = \"5\"\n", "k", 0, "5"},
        // Case and first match, for groups and entries alike.
        {"Save {\nGAME {\nKASA = 5\nkasa = 7\n}\n}\nsave {\ngame {\nkasa = 9\n}\n}\n",
                  "save::game::kasa", 0, " 5"},
        {"g {\nsub {\nx = 1\n}\nafter = \"y\"\n}\n", "g::after", 0, "y"},
        {"g {\nsub {\nx = 1\n}\nafter = \"y\"\n}\n", "g::sub::x", 0, " 1"},
        {"\xc5\xbb\xc3\x93\xc5\x81W {\nimi\xc4\x99 = \"x\"\n}\n",
                  "\xc5\xbc\xc3\xb3\xc5\x82w::IMI\xc4\x98", 0, "x"},
        // An entry only counts once its line feed is reached.
        {"a = 1\n", "a", 0, " 1"},
        {"a = 1", "a", 0, ""},
        {"g {\na = 1 }\n", "g::a", 0, ""},
        // Stray text joins the next name; header split over lines.
        {"dog\n{\nx = 1\n}\n", "dog::x", 0, " 1"},
        {"a\nb {\nx = 1\n}\n", "ab::x", 0, " 1"},
        {"x = 1\n}\ny = 2\n{\n", "x", 0, " 1"},
        {"x = 1\n}\ny = 2\n{\n", "y", 0, ""},
        // CRLF line ends read like LF.
        {"g {\r\n name = \"Rex\"\r\n n = 5\r\n}\r\n", "g::name", 0, "Rex"},
        {"g {\r\n name = \"Rex\"\r\n n = 5\r\n}\r\n", "g::n", 0, " 5"},
        // Missing pieces give the empty text.
        {"g {\nx = 1\n}\n", "h::x", 0, ""},
        {"g {\nx = 1\n}\n", "g::y", 0, ""},
        {"g {\nx = 1\n}\n", "g::x", 1, ""},
        {"g {\nx = 1\n}\n", "g::x", -1, ""},
        {"g {\nx = 1\n}\n", "", 0, ""},
        {"key =\n", "key", 0, ""},
    };
    for (const ValueCase& c : cases) {
        TKelFile f = parse(c.file);
        // Refusal depends on how many braces of each kind there are, not on their order, so even
        // the case with "}" ahead of "{" has a root. Reading ends at that stray "}", which is why
        // x is found and y is not.
        ASSERT_NE(f._grupa, nullptr) << c.file;
        EXPECT_EQ(toUtf8(f.getString(U(c.path), c.index)), c.expected)
            << "file: " << c.file << "path: " << c.path << "[" << c.index << "]";
    }
}

TEST(KelFile, GetFloatConvertsTheLeadingNumber) {
    // The conversion skips the leading blank, stops at the first character that is no part of a
    // number, and gives 0 when there is none, so 1.5abc reads as 1.5 and "x" as 0. Quoted numbers
    // convert as well.
    TKelFile f = parse("g {\na = 1, 2, 3\nb = 1.5abc, -2.25\nc = \"12\", \"x\"\nd = .5\n}\n");
    EXPECT_FLOAT_EQ(f.getFloat(u"g::a", 2), 3.0f);
    EXPECT_FLOAT_EQ(f.getFloat(u"G::B", 0), 1.5f);
    EXPECT_FLOAT_EQ(f.getFloat(u"g::b", 1), -2.25f);
    EXPECT_FLOAT_EQ(f.getFloat(u"g::c", 0), 12.0f);
    EXPECT_FLOAT_EQ(f.getFloat(u"g::c", 1), 0.0f);
    EXPECT_FLOAT_EQ(f.getFloat(u"g::missing", 0), 0.0f);
    EXPECT_FLOAT_EQ(f.getFloat(u"g::a", 3), 0.0f);
    // ".5" does not start with a digit or "-": a string, cut by position.
    EXPECT_EQ(f.findEntry(u"g::d")->_type, ENTRY_STRING);
}

TEST(KelFile, EntryTypesAndValueCounts) {
    TKelFile f = parse("n = -1, 2\ns = \"a\", \"b\", \"c\"\nk =\nw = abc\n");
    const TKelEntry* n = f.findEntry(u"n");
    ASSERT_NE(n, nullptr);
    EXPECT_EQ(n->_type, ENTRY_NUMBER);
    EXPECT_EQ(n->_value, (std::vector<UString>{u" -1", u" 2"}));
    EXPECT_EQ(f.findEntry(u"s")->_value.size(), 3u);
    // An entry with nothing after "=" still has one value, the empty text, not an empty list.
    EXPECT_EQ(f.findEntry(u"k")->_value, std::vector<UString>{u""});
    // An unquoted word counts as a string and is cut like one: " abc" loses the blank and "a" in
    // front and "c" at the end, leaving "b".
    EXPECT_EQ(f.findEntry(u"w")->_value, std::vector<UString>{u"b"});
}

// The stored text ends up with the line feed in both cases, so the positions recorded in the
// groups agree too.
TEST(KelFile, ClosingBraceAtTheEndReadsLikeOneWithALineFeed) {
    TKelFile bare = parse("g {\nx = 1\n}");
    TKelFile withLf = parse("g {\nx = 1\n}\n");
    EXPECT_EQ(bare._txt, withLf._txt);
    EXPECT_EQ(bare.getString(u"g::x"), u" 1");
    EXPECT_EQ(bare._grupa->_listaGrup[0]->_pos, withLf._grupa->_listaGrup[0]->_pos);
    EXPECT_EQ(bare._grupa->_pos, 0);
}

TEST(KelFile, AListsCountIsBoundedByTheItemsPresent) {
    struct Case {
        const char* file;
        int expected;
    } cases[] = {
        {"l {\n\ti = 2\n\tit1 {\n\t\tx = 1\n\t\t}\n\tit2 {\n\t\tx = 1\n\t\t}\n}\n", 2},
        // A gap below the last item still counts, as a reader walks 1..N.
        {"l {\n\ti = 5\n\tit1 {\n\t\tx = 1\n\t\t}\n\tit3 {\n\t\tx = 1\n\t\t}\n}\n", 3},
        // Items numbered above the count are not read.
        {"l {\n\ti = 1\n\tit1 {\n\t\tx = 1\n\t\t}\n\tit2 {\n\t\tx = 1\n\t\t}\n}\n", 1},
        {"l {\n\ti = 2000000000\n\tit1 {\n\t\tx = 1\n\t\t}\n}\n", 1},
        {"l {\n\ti = 1e30\n\tIT7 = \"a\"\n}\n", 7},  // entries count too, in any case
        {"l {\n\ti = -3\n\tit1 = \"a\"\n}\n", 0},
        {"l {\n\ti = 2.9\n\tit1 = \"a\"\n\tit2 = \"a\"\n\tit3 = \"a\"\n}\n", 2},
        {"l {\n\ti = 3\n\titem1 = \"a\"\n\tit = \"a\"\n\tit1x = \"a\"\n}\n", 0},
        {"l {\n\ti = 3\n}\n", 0},
    };
    for (const Case& c : cases) {
        const TKelFile f = parse(c.file);
        EXPECT_EQ(f.countListed(u"l::i", u"l::it"), c.expected) << c.file;
    }
    // With neither a count nor items in the file the answer is 0, not an error.
    EXPECT_EQ(parse("").countListed(u"l::i", u"l::it"), 0);
}

// What a reader of a numbered list walks: the items present, never the count.
TEST(KelFile, AListsNumbersAreTheItemsPresent) {
    // The numbers come back in ascending order whatever their order in the file, and those above
    // the declared count are left out. The huge numbers make sure that the work depends on the
    // items present: counting up to 2000000000 would stall the test.
    struct Case {
        const char* file;
        std::vector<int> expected;
    } cases[] = {
        {"l {\n\ti = 2000000000\n\tit1999999999 = \"a\"\n\tit3 = \"a\"\n}\n", {3, 1999999999}},
        {"l {\n\ti = 1000000000\n\tit1 {\n\t\t}\n\tit7 {\n\t\t}\n\tit1000000000 {\n\t\t}\n}\n",
         {1, 7, 1000000000}},
        {"l {\n\ti = 5\n\tit2 = \"a\"\n\tit2 {\n\t\t}\n\tit9 = \"a\"\n}\n", {2}},  // once each, none above
        {"l {\n\ti = -1\n\tit1 = \"a\"\n}\n", {}},
        {"l {\n\ti = 3\n}\n", {}},
    };
    for (const Case& c : cases) EXPECT_EQ(parse(c.file).listedNumbers(u"l::i", u"l::it"), c.expected) << c.file;
}

// An empty text has balanced braces, none of either kind, so it is accepted and yields a root
// without content, unlike a refused file, which has no root.
TEST(KelFile, EmptyFileGivesAnEmptyRoot) {
    TKelFile f = parse("");
    ASSERT_NE(f._grupa, nullptr);
    EXPECT_EQ(f._grupa->_id, u"MAINGROUP");
    EXPECT_TRUE(f._grupa->_listaGrup.empty());
    EXPECT_TRUE(f._grupa->_listaWpisow.empty());
}

TEST(KelFile, UnbalancedBracesAreRefusedWithTheirCounts) {
    struct Case {
        const char* file;
        const char* line;
    };
    const Case cases[] = {
        {"{", "Napotkano problem : Blad nawiasow klamrowych! \"{\" - 1 \"}\" - 0\n"},
        {"a{b{c{\n}}\n", "Napotkano problem : Blad nawiasow klamrowych! \"{\" - 3 \"}\" - 2\n"},
        // A quoted brace is not counted, so this one is short of a "{".
        {"a = \"{\"\n}\n", "Napotkano problem : Blad nawiasow klamrowych! \"{\" - 0 \"}\" - 1\n"},
    };
    for (const Case& c : cases) {
        // The complaint is printed while parsing, so the capture has to start before parse() and
        // be read before the next case.
        testing::internal::CaptureStdout();
        TKelFile f = parse(c.file);
        EXPECT_EQ(testing::internal::GetCapturedStdout(), c.line) << c.file;
        EXPECT_EQ(f._grupa, nullptr);
        EXPECT_EQ(f.getString(u"a"), u"");
    }
}

// The brace count skips quoted text but the reader does not: the file passes the check, and then
// everything before the brace becomes the name of a group.
TEST(KelFile, QuotedBraceStillOpensAGroup) {
    TKelFile f = parse("x = \"{\"\ny = \"q\"\n");
    ASSERT_NE(f._grupa, nullptr);
    ASSERT_EQ(f._grupa->_listaGrup.size(), 1u);
    EXPECT_EQ(f._grupa->_listaGrup[0]->_id, u"x = \"");
}

TEST(KelFile, UnclosedQuotedBracesReadInLinearTime) {
    // Each unclosed group used to make its parent read its text again,
    // doubling the work per brace.
    std::string text = "z = \"" + std::string(5000, '{') + "\"\n";
    // The braces are quoted, so the count lets the file through and all 5000 groups stay open. At
    // doubled work per brace this would never finish, so the limit of two seconds can be generous
    // and still tell the two apart.
    const auto start = std::chrono::steady_clock::now();
    TKelFile f = parse(text);
    const auto took = std::chrono::steady_clock::now() - start;
    ASSERT_NE(f._grupa, nullptr);
    EXPECT_LT(took, std::chrono::seconds(2));
}

TEST(KelFile, DeepNestingNeedsNoCallStack) {
    // One function call per level would overflow the stack at this depth, in reading, in lookup or
    // in destruction. The path is written in capitals, so every step also goes through the
    // comparison that ignores case.
    const int depth = 200000;
    std::string text;
    for (int i = 0; i < depth; ++i) text += "a{\n";
    text += "x = 7\n";
    for (int i = 0; i < depth; ++i) text += "}\n";
    std::string path;
    for (int i = 0; i < depth; ++i) path += "A::";
    path += "x";
    {
        TKelFile f = parse(text);
        EXPECT_FLOAT_EQ(f.getFloat(U(path)), 7.0f);
    }  // destroying the tree must not recurse either
}

// A missing file still yields an object, never a null pointer. It remembers the path it was asked
// for and answers lookups with empty values, so callers need no check before reading.
TEST(KelFile, MissingFilePrintsOneLineAndLooksUpNothing) {
    const std::string path = ::testing::TempDir() + "tkdata_no_such_file.dat";
    testing::internal::CaptureStdout();
    TKelFilePtr f = loadKelFile(U(path));
    EXPECT_EQ(testing::internal::GetCapturedStdout(),
              "Napotkano problem : Nie znaleziono pliku : " + path + "\n");
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->_grupa, nullptr);
    EXPECT_EQ(f->_path, U(path));
    EXPECT_EQ(f->getString(u"a::b", 0), u"");
    EXPECT_EQ(f->getFloat(u"a::b", 0), 0.0f);
}

TEST(KelFile, ReadsFilesWithAndWithoutBom) {
    // The literal is split after \xbb because a hex escape takes in all hex digits that follow,
    // and "aba" consists of nothing else.
    const std::string body = "g {\r\n  imie = \"\xc5\xbb" "aba\"\r\n}\r\n";
    const std::string utf8 = writeScratchFile("bom8.dat", "\xef\xbb\xbf" + body);
    TKelFilePtr f = loadKelFile(U(utf8));
    EXPECT_EQ(f->getString(u"G::IMIE"), U("\xc5\xbb" "aba"));
    EXPECT_EQ(f->_path, U(utf8));

    // Without the mark at the start the bytes are not taken as UTF-8: each \xe9 becomes one
    // character, "é".
    const std::string latin = writeScratchFile("latin.dat", "k = \"\xe9t\xe9\"\n");
    EXPECT_EQ(loadKelFile(U(latin))->getString(u"k"), u"\u00e9t\u00e9");
}

// toTxt puts the quotes back around strings and joins values with ", ", so a number that kept its
// blank shows two blanks in a row. An empty value among numbers is written as 0: 1,,2 becomes " 1,
// 0, 2".
TEST(KelFile, TextFormAndTreePrint) {
    TKelFile f = parse("pozycja = 1, 2\ng {\nkolor = \"a\", \"b\"\npusty {\n}\n}\nn = 1,,2\n");
    EXPECT_EQ(f.findEntry(u"g::kolor")->toTxt(), u"kolor = \"a\", \"b\"");
    EXPECT_EQ(f.findEntry(u"pozycja")->toTxt(), u"pozycja =  1,  2");
    EXPECT_EQ(f.findEntry(u"n")->toTxt(), u"n =  1, 0, 2");
    testing::internal::CaptureStdout();
    // A group prints its own entries before its subgroups, so n comes ahead of g although it
    // stands after it in the file. A group without content still prints an empty line.
    f.printAll();
    EXPECT_EQ(testing::internal::GetCapturedStdout(),
              "MAINGROUP{\n"
              "\tpozycja =  1,  2\n"
              "\tn =  1, 0, 2\n"
              "\tg{\n"
              "\t\tkolor = \"a\", \"b\"\n"
              "\t\tpusty{\n"
              "\n"
              "\t\t}\n"
              "\t}\n"
              "}\n");
}

}  // namespace
