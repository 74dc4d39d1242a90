// The dialogs over a running screen, in a real window under Xvfb with real
// (injected) input: the screen behind stays visible and stands still, the
// frame has the right style and size, and each dialog ends on its input.
#include <cstdlib>
#include <functional>

#include "StateFixture.h"
#include <map>

#include "game/shell/MyWindow.h"
#include "game/shell/TOptions.h"
#include "game/shell/TStatePopUp.h"
#include "game/shell/globalSnd.h"
#include "game/shell/TPopUp.h"
#include "game/shell/TYesOrNo.h"
#include "tests/support/ScratchFolder.h"
#include "tests/support/WindowInput.h"

namespace {

// Both fixtures skip their tests when this font is absent, and DialogWorld then builds nothing.
const char* const kFont = "/usr/share/fonts/truetype/quicksand/Quicksand-Bold.ttf";
// Colours are 0xRRGGBB without alpha; piece() adds the alpha byte when it writes a file.
const uint32_t kCream = 0xFFF4E0, kOtherStyle = 0xFF00FF;
const uint32_t kDotOn = 0x4DB6AC, kDotOff = 0xBDB3A6;
uint32_t gNow = 1000;

// A running screen: red left half, blue right half; it counts its updates.
class TRunningScreen : public TEkran {
public:
    // The pair proves that the screen stands still: under a dialog, draws grows with each pass
    // while updates has to stay 0.
    int updates = 0, draws = 0;
    int update() override { return ++updates; }
    int draw() override {
        ++draws;
        SetColor(255, 0, 0);
        DrawRect(0, 0, 400, 600);
        SetColor(0, 0, 255);
        DrawRect(400, 0, 400, 600);
        return 0;
    }
};

// Dialogs that keep each pass's picture and can act in a given pass.
template <class Dialog>
class TWatched : public Dialog {
public:
    int passes = 0;
    // Overwritten in each pass, so after mainLoop it holds the last frame drawn.
    TPixmap picture;
    // Called at the end of a pass, after the picture is taken. Input injected here in pass n is
    // therefore read by the poll of pass n + 1, which is why the expected pass counts are one
    // above the pass that taps the closing key.
    std::function<void(int pass)> onPass;
    int draw() override {
        Dialog::draw();
        picture = GrabBackBuffer();
        ++passes;
        // The window's clock moves only here, by 17 a pass.
        gNow += 17;
        if (onPass) onPass(passes);
        return 0;
    }
};

// One program folder of fixture content and one window for every test here.
class DialogWorld : public ::testing::Environment {
public:
    // Stays empty when SetUp returns early, which is how TearDown knows that there is nothing to
    // undo.
    static inline fs::path program;

    static void piece(const fs::path& file, int w, int h, uint32_t rgb) {
        // Appends full opacity: 0xFFF4E0 becomes 0xFFF4E0FF.
        writeSolidPng(file, w, h, (rgb << 8) | 0xFF);
    }
    static void text(const fs::path& file, const std::string& content) { writeFile(file, content); }

