// The collider tree: its shape and its swept-sphere queries.
#include <gtest/gtest.h>

#include "engine/TColTree.h"

namespace {

// `n` small triangles facing -z in a row along x, `spacing` apart.
ColTreeSource Row(int n, float spacing = 2, int surface = 1) {
    std::vector<float> v;
    std::vector<uint32_t> idx;
    for (int i = 0; i < n; ++i) {
        float x = i * spacing;
        for (float c : {x, 0.f, 0.f, x, 1.f, 0.f, x + 1, 0.f, 0.f}) v.push_back(c);
        for (uint32_t k = 0; k < 3; ++k) idx.push_back(uint32_t(i * 3) + k);
    }
    ColTreeSource s;
    ColTreeSourceAddSurface(s, n, n * 3, idx.data(), v.data(), surface);
    return s;
}

TEST(ColTree, LeavesHoldUpToSixteenTriangles) {
    auto one = ColTreeCreate(Row(16));
    ASSERT_EQ(one->leaves.size(), 1u);
    EXPECT_TRUE(one->root->IsLeaf());

    auto two = ColTreeCreate(Row(17));
    ASSERT_EQ(two->leaves.size(), 2u);
    EXPECT_EQ(two->root->left->triangles.size(), 8u);
    EXPECT_EQ(two->root->right->triangles.size(), 9u);
    // Split along x, the only long side: the left leaf holds the first 8.
    EXPECT_EQ(two->root->left->triangles.front(), 0u);
    EXPECT_EQ(two->root->left->triangles.back(), 7u);

    auto none = ColTreeCreate(ColTreeSource{});
    ColResult r;
    EXPECT_FALSE(ColTreeSweep(none.get(), {{0, 0, -5}, {0, 0, 10}}, 1, {}, r));
}

// 17 tiny triangles at the given centres, as one surface.
ColTreeSource AtCentres(const std::vector<ColVector>& centres) {
    std::vector<float> v;
    std::vector<uint32_t> idx;
    const float e = 0.01f;  // the same offset on every axis keeps the box's proportions
    for (size_t i = 0; i < centres.size(); ++i) {
        ColVector c = centres[i];
        for (float f : {c.x, c.y, c.z, c.x + e, c.y, c.z, c.x, c.y + e, c.z + e}) v.push_back(f);
        for (uint32_t k = 0; k < 3; ++k) idx.push_back(uint32_t(i * 3) + k);
    }
    ColTreeSource s;
    ColTreeSourceAddSurface(s, int(centres.size()), int(v.size() / 3), idx.data(), v.data(), 1);
    return s;
}

TEST(ColTree, SplitAxisTiesGoToYThenZ) {
    // x, y and z orders all differ, so the left half tells the axis apart.
    auto perm = [](int i) { return float((i * 7) % 17); };
    std::vector<ColVector> cube, flat;
    for (int i = 0; i < 17; ++i) {
        cube.push_back({perm(i), float(16 - i), float(i)});
        flat.push_back({perm(i), 0, float(16 - i)});
    }
    struct Case {
        const char* what;
        std::vector<ColVector> centres;
    } cases[] = {{"cube splits on y", cube}, {"x equal to z splits on z", flat}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto tree = ColTreeCreate(AtCentres(c.centres));
        const auto& left = tree->root->left->triangles;
        ASSERT_EQ(left.size(), 8u);
        for (uint32_t t : left) EXPECT_GE(t, 9u);  // the eight with the lowest 16 - i
    }
}

TEST(ColTree, EqualCentresKeepTheirOrder) {
    ColTreeSource s = Row(20, 0);  // all at the same place
    auto tree = ColTreeCreate(s);
    const auto& left = tree->root->left->triangles;
    ASSERT_EQ(left.size(), 10u);
    for (uint32_t i = 0; i < 10; ++i) EXPECT_EQ(left[i], i);
}

TEST(ColTree, SweepReportsSurfaceAndTriangle) {
    ColTreeSource s = Row(3);         // surface 1, triangles 0..2
    ColTreeSource t = Row(40, 2, 2);  // surface 2
    for (auto& tri : t.triangles) {
        for (auto& v : tri.v) v += uint32_t(s.vertices.size());
        s.triangles.push_back(tri);
    }
    for (auto& v : t.vertices) s.vertices.push_back({v.x, v.y, v.z + 5});
    auto tree = ColTreeCreate(s);

    struct Case {
        const char* what;
        ColLine line;
        ColTransform tf;
        bool hit;
        int surface, triangle;
    } cases[] = {
        {"first surface", {{4.2f, 0.2f, -1}, {0, 0, 2}}, {}, true, 1, 2},
        {"second surface", {{60.2f, 0.2f, -1}, {0, 0, 10}}, {}, true, 2, 30},
        {"miss between", {{3.5f, 0.2f, -1}, {0, 0, 2}}, {}, false, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ColResult r;
        EXPECT_EQ(ColTreeSweep(tree.get(), c.line, 0, c.tf, r), c.hit);
        EXPECT_EQ(r.surface, c.surface);
        EXPECT_EQ(r.triangle, c.triangle);
    }
}

TEST(ColTree, TransformPlacesTheTree) {
    auto tree = ColTreeCreate(Row(1));  // triangle x 0..1, y 0..1 at z 0
    ColTransform scaled;
    scaled.matrix.row[0] = {2, 0, 0};
    scaled.translation = {0, 0, 3};
    ColTransform flat = scaled;
    flat.matrix.row[0] = {0, 0, 0};  // singular: nothing to hit
    struct Case {
        const char* what;
        float x;
        const ColTransform& tf;
        bool hit;
    } cases[] = {
        {"scaled x reaches 1.5", 1.5f, scaled, true},
        {"past the scaled edge", 2.5f, scaled, false},
        {"flattened", 0.0f, flat, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ColResult r;
        EXPECT_EQ(ColTreeSweep(tree.get(), {{c.x, 0.1f, 0}, {0, 0, 10}}, 0, c.tf, r), c.hit);
        if (c.hit) { EXPECT_NEAR(r.time, 0.3f, 1e-5f); }
    }
}

TEST(ColTree, VertexNumbersPastSixteenBits) {
    // Two surfaces of 40,000 vertices each: the second's triangle sits past
    // vertex 65,536 of the whole mesh.
    std::vector<float> v(40000 * 3, 0.0f);
    const float tri[9] = {0, 0, 5, 0, 1, 5, 1, 0, 5};
    std::copy(tri, tri + 9, v.end() - 9);
    const uint32_t idx[3] = {39997, 39998, 39999};
    ColTreeSource s;
    ColTreeSourceAddSurface(s, 1, 40000, idx, v.data(), 1);
    for (float& c : v) c = c == 5 ? 8 : c;
    ColTreeSourceAddSurface(s, 1, 40000, idx, v.data(), 2);
    auto tree = ColTreeCreate(s);
    ColResult r;
    // Only the second surface's triangle (z = 8) lies ahead of this ray.
    ASSERT_TRUE(ColTreeSweep(tree.get(), {{0.2f, 0.2f, 6}, {0, 0, 4}}, 0, {}, r));
    EXPECT_EQ(r.surface, 2);
    EXPECT_NEAR(r.time, 0.5f, 1e-5f);
}

TEST(ColTree, StoredSurfacesAreTurnedBackAndBadIndicesDropped) {
    // Stored as a surface keeps them: (2,1,0) winding and z negated.
    const uint16_t stored[] = {2, 1, 0, 7, 1, 0};  // second names a missing vertex
    const float coords[] = {0, 0, -4, 0, 1, -4, 1, 0, -4};
    ColTreeSource s;
    ColTreeSourceAddStoredSurface(s, 2, 3, stored, coords, 1);
    ASSERT_EQ(s.triangles.size(), 1u);
    EXPECT_EQ(s.triangles[0].v[0], 0u);
    EXPECT_FLOAT_EQ(s.vertices[0].z, 4);
    auto tree = ColTreeCreate(s);
    ColResult r;
    // Faces -z in interface coordinates, so a ray along +z hits at z = 4.
    ASSERT_TRUE(ColTreeSweep(tree.get(), {{0.2f, 0.2f, 0}, {0, 0, 10}}, 0, {}, r));
    EXPECT_NEAR(r.time, 0.4f, 1e-5f);
}

// A bumpy sheet of 800 triangles facing every way, as a dog's or a room's
// mesh does, for the pick's pruning.
ColTreeSource BumpySheet() {
    std::vector<float> v;
    std::vector<uint32_t> idx;
    auto height = [](int i, int j) { return float((i * 7 + j * 13) % 5) - 2.0f; };
    for (int j = 0; j <= 20; ++j)
        for (int i = 0; i <= 20; ++i)
            for (float c : {float(i) * 3, height(i, j), float(j) * 3}) v.push_back(c);
    for (int j = 0; j < 20; ++j)
        for (int i = 0; i < 20; ++i) {
            const uint32_t a = uint32_t(j * 21 + i), b = a + 1, c = a + 21, d = c + 1;
            // Both windings, so lines from above and below both find faces.
            for (uint32_t k : {a, c, b, b, c, d}) idx.push_back(k);
            if ((i + j) % 2) std::swap(idx[idx.size() - 1], idx[idx.size() - 2]);
        }
    ColTreeSource s;
    ColTreeSourceAddSurface(s, int(idx.size() / 3), int(v.size() / 3), idx.data(), v.data(), 1);
    return s;
}

TEST(ColTree, LongPickLinesFindWhatEveryTriangleWouldGive) {
    auto tree = ColTreeCreate(BumpySheet());
    ColTransform tf;  // turned, stretched and moved, as a placed mesh is
    tf.matrix.row[0] = {0.8f, 0.6f, 0};
    tf.matrix.row[1] = {-0.6f * 1.5f, 0.8f * 1.5f, 0};
    tf.matrix.row[2] = {0, 0, 0.7f};
    tf.translation = {40, -10, 300};
    // Every triangle in the tree's own order, with nothing passed over.
    auto everyTriangle = [&](const ColLine& line, ColResult& r) {
        bool hit = false;
        for (const ColTreeNode* leaf : tree->leaves)
            for (uint32_t ti : leaf->triangles) {
                const ColTreeTriangle& t = tree->triangles[ti];
                if (SweepSphereTriangle(r, line, 0, Apply(tf, tree->vertices[t.v[0]]),
                                        Apply(tf, tree->vertices[t.v[1]]),
                                        Apply(tf, tree->vertices[t.v[2]]))) {
                    r.surface = t.surface, r.triangle = t.index, hit = true;
                }
            }
        return hit;
    };
    int hits = 0;
    uint32_t seed = 12345;
    auto rnd = [&] { return float((seed = seed * 1664525u + 1013904223u) >> 8) / float(1 << 24); };
    for (int n = 0; n < 300; ++n) {
        // From a camera far off to a far plane beyond, as a camera's pick
        // runs: across the sheet, from either side, mostly through it.
        const float side = rnd() < 0.5f ? -4000.0f : 4000.0f;
        const ColVector from = Apply(tf, {rnd() * 80 - 10, side, rnd() * 80 - 10});
        const ColVector to = Apply(tf, {rnd() * 80 - 10, -side * 2, rnd() * 80 - 10});
        const ColLine line{from, to - from};
        ColResult pruned, all;
        SCOPED_TRACE(n);
        ASSERT_EQ(ColTreeSweep(tree.get(), line, 0, tf, pruned), everyTriangle(line, all));
        EXPECT_EQ(pruned.time, all.time);
        EXPECT_EQ(pruned.triangle, all.triangle);
        hits += pruned.time < 1;
    }
    EXPECT_GT(hits, 100);  // many of the lines meet the sheet
}

}  // namespace
