// A program folder of small fixture content (screen files, texts, solid
// pictures, the window frame) and one real window under Xvfb for the
// calendar, camera, album, sale and jigsaw tests. The screens run their own
// loops; a watched copy of a screen acts in a chosen pass (clicks and keys
// injected through the window's event queue) and can keep that pass's
// picture.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <string>

#include "game/contests/TAparat.h"
#include "game/contests/TDaneKonkursow.h"
#include "game/contests/TKalendarz.h"
#include "game/contests/TPanelKonkursu.h"
#include "game/contests/TPuzzle.h"
#include "game/contests/TSprzedazFot.h"
#include "game/contests/TTekstManager.h"
#include "game/shell/Globals.h"
#include "game/shell/MyWindow.h"
#include "game/shell/TCashManager.h"
#include "game/shell/TGame.h"
#include "game/shell/TGameTime.h"
#include "game/shell/TParticle.h"
#include "game/shell/TPopUp.h"
#include "game/shell/TYesOrNo.h"
#include "game/top/Wiring.h"
#include "tests/support/ScratchFolder.h"
#include "tests/support/WindowInput.h"

namespace days_photos {

inline const char* const kFont = "/usr/share/fonts/truetype/quicksand/Quicksand-Bold.ttf";
inline uint32_t gNow = 1000;
inline const uint32_t kAlbumBack = 0x3060A0, kMeadow = 0x40A040, kFrame = 0xFFF4E0;
inline const char* const kDayTexts[] = {"Hello #IMIE#", "Second text", "Third text"};

// A solid 800 x 600 picture.
inline TPixmap solid(uint32_t rgb) {
    TPixmap pix(TFoto::kWidth, TFoto::kHeight);
    for (int y = 0; y < pix.height(); ++y)
        for (int x = 0; x < pix.width(); ++x) pix.setRgba(x, y, (rgb << 8) | 0xFF);
    return pix;
}

// A screen that keeps count of its passes, can act in a pass (after its
// picture is drawn) and keeps the picture of the pass asked for.
template <class Screen>
class TWatched : public Screen {
public:
    int passes = 0;
    int grabPass = 0;  // 0: none
    uint32_t tick = 17;  // ms the clock moves per pass (0 for a screen drawn behind)
    TPixmap picture;
    std::function<void(int pass)> onPass;
    int draw() override {
        Screen::draw();
        ++passes;
        gNow += tick;
        if (passes == grabPass) picture = GrabBackBuffer();
        if (onPass) onPass(passes);
        return 0;
    }
};

// While it lives, every reading of the clock moves it on: loops that wait
// for time to pass (the album's zoom) run without a pass hook.
struct TRunningClock {
    TRunningClock() { SetClockOverride([] { return gNow += 4; }); }
    ~TRunningClock() { SetClockOverride([] { return gNow; }); }
};

// The question answers by the key given (Return yes, Escape no) in its
// second pass, and counts how often it was asked.
class TAnswering : public TYesOrNo {
public:
    int asked = 0, passes = 0;
    int key = VK_RETURN;
    int draw() override {
        TYesOrNo::draw();
        gNow += 17;
        if (++passes == 1) ++asked, tap(key);
        return 0;
    }
};

// The message window closes itself, counting how often it opened.
class TClosingPopUp : public TPopUp {
public:
    int shown = 0, passes = 0;
    int draw() override {
        TPopUp::draw();
        gNow += 17;
        if (++passes == 1) ++shown, tap(VK_ESCAPE);
        return 0;
    }
};

class World : public ::testing::Environment {
public:
    static inline fs::path program;
    static inline bool ready = false;

    static void png(const fs::path& rel, int w, int h, uint32_t rgb) {
        writeSolidPng(program / rel, w, h, (rgb << 8) | 0xFF);
    }
    static void text(const fs::path& rel, const std::string& content) { writeFile(program / rel, content); }
    static std::string button(const char* name, int x, int y) {
        return std::string("BUTTON ") + name + " {\n\tTYP = SIMPLE_BUTTON\n\tPOSITION = \"" +
               std::to_string(x) + " " + std::to_string(y) + "\"\n\tGFX = gfx/button.png\n}\n";
    }

