// The screens that take the dog out of the house, in a real window under
// Xvfb over the program folder's own content: the window opens once per
// test suite; each test starts with a fresh game whose dog has no model, the
// money of a new game and the clock at noon.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "engine/Commands.h"
#include "game/contests/TTekstManager.h"
#include "game/dog/TDog.h"
#include "game/shell/Globals.h"
#include "game/shell/MyWindow.h"
#include "game/shell/TCashManager.h"
#include "game/shell/TElement.h"
#include "game/shell/TGame.h"
#include "game/shell/TGameTime.h"
#include "game/shell/TLocationPanel.h"
#include "game/shell/TLokacja.h"
#include "game/shell/TOptions.h"
#include "game/shell/TPopUp.h"
#include "game/shell/TScreenEntries.h"
#include "game/shell/globalSnd.h"
#include "platform/Files.h"
#include "tests/dog_game/DogGameSupport.h"
#include "tests/support/WindowInput.h"

inline uint32_t gOutingsNow = 1000;

class OutingsWindow : public ::testing::Test {
protected:
    static inline bool ready = false;
    static inline std::string skipWhy;

    // The window, the fonts, the message window and the game's texts.
    static bool openWindow() {
        if (!FURBEL_WITH_CONTENT ||
            !std::filesystem::exists(std::string(FURBEL_GAME_DIR) + "/data/gui_lokacje.gui")) {
            skipWhy = "the program folder's content is not generated in this build";
            return false;
        }
        if (!std::getenv("DISPLAY")) {
            skipWhy = "no display";
            return false;
        }
        SetProgramFolder(FURBEL_GAME_DIR);
        ChangeDir(FURBEL_GAME_DIR);
        // The engine's own window: the vet and the groomer render the dog.
        SetClockOverride([] { return gOutingsNow; });
        SetPacingDisabled(true);
        Graphics3D(800, 600, 0, 2, 60);
        if (!WindowIsOpen()) {
            skipWhy = "no window";
            return false;
        }
        SetBlend(BLEND_ALPHA);
        gDeltaTime = TDeltaTime::Create(60);
        loadFonts();
        loadGui(u"data/gui_main.gui");  // declares the fonts the other screen files name
        MyWindow::setup();
        gPopUp = std::make_shared<TPopUp>();
        gPopUp->setup();
        gTekstManager = std::make_shared<TTekstManager>();
        gTekstManager->setup();
        return true;
    }
    // Sounds are recorded by path instead of played; full sound volume.
    static inline TSoundRecorder* sounds = nullptr;
    static void recordSounds() {
        sounds = new TSoundRecorder;
        globalSnd::reset();
        globalSnd::backend = sounds->backend();
        gOptions = std::make_shared<TOptions>();
        gOptions->defaultData();
        gOptions->soundVolume = 1;
    }
    static void dropSounds() {
        gOptions.reset();
        globalSnd::reset();
        globalSnd::backend = TSoundBackend::platform();
        delete sounds;
        sounds = nullptr;
    }
    // The content's locations with their elements and the chooser's tiles.
    static void loadPlaces() {
        ::testing::internal::CaptureStdout();
        loadElements();
        loadLocations();
        ::testing::internal::GetCapturedStdout();
    }
    static void dropPlaces() {
        gListaLokacji.clear();
        gListaElementow.clear();
        gLocationPanels.clear();
    }
    static void closeWindow() {
        gPopUp.reset();
        gTekstManager.reset();
        if (ready) closeTestWindow();
        ready = false;
    }

    void SetUp() override {
        if (!ready) GTEST_SKIP() << skipWhy;
        clearInput();
        gFrameDelta = 1.0f;
        GAME = std::make_shared<TGame>();
        GAME->dog = std::make_shared<TDog>();
        gCashManager = std::make_shared<TCashManager>();
        gCashManager->kasa = 1000;
        gGameTime = std::make_shared<TGameTime>();
        gGameTime->setup();
        setTime(12, 0);
        gScreens = {};
        gPopUp->tekst.clear();
    }
    void TearDown() override {
        if (IsSkipped()) return;
        gScreens = {};
        GAME.reset();
        gCashManager.reset();
        gGameTime.reset();
    }

    static void setTime(int h, int m) {
        gGameTime->data->h = h;
        gGameTime->data->m = m;
    }
    // The message window that the next step opens closes at its first pass,
    // keeping its text in gPopUp->tekst.
    static void answerNextMessage() { tap(VK_ESCAPE); }
    static UString told() { return gPopUp->tekst; }
    static std::string stdoutOf(const std::function<void()>& body) {
        ::testing::internal::CaptureStdout();
        body();
        return ::testing::internal::GetCapturedStdout();
    }
    static void shot(const TPixmap& picture, const std::string& name) {
        if (const char* dir = std::getenv("FURBEL_SHOT_DIR"))
            SavePixmapAsPng(picture, fromUtf8(std::string(dir) + "/" + name + ".png"));
    }
};

// A screen driven pass by pass: `onPass(n)` runs after the n-th picture of
// its own is drawn (and kept), with the clock one 60-Hz frame further. A
// dialog opened in its update draws it behind, which counts for nothing.
template <class Screen>
class TDriven : public Screen {
public:
    int passes = 0;
    TPixmap picture;
    std::function<void(int pass)> onPass;

    int update() override {
        ++passes;
        Screen::update();
        ownDraw_ = true;
        return 0;
    }
    int draw() override {
        Screen::draw();
        if (!ownDraw_) return 0;
        ownDraw_ = false;
        picture = GrabBackBuffer();
        gOutingsNow += 17;
        if (onPass) onPass(passes);
        return 0;
    }

private:
    bool ownDraw_ = false;
};
