// The bath's tools and stages and what leaving it uses up; brushing's coat,
// swing and brush choice; the clock on the brushing screen. The screens'
// frame steps run without a window, with the pointer set directly.
#include <gtest/gtest.h>

#include <cmath>

#include "CareFixture.h"
#include "game/care/TKapiel.h"
#include "game/care/TSzczotkowanie.h"
#include "platform/Clock.h"
#include "tests/support/KeptPopUp.h"

namespace {

class Bath : public CareTest {
protected:
    TKapiel bath;
    int dogPart = 0;
    // Any entity under the pointer counts as the dog.
    TEntity* onTheDog() { return reinterpret_cast<TEntity*>(&dogPart); }

    void SetUp() override {
        CareTest::SetUp();
        bath._prepareSelf();
        bath.fade = bath.dFade = 0;
    }
    void hold(int tool, float x, float y, TEntity* pick = nullptr) {
        bath.tryb = tool;
        gMouse.x = int(x), gMouse.y = int(y);
        gMouse.leftHolded = 1;
        bath.pick = pick;
    }
    // Frames of the held tool until `done` holds; -1 past the limit.
    template <class Done>
    int framesUntil(Done done, int limit = 2000) {
        for (int n = 1; n <= limit; ++n) {
            bath._controlWash();
            if (done()) return n;
        }
        return -1;
    }
};

// One progress value serves every stage: the shower soaks once it passes
// 100 and then rinses (even before any soap), the soap finishes its stage
// at 100; the instruction follows what is left to do.
TEST_F(Bath, TheStagesShareOneProgress) {
    ownCosmetic(u"ZWYKLEMYDLO", u"mydlo", 3);
    hold(TKapiel::TRYB_WODA, 400, 300);
    EXPECT_NEAR(framesUntil([&] { return bath.namoczenie == 1; }), 501, 1);
    EXPECT_EQ(bath.zaawansowanie, 0);
    EXPECT_EQ(bath.nrInstrukcji, TKapiel::ETAP_NAMYDLENIE);

    EXPECT_NEAR(framesUntil([&] { return bath.zmycie == 1; }), 501, 1);
    EXPECT_EQ(bath.namydlenie, 0) << "rinsed without soap";
    EXPECT_EQ(bath.nrInstrukcji, TKapiel::ETAP_NAMYDLENIE);

    hold(TKapiel::TRYB_MYDLO, 400, 300, onTheDog());
    EXPECT_NEAR(framesUntil([&] { return bath.namydlenie == 1; }), 334, 1);
    EXPECT_EQ(bath.nrInstrukcji, TKapiel::ETAP_KONIEC) << "no perfume owned";

    ownCosmetic(u"PSIEPERFUMY", u"perfumy", 1);
    bath.checkInfo();
    EXPECT_EQ(bath.nrInstrukcji, TKapiel::ETAP_PERFUMOWANIE);
}

// The shower brings cleanliness only up to 60; the soap goes on to 100.
TEST_F(Bath, CleanlinessByTool) {
    struct Case {
        int tool;
        float start;
        int frames;
        float expected;
    } cases[] = {
        {TKapiel::TRYB_WODA, 59.99f, 1, 60.04f},
        {TKapiel::TRYB_WODA, 59.99f, 50, 60.04f},
        {TKapiel::TRYB_WODA, 80, 10, 80},
        {TKapiel::TRYB_MYDLO, 50, 10, 51},
        {TKapiel::TRYB_MYDLO, 99.5f, 10, 100},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "tool " << c.tool << " from " << c.start);
        bath._prepareSelf();
        bath.fade = 0;
        dog->potrzeba[TDog::CZYSTOSC] = c.start;
        hold(c.tool, 400, 300, onTheDog());
        for (int i = 0; i < c.frames; ++i) bath._controlWash();
        EXPECT_NEAR(dog->potrzeba[TDog::CZYSTOSC], c.expected, 1e-3);
    }
}

