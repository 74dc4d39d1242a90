// The disease window in a real window under Xvfb with injected input: the
// screen behind stays visible and still, the disease's name stands centred
// on the band in warm brown, the text is brown too, and the window ends on "ok"
// or Escape. The same window and the texts with the program folder's own
// content.
#include <cstdlib>
#include <functional>

#include "game/care/TChoroba.h"
#include "game/care/TPanelChoroby.h"
#include "game/contests/TPanelKonkursu.h"
#include "game/contests/TTekstManager.h"
#include "game/shell/Globals.h"
#include "game/top/Wiring.h"
#include "tests/support/ScratchFolder.h"
#include "tests/support/WindowInput.h"
#include "toolkit/gui/TText.h"

namespace {

const char* const kFont = "/usr/share/fonts/truetype/quicksand/Quicksand-Bold.ttf";
uint32_t gNow = 1000;

// Red left half, blue right half; counts its updates. Leaves its font
// current, as a real screen does.
class TRunningScreen : public TEkran {
public:
    int updates = 0;
    int update() override { return ++updates; }
    int draw() override {
        SetCurrentFont(gFontAklatan14);
        SetColor(255, 0, 0);
        DrawRect(0, 0, 400, 600);
        SetColor(0, 0, 255);
        DrawRect(400, 0, 400, 600);
        return 0;
    }
};

// Keeps each pass's picture and can act in a given pass.
class TWatchedPanel : public TPanelChoroby {
public:
    int passes = 0;
    TPixmap picture;
    std::function<void(int pass)> onPass;
    int draw() override {
        TPanelChoroby::draw();
        picture = GrabBackBuffer();
        ++passes;
        gNow += 17;
        if (onPass) onPass(passes);
        return 0;
    }
};

bool canOpenWindow() { return std::getenv("DISPLAY") && std::filesystem::exists(kFont); }

class DiseaseWindow : public ::testing::Test {
protected:
    std::unique_ptr<TempProgramFolder> folder;
    std::shared_ptr<TChoroba> disease = std::make_shared<TChoroba>();

