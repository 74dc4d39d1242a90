// The care screens over the program folder's content in a real window
// (Xvfb): the breeds, catalogues and locations loaded as at start-up, the
// in-game screen's camera, a dog of the first breed, and each screen set up.
// Sounds are recorded, not played. Tests drive a screen's real mainLoop:
// TWatched calls them back after each of the screen's own passes (not the
// passes of a message window drawn over it), with a clock moving 17 ms a
// pass.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "engine/Commands.h"
#include "engine/TGlobal.h"
#include "game/care/TEkranSnu.h"
#include "game/care/TKapiel.h"
#include "game/care/TPanelPrzeciagania.h"
#include "game/care/TPanelZabawek.h"
#include "game/care/TSzczotkowanie.h"
#include "game/dog/TAgilityObject.h"
#include "game/dog/TDog.h"
#include "game/dog/TDogManager.h"
#include "game/dog/TItemCatalogue.h"
#include "game/dog/TStateData.h"
#include "game/dog/TStuff.h"
#include "game/dog/TWyposarzenie.h"
#include "game/shell/Globals.h"
#include "game/shell/MyWindow.h"
#include "game/shell/TElement.h"
#include "game/shell/TGame.h"
#include "game/shell/TGameTime.h"
#include "game/shell/TLokacja.h"
#include "game/shell/TOptions.h"
#include "game/shell/TParticle.h"
#include "game/shell/TPopUp.h"
#include "game/shell/globalSnd.h"
#include "game/top/Startup.h"
#include "game/top/TMainGame.h"
#include "game/top/Wiring.h"
#include "platform/Files.h"
#include "tests/dog_game/DogGameSupport.h"
#include "tests/support/WindowInput.h"

inline uint32_t gCareNow = 1000;

class CareWorld : public ::testing::Test {
public:
    static inline bool ready = false;
    static inline std::string skipWhy;
    static inline TSoundRecorder* recorder = nullptr;
    static inline std::vector<TChannel> stopped;

