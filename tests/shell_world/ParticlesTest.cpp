/*
 * Tests the particle list, the pouring cans and the paw trail frame by frame, on a clock that the
 * fixture controls. Each frame moves the clock by 16 ms and updates the particles, which fade,
 * scale and move by gFrameDelta while lifetimes and delays follow the clock. Particles live in a
 * global list that an update may shrink and extend at once, as when a can pours drops. The paw
 * trail has its own list and is stepped separately, without the clock being moved.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "game/shell/TElement.h"
#include "game/shell/TLapa.h"
#include "game/shell/TParticle.h"
#include "platform/Clock.h"
#include "platform/Random.h"
#include "toolkit/TDeltaTime.h"

namespace {

class WorldParticles : public ::testing::Test {
protected:
    // End times are absolute, so a lifetime of 100 set at the start ends at 5100. The value is not
    // 0 because a startTime of 0 marks a particle as already started.
    uint32_t now = 5000;
    void SetUp() override {
        // The override reads now through this, so TearDown must remove it before the fixture is
        // destroyed.
        SetClockOverride([this] { return now; });
        // Set again for each test, because the fading test leaves another factor behind.
        gFrameDelta = 1;
        clearParticles();
        gLapy.clear();
    }
    void TearDown() override {
        SetClockOverride(nullptr);
        clearParticles();
        gLapy.clear();
    }
    // One 60-Hz frame: the clock moves on and the list is updated.
    void frame(int n = 1) {
        for (int k = 0; k < n; ++k) {
            now += 16;
            updateParticles();
        }
    }
    // Looks for the same object in the list. The tests hold their own pointers, so a removed
    // particle can still be inspected.
    static bool alive(const TParticlePtr& p) {
        return std::find(gParticles.begin(), gParticles.end(), p) != gParticles.end();
    }
};

TEST_F(WorldParticles, FadingToZeroEndsTheParticleScaledByTheFrameFactor) {
    struct Case {
        float delta;
        int frames;
    };
    // Alpha falls from 1 by 0.02 times the factor: 50 frames at 1, 25 at 2, 100 at 0.5. The
    // longest run takes 1600 ms, far below the lifetime of 60000, so only the fade can end it.
    for (const Case& c : {Case{1, 50}, Case{2, 25}, Case{0.5f, 100}}) {
        SCOPED_TRACE(c.delta);
        clearParticles();
        gFrameDelta = c.delta;
        TParticlePtr p = addParticle(3, 100, 50, 60000, 2, -1, 1, 0, 1, 1, 0.02f, 0.02f);
        frame(c.frames - 1);
        ASSERT_TRUE(alive(p));
        EXPECT_NEAR(p->a, 0.02f * c.delta, 1e-4);
        EXPECT_NEAR(p->x, 100 + 2 * c.delta * float(c.frames - 1), 1e-3);
        EXPECT_NEAR(p->y, 50 - c.delta * float(c.frames - 1), 1e-3);
        frame();
        EXPECT_FALSE(alive(p));
    }
}

TEST_F(WorldParticles, EndsWhenItsLifetimeHasPassedOrItsScaleReachedZero) {
    // Alpha and scale already equal their targets here, so only the clock can end this particle.
    TParticlePtr brief = addParticle(0, 0, 0, 100, 0, 0, 1, 1, 1, 1, 0.02f, 0.02f);
    TParticlePtr shrinking = addParticle(0, 0, 0, 60000, 0, 0, 1, 1, 0.1f, 0, 0.02f, 0.05f);
    frame();
    EXPECT_TRUE(alive(shrinking));
    frame();
    EXPECT_TRUE(alive(brief));
    EXPECT_FALSE(alive(shrinking));  // 0.1 - 0.05 twice
    // Two frames took 32 ms, so this brings the clock to exactly 5100. The end is passed only when
    // the clock is greater, at 5116.
    now += 100 - 32;  // exactly at its end: still there
    updateParticles();
    EXPECT_TRUE(alive(brief));
    frame();
    EXPECT_FALSE(alive(brief));
    EXPECT_EQ(brief->rgb.r + brief->rgb.g + brief->rgb.b, 3 * 255);  // white without a colour
}

TEST_F(WorldParticles, ADelayedParticleWaitsAndCountsItsLifeFromItsStart) {
    TParticlePtr p = addParticle(0, 10, 10, 500, 1, 1, 1, 1, 1, 1, 0.02f, 0.02f);
    // The start is at 6000. After 62 frames the clock shows 5992, after the next 6008; the end is
    // then set to 6508, and 31 frames after the first move the clock reads 6520.
    p->startTime = now + 1000;
    frame(62);  // 992 ms: still waiting, and longer than its lifetime
    EXPECT_TRUE(alive(p));
    EXPECT_FLOAT_EQ(p->x, 10);
    frame();  // the clock passes the start: it starts, but does not move yet
    EXPECT_EQ(p->startTime, 0u);
    EXPECT_EQ(p->lifeTime, now + 500);
    EXPECT_FLOAT_EQ(p->x, 10);
    frame();
    EXPECT_FLOAT_EQ(p->x, 11);
    frame(31);  // 512 ms after the start
    EXPECT_FALSE(alive(p));
}

TEST_F(WorldParticles, TextParticlesIgnoreLifetimeAndEndOnlyOnceFadedOut) {
    TTextParticlePtr stays = addTextParticle(u"+1", 400, 300, 0, -1, 0, 1, 0.02f, nullptr, TRGB{0, 0, 0});
    TTextParticlePtr fades = addTextParticle(u"-1", 400, 300, 0, -1, 1, 0, 0.5f, nullptr, TRGB{0, 0, 0});
    stays->lifeTime = now;  // would have ended long ago as an image particle
    frame();
    EXPECT_TRUE(alive(fades));
    frame();
    EXPECT_FALSE(alive(fades));
    // 1002 frames in all move y from 300 to -702, while alpha and scale stop at their targets of
    // 1.
    frame(1000);
    EXPECT_TRUE(alive(stays));
    EXPECT_FLOAT_EQ(stays->a, 1);
    EXPECT_FLOAT_EQ(stays->s, 1);
    EXPECT_NEAR(stays->y, 300 - 1002, 1e-2);
}

// Odd entries vanish in the first frame while the can appends drops in the same pass. An x of 1
// proves one update for each survivor: a skipped one would show 0, a doubled one 2.
TEST_F(WorldParticles, RemovalsAndAdditionsDuringTheUpdateLeaveTheOthersUpdatedOnce) {
    std::vector<TParticlePtr> keep, drop;
    for (int k = 0; k < 10; ++k) {
        if (k % 2)
            drop.push_back(addTextParticle(u"x", 0, 0, 1, 0, 0.01f, 0, 1, nullptr, TRGB{}));
        else
            keep.push_back(addParticle(0, 0, 0, 60000, 1, 0, 1, 1, 1, 1, 0.02f, 0.02f));
    }
    TObElement bowl;
    bowl.x = 100, bowl.y = 200;
    TPuszkaPtr can = addDrinkCan(bowl, nullptr);
    can->state = u"WYLEWAJ";
    // Pouring lasts until this clock value, so the single frame at 5016 is well inside it.
    can->time = int(now + 1000);
    frame();
    for (const TParticlePtr& p : keep) EXPECT_FLOAT_EQ(p->x, 1);
    for (const TParticlePtr& p : drop) EXPECT_FALSE(alive(p));
    EXPECT_EQ(gParticles.size(), keep.size() + 1 + 3);  // the can's three new drops
    const TParticle& drop0 = *gParticles.back();
    EXPECT_FLOAT_EQ(drop0.x, 100 - 25 + 25 + 4);  // not yet moved
    EXPECT_FLOAT_EQ(drop0.y, 200 - 60 + 20 - 15);
    EXPECT_EQ(drop0.blend, 1);
    EXPECT_EQ(drop0.rgb.r, 0);
    EXPECT_GE(drop0.rgb.g, 200);
}

// The can tilts one degree per frame, so 100 frames reach 100 without passing it and the next one
// changes the state. It then pours until its second is over and fades out in about 50 frames.
TEST_F(WorldParticles, PouringCanTiltsPoursForASecondThenFadesAway) {
    TObElement bowl;
    bowl.x = 300, bowl.y = 400;
    TPuszkaPtr can = addFoodCan(bowl, nullptr);
    EXPECT_FLOAT_EQ(can->x, 275);
    EXPECT_FLOAT_EQ(can->y, 340);
    EXPECT_EQ(can->typ, 1);
    frame(100);
    EXPECT_EQ(can->state, u"START");
    EXPECT_EQ(gParticles.size(), 1u);
    frame();  // past 100 degrees
    EXPECT_EQ(can->state, u"WYLEWAJ");
    EXPECT_FLOAT_EQ(can->r, 100);
    frame(10);
    const size_t drops = gParticles.size() - 1;
    EXPECT_GE(drops, 15u);  // three per frame, the first ones already fading
    // Index 0 is the can, which was added first; everything after it is a drop.
    for (size_t k = 1; k < gParticles.size(); ++k) {
        const TRGB c = gParticles[k]->rgb;
        EXPECT_TRUE(c.r >= 110 && c.r <= 120 && c.g >= 75 && c.g <= 85 && c.b <= 10);
        EXPECT_GT(gParticles[k]->ax, 0);  // down and to the right
        EXPECT_GT(gParticles[k]->ay, 0);
    }
    now += 1000;
    frame();
    EXPECT_EQ(can->state, u"KONIEC");
    EXPECT_FLOAT_EQ(can->da, 0);
    frame(49);
    EXPECT_TRUE(alive(can));
    EXPECT_LT(can->r, 100);
    frame(2);
    EXPECT_FALSE(alive(can));
}

TEST_F(WorldParticles, PawTrailShowsOnePrintEvery30FramesAndStartsAnewWhenGone) {
    // A trail of five prints.
    for (uint32_t seed = 1; gLapy.size() != 5; ++seed) {
        // Clearing comes first because spawnPawTrail does nothing while a trail exists, and the
        // loop would never see another length.
        gLapy.clear();
        SeedRandom(seed);
        spawnPawTrail();
    }
    const TLapaPtr first = gLapy.front(), last = gLapy.back();
    spawnPawTrail();  // a trail is still running
    EXPECT_EQ(gLapy.size(), 5u);
    // Prints 0 and 2 are on the same side, so no sideways offset enters the distance.
    const float dx = float(gLapy[2]->x - gLapy[0]->x), dy = float(gLapy[2]->y - gLapy[0]->y);
    EXPECT_NEAR(std::sqrt(dx * dx + dy * dy), 60, 2);  // two steps of 30 on the same side

    int firstShown = -1, lastShown = -1, gone = -1;
    // A waiting print has an alpha above 1 and counts as shown once it is down to 1. The fifth
    // starts after 4 x 30 = 120 frames and lasts about 100 more, hence 220. The bound of 400 ends
    // the loop if the trail never does, and gone then stays -1.
    for (int f = 0; f < 400 && gone < 0; ++f) {
        if (firstShown < 0 && first->a <= 1) firstShown = f;
        if (lastShown < 0 && last->a <= 1) lastShown = f;
        updatePawTrail();
        if (gLapy.empty()) gone = f;
    }
    EXPECT_EQ(firstShown, 0);
    EXPECT_NEAR(lastShown, 120, 1);
    EXPECT_NEAR(gone, 220, 1);
    spawnPawTrail();
    EXPECT_GE(gLapy.size(), 4u);
}

}  // namespace
