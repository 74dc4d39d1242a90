// Swept-sphere tests and the multi-pass response of the collision unit.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/ColUnit.h"
#include "engine/TColTree.h"

namespace {

constexpr float kEps = 1e-3f;

ColTransform Identity() { return {}; }

ColTransform At(ColVector p) {
    ColTransform t;
    t.translation = p;
    return t;
}

// A big two-sided-free square of two triangles facing `normal`-ish, given
// by its four corners in order (front seen with (b-a)x(c-a) toward the mover).
std::unique_ptr<ColTree> Quad(ColVector a, ColVector b, ColVector c, ColVector d) {
    ColTreeSource src;
    float v[12] = {a.x, a.y, a.z, b.x, b.y, b.z, c.x, c.y, c.z, d.x, d.y, d.z};
    uint32_t idx[6] = {0, 1, 2, 0, 2, 3};
    ColTreeSourceAddSurface(src, 2, 4, idx, v, 1);
    return ColTreeCreate(src);
}

struct Target {
    ColTransform transform;
    const ColTree* tree = nullptr;
    int method = 1;
    float radius = 1;
    ColBox box{{-1, -1, -1}, {1, 1, 1}};
};

struct Outcome {
    bool moved = false;
    ColVector final;
    int impacts = 0;
    ColVector firstImpact, firstNormal;
};

// The pass loop of the world update, for one mover against fixed targets.
Outcome Move(ColVector start, ColVector dest, ColVector radii, std::vector<Target> targets,
             int response) {
    ColSweep sweep = ColSweepCreate(dest, start, radii);
    Outcome out;
    for (;;) {
        ColResult result;
        bool hit = false;
        for (const Target& t : targets) {
            ColSweepSetTarget(sweep, t.radius, t.box);
            hit |= ColSweepDetect(sweep, result, t.transform, t.tree, t.method);
        }
        if (!hit) break;
        if (out.impacts++ == 0) {
            out.firstImpact = ColSweepImpactPoint(sweep, result);
            out.firstNormal = result.normal;
        }
        if (!ColSweepRespond(sweep, result, response)) break;
    }
    out.moved = ColSweepFinish(sweep);
    out.final = ColLast().final;
    return out;
}

void ExpectNear(ColVector a, ColVector b, float eps = kEps) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
    EXPECT_NEAR(a.z, b.z, eps);
}

TEST(ColSweep, SphereStopsJustShortOfTarget) {
    Target sphere;
    Outcome o = Move({0, 0, -5}, {0, 0, 5}, {1, 1, 1}, {sphere}, 1);
    ASSERT_TRUE(o.moved);
    EXPECT_EQ(o.impacts, 1);
    ExpectNear(o.final, {0, 0, -2.001f}, 1e-4f);
    ExpectNear(o.firstNormal, {0, 0, -1});
    ExpectNear(o.firstImpact, {0, 0, -1});
}

TEST(ColSweep, NoContactLeavesTheMoverAlone) {
    Target sphere;
    sphere.transform = At({5, 0, 0});
    EXPECT_FALSE(Move({0, 0, -5}, {0, 0, 5}, {1, 1, 1}, {sphere}, 2).moved);
    // A motion of zero length meets nothing, even inside the target.
    EXPECT_FALSE(Move({0, 0, 0}, {0, 0, 0}, {1, 1, 1}, {Target{}}, 2).moved);
}

TEST(ColSweep, SlideAlongAnAngledWall) {
    // The wall x + z = 0, facing the mover coming from -z.
    auto wall = Quad({-50, -50, 50}, {-50, 50, 50}, {50, 50, -50}, {50, -50, -50});
    Target t{Identity(), wall.get(), 2};
    Outcome o = Move({0, 0, -5}, {0, 0, 5}, {1, 1, 1}, {t}, 2);
    ASSERT_TRUE(o.moved);
    ExpectNear(o.firstNormal, {-0.70711f, 0, -0.70711f});
    // Destination projected onto the contact plane 1.001 off the wall.
    ExpectNear(o.final, {-3.2079f, 0, 1.7921f});
    EXPECT_NEAR((o.final.x + o.final.z) / std::sqrt(2.0f), -1.001f, 1e-4f);
}