    static void SetUpTestSuite() {
        if (!FURBEL_WITH_CONTENT || !std::filesystem::exists(std::string(FURBEL_GAME_DIR) + "/data/rasy.dat")) {
            skipWhy = "the program folder's content is not generated in this build";
            return;
        }
        if (!std::getenv("DISPLAY")) {
            skipWhy = "no display";
            return;
        }
        SetProgramFolder(FURBEL_GAME_DIR);
        ChangeDir(FURBEL_GAME_DIR);
        SetClockOverride([] { return gCareNow; });
        Graphics3D(800, 600, 0, 2, 60);
        if (!WindowIsOpen()) {
            skipWhy = "no window";
            return;
        }
        SetPacingDisabled(true);
        SetBlend(BLEND_ALPHA);
        gDeltaTime = TDeltaTime::Create(60);
        recorder = new TSoundRecorder;
        globalSnd::reset();
        // A channel plays until it is stopped.
        TSoundBackend b = recorder->backend();
        b.stop = [](TChannel c) { stopped.push_back(c); };
        b.playing = [](TChannel c) { return c != 0 && std::find(stopped.begin(), stopped.end(), c) == stopped.end(); };
        globalSnd::backend = b;
        gOptions = std::make_shared<TOptions>();
        gOptions->defaultData();
        gOptions->soundVolume = 1;
        testing::internal::CaptureStdout();
        messageBoxesOf([] {
            loadFonts();
            loadGui(u"data/gui_main.gui");  // declares the fonts the other screens name
            MyWindow::setup();
            gPopUp = std::make_shared<TPopUp>();
            gPopUp->setup();
            loadCursors();
            loadParticleImages();
            globalSnd::setup();
            globalSnd::setupThemes();
            gDogManager = std::make_shared<TDogManager>();
            gDogManager->setup();
            TDog::Setup();
            wireDogToClock();
            loadAgilityObjects();
            loadElements();
            loadEquipment();
            wireEquipment();
            loadStates();
            loadCatalogues();
            wireItemClasses();
            loadLocations();
            gGameTime = std::make_shared<TGameTime>();
            gGameTime->setup();
            gMainGame = std::make_shared<TMainGame>();
            lendInGameScreen();
            wireDogBehaviour();
            gMainGame->setup3D();
            gKapiel = std::make_shared<TKapiel>();
            gKapiel->setup();
            gSzczotkowanie = std::make_shared<TSzczotkowanie>();
            gSzczotkowanie->setup();
            gEkranSnu = std::make_shared<TEkranSnu>();
            gEkranSnu->setup();
            gPanelPrzeciagania = std::make_shared<TPanelPrzeciagania>();
            gPanelPrzeciagania->setup();
        });
        testing::internal::GetCapturedStdout();
        ready = true;
    }
    static void TearDownTestSuite() {
        if (!ready) return;
        gKapiel.reset();
        gSzczotkowanie.reset();
        gEkranSnu.reset();
        gPanelPrzeciagania.reset();
        gMainGame.reset();
        gGameTime.reset();
        GAME.reset();
        gDogManager.reset();
        gPopUp.reset();
        gOptions.reset();
        globalSnd::reset();
        globalSnd::backend = TSoundBackend::platform();
        delete recorder;
        TGlobal::ClearWorld(1, 1, 1);
        closeTestWindow();
    }

protected:
    void SetUp() override {
        if (!ready) GTEST_SKIP() << skipWhy;
        clearInput();
        recorder->played.clear();
        GAME = std::make_shared<TGame>();
        GAME->lokacja = locationById(u"LAZIENKA");
        testing::internal::CaptureStdout();
        GAME->dog = TDog::createDog(gDogManager->dogs.front()->id);
        testing::internal::GetCapturedStdout();
        ASSERT_TRUE(GAME->dog && GAME->dog->model && GAME->dog->model->mesh);
        TDogModel& m = *GAME->dog->model;
        m.setupModel();  // as a new game does: the dog can be picked
        m.x = 0, m.y = 0, m.z = -200, m.yr = 90;
        m.startAnimation(u"oddychanie");
        m._updateModel(1);
        gGameTime->startNewGame();
    }
    void TearDown() override {
        if (!ready) return;
        if (GAME && GAME->dog && GAME->dog->model) GAME->dog->model->freeMeshes();
        GAME = std::make_shared<TGame>();
        gMouse.show();
    }

public:
    static TStuffPtr ownCosmetic(const char16_t* id) {
        TStuffPtr s = stuffFromCosmetic(findCosmetic(id));
        if (s) GAME->stuff.push_back(s);
        return s;
    }
    static int usesOf(const TStuffPtr& s) {
        for (const TStuffPtr& owned : GAME->stuff)
            if (owned == s) return s->_howMany;
        return -1;
    }
    // Pointer moves and button changes reach the game at the next pass.
    static void pointer(int x, int y) {
        MovePointer(x, y);
        InjectMouseMove(x, y);
    }
    static void button(bool down) { InjectMouseButton(1, down); }
    static uint32_t rgb(const TPixmap& p, int x, int y) { return rgbAt(p, x, y); }
};

// A screen run through its real loop, called back after each of its own
// passes with the pass number; a message window
// over it is answered with Escape (and counted) instead.
template <class Screen>
class TWatched : public Screen {
public:
    int passes = 0, messages = 0;
    // Inside the pass's draw: GrabBackBuffer() gives the picture just drawn.
    std::function<void(int pass)> onPass;
    int draw() override {
        Screen::draw();
        if (this->stage_.messageUp) {
            if (!answering_) {
                answering_ = true;
                ++messages;
                tap(VK_ESCAPE);
            }
            return 0;
        }
        answering_ = false;
        ++passes;
        gCareNow += 17;
        if (onPass) onPass(passes);
        if (passes > 3000) {
            ADD_FAILURE() << "the screen did not end";
            this->fade = this->dFade = 1;
        }
        return 0;
    }

private:
    bool answering_ = false;
};