// Where each tool works: the shower near the tub's middle, the perfume near
// the screen's middle, the soap only on the dog; not while the screen fades.
TEST_F(Bath, WhereTheToolsAct) {
    struct Case {
        int tool;
        float x, y;
        bool onDog;
        float fade;
        bool acts;
    } cases[] = {
        {TKapiel::TRYB_WODA, 400, 300, false, 0, true},
        {TKapiel::TRYB_WODA, 566, 260, false, 0, false},  // 201 from the tub's middle
        {TKapiel::TRYB_WODA, 400, 300, false, 0.5f, false},
        {TKapiel::TRYB_PERFUMY, 600, 300, false, 0, true},
        {TKapiel::TRYB_PERFUMY, 651, 300, false, 0, false},  // 251 from the middle
        {TKapiel::TRYB_MYDLO, 400, 300, true, 0, true},
        {TKapiel::TRYB_MYDLO, 400, 300, false, 0, false},
        {TKapiel::TRYB_MYDLO, 651, 300, true, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "tool " << c.tool << " at " << c.x << ", " << c.y);
        bath._prepareSelf();
        bath.fade = c.fade;
        hold(c.tool, c.x, c.y, c.onDog ? onTheDog() : nullptr);
        bath._controlWash();
        EXPECT_EQ(bath.zaawansowanie > 0, c.acts);
        EXPECT_EQ(!gParticles.empty(), c.acts);
        clearParticles();
    }
}

