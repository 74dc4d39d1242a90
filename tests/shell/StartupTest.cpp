/*
 * Runs the program's start-up steps against a throwaway folder and checks what they leave on disk,
 * print, return and show. The fixture makes the folder before a test and deletes it afterwards.
 * The folder tests pass it in through XDG_DATA_HOME and the window tests through the program
 * folder. Environment variables set here are not restored, so a folder test sets its own before
 * the call.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "game/shell/Globals.h"
#include "game/shell/ShellHelpers.h"
#include "game/top/Startup.h"
#include "platform/Console.h"
#include "platform/Files.h"
#include "platform/Pixmap.h"
#include "platform/Window.h"
#include "tests/support/ScratchFolder.h"

namespace fs = std::filesystem;

namespace {

// A scratch folder standing in for $XDG_DATA_HOME or the program folder.
class Scratch : public ::testing::Test {
protected:
    fs::path root;
    void SetUp() override {
        root = makeScratchFolder("startup");
    }
    void TearDown() override { fs::remove_all(root); }
    static void touch(const fs::path& p) { std::ofstream(p) << "x"; }
};

using UserFolder = Scratch;

TEST_F(UserFolder, FirstRunMakesTheFolderAndItsParentsAndSubfolders) {
    const fs::path xdg = root / "fresh" / "share";  // not even the parents exist
    setenv("XDG_DATA_HOME", xdg.c_str(), 1);
    ::testing::internal::CaptureStdout();
    createUserFolders();
    const std::string out = ::testing::internal::GetCapturedStdout();

    const fs::path folder = xdg / "The-Furbel";
    // The whole output is compared: one line naming the main folder, with none for the parents or
    // the subfolders.
    EXPECT_EQ(out, "PROBA STWORZENIA FOLDERU: " + folder.string() + "\n");
    EXPECT_TRUE(fs::is_directory(folder / "data"));
    EXPECT_TRUE(fs::is_directory(folder / "saves"));
    EXPECT_EQ(toUtf8(gUserFolder), folder.string());
}

TEST_F(UserFolder, ExistingFolderIsKeptAndAMissingSubfolderMadeAlone) {
    const fs::path folder = root / "The-Furbel";
    fs::create_directories(folder / "data");
    touch(folder / "data" / "opcje.dat");
    setenv("XDG_DATA_HOME", root.c_str(), 1);
    ::testing::internal::CaptureStdout();
    createUserFolders();
    ::testing::internal::GetCapturedStdout();

    EXPECT_TRUE(fs::is_regular_file(folder / "data" / "opcje.dat"));
    EXPECT_TRUE(fs::is_directory(folder / "saves"));
}

// Any of the three that cannot be made stops the program with a message
// naming it, status 1.
TEST_F(UserFolder, AFolderThatCannotBeMadeEndsTheProgram) {
    for (const char* blocked : {"The-Furbel", "The-Furbel/data", "The-Furbel/saves"}) {
        // The previous round leaves a plain file or half-made folders here; a file named
        // The-Furbel would make create_directories fail in the second round.
        fs::remove_all(root / "The-Furbel");
        // A file can only be put at The-Furbel/data or The-Furbel/saves once the parent exists; in
        // the first round the parent itself is the blocked name.
        if (std::string(blocked) != "The-Furbel") fs::create_directories(root / "The-Furbel");
        touch(root / blocked);  // a file where the folder should be
        setenv("XDG_DATA_HOME", root.c_str(), 1);
        const std::string message = "Nie udało mi się stworzyć folderu: '" +
                                    (root / blocked).string() + "' !";
        // The call runs in a child process, so its exit does not end the test program. The message
        // is searched for in the child's stderr as a regular expression, not compared as plain
        // text.
        EXPECT_EXIT(createUserFolders(), ::testing::ExitedWithCode(1), message) << blocked;
    }
}

TEST(Guarded, UncaughtErrorGivesStatus255AndItsTextOnStderr) {
    EXPECT_EQ(runGuarded([] { return 0; }), 0);
    setenv("FURBEL_HEADLESS", "1", 1);
    ::testing::internal::CaptureStderr();
    // The body has no return statement, so without the written int the lambda's type would be
    // deduced as void.
    const int status = runGuarded([]() -> int { RaiseError(u"Invalid b3d file version"); });
    EXPECT_EQ(status, 255);
    // The line, then the message box (on stderr when headless).
    EXPECT_EQ(::testing::internal::GetCapturedStderr(),
              "Invalid b3d file version\nThe Furbel: Invalid b3d file version\n");
    // The scene is freed on this road too (a sanitized game would report it
    // as leaked at exit, and end with the leak check's status instead).
    static int freed = 0;
    // The counter is static, so the lambda needs no capture. The two runs above came before this
    // line, which is why the count below is 1.
    SetCleanExitWork([] { ++freed; });
    ::testing::internal::CaptureStderr();
    EXPECT_EQ(runGuarded([]() -> int { RaiseError(u"x"); }), 255);
    ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(freed, 1);
}

// Window tests: a real window under Xvfb.
class StartupWindow : public Scratch {
protected:
    void SetUp() override {
        // A skip leaves root empty, yet TearDown still runs; remove_all on an empty path deletes
        // nothing.
        if (!std::getenv("DISPLAY")) GTEST_SKIP() << "needs an X display";
        Scratch::SetUp();
        SetProgramFolder(root.string());
    }
    void TearDown() override {
        CloseWindow();
        Scratch::TearDown();
    }
};

TEST_F(StartupWindow, ScreenTxtForcesAWindow) {
    struct Case { const char* what; bool fileOrFolder; bool dir; bool fullScreen; } cases[] = {
        {"no screen.txt: the options' full screen", false, false, true},
        {"screen.txt file", true, false, false},
        {"screen.txt folder", true, true, false},
    };
    for (const Case& c : cases) {
        // Clears the previous case's entry: the plain file of the second case would stop the third
        // from making a folder of that name.
        fs::remove_all(root / "screen.txt");
        if (c.fileOrFolder) {
            if (c.dir) fs::create_directory(root / "screen.txt");
            else touch(root / "screen.txt");
        }
        openGameScreen(1);
        EXPECT_TRUE(WindowIsOpen()) << c.what;
        EXPECT_EQ(IsFullScreen(), c.fullScreen) << c.what;
        EXPECT_EQ(GetBlend(), BLEND_ALPHA) << c.what;
        CloseWindow();
    }
}

TEST_F(StartupWindow, CheckedImageLoadReportsAMissingPictureAndGoesOn) {
    // Keeps this test in a window, as the argument 1 below otherwise gives full screen.
    touch(root / "screen.txt");
    openGameScreen(1);
    TPixmap pixmap(4, 4);
    ASSERT_TRUE(SavePixmapAsPng(pixmap, fromUtf8((root / "ok.png").string())));

    ::testing::internal::CaptureStderr();
    EXPECT_TRUE(loadImageChecked(u"ok.png"));
    EXPECT_FALSE(loadImageChecked(u"gfx/missing.png"));
    const std::string err = ::testing::internal::GetCapturedStderr();
    // A successful load is silent, so only the missing picture is named, by the relative name
    // passed in.
    EXPECT_EQ(err.find("ok.png"), std::string::npos);
    EXPECT_NE(err.find("Couldn't load image file: gfx/missing.png - program will probably crash!"),
              std::string::npos)
        << err;
}

}  // namespace
