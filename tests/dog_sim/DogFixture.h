// A dog on its own: a state catalogue of bare ids, no window, an injected
// frame factor, and a game state with a location and a clock when asked for.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "game/dog/TDog.h"
#include "game/dog/TStateData.h"
#include "game/shell/TGame.h"
#include "game/shell/TGameTime.h"
#include "game/shell/TLokacja.h"
#include "game/shell/TParticle.h"
#include "game/top/TMainGame.h"
#include "game/top/Wiring.h"
#include "toolkit/TDeltaTime.h"

class DogTest : public ::testing::Test {
protected:
    std::shared_ptr<TDog> dog = std::make_shared<TDog>();
    std::vector<UString> diseases;  // starters called, in order

    void SetUp() override {
        gListaDanychStanow.clear();
        for (const char16_t* id :
             {u"glod", u"najedzony", u"pragnienie", u"napojony", u"zmeczenie", u"pelnyEnergii",
              u"smutek", u"radosc", u"brudny", u"czysty", u"niewyszczotkowana", u"blyszczaca",
              u"chory", u"znudzony", u"ubawiony", u"sennosc", u"spragniony"}) {
            auto d = std::make_shared<TStateData>();
            d->id = id;
            d->nr = int(gListaDanychStanow.size()) + 1;
            gListaDanychStanow.push_back(d);
        }
        TDog::nazwyCech = {u"Obedience", u"Intelligence", u"Fitness", u"Cheer", u"Alertness", u"Traits"};
        TDog::hooks = {};
        TDog::hooks.startDisease = [this](TDog&, UStringView s) { diseases.emplace_back(s); };
        gFrameDelta = 1;
        clearParticles();
        GAME = std::make_shared<TGame>();
        GAME->dog = dog;
        gGameTime = std::make_shared<TGameTime>();
        gMainGame = std::make_shared<TMainGame>();
        lendInGameScreen();
    }
    void TearDown() override {
        TDog::hooks = {};
        clearParticles();
        GAME = nullptr;
        gGameTime = nullptr;
        gMainGame = nullptr;
        gListaDanychStanow.clear();
        gFrameDelta = 1;
    }

    void goTo(const char16_t* id) {
        GAME->lokacja = std::make_shared<TLokacja>();
        GAME->lokacja->id = id;
    }
    // Needs that raise no state and no play-need drop.
    void setCalmNeeds() {
        for (float& n : dog->potrzeba) n = 70;
        dog->potrzeba[TDog::ENERGIA] = 45;
        dog->potrzeba[TDog::NASTROJ] = 45;
        dog->potrzeba[TDog::CZYSTOSC] = 70;
        dog->potrzeba[TDog::KONDYCJA] = 50;
    }
    // Icons whose state is on its way or shown (not fading out).
    bool shows(const char16_t* id) const {
        for (const TStatePtr& s : dog->listaStanow)
            if (UpperCase(s->_stateData->id) == UpperCase(id)) return s->da == 1;
        return false;
    }
    std::vector<TTextParticlePtr> texts() const {
        std::vector<TTextParticlePtr> out;
        for (const TParticlePtr& p : gParticles)
            if (auto t = std::dynamic_pointer_cast<TTextParticle>(p)) out.push_back(t);
        return out;
    }
};
