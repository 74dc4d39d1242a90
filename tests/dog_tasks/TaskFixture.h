// A dog with a model whose mesh holds short named animations (no scene
// objects, no window), a game with a clock, a location and the in-game
// screen, an injected frame factor and a seeded random generator.
#pragma once

#include <gtest/gtest.h>

#include <memory>

#include "game/dog/TDog.h"
#include "game/dog/TDogModel.h"
#include "game/dog/TSztuczka.h"
#include "game/shell/TGame.h"
#include "game/shell/TGameTime.h"
#include "game/shell/TLokacja.h"
#include "game/shell/TParticle.h"
#include "game/top/TMainGame.h"
#include "game/top/Wiring.h"
#include "platform/Random.h"
#include "toolkit/TDeltaTime.h"

class TaskTest : public ::testing::Test {
protected:
    TDogPtr dog = std::make_shared<TDog>();
    TDogMeshPtr mesh = std::make_shared<TDogMesh>();

    static TDogAnimationPtr anim(const char16_t* id, float frames) {
        auto a = std::make_shared<TDogAnimation>();
        a->id = id;
        a->startTime = 0;
        a->endTime = frames;
        a->speed = 1;
        return a;
    }

    void SetUp() override {
        SeedRandom(1234);
        for (const char16_t* id : {u"startChodzenia", u"chod", u"bieg", u"stopChodzenia", u"eat", u"ogon",
                                   u"kladzSie", u"wstan", u"lebWGore", u"doJedzenia", u"podnies", u"opusc",
                                   u"ruchNudy1", u"ruchGlowa2", u"lebWDol", u"ruchglowa", u"mrugniecie",
                                   u"oddychanie", u"weszenie"})
            mesh->animations.push_back(anim(id, 3));
        for (const char16_t* id : {u"siad", u"lapa", u"dajGlos", u"wstan"}) mesh->sztuczkiAnim.push_back(anim(id, 2));
        dog->model = std::make_shared<TDogModel>();
        dog->model->_dogMesh = mesh;
        TDog::hooks = {};
        gFrameDelta = 1;
        GAME = std::make_shared<TGame>();
        GAME->dog = dog;
        GAME->lokacja = std::make_shared<TLokacja>();
        gGameTime = std::make_shared<TGameTime>();
        gMainGame = std::make_shared<TMainGame>();
        lendInGameScreen();
        gListaSztuczek.clear();
    }
    void TearDown() override {
        TDog::hooks = {};
        clearParticles();
        GAME = nullptr;
        gGameTime = nullptr;
        gMainGame = nullptr;
        gListaSztuczek.clear();
        gFrameDelta = 1;
    }

    TSztuczkaPtr addTrick(const char16_t* id, const char16_t* anims) {
        auto t = std::make_shared<TSztuczka>();
        t->id = id;
        t->animName = anims;
        t->nr = int(gListaSztuczek.size()) + 1;
        gListaSztuczek.push_back(t);
        return t;
    }
    // Frames of the queue alone (no needs, no model pass), without idling.
    void frames(int n, int idle = 0) {
        for (int i = 0; i < n; ++i) dog->runTasks(idle);
    }
    // Runs until no task runs and none waits; false when it takes too long.
    bool runQueueOut(int limit = 2000) {
        for (int i = 0; i < limit; ++i) {
            if (!dog->task && dog->tasks.empty()) return true;
            dog->runTasks(0);
        }
        return false;
    }
    UString runningId() const { return dog->task ? dog->task->id : u"-"; }
};
