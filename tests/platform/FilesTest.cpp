/*
 * Runs the file layer against a real temporary folder that the fixture sets as the program folder,
 * so relative names resolve inside it and absolute ones come from `at`. Tests plant raw bytes with
 * `put` and inspect results with `get`, which use the standard library and so do not depend on the
 * readers and writers under test. The program folder and the write-failure setting are
 * process-wide, and TearDown resets both before it deletes the folder. The binary stream test at
 * the end works from memory and needs no folder.
 */
#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>

#include "platform/Files.h"

namespace fs = std::filesystem;

namespace {

// A fresh folder per test, used as the program folder.
class PlatformFiles : public ::testing::Test {
protected:
    void SetUp() override {
        // mkdtemp writes the final name over the X's, so this has to be a writable array and not a
        // pointer to a literal.
        char tmpl[] = "/tmp/furbel-files-XXXXXX";
        root = mkdtemp(tmpl);
        SetProgramFolder(root);
    }
    void TearDown() override {
        // TearDown also runs after a failed ASSERT, so a failure armed in the middle of a test
        // cannot reach the next one.
        SetWriteFailureForTests(-1);
        SetProgramFolder("");
        fs::remove_all(root);
    }
    void put(const std::string& rel, const std::string& bytes) {
        fs::create_directories(fs::path(root + "/" + rel).parent_path());
        std::ofstream(root + "/" + rel, std::ios::binary) << bytes;
    }
    std::string get(const std::string& abs) {
        std::ifstream f(abs, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(f), {});
    }
    UString at(const std::string& rel) { return fromUtf8(root + "/" + rel); }
    std::string root;
};

}  // namespace

TEST_F(PlatformFiles, ContentPathsResolveIgnoringCasePartByPart) {
    put("gfx/gui/mainmenu/x.png", "a");
    put("Data/Opcje.DAT", "b");
    put("txt/Żółw.txt", "c");
    EXPECT_EQ(ResolvePath(u"gfx/gui/mainMenu/x.png"), root + "/gfx/gui/mainmenu/x.png");
    EXPECT_EQ(ResolvePath(u"DATA/opcje.dat"), root + "/Data/Opcje.DAT");
    // Folding has to cover letters outside ASCII: Ż, ó and ł are two bytes each in UTF-8, and
    // their cases differ in those bytes.
    EXPECT_EQ(ResolvePath(u"txt/żÓŁW.txt"), root + "/txt/Żółw.txt");
    // With nothing to match, the asked spelling comes back under the program folder instead of an
    // error.
    EXPECT_EQ(ResolvePath(u"gfx/missing/x.png"), root + "/gfx/missing/x.png");
    EXPECT_EQ(FileKind(u"GFX/Gui"), 2);
    EXPECT_EQ(FileKind(u"gfx/gui/MAINMENU/X.PNG"), 1);
    EXPECT_EQ(FileKind(u"gfx/gui/nope.png"), 0);
    EXPECT_EQ(FileKind(u""), 0);
    // Absolute paths are taken exactly.
    EXPECT_EQ(FileKind(at("DATA/opcje.dat")), 0);
    EXPECT_EQ(FileKind(at("Data/Opcje.DAT")), 1);
}

TEST_F(PlatformFiles, FoldersAreMadeListedAndRemoved) {
    EXPECT_TRUE(MakeDirectory(at("a")));
    EXPECT_TRUE(MakeDirectory(at("a")));  // existing is fine
    EXPECT_FALSE(MakeDirectory(at("x/y")));  // no parents
    put("a/b.txt", "1");
    put("a/A.txt", "2");
    MakeDirectory(at("a/sub"));
    // Bare names come back sorted, files and folders together, although b.txt was made first.
    EXPECT_EQ(ListDirectory(at("a")), (std::vector<UString>{u"A.txt", u"b.txt", u"sub"}));
    EXPECT_TRUE(RenameFile(at("a/b.txt"), at("a/c.txt")));
    EXPECT_TRUE(DeleteFile(at("a/c.txt")));
    // A.txt and sub are still inside, so the removal has to be recursive.
    EXPECT_TRUE(DeleteDirectoryTree(at("a")));
    EXPECT_EQ(FileKind(at("a")), 0);
}

