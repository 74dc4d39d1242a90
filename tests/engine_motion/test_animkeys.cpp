// Key search and time wrapping of the animation.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "engine/TAnimation.h"
#include "engine/TAnimationKeys.h"

namespace {

TAnimationKeys Keys(int last, std::initializer_list<int> keyed) {
    TAnimationKeys k(last);
    const float at[3] = {0, 0, 0};
    for (int f : keyed) k.SetKey(TAnimationKeys::POSITION, f, at);
    return k;
}

TEST(AnimationKeys, PairFactorStaysWithinItsKeys) {
    struct Case {
        const char* what;
        std::initializer_list<int> keys;
        float frame;
        int prev, next;
        float factor;  // tp / (tp + tn)
    } cases[] = {
        {"between ends", {0, 10}, 2.5f, 0, 10, 0.25f},
        {"on a key", {0, 5, 10}, 5, 5, 10, 0},
        {"before the first key wraps back", {2, 8}, 1, 8, 2, 0.75f},
        {"after the last key wraps forward", {2, 8}, 9, 8, 2, 0.25f},
        {"a single key", {4}, 7, 4, 4, 0.3f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TAnimationKeys k = Keys(10, c.keys);
        TAnimationKeys::Pair p;
        ASSERT_TRUE(k.FindPair(TAnimationKeys::POSITION, c.frame, 0, 10, p));
        EXPECT_EQ(p.prev, c.prev);
        EXPECT_EQ(p.next, c.next);
        EXPECT_NEAR(p.tp / (p.tp + p.tn), c.factor, 1e-6f);
    }
}

TEST(AnimationKeys, NoKeyOfTheKindOrOutsideTheArrays) {
    TAnimationKeys k = Keys(10, {0, 10});
    TAnimationKeys::Pair p;
    EXPECT_FALSE(k.FindPair(TAnimationKeys::ROTATION, 3, 0, 10, p));
    // A sequence reaching past the track sees no keys there.
    EXPECT_FALSE(k.FindPair(TAnimationKeys::POSITION, 15, 12, 20, p));
    EXPECT_FALSE(k.HasKey(-1, TAnimationKeys::POSITION));
    int f = -1;
    EXPECT_TRUE(k.FindFirst(TAnimationKeys::POSITION, 3, 10, f));
    EXPECT_EQ(f, 10);
}

// Chunks of keys join one track by frame, whatever order they come in; of
// keys on one frame the last set wins, and frames outside the track drop.
TEST(AnimationKeys, ChunksJoinInFrameOrderAndTheLastKeyWins) {
    TAnimationKeys k(10);
    auto set = [&](std::vector<int> frames, float value) {
        std::vector<float> values(frames.size() * 3, value);
        k.SetKeys(TAnimationKeys::POSITION, frames.data(), values.data(), frames.size());
    };
    set({0, 10}, 1);
    set({2, 4, 6}, 2);   // rising, between the ends
    set({8, 3, 4}, 3);   // in any order, 4 replaced
    set({-1, 11}, 9);    // outside
    set({3, 3}, 5);      // one frame twice: the last wins
    std::vector<int> keyed;
    for (int f = -2; f <= 12; ++f)
        if (k.HasKey(f, TAnimationKeys::POSITION)) keyed.push_back(f);
    EXPECT_EQ(keyed, (std::vector<int>{0, 2, 3, 4, 6, 8, 10}));
    EXPECT_FLOAT_EQ(k.Key(TAnimationKeys::POSITION, 4)[0], 3);
    EXPECT_FLOAT_EQ(k.Key(TAnimationKeys::POSITION, 3)[0], 5);
    EXPECT_FLOAT_EQ(k.Key(TAnimationKeys::POSITION, 6)[0], 2);
    TAnimationKeys::Pair p;
    ASSERT_TRUE(k.FindPair(TAnimationKeys::POSITION, 7, 0, 10, p));
    EXPECT_EQ(p.prev, 6);
    EXPECT_EQ(p.next, 8);
    EXPECT_FLOAT_EQ(p.nextValue[0], 3);
    EXPECT_EQ(k.Flags(5), 0);
}

// Rising chunks join run by run: before, between and after the keys held, a
// shared frame taking the new key; an empty track takes whole arrays.
TEST(AnimationKeys, RisingChunksJoinRunByRun) {
    TAnimationKeys k(20);
    k.TakeKeys(TAnimationKeys::POSITION, {5, 10}, std::vector<float>(6, 1));
    auto set = [&](std::vector<int> frames, float value) {
        std::vector<float> values(frames.size() * 3, value);
        k.TakeKeys(TAnimationKeys::POSITION, std::move(frames), std::move(values));
    };
    set({1, 2}, 2);           // before
    set({6, 7, 10, 12}, 3);   // between and after, 10 replaced
    set({0, 12, 20}, 4);      // around, 12 replaced
    std::vector<int> keyed;
    std::vector<float> values;
    for (int f = 0; f <= 20; ++f)
        if (const float* v = k.Key(TAnimationKeys::POSITION, f)) {
            keyed.push_back(f);
            values.push_back(v[2]);
        }
    EXPECT_EQ(keyed, (std::vector<int>{0, 1, 2, 5, 6, 7, 10, 12, 20}));
    EXPECT_EQ(values, (std::vector<float>{4, 2, 2, 1, 3, 3, 3, 4, 4}));

    TAnimationKeys outside(4);
    outside.TakeKeys(TAnimationKeys::ROTATION, {1, 9}, std::vector<float>(8, 1));
    EXPECT_TRUE(outside.HasKey(1, TAnimationKeys::ROTATION));
    EXPECT_FALSE(outside.HasKey(9, TAnimationKeys::ROTATION));
}

TEST(AnimationTime, WrapsByTheSequenceLength) {
    const float inf = std::numeric_limits<float>::infinity();
    struct Case {
        float time;
        int first, last;
        float expected;
    } cases[] = {
        {0, 0, 10, 0},   {10, 0, 10, 10}, {11, 0, 10, 1}, {-1, 0, 10, 9},
        {20, 0, 10, 10}, {-10, 0, 10, 0}, {25, 0, 10, 5}, {3, 5, 5, 3},  // no length: no wrap
        {1e9f, 0, 1, 1},  // huge times come back at once, no loop to hang
        {inf, 0, 10, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.time << " in " << c.first << ".." << c.last);
        EXPECT_NEAR(TAnimation::WrapTime(c.time, c.first, c.last), c.expected, 1e-4f);
    }
}

TEST(AnimationSkin, WeightsBlendTheBoneTransforms) {
    // Bone 1 moves +10 in x, bone 2 +10 in y (column-major translations).
    float move1[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 10, 0, 0, 1};
    float move2[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 10, 0, 1};
    const float* mats[2] = {move1, move2};
    struct Case {
        const char* what;
        int b[4];
        float w[4];
        float x, y;  // from the rest position (1, 1)
    } cases[] = {
        {"0.7 and 0.3", {1, 2, 0, 0}, {0.7f, 0.3f, 0, 0}, 8, 4},
        {"no first bone stays", {0, 2, 0, 0}, {0, 1, 0, 0}, -5, -5},
        {"slot 3 needs slot 2", {1, 0, 2, 0}, {0.5f, 0, 0.5f, 0}, 5.5f, 0.5f},
        {"bone number past the bones", {1, 3, 0, 0}, {0.5f, 0.5f, 0, 0}, 5.5f, 0.5f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const float rest[3] = {1, 1, 0};
        float out[3] = {-5, -5, 0};
        int b[4][1] = {{c.b[0]}, {c.b[1]}, {c.b[2]}, {c.b[3]}};
        float w[4][1] = {{c.w[0]}, {c.w[1]}, {c.w[2]}, {c.w[3]}};
        const int* bones[4] = {b[0], b[1], b[2], b[3]};
        const float* weights[4] = {w[0], w[1], w[2], w[3]};
        TAnimation::SkinVertices(1, rest, bones, weights, mats, 2, out);
        EXPECT_FLOAT_EQ(out[0], c.x);
        EXPECT_FLOAT_EQ(out[1], c.y);
    }
}

}  // namespace