    void SetUp() override {
        // Leaves quietly instead of failing; the fixtures below test the same two conditions and
        // skip.
        if (!std::getenv("DISPLAY") || !fs::exists(kFont)) return;
        program = makeScratchFolder("dialogs");
        fs::create_directories(program / "data");
        fs::create_directories(program / "gfx" / "gui" / "window");
        // Style 2 (pieces numbered 3) cream, 30 x 30 corners, 10-pixel edges;
        // every other style another colour.
        for (int n = 1; n <= 6; ++n) {
            // File numbers run one ahead of style numbers, so n == 3 is style 2, the one in which
            // the message and the question are expected.
            const uint32_t c = n == 3 ? kCream : kOtherStyle;
            const std::string s = std::to_string(n) + ".png";
            const fs::path w = program / "gfx" / "gui" / "window";
            for (const char* corner : {"lg", "pg", "ld", "pd"}) piece(w / (corner + s), 30, 30, c);
            // The 10 x 30 pieces fill the horizontal edges between two corners and the 30 x 10
            // pieces the vertical ones; the 10 x 10 piece fills the middle. All are stretched
            // along their 10-pixel sides.
            piece(w / ("g" + s), 10, 30, c);
            piece(w / ("d" + s), 10, 30, c);
            piece(w / ("l" + s), 30, 10, c);
            piece(w / ("p" + s), 30, 10, c);
            piece(w / ("s" + s), 10, 10, c);
        }
        // The height of 30 matters: the message test expects the top and bottom of "ok" 15 pixels
        // either side of its centre.
        piece(program / "gfx" / "button.png", 80, 30, 0x00C000);
        const std::string button = "\tTYP = SIMPLE_BUTTON\n\tGFX = gfx/button.png\n";
        text(program / "data" / "gui_popup.gui",
             "BUTTON ok {\n\tPOSITION = \"400 300\"\n" + button + "}\n");
        // The heights given here are not the final ones: the question test clicks both buttons at
        // 368, well below 300 plus half a button.
        text(program / "data" / "gui_yesOrNo.gui",
             "TEXT tekstS {\n\tPOSITION = \"216 226 370\"\n}\nTEXT tekst {\n\tPOSITION = \"215 225 "
             "370\"\n}\nBUTTON yes {\n\tPOSITION = \"320 300\"\n" + button +
                 "}\nBUTTON no {\n\tPOSITION = \"480 300\"\n" + button + "}\n");
        for (const char* name : {"minus1", "plus1", "minus2", "plus2", "yes", "no", "ok"}) {
            // Static, so the table is built in the first round of the loop only. The positions are
            // button centres, and the options test clicks exactly these points.
            static const std::map<std::string, std::string> at = {
                {"minus1", "260 200"}, {"plus1", "540 200"}, {"minus2", "260 290"},
                {"plus2", "540 290"},  {"yes", "322 375"},   {"no", "478 375"},
                {"ok", "400 445"}};
            // Opened for appending once per button; the temporary stream closes at the end of the
            // statement, so the next block lands after this one.
            std::ofstream(program / "data" / "gui_opcje.gui", std::ios::app)
                << "BUTTON " << name << " {\n\tPOSITION = \"" << at.at(name) << "\"\n" << button
                << "}\n";
        }
        fs::create_directories(program / "gfx" / "gui" / "opcje");
        piece(program / "gfx" / "gui" / "opcje" / "kropa.png", 16, 16, kDotOn);
        piece(program / "gfx" / "gui" / "opcje" / "kropa-empty.png", 16, 16, kDotOff);
        text(program / "data" / "gui_statePopUp.gui",
             "BUTTON ok {\n\tPOSITION = \"400 372\"\n" + button + "}\n");
        // Set once the content is written and before anything is loaded, because the dialogs name
        // their files relative to this folder, as in data/gui_opcje.gui.
        SetProgramFolder(program.string());
        ASSERT_TRUE(openTestWindow([] { return gNow; }));
        gFontAklatan14 = LoadFont(fromUtf8(kFont), 14);
        gFontAklatan18 = LoadFont(fromUtf8(kFont), 18);
        gFontAklatan24 = LoadFont(fromUtf8(kFont), 24);
        MyWindow::setup();
        gPopUp = std::make_shared<TPopUp>();
        gPopUp->setup();
    }
    void TearDown() override {
        if (program.empty()) return;
        // Released while the window is still open; the global would otherwise outlive it.
        gPopUp.reset();
        closeTestWindow();
        fs::remove_all(program);
    }
};
// GoogleTest takes ownership of the environment and deletes it. Registering from a static
// initialiser puts it in place before the tests are run.
const auto* const kWorld = ::testing::AddGlobalTestEnvironment(new DialogWorld);

class Dialogs : public ::testing::Test {
protected:
    void SetUp() override {
        if (!std::getenv("DISPLAY")) GTEST_SKIP() << "needs an X display";
        if (!fs::exists(kFont)) GTEST_SKIP() << "needs " << kFont;
        // The window is shared by all the tests here, so input left over from one test must not
        // reach the next.
        clearInput();
    }
};

TEST_F(Dialogs, AMessageStandsOverTheStillScreenAndEndsOnEscape) {
    TRunningScreen screen;
    TWatched<TPopUp> popup;
    popup.setup();
    // One entry per pass, so the list shows both how often the dialog drew and that the screen
    // never moved in between.
    std::vector<int> updatesSeen;
    popup.onPass = [&](int pass) {
        updatesSeen.push_back(screen.updates);
        if (pass == 3) tap(VK_ESCAPE);
    };
    popup.mainLoop(u"Dzien dobry", &screen);

    EXPECT_EQ(popup.passes, 4);  // Escape arrives with the fourth pass's poll
    EXPECT_EQ(updatesSeen, std::vector<int>(4, 0));  // drawn every pass, never updated
    EXPECT_EQ(screen.draws, 4);
    // FontHeight measures the current font, so the message's font has to be selected before the
    // expected height is worked out.
    SetCurrentFont(gFontAklatan14);
    const int lineHeight = FontHeight() + 1;
    // One line of text, with a pixel of spacing, plus 100 for the rest of the window.
    EXPECT_EQ(popup.winH, lineHeight + 100);
    const TGuiObjectPtr ok = popup.gui->getItem(u"ok");
    // The window's top is 200, so this is 200 + winH - 40: the button's centre sits 40 above the
    // lower edge, whatever height the file gave it.
    EXPECT_EQ(ok->dim.y, popup.winH + 160);
    EXPECT_EQ(ok->dim.y1, popup.winH + 160 - 15);
    EXPECT_EQ(ok->dim.y2, popup.winH + 160 + 15);

    const TPixmap& p = popup.picture;
    if (const char* shot = std::getenv("FURBEL_SHOT_DIR"))
        SavePixmapAsPng(p, fromUtf8(std::string(shot) + "/popup.png"));
    EXPECT_EQ(rgbAt(p, 50, 550), 0xFF0000u);   // the screen behind, both halves
    EXPECT_EQ(rgbAt(p, 750, 50), 0x0000FFu);
    EXPECT_EQ(rgbAt(p, 202, 202), kCream);     // the frame in style 2 at (200, 200)
    // The window is 400 wide from x = 200. This point lies 2 pixels inside its lower right corner
    // and the next one 2 pixels outside, where the blue half shows again.
    EXPECT_EQ(rgbAt(p, 598, 200 + popup.winH - 2), kCream);
    EXPECT_EQ(rgbAt(p, 602, 200 + popup.winH + 2), 0x0000FFu);
    EXPECT_EQ(rgbAt(p, 400, popup.winH + 160), 0x00C000u);  // "ok" under the text
}

// A screen that keeps the window's own place clear raises it: the frame,
// the text's and "ok"'s places go with it.
TEST_F(Dialogs, AMessageRaisedToAnotherTopTakesItsOkWithIt) {
    TRunningScreen screen;
    TWatched<TPopUp> popup;
    popup.setup();
    // Set after setup and before mainLoop. The default top is 200, as the test above shows.
    popup.top = 30;
    // Taps in each pass; the tap of the first pass is the one that ends the loop.
    popup.onPass = [&](int) { tap(VK_ESCAPE); };
    popup.mainLoop(u"Dzien dobry", &screen);
    const TGuiObjectPtr ok = popup.gui->getItem(u"ok");
    // The same 40 pixels above the lower edge as at the default top, now measured from 30.
    EXPECT_EQ(ok->dim.y, 30 + popup.winH - 40);
    const TPixmap& p = popup.picture;
    EXPECT_EQ(rgbAt(p, 202, 32), kCream);
    EXPECT_EQ(rgbAt(p, 400, 30 + popup.winH - 40), 0x00C000u);
    EXPECT_NE(rgbAt(p, 202, 30 + popup.winH + 10), kCream) << "nothing left at the old place";
}

TEST_F(Dialogs, AQuestionAnswersByClickFirstThenByKey) {
    gYesOrNo = std::make_shared<TYesOrNo>();
    struct Case {
        const char* what;
        std::function<void()> input;
        // 1 stands for yes and 0 for no; Escape counts as no. In the first case both inputs reach
        // the same poll, and the click's 0 wins over the 1 that Enter alone would give.
        int answer;
    } cases[] = {
        {"Enter and a click on no", [] { clickAt(480, 368), tap(VK_RETURN); }, 0},
        {"a click on yes", [] { clickAt(320, 368); }, 1},
        {"Escape", [] { tap(VK_ESCAPE); }, 0},
        {"Enter", [] { tap(VK_RETURN); }, 1},
    };
    TRunningScreen screen;
    for (const Case& c : cases) {
        // A new question for each case, so passes starts from zero and no earlier answer is
        // carried over.
        TWatched<TYesOrNo> question;
        question.setup();
        // Once the question is on screen: read by the second pass's poll.
        question.onPass = [&](int pass) {
            if (pass == 1) c.input();
        };
        EXPECT_EQ(question.mainLoop(u"Na pewno?", &screen, gFontAklatan14, u"CENTER"), c.answer)
            << c.what;
        // The first pass injects the input and the second reads it; a higher count would mean that
        // the input was missed at first.
        EXPECT_EQ(question.passes, 2) << c.what;
        EXPECT_EQ(rgbAt(question.picture, 202, 202), kCream) << c.what;
        EXPECT_EQ(rgbAt(question.picture, 50, 550), 0xFF0000u) << c.what;
    }
    // One screen served all four questions without a single update.
    EXPECT_EQ(screen.updates, 0);
}

TEST_F(Dialogs, AKeyHitBeforeTheQuestionDoesNotAnswerIt) {
    TRunningScreen screen;
    TWatched<TYesOrNo> question;
    question.setup();
    tap(VK_RETURN);
    Poll();  // counted before the question opens
    question.onPass = [](int pass) {
        if (pass == 3) tap(VK_ESCAPE);
    };
    // Had the earlier Enter counted, the answer would be 1 and the loop would end before the third
    // pass. It has to be the later Escape that gives 0.
    EXPECT_EQ(question.mainLoop(u"Usunac?", &screen, gFontAklatan14, u"LEFT"), 0);
    EXPECT_EQ(question.passes, 4);
}

TEST_F(Dialogs, TheFrameStretchesItsEdgesToFillTheRectangle) {
    const MyWindow::TStretch st = MyWindow::stretchFor(2, 400, 200);
    // Two 30-pixel corners leave 340 of the width for a 10-pixel piece, a factor of 34; the height
    // leaves 140, a factor of 14.
    EXPECT_FLOAT_EQ(st.sx, (400 - 60) / 10.0f);
    EXPECT_FLOAT_EQ(st.sy, (200 - 60) / 10.0f);
    // Black appears in none of the pieces, so a pixel of 0 means that the frame did not reach it.
    SetClsColor(0, 0, 0);
    Cls();
    MyWindow::draw(2, 100, 100, 400, 200, 1);
    const TPixmap p = GrabBackBuffer();
    // The rectangle covers 100 to 499 across and 100 to 299 down. The first four points are its
    // extreme corners; 135 lies just past a 30-pixel corner or edge, where a gap beside the
    // stretched middle would show.
    for (auto [x, y] : {std::pair{100, 100}, {499, 100}, {100, 299}, {499, 299}, {300, 200},
                        {135, 200}, {300, 135}})
        EXPECT_EQ(rgbAt(p, x, y), kCream) << x << "," << y;
    for (auto [x, y] : {std::pair{99, 200}, {501, 200}, {300, 99}, {300, 301}})
        EXPECT_EQ(rgbAt(p, x, y), 0u) << x << "," << y;
}

class OptionsScreen : public UserFolderTest {
protected:
    void SetUp() override {
        if (!std::getenv("DISPLAY")) GTEST_SKIP() << "needs an X display";
        if (!fs::exists(kFont)) GTEST_SKIP() << "needs " << kFont;
        // Leaving the options screen writes opcje.dat, so this fixture needs a user folder of its
        // own in addition to the shared window.
        UserFolderTest::SetUp();
        clearInput();
    }
};

TEST_F(OptionsScreen, ClicksChangeVolumesAndModeAtOnceAndLeavingSavesThem) {
    ::testing::internal::CaptureStdout();  // the desk's volume lines
    TWatched<TOptions> options;
    // The deleter does nothing because the object lives on the stack. The global must therefore be
    // reset before this function returns, or it would point to a dead object.
    gOptions = std::shared_ptr<TOptions>(&options, [](TOptions*) {});
    options.LoadOptions();
    options.setup(u"data/gui_opcje.gui");
    // The file says full screen (mode 1) but the window is open windowed.
    int modeAfterYes = 0, modeAfterNo = 0;
    // The flags start as the opposite of what is expected, and the modes at 0, so the test fails
    // if pass 5 or pass 7 is never reached.
    bool fullAfterYes = true, fullAfterNo = false;
    options.onPass = [&](int pass) {
        if (pass == 1) clickAt(540, 290);  // sound up
        if (pass == 2) clickAt(260, 200);  // music down
        // Read by the fourth pass's poll, so the fifth pass is sure to see the result. The click
        // back in pass 5 is looked at in pass 7 for the same reason.
        if (pass == 3) clickAt(322, 375);  // switch the mode
        if (pass == 5) {
            modeAfterYes = options.mode, fullAfterYes = IsFullScreen();
            clickAt(478, 375);  // and back
        }
        if (pass == 7) {
            modeAfterNo = options.mode, fullAfterNo = IsFullScreen();
            tap(VK_ESCAPE);
        }
    };
    TRunningScreen screen;
    EXPECT_EQ(options.mainLoop(&screen), 0);
    ::testing::internal::GetCapturedStdout();
    gOptions.reset();

    EXPECT_EQ(options.passes, 8);
    // Back to windowed before the checks, because the other tests use the same window and the last
    // click left it in full screen.
    SetWindowMode(2);
    EXPECT_EQ(modeAfterYes, 2);
    EXPECT_FALSE(fullAfterYes);
    EXPECT_EQ(modeAfterNo, 1);
    EXPECT_TRUE(fullAfterNo);
    EXPECT_EQ(screen.updates, 0);
    // The numbers are the floats nearest to 0.6 and 0.8, written with nine decimals, so the
    // comparison also pins the number format.
    EXPECT_EQ(bytes(root / "data" / "opcje.dat"),
              "opcje { \n\tsound = 0.600000024\n\tmusic = 0.800000012\n\tmode = 1\n\t} \n \n");
    // The dots of the last picture: 8 music dots and 6 sound dots full.
    const TPixmap& p = options.picture;
    for (int i = 0; i < 10; ++i) {
        // Ten dots a row, 23 pixels apart, from x = 296 to 503, between the minus button at 260
        // and the plus button at 540. A volume of 0.8 fills dots 0 to 7.
        EXPECT_EQ(rgbAt(p, 296 + 23 * i, 200), i < 8 ? kDotOn : kDotOff) << "music " << i;
        EXPECT_EQ(rgbAt(p, 296 + 23 * i, 290), i < 6 ? kDotOn : kDotOff) << "sound " << i;
    }
    EXPECT_EQ(rgbAt(p, 50, 550), 0xFF0000u);
}

TEST_F(Dialogs, AStateWindowNamesTheDiseaseOfASickDog) {
    // A static hook that supplies the text put after the description. It outlives the test, so it
    // is cleared at the end.
    TStatePopUp::dogSickness = [] { return UString(u" grypa"); };
    TRunningScreen screen;
    TWatched<TStatePopUp> window;
    window.setup();
    window.onPass = [](int pass) {
        if (pass == 2) tap(VK_ESCAPE);
    };
    // The id decides whether the hook's text is added; the third text is the description it is
    // added to.
    TStateShown sick{u"chory", u"Chory", u"Pies jest chory:", nullptr};
    EXPECT_EQ(window.mainLoop(sick, &screen), 0);
    EXPECT_EQ(window.description(), u"Pies jest chory: grypa");
    EXPECT_EQ(window.passes, 3);
    EXPECT_EQ(screen.updates, 0);
    EXPECT_EQ(rgbAt(window.picture, 202, 152), kOtherStyle);  // style 1 at (200, 150)
    EXPECT_EQ(rgbAt(window.picture, 50, 550), 0xFF0000u);
    // The hook is still set, so only the changed id can make the disease disappear from the text.
    window.state.id = u"glodny";
    EXPECT_EQ(window.description(), u"Pies jest chory:");
    TStatePopUp::dogSickness = nullptr;
}

}  // namespace