TEST_F(PlatformFiles, ReadTextFileChoosesEncodingByBom) {
    struct Case { const char* name; std::string bytes; UString text; };
    // Explicit lengths keep the zero bytes that would end a plain literal. The UTF-8 case splits
    // its literal because \x82a would be read as one escape. In odd.txt the fifth byte is half a
    // unit and is dropped.
    const Case cases[] = {
        {"le.txt", std::string("\xFF\xFE\x42\x01\x61\x00", 6), u"ła"},
        {"be.txt", std::string("\xFE\xFF\x01\x42\x00\x61", 6), u"ła"},
        {"u8.txt", "\xEF\xBB\xBF\xC5\x82" "a", u"ła"},
        {"latin.txt", "\xB3" "a\r\n", u"\u00B3a\r\n"},  // no BOM: one byte per character
        {"odd.txt", std::string("\xFF\xFE\x61\x00\x62", 5), u"a"},
        {"empty.txt", "", u""},
    };
    for (const Case& c : cases) {
        put(c.name, c.bytes);
        // The old content shows that a read replaces the text, even when the file is empty.
        UString text = u"junk";
        ASSERT_TRUE(ReadTextFile(fromUtf8(c.name), text)) << c.name;
        EXPECT_EQ(text, c.text) << c.name;
    }
    UString text;
    EXPECT_FALSE(ReadTextFile(u"missing.txt", text));
    EXPECT_FALSE(ReadTextFile(fromUtf8(root), text));  // a folder is not a file
    // Nor a FIFO or a device, whose reading would wait or never end.
    ASSERT_EQ(mkfifo((root + "/fifo.dat").c_str(), 0600), 0);
    std::vector<uint8_t> bytes;
    for (const UString& special : {at("fifo.dat"), UString(u"/dev/zero")}) {
        EXPECT_FALSE(ReadTextFile(special, text)) << toUtf8(special);
        EXPECT_FALSE(ReadBinaryFile(special, bytes)) << toUtf8(special);
    }
}

TEST_F(PlatformFiles, WritersPickBytesOrUtf16AndReadBack) {
    // Every unit here fits in one byte, so the file has no BOM and ó is the single byte F3. The ł
    // below is U+0142, which does not fit, so that file becomes FF FE followed by 42 01.
    ASSERT_TRUE(WriteTextFile(at("plain.txt"), u"mode = 1\n\u00F3"));
    EXPECT_EQ(get(root + "/plain.txt"), "mode = 1\n\xF3");
    ASSERT_TRUE(WriteTextFile(at("wide.txt"), u"ł"));
    EXPECT_EQ(get(root + "/wide.txt"), std::string("\xFF\xFE\x42\x01", 4));
    UString back;
    ASSERT_TRUE(ReadTextFile(at("wide.txt"), back));
    EXPECT_EQ(back, u"ł");
    // Unlike WriteTextFile, this writer stays at one byte per character even when a character does
    // not fit.
    ASSERT_TRUE(WriteLatin1File(at("opcje.dat"), u"ał"));
    EXPECT_EQ(get(root + "/opcje.dat"), "a\x42");  // low byte of U+0142
    // Long text is narrowed block by block: one wide unit anywhere, in a
    // full block or in the tail, makes the whole file UTF-16.
    for (size_t wideAt : {size_t(0), size_t(17), size_t(38), std::string::npos}) {
        // An odd length leaves a tail after blocks of any even size, and index 38 is the last unit
        // of that tail.
        UString written(39, u'\u00E9');
        if (wideAt != std::string::npos) written[wideAt] = u'\u0142';
        ASSERT_TRUE(WriteTextFile(at("long.txt"), written));
        UString read;
        ASSERT_TRUE(ReadTextFile(at("long.txt"), read));
        EXPECT_EQ(read, written) << wideAt;
        // Narrow text takes 39 bytes; wide text takes a 2-byte BOM and 39 * 2 = 78 bytes.
        EXPECT_EQ(get(root + "/long.txt").size(), wideAt == std::string::npos ? 39u : 2u + 78u) << wideAt;
    }
    EXPECT_FALSE(WriteTextFile(at("no/such/folder/x.txt"), u"x"));
}

TEST_F(PlatformFiles, FailedAtomicWriteLeavesTheOldFileAndNoTemporary) {
    ASSERT_TRUE(WriteTextFile(at("save.dat"), u"old contents"));
    // Zero fails before any byte is written, three fails with part of the text already out.
    for (long long failAfter : {0LL, 3LL}) {
        SetWriteFailureForTests(failAfter);
        EXPECT_FALSE(WriteTextFile(at("save.dat"), u"new contents that never land"));
        EXPECT_EQ(get(root + "/save.dat"), "old contents");
        // The whole folder is compared, so a temporary left under any name would show.
        EXPECT_EQ(ListDirectory(fromUtf8(root)), (std::vector<UString>{u"save.dat"}));
    }
    SetWriteFailureForTests(100);  // beyond the size: the write completes
    EXPECT_TRUE(WriteTextFile(at("save.dat"), u"new"));
    EXPECT_EQ(get(root + "/save.dat"), "new");
    struct stat st;
    ASSERT_EQ(stat((root + "/save.dat").c_str(), &st), 0);
    // mkstemp creates files as 0600; 0044 are the read bits of group and others, and at least one
    // must be set after the rename.
    EXPECT_NE(st.st_mode & 0044, 0u) << "the temporary's private mode must not stick";
}