TEST(ColSweep, SlopeResponses) {
    // A 45-degree slope y = z facing up and towards -z.
    auto slope = Quad({-50, -50, -50}, {-50, 50, 50}, {50, 50, 50}, {50, -50, -50});
    Target t{Identity(), slope.get(), 2};
    struct Case {
        const char* what;
        ColVector start, dest;
        int response;
        ColVector expected;
    } cases[] = {
        // pressed straight down: no horizontal length left, so it stays
        {"down, no slide down", {0, 5, 0}, {0, -5, 0}, 3, {0, 1.41563f, 0}},
        {"down, slide", {0, 5, 0}, {0, -5, 0}, 2, {0, -1.7921f, -3.2079f}},
        {"horizontal, slides up", {0, 0, -5}, {0, 0, 5}, 3, {0, 3.2078f, 1.7922f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Outcome o = Move(c.start, c.dest, {1, 1, 1}, {t}, c.response);
        ASSERT_TRUE(o.moved);
        ExpectNear(o.final, c.expected);
    }
}

TEST(ColSweep, EllipsoidResultsComeBackUnscaled) {
    auto floor = Quad({-50, 0, -50}, {-50, 0, 50}, {50, 0, 50}, {50, 0, -50});
    Target t{Identity(), floor.get(), 2};
    Outcome o = Move({0, 10, 0}, {0, -10, 0}, {1, 2, 1}, {t}, 1);
    ASSERT_TRUE(o.moved);
    ExpectNear(o.final, {0, 2.002f, 0});  // rests on its y radius of 2
    ExpectNear(o.firstImpact, {0, 0, 0});
}

TEST(ColSweep, CreaseSlidesAlongTheCommonLine) {
    auto wallX = Quad({2, -50, -50}, {2, -50, 50}, {2, 50, 50}, {2, 50, -50});  // faces -x
    auto wallZ = Quad({-50, -50, 3}, {-50, 50, 3}, {50, 50, 3}, {50, -50, 3});  // faces -z
    Outcome o = Move({0, 0, 0}, {6, 2, 8}, {1, 1, 1},
                     {{Identity(), wallX.get(), 2}, {Identity(), wallZ.get(), 2}}, 2);
    ASSERT_TRUE(o.moved);
    EXPECT_GE(o.impacts, 2);
    EXPECT_NEAR(o.final.x, 0.999f, kEps);
    EXPECT_NEAR(o.final.z, 1.999f, kEps);
    EXPECT_NEAR(o.final.y, 2.0f, kEps);  // went on up along the vertical crease
}

TEST(ColSweep, ParallelCreasePutsTheMoverBack) {
    // A corridor: after sliding along one wall the mover meets a second one
    // facing the first within 0.000001, with the slide target behind the first.
    ColSweep s = ColSweepCreate({1, 0, 10}, {0, 0, 0}, {1, 1, 1});
    ColResult first;
    first.time = 0.5f;
    first.normal = {0, 0, -1};
    ASSERT_TRUE(ColSweepRespond(s, first, 2));
    ColResult second;
    second.time = 0;
    second.normal = Normalise({-0.001f, 0, 1});
    EXPECT_FALSE(ColSweepRespond(s, second, 2));
    ASSERT_TRUE(ColSweepFinish(s));
    ExpectNear(ColLast().final, {0, 0, 0});
}

TEST(ColSweep, TenPassesPutTheMoverBack) {
    ColSweep s = ColSweepCreate({0, 0, 10}, {0, 0, -3}, {1, 1, 1});
    int answers = 0;
    for (int i = 0; i < 12; ++i) {
        ColResult r;
        r.time = 0.01f;
        r.normal = Normalise({i % 2 ? 0.3f : -0.3f, 0, -1});
        answers += ColSweepRespond(s, r, 4) ? 1 : 0;
    }
    EXPECT_LE(answers, 9);
    ASSERT_TRUE(ColSweepFinish(s));
    ExpectNear(ColLast().final, {0, 0, -3});
}

TEST(ColSweep, BoxUsesRotationButNotScale) {
    // Box z from -1 to 2; yawed 90 degrees its far z face lies at world x = -2.
    const ColBox box{{-1, -1, -1}, {1, 1, 2}};
    ColTransform yaw90;
    yaw90.matrix = ColMatrixSet({0, 0, 1}, {0, 1, 0}, {-1, 0, 0});
    ColTransform scaled = yaw90;
    for (auto& r : scaled.matrix.row) r = r * 2;
    struct Case {
        const char* what;
        ColTransform tf;
        float contactX;
    } cases[] = {{"plain", Identity(), -1.5f}, {"yawed", yaw90, -2.5f}, {"scaled", scaled, -2.5f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Target t{c.tf, nullptr, 3, 1, box};
        Outcome o = Move({-10, 0, 0}, {10, 0, 0}, {0.5f, 0.5f, 0.5f}, {t}, 1);
        ASSERT_TRUE(o.moved);
        EXPECT_NEAR(o.final.x, c.contactX - 0.001f, 1e-3f);
        ExpectNear(o.firstNormal, {-1, 0, 0});
    }
}

TEST(SweepSphereTriangle, FacesEdgesAndBackFaces) {
    const ColVector a{0, 0, 0}, b{0, 1, 0}, c{1, 0, 0};  // faces -z
    struct Case {
        const char* what;
        ColLine line;
        float radius;
        bool hit;
        float time;
        ColVector normal;
    } cases[] = {
        {"ray through the face", {{0.25f, 0.25f, -1}, {0, 0, 2}}, 0, true, 0.5f, {0, 0, -1}},
        {"sphere on the face", {{0.25f, 0.25f, -3}, {0, 0, 4}}, 1, true, 0.5f, {0, 0, -1}},
        {"from behind", {{0.25f, 0.25f, 1}, {0, 0, -2}}, 0, false, 1, {}},
        {"ray past the edge", {{-0.5f, 0.5f, -1}, {0, 0, 2}}, 0, false, 1, {}},
        // centre passes 0.5 beside the edge x = 0: touches at depth sqrt(0.75)
        {"sphere on the edge",
         {{-0.5f, 0.5f, -2}, {0, 0, 4}},
         1,
         true,
         (2 - std::sqrt(0.75f)) / 4,
         Normalise({-0.5f, 0, -std::sqrt(0.75f)})},
        {"sphere on a vertex",
         {{-0.6f, -0.8f, -2}, {0, 0, 4}},
         1.25f,
         true,
         0.3125f,
         {-0.48f, -0.64f, -0.6f}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        ColResult r;
        EXPECT_EQ(SweepSphereTriangle(r, k.line, k.radius, a, b, c), k.hit);
        EXPECT_NEAR(r.time, k.time, 2e-3f);
        if (k.hit) ExpectNear(r.normal, k.normal, 2e-2f);
    }
}

TEST(ColResultAccept, KeepsTheNearestAndLaterTies) {
    ColLine line{{0, 0, -5}, {0, 0, 10}};
    ColResult r;
    EXPECT_TRUE(ColResultAccept(r, line, 0.5f, {0, 0, -1}));
    EXPECT_FALSE(ColResultAccept(r, line, 0.6f, {0, 0, -1}));  // later
    EXPECT_FALSE(ColResultAccept(r, line, 0.4f, {0, 0, 1}));   // moving away
    EXPECT_TRUE(ColResultAccept(r, line, 0.5f, {0, 1, -1}));   // tie: the later offer wins
    EXPECT_FLOAT_EQ(r.normal.y, 1);
    EXPECT_FALSE(ColResultAccept(r, line, -0.01f, {0, 0, -1}));  // 0.1 behind the start
}

}  // namespace
