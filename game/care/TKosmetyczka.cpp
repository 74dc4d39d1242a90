/*
 * Reads the treatments with the amount each gives to every need, and carries out the purchase of
 * the picked one. buy() tests the money first, then starts the show, changes the dog's needs and
 * pays. The larger shows only queue particles with staggered start times, so buy() does not wait
 * for them to play out.
 */
#include "game/care/TKosmetyczka.h"

#include <cmath>
#include <numbers>

#include "game/dog/TDogModel.h"
#include "game/shell/Globals.h"
#include "game/shell/TCashManager.h"
#include "game/shell/TGame.h"
#include "game/shell/TLoading.h"
#include "game/shell/TParticle.h"
#include "platform/Clock.h"
#include "platform/Random.h"
#include "toolkit/TextHelpers.h"

TKosmetyczkaPtr gKosmetyczka;

namespace {

const int kShowParticles = 601;
const int kPerfumeImage = 2, kWaterImage = 5;
// The info box "tlo" of the screen file.
constexpr TTreatmentScreen::TPickedLayout kLayout = TTreatmentScreen::layoutInBox(80, 310);

// Null when there is no game or the game has no dog, so callers test the result.
TDog* dogInPlay() { return GAME && GAME->dog ? GAME->dog.get() : nullptr; }

void bark() {
    if (TDog* dog = dogInPlay(); dog && dog->model) dog->model->startAnimation(u"szczekaj");
}

float radians(int degrees) { return float(degrees) * float(std::numbers::pi) / 180.0f; }

// Particle k of a show starts 2 ms after particle k - 1.
void startLater(const TParticlePtr& p, int k) { p->startTime = ClockMillis() + uint32_t(2 * k); }

}  // namespace

void TKosmetyczka::setup(UStringView dataPath, UStringView guiPath) {
    TTxtFilePtr txt =
        readItems(dataPath, u"kosmetyczka", u"zab", [](const TKelFile& file, const UString& key) {
            auto item = std::make_shared<TZabieg>();
            // Needs count from 0 here but from 1 in the file: k = 0 reads the key ending in
            // "::p1".
            for (int k = 0; k < TDog::kNeeds; ++k)
                item->need[k] = file.getFloat(key + u"::p" + IntToText(k + 1));
            return item;
        });
    loadWidgets(guiPath);
    readTexts(txt, 11, 12, 9);
    labelsAbove = true;  // the treatments stand in a row
    loadingStep();
}

void TKosmetyczka::prepare() {
    TTreatmentScreen::prepare();
    // Particles still queued when the screen was last left would otherwise carry on in the new
    // visit.
    clearParticles();
}

void TKosmetyczka::buy() {
    // The cast gives null when nothing is picked, and the click then does nothing.
    const auto treatment = std::dynamic_pointer_cast<TZabieg>(picked);
    if (!treatment) return;
    // Money equal to the price is enough, and a missing cash manager counts as no money. Refusing
    // here, before the show and the needs, leaves the dog unchanged.
    if (!gCashManager || gCashManager->kasa < treatment->cena) {
        tell(nieStacTxt);
        return;
    }
    // The id only selects the show; the needs and the price below come from the treatment's data.
    if (treatment->id == u"PERFUMOWANIE") perfumowanie();
    if (treatment->id == u"KAPIEL") kapiel();
    if (treatment->id == u"SZCZOTKOWANIE") szczotkowanie();
    if (treatment->id == u"SERWIS") serwis();
    if (TDog* dog = dogInPlay())
        for (int k = 0; k < TDog::kNeeds; ++k) dog->SET_need(k, treatment->need[k]);
    pay(treatment->cena, kLayout);
}

void TKosmetyczka::perfumowanie() {
    for (int k = 0; k < kShowParticles; ++k) {
        // A random angle and radius place each particle in a disc around (615, 400): angle 0 with
        // radius 150 gives x = 765. Since the radius is drawn evenly, the cloud is denser towards
        // its middle.
        const float a = radians(RandomInt(0, 360));
        const int r = RandomInt(0, 150);
        const TRGB colour{RandomInt(200, 255), 0, RandomInt(200, 255)};
        TParticlePtr p = addParticle(kPerfumeImage, std::trunc(615 + std::cos(a) * float(r)),
                                     std::trunc(400 + std::sin(a) * float(r)), 5000,
                                     RandomFloat(-0.5f, 0.5f), RandomFloat(-0.5f, 0.5f), 0.5f, 0,
                                     2, 0.01f, 0.5f, 0.005f, colour);
        startLater(p, k);
    }
    bark();
}

void TKosmetyczka::kapiel() {
    for (int k = 0; k < kShowParticles; ++k) {
        const float a = radians(RandomInt(0, 360));
        const int r = RandomInt(0, 25);
        // Angles around 90 degrees send the water down the screen, as y grows downwards. At 60
        // degrees with both speeds 2, it moves 1 across and about 1.73 down.
        const float d = radians(RandomInt(60, 120));
        const float s1 = RandomFloat(2, 4), s2 = RandomFloat(2, 4);
        const TRGB colour{0, RandomInt(100, 255), RandomInt(150, 255)};
        TParticlePtr p = addParticle(kWaterImage, std::trunc(615 + std::cos(a) * float(r)),
                                     std::trunc(200 + std::sin(a) * float(r)), 5000,
                                     std::cos(d) * s1, std::sin(d) * s2, 0.5f, 0, 2, 0.005f, 0.5f,
                                     0.005f, colour);
        p->blend = 1;
        startLater(p, k);
    }
    bark();
}

void TKosmetyczka::szczotkowanie() { bark(); }

void TKosmetyczka::serwis() { bark(); }

void TKosmetyczka::_drawPicked() { drawPickedAt(kLayout); }