TEST_F(PlatformFiles, LeftoversOfKilledWritesGoAndNothingElse) {
    // What a write killed between mkstemp and rename leaves, next to files
    // of the player's that only look alike.
    const char* gone[] = {"saves/.dogs.dat.tmpA1b2C3", "data/.opcje.dat.tmpzzzzzz",
                          "saves/82-101/.save.dat.tmp000000"};
    // Each of these misses the pattern in one respect: an ordinary name, a suffix of five or seven
    // characters, no leading dot, a dash in the suffix, or a folder three levels down when the
    // limit is two.
    const char* kept[] = {"saves/dogs.dat",          "saves/82-101/save.dat",
                          "saves/.dogs.dat.tmpA1b2C",  "saves/.dogs.dat.tmpA1b2C3x",
                          "saves/dogs.dat.tmpA1b2C3", "saves/.dogs.dat.tmpA1-2C3",
                          "saves/82-101/deep/.save.dat.tmpA1b2C3"};
    for (const char* f : gone) put(f, "partial");
    for (const char* f : kept) put(f, "mine");
    // A link to a folder elsewhere is not walked into.
    const std::string outside = root + "-outside";
    // This folder lies beside the root, so TearDown does not reach it and the test removes it
    // itself.
    fs::create_directories(outside);
    std::ofstream(outside + "/.x.dat.tmpA1b2C3") << "not ours";
    fs::create_directory_symlink(outside, root + "/saves/link");

    EXPECT_EQ(RemoveWriteLeftovers(fromUtf8(root), 2), 3);
    for (const char* f : gone) EXPECT_FALSE(fs::exists(root + "/" + f)) << f;
    for (const char* f : kept) EXPECT_EQ(get(root + "/" + f), "mine") << f;
    EXPECT_TRUE(fs::exists(outside + "/.x.dat.tmpA1b2C3"));
    fs::remove_all(outside);
    EXPECT_EQ(RemoveWriteLeftovers(fromUtf8(root + "/missing"), 2), 0);
}

TEST_F(PlatformFiles, CommonAppDataFolderFollowsXdg) {
    const char* old = getenv("XDG_DATA_HOME");
    // setenv may invalidate the pointer from getenv, so the value is copied first; later `old`
    // only tells whether the variable was set.
    std::string saved = old ? old : "";
    setenv("XDG_DATA_HOME", (root + "/xdg").c_str(), 1);
    EXPECT_EQ(CommonAppDataFolder(), at("xdg"));
    EXPECT_EQ(FileKind(at("xdg")), 2);  // made when missing
    // An empty value counts as unset and gives the default below the home folder.
    setenv("XDG_DATA_HOME", "", 1);
    const std::string home = getenv("HOME") ? getenv("HOME") : "";
    EXPECT_EQ(toUtf8(CommonAppDataFolder()), home + "/.local/share");
    if (old) setenv("XDG_DATA_HOME", saved.c_str(), 1);
    else unsetenv("XDG_DATA_HOME");
}

TEST(PlatformBinaryStream, ReadsLittleEndianAndThrowsPastTheEnd) {
    // The first four bytes read low to high give 0x12345678, and the next four are 0x3FC00000,
    // which is 1.5f. With "hi", its terminator and the 7, that makes 4 + 4 + 3 + 1 = 12 bytes,
    // leaving only "xy".
    TBinaryStream s({0x78, 0x56, 0x34, 0x12, 0x00, 0x00, 0xC0, 0x3F, 'h', 'i', 0, 7, 'x', 'y'});
    EXPECT_EQ(s.ReadInt(), 0x12345678);
    EXPECT_FLOAT_EQ(s.ReadFloat(), 1.5f);
    EXPECT_EQ(s.ReadCString(), "hi");
    EXPECT_EQ(s.ReadByte(), 7);
    EXPECT_EQ(s.Pos(), 12u);
    EXPECT_THROW(s.ReadInt(), TStreamReadException);
    EXPECT_EQ(s.Pos(), 12u);  // a failed read consumes nothing
    EXPECT_THROW(s.ReadCString(), TStreamReadException);  // no terminator
    EXPECT_EQ(s.ReadBytes(2), "xy");
    EXPECT_TRUE(s.Eof());
    EXPECT_THROW(s.ReadByte(), TStreamReadException);
    // A seek past the end stops at the size, 14 here.
    s.Seek(1000);
    EXPECT_EQ(s.Pos(), s.Size());
    s.Seek(0);
    EXPECT_EQ(s.ReadInt(), 0x12345678);
    TBinaryStream missing;
    EXPECT_FALSE(TBinaryStream::Open(u"/nonexistent/model.b3d", missing));
}
