// A game with a dog (a model without scene objects), the clock set to a
// contest of a kind and level, and the contest, results and money objects
// made fresh for each test.
#pragma once

#include <gtest/gtest.h>

#include <memory>

#include "game/contests/TKonkursPieknosci.h"
#include "game/contests/TKonkursPosluszenstwa.h"
#include "game/contests/TWynikiKonkursu.h"
#include "game/dog/TDog.h"
#include "game/dog/TDogModel.h"
#include "game/shell/TCashManager.h"
#include "game/shell/TGame.h"
#include "game/shell/TGameTime.h"
#include "game/shell/TParticle.h"
#include "platform/Random.h"
#include "toolkit/TDeltaTime.h"

// State lives in process-wide globals rather than in members, so a derived fixture that overrides
// SetUp or TearDown must call this one's too, or its tests would run on null pointers or
// leftovers.
class ContestTest : public ::testing::Test {
protected:
    void SetUp() override {
        // A fixed seed makes random draws repeat for each test, whatever ran before it.
        SeedRandom(20);
        gFrameDelta = 1;
        GAME = std::make_shared<TGame>();
        GAME->dog = std::make_shared<TDog>();
        GAME->dog->model = std::make_shared<TDogModel>();
        // Built from the outside in: each assignment goes through the pointer set just above it.
        GAME->dog->model->_dogMesh = std::make_shared<TDogMesh>();
        gGameTime = std::make_shared<TGameTime>();
        gCashManager = std::make_shared<TCashManager>();
        gWynikiKonkursuPieknosci = std::make_shared<TWynikiKonkursuPieknosci>();
        gWynikiKonkursuPosluszenstwa = std::make_shared<TWynikiKonkursuPosluszenstwa>();
        gWynikiKonkursuAgility = std::make_shared<TWynikiKonkursuAgility>();
        gKonkursPieknosci = std::make_shared<TKonkursPieknosci>();
        gKonkursPosluszenstwa = std::make_shared<TKonkursPosluszenstwa>();
        clearParticles();
    }
    void TearDown() override {
        clearParticles();
        // Reverse of the SetUp order: contests go first, while the results, money, clock and game
        // still exist, and GAME goes last.
        gKonkursPieknosci.reset();
        gKonkursPosluszenstwa.reset();
        gWynikiKonkursuPieknosci.reset();
        gWynikiKonkursuPosluszenstwa.reset();
        gWynikiKonkursuAgility.reset();
        gCashManager.reset();
        gGameTime.reset();
        GAME.reset();
    }
    // Call after SetUp, since it writes through gGameTime; the next test's new clock drops both
    // values.
    static void today(int kind, int level) {
        gGameTime->konkurs = kind;
        gGameTime->rodzaj = level;
    }
};
