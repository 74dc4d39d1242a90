// A game with a dog whose model holds short named animations (no scene
// objects, no window), owned items made on the spot, a clock, the in-game
// screen, a seeded random generator and a sound desk that records what it
// starts and stops.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "game/dog/TDog.h"
#include "game/dog/TDogModel.h"
#include "game/dog/TStuff.h"
#include "game/dog/TZabawka.h"
#include "game/shell/TGame.h"
#include "game/shell/TGameTime.h"
#include "game/shell/TOptions.h"
#include "game/shell/TParticle.h"
#include "game/shell/globalSnd.h"
#include "game/top/TMainGame.h"
#include "game/top/Wiring.h"
#include "platform/Random.h"
#include "toolkit/TDeltaTime.h"
#include "toolkit/gui/TMouse.h"

// Replaces the game's process-wide state with small hand-built objects before each test and takes
// it down afterwards, so game code that reads the globals runs without content files. A derived
// fixture calls this SetUp first and adds its own state on top, then clears that state before
// calling this TearDown. Tests act on the dog, the mouse and the clock directly, then read the
// results from the same shared objects.
class CareTest : public ::testing::Test {
protected:
    // The same object as GAME->dog after SetUp, so a change through either is seen by both.
    TDogPtr dog = std::make_shared<TDog>();
    std::vector<std::string> sounds;  // "play 8", "stop"

    static TDogAnimationPtr anim(const char16_t* id, float frames) {
        auto a = std::make_shared<TDogAnimation>();
        a->id = id;
        a->startTime = 0;
        a->endTime = frames;
        a->speed = 1;
        return a;
    }

    void SetUp() override {
        SeedRandom(77);
        // One update counts as exactly one frame, which lets tests expect exact frame counts.
        gFrameDelta = 1;
        auto mesh = std::make_shared<TDogMesh>();
        for (const char16_t* id : {u"nic", u"kapiel", u"lebwdol", u"ruchglowa", u"ruchglowa2", u"nieCzaje",
                                   u"szczotkowanie", u"spij", u"wstan", u"przeciaganie", u"ogon", u"chod", u"bieg",
                                   u"startChodzenia", u"ruchNudy1", u"mrugniecie", u"oddychanie", u"weszenie"})
            mesh->animations.push_back(anim(id, 30));
        dog->model = std::make_shared<TDogModel>();
        dog->model->_dogMesh = mesh;
        // Emptied before wireDogBehaviour(); clearing later would drop any hook it had set here.
        TDog::hooks = {};
        wireDogBehaviour();
        GAME = std::make_shared<TGame>();
        GAME->dog = dog;
        gGameTime = std::make_shared<TGameTime>();
        gGameTime->data = std::make_shared<TData>();
        gMainGame = std::make_shared<TMainGame>();
        lendInGameScreen();
        gMouse.x = 400, gMouse.y = 300;
        // gMouse outlives a test, so a press left over from one could wake the dog in the next.
        gMouse.leftHolded = gMouse.leftPressed = gMouse.rightPressed = 0;

        gOptions = std::make_shared<TOptions>();
        gOptions->soundVolume = 1;
        globalSnd::reset();
        TSoundBackend b;
        b.play = [this](const TSoundPtr&, float) {
            sounds.push_back("play");
            return TChannel(1);
        };
        // Only the last entry counts: after "play", "stop" this is false, whichever channel is
        // asked about.
        b.playing = [this](TChannel) { return !sounds.empty() && sounds.back() == "play"; };
        b.stop = [this](TChannel) { sounds.push_back("stop"); };
        b.pause = b.resume = [](TChannel) {};
        b.setVolume = [](TChannel, float) {};
        globalSnd::backend = b;
        token = std::make_shared<int>(0);
        // Shares ownership of token but points at a plain int, so the handle is non-null yet must
        // not be dereferenced; the play callback ignores it.
        globalSnd::dzwieki[8] = TSoundPtr(token, reinterpret_cast<TSound*>(token.get()));
    }
    void TearDown() override {
        gMouse.show();
        TDog::hooks = {};
        TMainGame::hooks = {};
        TZabawka::hooks = {};
        clearParticles();
        GAME = nullptr;
        gGameTime = nullptr;
        gMainGame = nullptr;
        globalSnd::reset();
        // The recording callbacks capture this fixture, so they must be replaced before it is
        // destroyed.
        globalSnd::backend = TSoundBackend::platform();
        gOptions = nullptr;
        gFrameDelta = 1;
    }

    // An owned cosmetic of a catalogue item made for the test.
    TStuffPtr ownCosmetic(const char16_t* id, const char16_t* typ, int uses) {
        auto k = std::make_shared<TKosmetyk>();
        k->id = id;
        k->typ = typ;
        auto s = std::make_shared<TStuff>(k, uses);
        // The list and the caller share one item, so usesOf() can find it later by pointer.
        GAME->stuff.push_back(s);
        return s;
    }
    int usesOf(const TStuffPtr& s) const {
        // Matches the object, not its id: two items with equal ids are counted apart.
        for (const TStuffPtr& owned : GAME->stuff)
            if (owned == s) return s->_howMany;
        return -1;  // no longer owned
    }

private:
    std::shared_ptr<int> token;
};
