// The dialogs and the options screen with the program folder's own content:
// every frame piece and widget they need is there, and a question drawn over
// a screen shows both.
#include <cstdlib>

#include "StateFixture.h"
#include "game/shell/Globals.h"
#include "game/shell/MyWindow.h"
#include "game/shell/TOptions.h"
#include "game/shell/TPopUp.h"
#include "game/shell/TStatePopUp.h"
#include "game/shell/TYesOrNo.h"
#include "tests/support/WindowInput.h"

namespace {

// The clock handed to openTestWindow. It moves only when a TShot draws, by 17 a pass, so the
// dialogs' timing does not depend on the machine's speed.
uint32_t gNow = 1000;

// One flat colour over the full 800 x 600, so a single pixel tells screen from dialog: 124, 179,
// 66 is 0x7CB342, the value the test compares with.
class TPlainScreen : public TEkran {
public:
    int draw() override {
        SetColor(124, 179, 66);
        DrawRect(0, 0, 800, 600);
        return 0;
    }
};

// Ends on Escape after a few frames, keeping the last picture.
template <class Dialog>
class TShot : public Dialog {
public:
    // Not reset between runs, so one TShot serves one mainLoop: a second run would start past 3
    // and Escape would not be tapped again.
    int passes = 0;
    TPixmap picture;
    int draw() override {
        Dialog::draw();
        picture = GrabBackBuffer();
        gNow += 17;
        // Tapped during the third pass and read by a later poll; the == keeps it to a single tap.
        if (++passes == 3) tap(VK_ESCAPE);
        return 0;
    }
};

class ContentDialogs : public UserFolderTest {
protected:
    void SetUp() override {
        if (!FURBEL_WITH_CONTENT || !fs::exists(std::string(FURBEL_GAME_DIR) + "/data/gui_yesOrNo.gui"))
            GTEST_SKIP() << "the program folder's content is not generated";
        if (!std::getenv("DISPLAY")) GTEST_SKIP() << "needs an X display";
        // The base set-up runs only after both skip checks, which is why TearDown must tell a
        // skipped test apart.
        UserFolderTest::SetUp();
        SetProgramFolder(FURBEL_GAME_DIR);
        ASSERT_TRUE(openTestWindow([] { return gNow; }));
        loadFonts();
    }
    void TearDown() override {
        // GoogleTest calls TearDown after a skipped SetUp too; then neither the user folder nor
        // the window was set up here.
        if (IsSkipped()) return;
        closeTestWindow();
        UserFolderTest::TearDown();
    }
};

TEST_F(ContentDialogs, EveryPieceAndWidgetIsThereAndAQuestionShowsOverItsScreen) {
    ::testing::internal::CaptureStderr();
    // Load failures show up as text on stderr, so the capture has to enclose the whole of setup.
    MyWindow::setup();
    const std::string boxes = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(boxes.find("Couldn't load"), std::string::npos) << boxes;
    for (int s = 0; s < MyWindow::kStyles; ++s) {
        const MyWindow::TStretch st = MyWindow::stretchFor(s, 400, 200);
        EXPECT_GT(st.sx, 0) << s;
        EXPECT_GT(st.sy, 0) << s;
    }

    TShot<TPopUp> popup;
    popup.setup();
    EXPECT_TRUE(popup.gui->getItem(u"ok"));
    TStatePopUp state;
    state.setup();
    EXPECT_TRUE(state.gui->getItem(u"ok"));
    TShot<TOptions> options;
    options.defaultData();
    options.setup(u"data/gui_opcje.gui");
    for (const char16_t* name : {u"minus1", u"plus1", u"minus2", u"plus2", u"yes", u"no", u"ok"})
        EXPECT_TRUE(options.Gui->getItem(name)) << toUtf8(name);

    TShot<TYesOrNo> question;
    question.setup();
    for (const char16_t* name : {u"tekst", u"tekstS", u"yes", u"no"})
        EXPECT_TRUE(question.gui->getItem(name)) << toUtf8(name);
    TPlainScreen screen;
    // The Escape tapped by TShot answers the question with 0.
    EXPECT_EQ(question.mainLoop(u"Czy na pewno chcesz wyjsc z gry?", &screen, gFontAklatan24,
                                u"CENTER"),
              0);
    const TPixmap& p = question.picture;
    // The shift drops the alpha byte: 0x7CB342FF becomes 0x7CB342.
    EXPECT_EQ(p.rgba(20, 20) >> 8, 0x7CB342u);  // the screen behind, outside the window
    EXPECT_NE(p.rgba(400, 250) >> 8, 0x7CB342u);  // the window covers its middle

    // The message and the options screen over the same screen, to look at.
    popup.mainLoop(u"Twoj pies jest glodny. Nakarm go, zanim zacznie szukac jedzenia sam.",
                   &screen);
    options.mainLoop(&screen);
    EXPECT_EQ(popup.picture.rgba(20, 20) >> 8, 0x7CB342u);
    EXPECT_EQ(options.picture.rgba(20, 20) >> 8, 0x7CB342u);
    // Pictures are written only when this variable names a folder; the checks above do not depend
    // on them.
    if (const char* dir = std::getenv("FURBEL_SHOT_DIR")) {
        SavePixmapAsPng(p, fromUtf8(std::string(dir) + "/question.png"));
        SavePixmapAsPng(popup.picture, fromUtf8(std::string(dir) + "/message.png"));
        SavePixmapAsPng(options.picture, fromUtf8(std::string(dir) + "/options.png"));
    }
}

}  // namespace
