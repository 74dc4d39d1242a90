/*
 * Checks the dog's simulation by writing its fields directly, calling one update method and
 * comparing the fields afterwards with hand-computed rates. Each test starts from the fixture's
 * fresh dog, game, clock and main game, with the global gFrameDelta at 1; tests of frame-rate
 * behaviour change that factor before the call. Side effects are read from gParticles through
 * texts(), from the disease names the fixture's hook records, and from the dog's task queue. The
 * fixture does not reset gDogManager, gListaZabawek or the clock override, so a test that sets one
 * of them puts it back at its end.
 */
#include <cmath>
#include <limits>

#include "DogFixture.h"
#include "engine/Commands.h"
#include "engine/TMesh.h"
#include "game/dog/TDogManager.h"
#include "game/dog/TDogModel.h"
#include "game/dog/TDogRase.h"
#include "game/dog/TItemCatalogue.h"
#include "game/dog/TZabawka.h"
#include "platform/Clock.h"
#include "toolkit/gui/TPalette.h"

namespace {

// ---- value changes ----

TEST_F(DogTest, TraitChangesClampSilentlyAndShowTheTruncatedChangeOtherwise) {
    // An empty text means the change must be silent. The number g is only tested for being
    // non-zero, which selects the expected palette colour; its value is not compared.
    struct Case {
        float from, change, stored;
        const char* text;  // "" = no particle
        int g;             // green channel of the text
    };
    // A change that would pass a limit is cut and silent: 98 + 5 = 103 is stored as 100, and 95 -
    // 90 = 5 is raised to 10, the lowest value this setter keeps. Landing exactly on 100, as 99 +
    // 1 does, still counts as an ordinary change and shows its text. The text cuts the fraction
    // towards zero, so -2.5 reads "-2" and 0.4 reads "+0", while the stored value keeps it.
    const Case cases[] = {
        {98, 5, 100, "", 0},
        {95, -90, 10, "", 0},
        {50, -2.5f, 47.5f, "Cheer -2", 0},
        {99, 1, 100, "Cheer +1", 255},
        {40, 0.4f, 40.4f, "Cheer +0", 255},
    };
    for (const Case& c : cases) {
        // texts() reads the global particle list, so a text left from the previous case would be
        // counted again here.
        clearParticles();
        dog->cecha[TDog::WESOLOSC] = c.from;
        dog->ADD_cecha(TDog::WESOLOSC, c.change, 20);
        EXPECT_FLOAT_EQ(dog->cecha[TDog::WESOLOSC], c.stored) << c.from << " " << c.change;
        const auto shown = texts();
        if (*c.text == 0) {
            EXPECT_TRUE(shown.empty()) << c.from << " " << c.change;
            continue;
        }
        ASSERT_EQ(shown.size(), 1u) << c.from << " " << c.change;
        EXPECT_EQ(toUtf8(shown[0]->text), c.text);
        const TRGB shade = c.g ? palette::kGrassLight : palette::kBerryLight;  // a gain or a loss
        EXPECT_EQ(shown[0]->rgb.g, shade.g);
        EXPECT_EQ(shown[0]->rgb.r, shade.r);
        EXPECT_FLOAT_EQ(shown[0]->y, 320);
        EXPECT_FLOAT_EQ(shown[0]->ay, -0.8f);
    }
}

TEST_F(DogTest, NeedChangesAddAndClampToTheRange) {
    dog->potrzeba[0] = 95;
    // SET_need adds its argument rather than assigning it: 95 and 10 make 105, which is cut to
    // 100. Needs go down to 0, unlike traits, which stop at 10, and no need change here shows a
    // text.
    dog->SET_need(0, 10);
    EXPECT_EQ(dog->potrzeba[0], 100);
    dog->ADD_potrzeba(0, -130);
    EXPECT_EQ(dog->potrzeba[0], 0);
    dog->potrzeba[1] = 50;
    // Every ordered comparison with NaN is false, so the result depends on how the clamp is
    // phrased. It has to end at 0, or the NaN would spread through each later sum.
    dog->SET_need(1, std::numeric_limits<float>::quiet_NaN());
    EXPECT_EQ(dog->potrzeba[1], 0);  // not >= 0
    EXPECT_TRUE(texts().empty());
}

// ---- states from needs ----

TEST_F(DogTest, StatesAppearAndGoAtTheirThresholds) {
    struct Case {
        int need;
        float value;
        const char16_t* state;
        bool shownBefore, shownAfter;
    };
    // Appearing and leaving have separate thresholds, so a need hovering near one of them does not
    // make the icon flicker. For example u"najedzony" appears above 75 and stays until the need is
    // below 60: at 60 an icon already there remains, but 75 is not enough to bring a new one.
    const Case cases[] = {
        {TDog::GLOD, 34.99f, u"glod", false, true},
        {TDog::GLOD, 35, u"glod", false, false},
        {TDog::GLOD, 75, u"najedzony", false, false},  // strictly above 75
        {TDog::GLOD, 75.01f, u"najedzony", false, true},
        {TDog::GLOD, 75.01f, u"glod", true, false},     // swapped
        {TDog::GLOD, 60, u"najedzony", true, true},
        {TDog::GLOD, 59.99f, u"najedzony", true, false},
        {TDog::PRAGNIENIE, 34, u"pragnienie", false, true},
        {TDog::PRAGNIENIE, 76, u"napojony", false, true},
        {TDog::ENERGIA, 39.9f, u"zmeczenie", false, true},
        {TDog::ENERGIA, 50.1f, u"zmeczenie", true, false},
        {TDog::ENERGIA, 60, u"pelnyEnergii", false, false},  // between 50 and 85: no flicker
        {TDog::ENERGIA, 85.01f, u"pelnyEnergii", false, true},
        {TDog::ENERGIA, 84.99f, u"pelnyEnergii", true, false},
        {TDog::NASTROJ, 34, u"smutek", false, true},
        {TDog::NASTROJ, 50.1f, u"smutek", true, false},
        {TDog::NASTROJ, 80.1f, u"radosc", false, true},
        {TDog::NASTROJ, 60, u"radosc", true, true},
        {TDog::NASTROJ, 59.9f, u"radosc", true, false},
        {TDog::CZYSTOSC, 39.9f, u"brudny", false, true},
        {TDog::CZYSTOSC, 85.1f, u"czysty", false, true},
        {TDog::CZYSTOSC, 85.1f, u"brudny", true, false},
        {TDog::CZYSTOSC, 59.9f, u"czysty", true, false},
        {TDog::SIERSC, 39.9f, u"niewyszczotkowana", false, true},
        {TDog::SIERSC, 80.1f, u"blyszczaca", false, true},
        {TDog::SIERSC, 60, u"blyszczaca", true, true},
    };
    for (const Case& c : cases) {
        dog->listaStanow.clear();
        // The calm needs raise no state, so after this only the need under test can change the
        // list. The earlier icon is added before the update because some rows check a removal or a
        // swap.
        setCalmNeeds();
        if (c.shownBefore) dog->STATE_addState(c.state);
        dog->potrzeba[c.need] = c.value;
        dog->__updateNeedsOnStates();
        EXPECT_EQ(shows(c.state), c.shownAfter)
            << toUtf8(c.state) << " need " << c.need << " = " << c.value;
    }
}

TEST_F(DogTest, PlayingLiftsTheMood) {
    setCalmNeeds();
    // Without a main game the method must still run, and the running task alone has to lift the
    // mood. The rise is 0.01 per frame unit: with a factor of 2, 45 becomes 45.02.
    gMainGame.reset();
    dog->task = std::make_shared<TDogTask>();
    dog->task->id = u"RUN";
    gFrameDelta = 2;
    dog->__updateNeedsOnStates();
    EXPECT_FLOAT_EQ(dog->potrzeba[TDog::NASTROJ], 45.02f);
}

// ---- growth ----

TEST_F(DogTest, AwakeNeedsFallByTheirRatesTimesTheFrameFactor) {
    for (float ff : {1.0f, 2.5f}) {
        setCalmNeeds();
        dog->cecha[TDog::WESOLOSC] = 60;
        dog->wrodzonaCecha[TDog::WESOLOSC] = 20;
        gFrameDelta = ff;
        float before[TDog::kNeeds];
        std::copy(std::begin(dog->potrzeba), std::end(dog->potrzeba), before);
        dog->__updateNeedsGrow(0);
        // The factors 0.4 and 0.8 equal 1 - 60/100 and 1 - 20/100, from the trait at 60 and the
        // inborn trait at 20. Each rate is then halved and multiplied by the frame factor: need 0
        // at factor 2.5 loses 0.0015 * 0.5 * 2.5 = 0.001875. Need 3 stays put because no calm need
        // is low enough to pull it down.
        const float rate[TDog::kNeeds] = {-0.0015f, -0.0015f, -0.002f * 0.4f, 0,
                                          -0.0015f * 0.8f, -0.002f, -0.0015f, -0.002f};
        for (int i = 0; i < TDog::kNeeds; ++i)
            EXPECT_NEAR(dog->potrzeba[i] - before[i], rate[i] * 0.5f * ff, 1e-5) << i << " ff " << ff;
    }
}

TEST_F(DogTest, ShownStatesModifyTheAwakeRates) {
    setCalmNeeds();
    dog->cecha[TDog::WESOLOSC] = 100;
    // With both values at 100 the trait-dependent rates vanish, so what remains for needs 2 and 4
    // comes from the shown states alone.
    dog->wrodzonaCecha[TDog::WESOLOSC] = 100;  // base r2 = r4 = 0
    dog->potrzeba[TDog::GLOD] = 40;            // below 50: the play need falls too
    for (const char16_t* s : {u"glod", u"zmeczenie", u"pelnyEnergii", u"smutek", u"radosc"})
        dog->STATE_addState(s);
    float before[TDog::kNeeds];
    std::copy(std::begin(dog->potrzeba), std::end(dog->potrzeba), before);
    dog->__updateNeedsGrow(0);
    // The sums are left unreduced to keep the separate contributions visible. Need 7 adds up to
    // +0.003, so it rises by 0.0015 in this frame although its base rate is negative.
    const float rate[TDog::kNeeds] = {-0.002f, -0.002f, -0.00015f, -0.0015f, -0.001f + 0.0005f,
                                      -0.002f, -0.0015f, -0.002f - 0.0005f + 0.0005f + 0.005f};
    for (int i = 0; i < TDog::kNeeds; ++i)
        EXPECT_NEAR(dog->potrzeba[i] - before[i], rate[i] * 0.5f, 1e-5) << i;
    EXPECT_FALSE(shows(u"smutek"));  // happiness ends sadness
    EXPECT_TRUE(shows(u"radosc"));
}

TEST_F(DogTest, SleepRestoresEnergyAndLeavesDissatisfactionAndNeglectAlone) {
    // Two factors show that the recovery scales with time: at 2 the energy goes from 20 to 20.2
    // and wyspanie from 10 to 10.1.
    for (float ff : {1.0f, 2.0f}) {
        setCalmNeeds();
        dog->potrzeba[TDog::ENERGIA] = 20;
        dog->potrzeba[TDog::SIERSC] = 0;  // would drive neglect to its maximum
        dog->niezadowolenie = 600;
        dog->zaniedbanie = 0;
        dog->wyspanie = 10;
        dog->STATE_addState(u"glod");  // modifiers do not apply asleep
        gFrameDelta = ff;
        const float mood = dog->potrzeba[TDog::NASTROJ], play = dog->potrzeba[TDog::ZABAWA];
        dog->_updateSleep();
        EXPECT_NEAR(dog->potrzeba[TDog::ENERGIA], 20 + 0.1f * ff, 1e-5);
        // Exact equality is meant here and in the next checks: asleep, these values must not be
        // touched at all, not even by a small rate.
        EXPECT_EQ(dog->potrzeba[TDog::NASTROJ], mood);
        EXPECT_EQ(dog->potrzeba[TDog::ZABAWA], play);
        EXPECT_EQ(dog->niezadowolenie, 600);
        EXPECT_EQ(dog->zaniedbanie, 0);
        EXPECT_NEAR(dog->wyspanie, 10 + 0.05f * ff, 1e-5);
        dog->listaStanow.clear();
    }
}

// ---- dissatisfaction and neglect ----

TEST_F(DogTest, DissatisfactionFollowsTheFourNeeds) {
    struct Case {
        float v;      // needs 0, 1, 3, 4
        float perFrame;
    };
    // Below 25 each of the four needs adds 0.01 * 25 / (v + 1), which stays finite at 0: four
    // needs at 10 give about 0.0909 per frame. Exactly 25 adds nothing. Up to 65 each need takes
    // off 0.002 * (v - 25), so 0.32 together at 65; above that it takes off 0.003 * v, which makes
    // the step to 66 jump to 0.792.
    const Case cases[] = {
        {10, 4 * 0.01f * 25 / 11}, {24, 4 * 0.01f * 25 / 25}, {25, 0},
        {65, -4 * 0.002f * 40},    {66, -4 * 0.003f * 66},
    };
    for (const Case& c : cases)
        for (float ff : {1.0f, 3.0f}) {
            for (int i : {TDog::GLOD, TDog::PRAGNIENIE, TDog::ZABAWA, TDog::NASTROJ}) dog->potrzeba[i] = c.v;
            dog->niezadowolenie = 600;
            dog->wyspanie = 1;
            gFrameDelta = ff;
            dog->___updateNiezadowolenie();
            EXPECT_NEAR(dog->niezadowolenie - 600, c.perFrame * ff, 1e-4) << c.v << " ff " << ff;
            EXPECT_NEAR(dog->wyspanie, std::max(0.0f, 1 - 0.03f * ff), 1e-6);
        }
    // All four needs are now above 65 (the mood is still 66 from the last round), so the fall is
    // far larger than 0.1 and the value must stop at 0 instead of going negative.
    dog->niezadowolenie = 0.1f;
    for (int i = 0; i < 4; ++i) dog->potrzeba[i] = 100;
    dog->___updateNiezadowolenie();
    EXPECT_EQ(dog->niezadowolenie, 0);
}

TEST_F(DogTest, ANeglectedDogRunsAwayOnceAfterAboutSeventyFiveSeconds) {
    int frames = 0;
    while (dog->tasks.empty() && frames < 100000) {
        // The needs are written again in each round to hold the rate at its value for 10. At 4 *
        // 0.01 * 25 / 11 = 0.0909 per frame, the way from 600 to 1000 takes 4400 frames, or 73.3
        // seconds at 60 frames a second. The frame limit ends the loop if the escape never comes.
        for (int i : {TDog::GLOD, TDog::PRAGNIENIE, TDog::ZABAWA, TDog::NASTROJ}) dog->potrzeba[i] = 10;
        dog->___updateNiezadowolenie();
        ++frames;
    }
    EXPECT_NEAR(frames / 60.0, 73.3, 1.0);
    EXPECT_EQ(dog->niezadowolenie, 1000);
    // The value now sits at its maximum, where a check made on each frame could queue another
    // escape each time.
    for (int f = 0; f < 100; ++f) dog->___updateNiezadowolenie();
    ASSERT_EQ(dog->tasks.size(), 1u);  // queued once, not every frame
    EXPECT_EQ(dog->tasks[0]->id, u"ESCAPE");
}

TEST_F(DogTest, NeglectIsCountedPerFrameNotPerSixtiethOfASecond) {
    struct Case {
        float coat, clean, perFrame;
    };
    // Below 35 a need adds 0.005 * (35 / v + 1): for 20 that is 0.01375, and both together 0.0275.
    // A coat of 36 adds a flat 0.005, 50 is neutral, and above 60 the excess is taken off, 10 for
    // the coat and 1 for cleanliness.
    const Case cases[] = {
        {20, 20, 2 * 0.005f * (35.0f / 20 + 1)},
        {36, 50, 0.005f},
        {50, 50, 0},
        {70, 61, -0.005f * 10 - 0.005f * 1},
    };
    for (const Case& c : cases)
        for (float ff : {1.0f, 4.0f}) {
            dog->potrzeba[TDog::SIERSC] = c.coat;
            dog->potrzeba[TDog::CZYSTOSC] = c.clean;
            dog->zaniedbanie = 500;
            gFrameDelta = ff;
            dog->___updateZaniedbanie();
            // The factor is left out of the expected change on purpose: at 1 and at 4 the same
            // amount per call is required.
            EXPECT_NEAR(dog->zaniedbanie - 500, c.perFrame, 1e-5) << c.coat << " " << c.clean;
        }
    EXPECT_TRUE(diseases.empty());
}

TEST_F(DogTest, ABareCoatDrivesNeglectToItsMaximumAndStartsTheCoatDiseaseWhenNotFading) {
    dog->potrzeba[TDog::SIERSC] = 0;
    dog->potrzeba[TDog::CZYSTOSC] = 50;
    // The jump to 1000 happens in a single call even during a fade; only the start of the disease
    // waits until the fade is 0.
    gMainGame->fade = 0.5f;
    dog->___updateZaniedbanie();
    EXPECT_EQ(dog->zaniedbanie, 1000);
    EXPECT_TRUE(diseases.empty());
    gMainGame->fade = 0;
    dog->___updateZaniedbanie();
    ASSERT_EQ(diseases.size(), 1u);
    EXPECT_EQ(diseases[0], u"chorobaSiersci");
}

// ---- sickness timers ----

TEST_F(DogTest, TheColdAndTheInfectiousDiseaseStartStrictlyAfterFiveDays) {
    dog->ostatnieBadanie = 100;
    dog->ostatnieSzczepienie = 200;
    int updated = 0;
    TDog::hooks.updateDiseases = [&](TDog&) { ++updated; };
    gGameTime->units = 100 + 73360;
    dog->_updateSick();
    EXPECT_TRUE(diseases.empty());
    // Since 100 exactly 73361 units have passed, one more than the limit, but since 200 only
    // 73261, so the second disease is not due yet.
    gGameTime->units = 100 + 73361;
    dog->_updateSick();
    EXPECT_EQ(diseases, std::vector<UString>{u"Przeziebienie"});
    gGameTime->units = 200 + 73361;
    gMainGame->fade = 1;
    dog->_updateSick();  // not while fading
    gMainGame->fade = 0;
    dog->_updateSick();
    // Nothing moves ostatnieBadanie forward, so the first disease is asked for again on this later
    // update, next to the one now due. The four calls give three hook calls, which fits the fading
    // one doing nothing.
    EXPECT_EQ(diseases, (std::vector<UString>{u"Przeziebienie", u"Przeziebienie", u"ChorobaZakazna"}));
    EXPECT_EQ(updated, 3);
}

// ---- alertness, bed, queries ----

TEST_F(DogTest, AlertnessRisesOnWalksAndFallsElsewhere) {
    struct Case {
        const char16_t* location;
        float perFrame;
    };
    const Case cases[] = {{u"PARK", 0.0002f}, {u"laka", 0.0002f}, {u"JEZIORO", 0.0002f},
                          {u"OGROD", -0.0001f}, {u"Sypialnia", -0.0001f}, {nullptr, 0}};
    for (const Case& c : cases) {
        if (c.location) goTo(c.location);
        else GAME->lokacja = nullptr;
        // Starting at a half keeps the whole part at 50 through these tiny steps, so no text
        // appears; the check at the end of the test covers the whole table.
        dog->cecha[TDog::CZUJNOSC] = 50.5f;
        gFrameDelta = 2;
        dog->_updateCzujnosc();
        EXPECT_NEAR(dog->cecha[TDog::CZUJNOSC] - 50.5f, c.perFrame * 2, 1e-5)
            << (c.location ? toUtf8(c.location) : "none");
    }
    goTo(u"KUCHNIA");
    // One step at factor 2 takes 0.0002, more than is left, so the value would turn negative
    // without a floor at 0.
    dog->cecha[TDog::CZUJNOSC] = 0.00005f;
    dog->_updateCzujnosc();
    EXPECT_EQ(dog->cecha[TDog::CZUJNOSC], 0);  // below the 10 the trait setter keeps
    EXPECT_TRUE(texts().empty());
}

TEST_F(DogTest, AlertnessShowsPlusOneWhenItsWholePartRises) {
    goTo(u"PARK");
    // Half-way cases would not do: 41.9999 + 0.0002 passes 42, so the whole part rises and the
    // text appears. The next step, to about 42.0003, changes only the fraction and adds none.
    dog->cecha[TDog::CZUJNOSC] = 41.9999f;
    dog->_updateCzujnosc();
    ASSERT_EQ(texts().size(), 1u);
    EXPECT_EQ(texts()[0]->text, u"Alertness+1");
    dog->_updateCzujnosc();
    EXPECT_EQ(texts().size(), 1u);
    dog->cecha[TDog::CZUJNOSC] = 99.9999f;
    dog->_updateCzujnosc();
    EXPECT_EQ(dog->cecha[TDog::CZUJNOSC], 100);
}

TEST_F(DogTest, TheDogGoesToBedByItselfOnlyInTheBedroomSpelledExactly) {
    // Going to bed queues a night's sleep.
    auto sleepQueued = [&] { return !dog->tasks.empty() && dog->tasks.back()->id == u"SLEEP"; };
    dog->potrzeba[TDog::ENERGIA] = 30;
    dog->wyspanie = 10;
    goTo(u"SYPIALNIA");
    dog->_updateBehavior();
    EXPECT_FALSE(sleepQueued());
    goTo(u"Sypialnia");
    dog->_updateBehavior();
    EXPECT_TRUE(sleepQueued());
    // The queue is emptied first, since sleepQueued looks at the last task and would still find
    // the earlier night's sleep. Energy stays low, so wyspanie at 50 is what keeps the dog up.
    dog->emptyTasks();
    dog->wyspanie = 50;
    dog->_updateBehavior();
    EXPECT_FALSE(sleepQueued());
}

TEST_F(DogTest, EscapeQueryTruthTable) {
    struct Case {
        float unhappy, mood, play, food, water;
        int escapes;
    };
    // Escape needs unhappiness above 750 and at least one low need: mood below 10, or play, food
    // or water below 25. The first row has all needs at 0 and still fails on 750; the last has
    // three needs exactly at 25, which is not low.
    const Case cases[] = {
        {750, 0, 0, 0, 0, 0},     {751, 50, 50, 50, 50, 0}, {751, 9.9f, 50, 50, 50, 1},
        {751, 10, 50, 50, 50, 0}, {751, 50, 24, 50, 50, 1}, {751, 50, 50, 24, 50, 1},
        {751, 50, 50, 50, 24, 1}, {751, 50, 25, 25, 25, 0},
    };
    for (const Case& c : cases) {
        dog->niezadowolenie = c.unhappy;
        dog->potrzeba[TDog::NASTROJ] = c.mood;
        dog->potrzeba[TDog::ZABAWA] = c.play;
        dog->potrzeba[TDog::GLOD] = c.food;
        dog->potrzeba[TDog::PRAGNIENIE] = c.water;
        EXPECT_EQ(dog->__willDogEscape(), c.escapes) << c.unhappy << " " << c.mood << " " << c.play;
    }
}

TEST_F(DogTest, TheSpecialEscapeRunsOffAndLocksTheScreenOnce) {
    dog->niezadowolenie = 800;
    dog->potrzeba[TDog::NASTROJ] = 5;
    dog->_updateEscapeCheck();
    ASSERT_EQ(dog->tasks.size(), 2u);
    EXPECT_EQ(dog->tasks[0]->id, u"RUN");
    EXPECT_EQ(dog->tasks[0]->dx, 2000);
    EXPECT_EQ(dog->tasks[0]->dz, 400);
    EXPECT_EQ(dog->tasks[1]->id, u"ESCAPE");
    EXPECT_EQ(gMainGame->locked, 1);
    // With the queue emptied, only the lock can stop a second run, although the dog is as unhappy
    // as before.
    dog->tasks.clear();
    dog->_updateEscapeCheck();
    EXPECT_TRUE(dog->tasks.empty());  // the screen is locked already
}

// ---- petting, track, lock ----

TEST_F(DogTest, PettingStartsTheAnimationThenRaisesObedienceEvery334Frames) {
    dog->cecha[TDog::POSLUSZENSTWO] = 50;
    dog->potrzeba[TDog::ZABAWA] = 50;
    dog->PROCEDURE_glaskanie();
    ASSERT_TRUE(dog->task);
    EXPECT_EQ(dog->task->id, u"ANIM");
    EXPECT_EQ(dog->task->txt, u"SZCZOTKOWANIE");
    EXPECT_EQ(dog->glaskanie, 0);
    // The first call only started the animation and did not count. These 333 calls stop one short
    // of the reward, and the next one, the 334th, gives it and sets the counter back to 0.
    for (int f = 0; f < 333; ++f) dog->PROCEDURE_glaskanie();
    EXPECT_EQ(dog->cecha[TDog::POSLUSZENSTWO], 50);
    EXPECT_EQ(gGameTime->byloGlaskanie, 0);
    dog->PROCEDURE_glaskanie();
    EXPECT_EQ(dog->cecha[TDog::POSLUSZENSTWO], 51);
    EXPECT_EQ(dog->glaskanie, 0);
    EXPECT_EQ(gGameTime->byloGlaskanie, 1);
    // The tolerance of 0.01 is smaller than one step of 0.03, so a call too many or too few would
    // be noticed.
    EXPECT_NEAR(dog->potrzeba[TDog::ZABAWA], 50 + 334 * 0.03f, 1e-2);
    // Hearts come at random, about 334 / 5 = 67 of them, so the bounds are wide enough for chance
    // yet still catch a heart on each frame or none.
    int hearts = 0;
    for (const TParticlePtr& p : gParticles)
        if (p->n == 8) {
            ++hearts;
            EXPECT_EQ(p->blend, 1);
        }
    EXPECT_GT(hearts, 30);  // about one frame in five
    EXPECT_LT(hearts, 110);
}

TEST_F(DogTest, TrackExerciseTrainsCheerAndInjuresAPawWhenOvertrained) {
    dog->cecha[TDog::WESOLOSC] = 40;
    dog->potrzeba[TDog::ENERGIA] = 90;
    gFrameDelta = 2;
    int frames = 0;
    while (dog->cecha[TDog::WESOLOSC] == 40 && frames < 1000) dog->_updateExcercise(), ++frames;
    EXPECT_NEAR(frames, 500, 1);  // training 0.1 per 60-Hz frame up to 100
    EXPECT_EQ(dog->cecha[TDog::WESOLOSC], 41);
    EXPECT_EQ(dog->wytrenowanie, 0);
    EXPECT_NEAR(dog->przetrenowanie, 0.4f * frames, 0.1);
    // Each frame costs the trait's value * 0.0005 * 2 in energy. The last frame is counted with
    // 41, because the trait is raised before the energy is taken: 90 - 0.04 * 499 - 0.041 is about
    // 70.
    EXPECT_NEAR(dog->potrzeba[TDog::ENERGIA], 90 - 40 * 0.0005f * 2 * (frames - 1) - 41 * 0.0005f * 2, 0.01);
    EXPECT_TRUE(diseases.empty());

    // One frame at factor 2 adds 0.4, which carries the value just past 41000.
    dog->przetrenowanie = 41000 - 0.2f;
    dog->_updateExcercise();
    EXPECT_EQ(diseases, std::vector<UString>{u"UrazLapki"});
}

TEST_F(DogTest, ALockedDogStandsStillUntilItsTimeHasPassed) {
    uint32_t now = 1000;
    SetClockOverride([&] { return now; });
    dog->lock(500);
    dog->potrzeba[TDog::GLOD] = 10;
    dog->update();
    // The lock was set at 1000 for 500, and at exactly 1500 it still holds. A need of 10 would
    // have raised u"glod" by now if the locked dog were updated.
    now = 1500;
    dog->update();
    EXPECT_EQ(dog->locked, 1);
    EXPECT_TRUE(dog->listaStanow.empty());
    now = 1501;
    dog->update();
    EXPECT_EQ(dog->locked, 0);
    dog->update();
    EXPECT_TRUE(shows(u"glod"));
    // The override refers to the local now, so it must go before this function returns.
    SetClockOverride(nullptr);
}

TEST_F(DogTest, CreationStartsFromTheBreedOrRefusesAnUnknownOne) {
    gDogManager = nullptr;
    EXPECT_EQ(TDog::createDog(u"ANY"), nullptr);  // no breeds at all
    auto jamnik = std::make_shared<TDogRase>();
    jamnik->id = u"JAMNIK";
    // Separate ranges for each trait, such as 20 to 25 for trait 2, reveal a value drawn from the
    // wrong trait's limits.
    for (int i = 0; i < TDog::kTraits; ++i) jamnik->cecha[i][0] = 10 * i, jamnik->cecha[i][1] = 10 * i + 5;
    gDogManager = std::make_shared<TDogManager>();
    gDogManager->dogs = {jamnik};
    // A toy of the list in memory: a reload of the catalogue drops it.
    const auto listed = [](const TZabawkaPtr& toy) { return std::ranges::count(gListaZabawek, toy) == 1; };
    // The toy is returned as a shared pointer of its own, so it stays alive and can still be
    // looked up after the list has dropped it.
    const auto toyInList = [] { return gListaZabawek.emplace_back(std::make_shared<TZabawka>()); };
    gMainGame->zabawka = toyInList();
    EXPECT_EQ(TDog::createDog(u"PUDEL"), nullptr);
    EXPECT_TRUE(listed(gMainGame->zabawka));  // a refused dog reads nothing
    // The dates and traits are drawn at random, so the ranges are tried on twenty dogs rather than
    // one.
    for (int n = 0; n < 20; ++n) {
        const TZabawkaPtr old = toyInList();
        auto d = TDog::createDog(u"JAMNIK");
        ASSERT_TRUE(d);
        EXPECT_FALSE(listed(old));  // every new dog reads the toys again
        EXPECT_EQ(d->rase, jamnik);
        ASSERT_TRUE(d->model);
        EXPECT_FLOAT_EQ(d->model->scale, 0.6f);
        for (int i = 0; i < 7; ++i) EXPECT_EQ(d->potrzeba[i], 90);
        EXPECT_EQ(d->potrzeba[7], 0);
        EXPECT_EQ(d->niezadowolenie, 600);
        for (int date : {d->ostatnieBadanie, d->ostatnieSzczepienie}) {
            EXPECT_GE(date, 10);
            EXPECT_LE(date, 1680);
            EXPECT_EQ(date % 10, 0);
        }
        for (int i = 0; i < TDog::kTraits; ++i) {
            EXPECT_GE(d->cecha[i], 1);
            EXPECT_LE(d->cecha[i], 100);
            EXPECT_GE(d->wrodzonaCecha[i], 10 * i);
            EXPECT_LE(d->wrodzonaCecha[i], 10 * i + 5);
        }
    }
    EXPECT_EQ(gMainGame->zabawka, nullptr);  // it was one of the replaced toys
    gDogManager = nullptr;
    gListaZabawek.clear();
}

TEST_F(DogTest, TheShadowFollowsTheModelWithTheBreedsOffsetsForEachView) {
    gDogManager = std::make_shared<TDogManager>();
    gDogManager->cien = CreateMesh();
    // Starting hidden shows that updating the shadow also brings it into view.
    HideEntity(gDogManager->cien);
    dog->model = std::make_shared<TDogModel>();
    dog->model->x = 10, dog->model->y = 2, dog->model->z = -30;
    dog->model->yr = 40;
    dog->model->_dogMesh = std::make_shared<TDogMesh>();
    dog->model->_dogMesh->dodajnikKata = 5;
    dog->rase = std::make_shared<TDogRase>();
    TDogRase& r = *dog->rase;
    r.dodajnikCieniaY = 1, r.dodajnikCieniaZ = 4;
    r.cienKapieliX = 3, r.cienKapieliY = 0.5f, r.cienKapieliZ = -2, r.cienKapieliS = 1.5f;
    r.cienToruX = 7, r.cienToruY = 1, r.cienToruZ = 9, r.cienToruS = 0.8f;
    TEntity* c = gDogManager->cien;
    auto expectAt = [&](float x, float y, float z, float s) {
        EXPECT_NEAR(EntityX(c), x, 1e-4);
        EXPECT_NEAR(EntityY(c), y, 1e-4);
        EXPECT_NEAR(EntityZ(c), z, 1e-4);
        EXPECT_NEAR(EntityScaleX(c), s, 1e-4);
        EXPECT_NEAR(EntityYaw(c), 45, 1e-3);
        EXPECT_EQ(c->Hidden(), 0);
    };
    // The argument scales the offsets as well as the shadow: y is 2 + 1 * 0.5 and z is -30 + 4 *
    // 0.5. The yaw is 45 in all views, the model's 40 plus the mesh's 5.
    dog->_updateShadow(0.5f);
    expectAt(10, 2.5f, -28, 0.5f);
    // Here the breed's own scale is multiplied in too: x is 10 + 3 * 2, z is -30 - 2 * 2, and the
    // size is 1.5 * 2 = 3.
    dog->_updateShadowKapiel(2);
    expectAt(16, 3, -34, 3);
    dog->_updateShadowTor();  // unscaled
    expectAt(17, 3, -21, 0.8f);
    FreeEntity(c);
    gDogManager = nullptr;
}

}  // namespace