    void SetUp() override {
        if (!canOpenWindow()) GTEST_SKIP() << "needs an X display and " << kFont;
        folder = std::make_unique<TempProgramFolder>("disease-window");
        writeSolidPng(folder->root / "gfx/button.png", 80, 30, 0x00C000FF);
        if (HasFatalFailure()) return;
        // A red text: the set-up must make it brown.
        folder->write("data/gui_panelchoroby.gui",
                      "TEXT tekst {\n\tPOSITION = \"220 240 360\"\n\tRGB = \"255 0 0\"\n}\n"
                      "BUTTON ok {\n\tPOSITION = \"400 410\"\n\tTYP = SIMPLE_BUTTON\n"
                      "\tGFX = gfx/button.png\n}\n");
        ASSERT_TRUE(openTestWindow([] { return gNow; }));
        gFontAklatan14 = LoadFont(fromUtf8(kFont), 14);
        gFontAklatan24 = LoadFont(fromUtf8(kFont), 24);
        clearInput();
        disease->id = u"zatrucie";
        disease->name = u"Poisoning";
        disease->opis = u"What it is";
        disease->txt = u"It has just begun";
    }
    void TearDown() override {
        if (IsSkipped()) return;
        closeTestWindow();
        folder.reset();
    }
};

struct Extent {
    int minX = 9999, maxX = -1, count = 0;
};
// Where pixels of a kind stand in a band of rows.
Extent scan(const TPixmap& p, int y0, int y1, const std::function<bool(uint32_t)>& is) {
    Extent e;
    for (int y = y0; y < y1; ++y)
        for (int x = 0; x < 800; ++x)
            if (is(rgbAt(p, x, y))) {
                e.minX = std::min(e.minX, x);
                e.maxX = std::max(e.maxX, x);
                ++e.count;
            }
    return e;
}

TEST_F(DiseaseWindow, ShowsTheNameOverTheStillScreenAndEndsOnEscape) {
    TRunningScreen screen;
    TWatchedPanel panel;
    panel.setup();
    panel.onPass = [](int pass) {
        if (pass == 3) tap(VK_ESCAPE);
    };
    EXPECT_EQ(panel.mainLoop(disease, &screen, 1), 0);
    EXPECT_EQ(panel.passes, 4);  // Escape arrives with the fourth pass's poll
    EXPECT_EQ(panel.goExit, 1);
    EXPECT_EQ(screen.updates, 0);
    EXPECT_EQ(panel.gui->getItemAs<TText>(u"tekst")->_txt, u"It has just begun");
    EXPECT_EQ(KeyHitCount(VK_ESCAPE), 0);  // the key does not act again behind

    const TPixmap& p = panel.picture;
    if (const char* shot = std::getenv("FURBEL_SHOT_DIR"))
        SavePixmapAsPng(p, fromUtf8(std::string(shot) + "/panelchoroby.png"));
    EXPECT_EQ(rgbAt(p, 50, 550), 0xFF0000u);
    EXPECT_EQ(rgbAt(p, 750, 550), 0x0000FFu);
    EXPECT_EQ(rgbAt(p, 400, 410), 0x00C000u);  // "ok"

    // The name in warm brown, centred on x 400 and on the panel's band
    // (rows 196 to 236), with no dark copy under it: black at 0.4 over the
    // red half was its old shadow.
    constexpr uint32_t kBrown = 0x4E342Eu;
    const Extent name = scan(p, 196, 237, [](uint32_t c) { return c == kBrown; });
    ASSERT_GT(name.count, 20);
    EXPECT_NEAR((name.minX + name.maxX) / 2.0, 400, 3);
    const Extent ghost = scan(p, 196, 245, [](uint32_t c) {
        const int r = int(c >> 16);
        return (c & 0xFFFF) == 0 && r >= 150 && r <= 156;
    });
    EXPECT_EQ(ghost.count, 0);
    EXPECT_EQ(scan(p, 0, 196, [](uint32_t c) { return c == kBrown; }).count, 0);

    // The text in brown, never in the declared red.
    const Extent text = scan(p, 240, 280, [](uint32_t c) { return c == kBrown; });
    EXPECT_GT(text.count, 10);
    EXPECT_GE(text.minX, 220);
}

TEST_F(DiseaseWindow, EndsOnOkAndShowsTheDescriptionWhenAsked) {
    TRunningScreen screen;
    TWatchedPanel panel;
    panel.setup();
    panel.onPass = [](int pass) {
        if (pass == 2) clickAt(400, 410);
        if (pass == 30) tap(VK_ESCAPE);  // a window deaf to "ok" still ends
    };
    panel.mainLoop(disease, &screen, 0);
    EXPECT_EQ(panel.gui->getItemAs<TText>(u"tekst")->_txt, u"What it is");
    EXPECT_LE(panel.passes, 6);
    EXPECT_EQ(panel.goExit, 1);
    EXPECT_EQ(gMouse.leftPressed, 0);  // the click does not act again behind
}

// The real content: every name and text is there, and the window opens
// over a screen and closes with the program's own declarations.
class ContentTexts : public ::testing::Test {
protected:
    void SetUp() override {
        if (!FURBEL_WITH_CONTENT || !fs::exists(std::string(FURBEL_GAME_DIR) + "/data/choroby.dat"))
            GTEST_SKIP() << "the program folder's content is not generated";
        SetProgramFolder(FURBEL_GAME_DIR);
    }
    void TearDown() override {
        gListaChorob.clear();
        gPanelKonkursu = nullptr;
    }
};

TEST_F(ContentTexts, ContestNamesMessagesAndDayTextsAreAllThere) {
    const UString beyond = u"(BEYOND TEXT ARRAY LENGTH!)";
    gPanelKonkursu = std::make_shared<TPanelKonkursu>();
    gPanelKonkursu->setup();
    for (int k = 0; k < TPanelKonkursu::kKinds; ++k) {
        EXPECT_FALSE(gPanelKonkursu->kindName(k).empty()) << k;
        EXPECT_NE(gPanelKonkursu->kindName(k), beyond) << k;
    }
    for (int l = 0; l < TPanelKonkursu::kLevels; ++l) {
        EXPECT_FALSE(gPanelKonkursu->levelName(l).empty()) << l;
        EXPECT_NE(gPanelKonkursu->levelName(l), beyond) << l;
    }
    TTekstManager texts;
    texts.setup();
    // The lines the program shows, with today's contest filled in.
    for (int n : {1, 3, 4, 5, 6, 8, 9}) {
        const UString line = texts.getPopUpText(n);
        EXPECT_NE(line, beyond) << n;
        EXPECT_EQ(Find(line, u"#KONKURS#"), -1) << n;
        EXPECT_EQ(Find(line, u"#POZIOM"), -1) << n;
    }
    EXPECT_GE(texts.KalendarzTxt.size(), 2u);
}

TEST_F(ContentTexts, EveryStartFindsItsDiseaseAndTheWindowOpensAndCloses) {
    loadDiseases();
    wireDiseases();
    for (const char16_t* id :
         {u"choroba_siersci", u"zatrucie", u"uraz_lapki", u"przeziebienie", u"choroba_zakazna"}) {
        const TChorobaPtr d = findDisease(id);
        ASSERT_TRUE(d) << toUtf8(id);
        for (const UString* t : {&d->name, &d->opis, &d->txt}) {
            EXPECT_FALSE(t->empty()) << toUtf8(id);
            EXPECT_NE(*t, u"(BEYOND TEXT ARRAY LENGTH!)") << toUtf8(id);
        }
    }
    if (!canOpenWindow()) GTEST_SKIP() << "needs an X display";
    ASSERT_TRUE(openTestWindow([] { return gNow; }));
    loadFonts();
    clearInput();
    TRunningScreen screen;
    TWatchedPanel panel;
    ::testing::internal::CaptureStderr();
    panel.setup();
    const std::string boxes = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(boxes.find("Couldn't load"), std::string::npos) << boxes;
    ASSERT_TRUE(panel.gui->getItem(u"tekst"));
    ASSERT_TRUE(panel.gui->getItem(u"ok"));
    panel.onPass = [](int pass) {
        if (pass == 2) tap(VK_ESCAPE);
    };
    panel.mainLoop(findDisease(u"zatrucie"), &screen, 1);
    EXPECT_EQ(panel.passes, 3);
    if (const char* shot = std::getenv("FURBEL_SHOT_DIR"))
        SavePixmapAsPng(panel.picture, fromUtf8(std::string(shot) + "/panelchoroby-content.png"));
    EXPECT_EQ(rgbAt(panel.picture, 20, 580), 0xFF0000u);  // the screen behind the window
    closeTestWindow();
}

}  // namespace
