// The in-game screen without a window: the dog of the task tests (a model
// whose mesh holds short animations), the clock at noon, this screen's
// controls, every screen entry recording that it ran, and the
// messages and saves counted.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "game/dog/TStuff.h"
#include "game/shell/TData.h"
#include "game/shell/TGame.h"
#include "game/shell/TGameTime.h"
#include "game/shell/TLokacja.h"
#include "game/shell/TParticle.h"
#include "game/shell/TScreenEntries.h"
#include "game/top/TLocationTask.h"
#include "game/top/TMainGame.h"
#include "game/top/Wiring.h"
#include "platform/Random.h"
#include "toolkit/TDeltaTime.h"
#include "toolkit/gui/TGui.h"
#include "toolkit/gui/TMouse.h"
#include "tests/dog_tasks/TaskFixture.h"

// What the screen tells the player is kept instead of shown; the state
// icons' control counts its runs.
class TToldGame : public TMainGame {
public:
    std::vector<UString> told;
    int stateControls = 0;
    void tell(UStringView text) override { told.emplace_back(text); }
    bool _controlStates() override {
        ++stateControls;
        return TMainGame::_controlStates();
    }
};

class InGameFixture : public TaskTest {
protected:
    std::shared_ptr<TToldGame> game;
    std::vector<std::string> opened;  // screen entries, in the order they ran
    TStuffPtr pick;                   // what the belongings browser returns
    int saves = 0;

    void SetUp() override {
        TaskTest::SetUp();
        kept_ = gScreens;
        gScreens = {};
        gGameTime->data = std::make_shared<TData>();
        TMainGame::hooks = {};
        TLocationTask::hooks = {};
        wireDogBehaviour();
        TGame::saveWriter = [this](TGame&) { return ++saves, true; };
        game = std::make_shared<TToldGame>();
        gMainGame = game;
        lendInGameScreen();
        game->gui = loadGuiFromText(u"");
        game->fade = game->dFade = 0;
        // Each message by what it says, so that a test reads which one came.
        game->piesZmeczonyTxt = u"tired";
        game->piesNieCwiczyBoChoryTxt = u"sick, no track";
        game->niewlasciwaPoraNaCwiczeniaTxt = u"track closed";
        game->piesNajedzonyTxt = u"full";
        game->piesNapojonyTxt = u"watered";
        game->txtZaCiemno1 = u"dark before 8";
        game->txtZaCiemno2 = u"dark after 17";
        game->piesNieChceSieBawicTxt = u"sick, no play";
        game->lokacjaNiespacerowaTxt = u"not a walk";
        game->niemazabawekTxt = u"no toys";
        game->txtNoPrices = u"no treats";
        game->piesUcieklTxt = u"ran away";
        game->nieMaFilmuTxt = u"no film";
        recordEntries();
        gMouse.x = gMouse.y = 0;
        gMouse.leftPressed = gMouse.rightPressed = gMouse.leftHolded = 0;
    }
    void TearDown() override {
        gScreens = kept_;
        TMainGame::hooks = {};
        TGame::saveWriter = nullptr;
        TLocationTask::hooks = {};
        gListaLokacji.clear();
        gMouse.leftPressed = gMouse.rightPressed = gMouse.leftHolded = 0;
        TaskTest::TearDown();
    }

    void recordEntries() {
        auto entry = [this](const char* name) { return [this, name] { opened.push_back(name); }; };
        gScreens.shop = entry("shop");
        gScreens.locations = entry("locations");
        gScreens.calendar = entry("calendar");
        gScreens.toys = entry("toys");
        gScreens.training = entry("training");
        gScreens.sleep = entry("sleep");
        gScreens.bath = entry("bath");
        gScreens.brushing = entry("brushing");
        gScreens.tugOfWar = entry("tugOfWar");
        gScreens.track = entry("track");
        gScreens.trophies = entry("trophies");
        gScreens.takePhoto = entry("photo");
        gScreens.hasFilm = [] { return true; };
        gScreens.belongings = [this](UStringView klass, int confirm) {
            opened.push_back("belongings " + toUtf8(klass) + " " + std::to_string(confirm));
            return pick;
        };
    }

    TLokacjaPtr place(const char16_t* id) {
        auto loc = std::make_shared<TLokacja>();
        loc->id = id;
        gListaLokacji.push_back(loc);
        game->lokacja = loc;
        GAME->lokacja = loc;
        return loc;
    }
    // An owned item of the class, in GAME->stuff.
    TStuffPtr own(const char16_t* cls, int portions = 3) {
        auto food = std::make_shared<TZywnosc>();
        food->class_ = cls;
        food->id = UString(cls) + u"-1";
        food->zmianaGlod = 20;
        food->porcje = portions;
        auto s = std::make_shared<TStuff>(food, portions);
        GAME->stuff.push_back(s);
        return s;
    }
    // Passes of the screen's update until `done`; -1 past `limit`.
    template <class Done>
    int passesUntil(Done done, int limit = 400) {
        for (int n = 1; n <= limit; ++n) {
            game->update();
            if (done()) return n;
        }
        return -1;
    }
    void quiet(const std::function<void()>& f) {
        ::testing::internal::CaptureStdout();
        f();
        ::testing::internal::GetCapturedStdout();
    }

private:
    TScreenEntries kept_;
};