    void SetUp() override;
    void TearDown() override;
};

inline void World::SetUp() {
    if (!std::getenv("DISPLAY") || !fs::exists(kFont)) return;
    program = makeScratchFolder("days-photos");
    for (int n = 1; n <= 6; ++n) {
        const std::string s = std::to_string(n) + ".png";
        const fs::path w = "gfx/gui/window";
        for (const char* corner : {"lg", "pg", "ld", "pd"}) png(w / (corner + s), 30, 30, kFrame);
        for (const char* edge : {"g", "d"}) png(w / (edge + s), 10, 30, kFrame);
        for (const char* edge : {"l", "p"}) png(w / (edge + s), 30, 10, kFrame);
        png(w / ("s" + s), 10, 10, kFrame);
    }
    png("gfx/button.png", 60, 30, 0x00C000);
    png("gfx/gui/galeria/tlo_album.png", 800, 600, kAlbumBack);
    png("gfx/gui/puzzle/laka.jpg", 800, 600, kMeadow);
    png("gfx/gui/puzzle/ramka.png", 122, 94, 0xF2B84B);
    text("data/gui_kalendarz.gui", button("prev", 250, 445) + button("next", 370, 445) +
                                       button("konkursy", 560, 445) + button("foto", 310, 505) +
                                       button("ok", 560, 505));
    text("data/gui_dane_konkursow.gui", button("OK", 400, 398));
    text("data/gui_album.gui", button("prev", 58, 300) + button("next", 772, 300) + button("exit", 772, 30));
    text("data/gui_album_spec.gui",
         button("prev", 40, 560) + button("next", 760, 560) + button("exit", 760, 40));
    text("data/gui_sprzedazFot.gui", button("anuluj", 330, 480) + button("ok", 470, 480));
    text("data/gui_puzzle.gui", button("EXIT", 750, 555));
    text("data/gui_popup.gui", button("ok", 400, 300));
    text("data/gui_yesOrNo.gui", "TEXT tekstS {\n\tPOSITION = \"216 226 370\"\n}\nTEXT tekst {\n\tPOSITION = "
                                 "\"215 225 370\"\n}\n" +
                                     button("yes", 320, 360) + button("no", 480, 360));
    text("txt/kalendarz.txt",
         "Calendar\nComing\nday\nAlbum\nToday: \nSell it?\nPhotos\nDelete\nDelete it?\nNot saved\nJigsaw\n");
    std::string time;
    for (int i = 1; i <= 20; ++i) time += "time " + std::to_string(i) + "\n";
    text("txt/time.txt", time);
    text("txt/dane_konkursow.txt", "Levels\nL0\nL1\nL2\nL3\nbeauty\nagility\nobedience\nL4\n");
    text("txt/puzzle.txt", "Jigsaw\nAgain?\nLeave?\nNo photo\n");
    text("txt/teksty.txt", std::string(kDayTexts[0]) + "\n" + kDayTexts[1] + "\n" + kDayTexts[2] + "\n");
    text("txt/konkursy.txt", "beauty\nagility\nobedience\nlocal\nregional\nnational\ninternational\n");
    text("txt/popUpTxt.txt", "one\n");
    SetProgramFolder(program.string());
    ASSERT_TRUE(openTestWindow([] { return gNow; }));
    const UString font = fromUtf8(kFont);
    for (TFontPtr* f : {&gFontAklatan14, &gFontAklatan18, &gFontAklatan20, &gFontAklatan24, &gFontAklatan36,
                        &gFontBlueHigh10a, &gFontBlueHigh10b, &gFontBlueHigh10c, &gFontBlueHigh12a})
        *f = LoadFont(font, 14);
    MyWindow::setup();
    ready = true;
}

inline void World::TearDown() {
    if (program.empty()) return;
    closeTestWindow();
    fs::remove_all(program);
}

// Each test: a game with one day and a dog folder to store photos in, and
// every screen of this family made and set up afresh.
class DaysPhotos : public ::testing::Test {
protected:
    fs::path user;
    std::shared_ptr<TAnswering> question;
    std::shared_ptr<TClosingPopUp> popup;

    void SetUp() override {
        if (!World::ready) GTEST_SKIP() << "needs an X display and " << kFont;
        clearInput();
        gFrameDelta = 1;
        user = makeScratchFolder("days-photos-user");
        fs::create_directories(user / "saves");
        gUserFolder = fromUtf8(user.string());
        SetWriteFailureForTests(-1);
        gPanelKonkursu = std::make_shared<TPanelKonkursu>();
        gPanelKonkursu->setup();
        wireContestNames();
        gTekstManager = std::make_shared<TTekstManager>();
        gTekstManager->setup();
        gGameTime = std::make_shared<TGameTime>();
        gGameTime->setup();
        gCashManager = std::make_shared<TCashManager>();
        question = std::make_shared<TAnswering>();
        question->setup();
        gYesOrNo = question;
        popup = std::make_shared<TClosingPopUp>();
        popup->setup();
        gPopUp = popup;
        gKalendarz = std::make_shared<TKalendarz>();
        gKalendarz->setup();
        gAparat = std::make_shared<TAparat>();
        gAparat->setup();
        gPuzzle = std::make_shared<TPuzzle>();
        gPuzzle->setup();
        TGame::newCalendarDay = [] { return gKalendarz->createNewDay(); };
        newGame();
        gParticles.clear();
    }
    // A new game on the clock's new queue, with its first day.
    void newGame() {
        ::testing::internal::CaptureStdout();  // the queue's "DODAJE" lines
        gGameTime->startNewGame();
        GAME = std::make_shared<TGame>();
        GAME->url = TGame::dogFolder(u"Reks");
        fs::create_directories(toUtf8(GAME->url));
        GAME->dodajDzien();
        ::testing::internal::GetCapturedStdout();
    }
    void TearDown() override {
        SetWriteFailureForTests(-1);
        TGame::newCalendarDay = nullptr;
        gKalendarz.reset();
        gAparat.reset();
        gPuzzle.reset();
        gSprzedazFot.reset();
        gDaneKonkursow.reset();
        gYesOrNo.reset();
        gPopUp.reset();
        GAME.reset();
        gGameTime.reset();
        gCashManager.reset();
        gParticles.clear();
        if (!user.empty()) fs::remove_all(user);
    }

    // A photo of one colour, stored as photo n + 1 and joined to `day`
    // (today by default), as the camera leaves it.
    TFotoPtr addPhoto(uint32_t rgb, TDzienKalendarzaPtr day = nullptr) {
        if (!day) day = GAME->dzien;
        auto photo = std::make_shared<TFoto>();
        photo->img = CreateImageFromPixmap(solid(rgb), IMG_FILTERED);
        GAME->wszystkieFoty.push_back(photo);
        photo->n = int(GAME->wszystkieFoty.size());
        day->zdjecia.push_back(photo);
        return photo;
    }
    // The photo's file in the dog's folder.
    fs::path photoFile(int n) const {
        return fs::path(toUtf8(GAME->url)) / ("foto" + std::to_string(n) + ".jpg");
    }
};

}  // namespace days_photos