// Leaving takes one use from each matching entry in list order until one
// runs out: that one leaves the belongings and the visit stops.
TEST_F(Bath, LeavingUsesUpWhatWasUsed) {
    struct Case {
        const char* name;
        bool perfumed, plain, scented;
        std::vector<std::pair<const char16_t*, int>> owned;
        std::vector<int> after;  // -1: no longer owned
    } cases[] = {
        {"two perfumes of one use", true, false, false,
         {{u"PSIEPERFUMY", 1}, {u"PSIEPERFUMY", 1}}, {-1, 1}},
        {"two plain soaps", false, true, false, {{u"ZWYKLEMYDLO", 3}, {u"ZWYKLEMYDLO", 3}}, {2, 2}},
        {"the first to run out stops the visit", false, true, true,
         {{u"ZWYKLEMYDLO", 1}, {u"MYDLOZAPACHOWE", 2}}, {-1, 2}},
        {"an unused soap keeps its uses", false, true, false,
         {{u"MYDLOZAPACHOWE", 2}, {u"ZWYKLEMYDLO", 2}}, {2, 1}},
        {"nothing used", false, false, false, {{u"ZWYKLEMYDLO", 2}, {u"PSIEPERFUMY", 2}}, {2, 2}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GAME->stuff.clear();
        std::vector<TStuffPtr> items;
        for (const auto& [id, uses] : c.owned) items.push_back(ownCosmetic(id, u"MYDLO", uses));
        bath._prepareSelf();
        bath._byloPerfumowanie = c.perfumed;
        bath._byloZwykleMydlo = c.plain;
        bath._byloMydloZapachowe = c.scented;
        bath.finish();
        for (size_t i = 0; i < items.size(); ++i) EXPECT_EQ(usesOf(items[i]), c.after[i]) << "entry " << i;
    }
}

// The shower's loop is heard only while it sprays: it stops when the bath
// fades or ends, whatever the button does.
TEST_F(Bath, TheShowerFallsSilentWhenTheBathEnds) {
    hold(TKapiel::TRYB_WODA, 400, 300);
    bath._controlWash();
    ASSERT_EQ(sounds, std::vector<std::string>{"play"});
    bath.finish();
    EXPECT_EQ(sounds.back(), "stop");

    bath._controlWash();
    ASSERT_EQ(sounds.back(), "play");
    bath.dFade = 1;
    bath.update();
    EXPECT_EQ(sounds.back(), "stop") << "fading out";
}

// --- brushing ------------------------------------------------------------------

class Brushing : public CareTest {
protected:
    TSzczotkowanie brushing;
    int dogPart = 0;
    void SetUp() override {
        CareTest::SetUp();
        brushing.fade = brushing.dFade = 0;
    }
};

// From 90 the coat is full after 200 frames of brushing; the brush is put
// down and the message rises and fades away like every floating text.
TEST_F(Brushing, TheFullCoatPutsTheBrushDown) {
    ownCosmetic(u"szczotka1", u"szczotka", 1);
    dog->potrzeba[TDog::SIERSC] = 90;
    brushing.wybierzSzczotke(u"SZCZOTKA1");
    ASSERT_TRUE(brushing.wybrana);
    brushing.pick = reinterpret_cast<TEntity*>(&dogPart);
    gMouse.leftHolded = 1;
    int frames = 0;
    while (brushing.wybrana && frames < 1000) {
        brushing._controlBrush();
        ++frames;
    }
    EXPECT_NEAR(frames, 200, 1);
    EXPECT_EQ(dog->potrzeba[TDog::SIERSC], 100);
    ASSERT_EQ(gParticles.size(), 1u);
    EXPECT_FLOAT_EQ(gParticles[0]->x, 300);
    EXPECT_FLOAT_EQ(gParticles[0]->y, 300);
    int fading = 0;
    while (!gParticles.empty() && fading < 1000) {
        updateParticles();
        ++fading;
    }
    EXPECT_NEAR(fading, 100, 1) << "gone after fading at 0.01 a frame";
    EXPECT_EQ(dog->potrzeba[TDog::SIERSC], 100) << "the brush no longer acts";
}

// The brush image swings between -25 and +25 degrees, 3 a frame, and is
// upright again once the button is let go; its direction outlasts a visit.
TEST_F(Brushing, TheBrushSwings) {
    ownCosmetic(u"szczotka1", u"szczotka", 1);
    dog->potrzeba[TDog::SIERSC] = 0;
    float lowest = 0, highest = 0;
    for (int i = 0; i < 60; ++i) {
        brushing.szczotkuj();
        lowest = std::min(lowest, brushing.rot);
        highest = std::max(highest, brushing.rot);
    }
    EXPECT_EQ(highest, TSzczotkowanie::kSwing);
    EXPECT_EQ(lowest, -TSzczotkowanie::kSwing);
    const float direction = brushing.kier;
    gMouse.leftHolded = 0;
    brushing._controlBrush();
    EXPECT_EQ(brushing.rot, 0);
    brushing.prepare();
    EXPECT_EQ(brushing.kier, direction);
}

// A brush counts as owned by its type but is chosen by its id.
TEST_F(Brushing, BrushesOwnedByTypeChosenById) {
    struct Case {
        const char16_t *id, *typ, *chosen;
        bool owned, picked;
    } cases[] = {
        {u"szczotka2", u"Szczotka", u"szczotka2", true, true},
        {u"szczotka2", u"SZCZOTKA", u"SZCZOTKA2", true, true},
        {u"szczotka2", u"SZCZOTKA", u"szczotka3", true, false},
        {u"szczotka1", u"MYDLO", u"szczotka1", false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << toUtf8(c.id) << " " << toUtf8(c.typ));
        GAME->stuff.clear();
        ownCosmetic(c.id, c.typ, 1);
        brushing.wybrana = nullptr;
        EXPECT_EQ(brushing._nieMaSzczotki() == 0, c.owned);
        brushing.wybierzSzczotke(c.chosen);
        EXPECT_EQ(brushing.wybrana != nullptr, c.picked);
    }
}

// The clock runs on the brushing screen: a unit in each frame more than
// 100 ms after the last one, so ten in sixty 17-ms frames.
TEST_F(Brushing, TheClockRuns) {
    uint32_t now = 0;
    SetClockOverride([&] { return now; });
    gGameTime->time = 0;
    for (int i = 0; i < 60; ++i) {
        now += 17;
        brushing.update();
    }
    SetClockOverride(nullptr);
    EXPECT_EQ(gGameTime->units, 10);
}

// While reminders are held, the twentieth minute opens no message.
TEST_F(Brushing, HeldRemindersOpenNoMessage) {
    KeptMessages messages;
    TGameTime::hooks.dogNeed = [](int) { return 5.0f; };
    {
        const THeldReminders held;
        gGameTime->remindNeeds();
    }
    EXPECT_EQ(messages.count(), 0);
    gGameTime->remindNeeds();
    EXPECT_EQ(messages.count(), 3) << "hunger, thirst and cleanliness once nothing holds them";
    TGameTime::hooks = {};
}

}  // namespace
