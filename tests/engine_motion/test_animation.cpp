// Posing skinned meshes: interpolation, skinning weights, sequences, the world
// step and transitions, on small models written by the test.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>

#include "B3DFixture.h"
#include "engine/B3DReader.h"
#include "engine/TAnimation.h"
#include "engine/TBone.h"
#include "engine/TGlobal.h"
#include "engine/TMesh.h"
#include "engine/TSurface.h"

namespace {

using Key = B3DFixture::Key;

// Vertices v0 (1,0,0), v1 (0,1,0), v2 (0,0,1); v0 on bone 1, v1 0.7 on bone 1
// and 0.3 on bone 2, v2 on bone 2. Both bones rest at the mesh origin.
std::vector<uint8_t> Model(std::initializer_list<Key> keys1, std::initializer_list<Key> keys2,
                           int flags1 = b3d::KEY_POSITION | b3d::KEY_ROTATION, int frames = 10) {
    B3DFixture f;
    f.Node("dog").Mesh().Vrts({1, 0, 0, 0, 1, 0, 0, 0, 1}).Tris(-1, {0, 1, 2}).Anim(frames);
    f.Node("b1").Bone({{0, 1}, {1, 0.7f}});
    if (keys1.size()) f.Keys(keys1, flags1);
    f.End();
    f.Node("b2").Bone({{1, 0.3f}, {2, 1}});
    if (keys2.size()) f.Keys(keys2);
    f.End();
    return f.Bytes();
}

struct Vec {
    float x, y, z;
};

class AnimationTest : public testing::Test {
   protected:
    void TearDown() override {
        while (!TEntity::entity_list.empty()) TEntity::entity_list.front()->FreeEntity();
    }
    TMesh* Load(const std::vector<uint8_t>& bytes) {
        TMesh* m = TModel::LoadAnimB3DFromMemory(bytes, nullptr);
        EXPECT_TRUE(m && m->anim);
        return m;
    }
    // Skinned position of vertex v in interface coordinates.
    static Vec At(TMesh* m, int v) {
        const auto& c = m->anim_surf_list.at(0)->vert_coords;
        return {c[v * 3], c[v * 3 + 1], -c[v * 3 + 2]};
    }
};

constexpr float kEps = 1e-4f;
const Key kStill0{0, 0, 0, 0, 1, 0, 0, 0};
const Key kStill10{10, 0, 0, 0, 1, 0, 0, 0};

TEST_F(AnimationTest, PositionKeysInterpolateAndWeightsBlend) {
    TMesh* m = Load(Model({kStill0, {10, 4, 0, 0, 1, 0, 0, 0}}, {}));
    struct Case {
        float time;
        float v0x, v1x;
    } cases[] = {
        {2.5f, 2.0f, 0.7f},  // 25% of the way to x + 4
        {10, 5.0f, 2.8f},    // v1 = 0.7 * moved + 0.3 * unmoved
        {30, 5.0f, 2.8f},    // 30 wraps to 10
        {11, 1.4f, 0.28f},   // wraps to frame 1
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.time);
        m->SetAnimTime(c.time, 0);
        EXPECT_NEAR(At(m, 0).x, c.v0x, kEps);
        EXPECT_NEAR(At(m, 1).x, c.v1x, kEps);
        EXPECT_NEAR(At(m, 1).y, 1, kEps);
        // bone 2 has no keys and no keyed parent: it keeps the bind pose
        EXPECT_NEAR(At(m, 2).z, 1, kEps);
    }
    // Posing directly past the range clamps to its last frame.
    TAnimation::AnimateMesh(m, 15, 0, 10);
    EXPECT_NEAR(At(m, 0).x, 5, kEps);
    EXPECT_EQ(m->anim_render, 1);
    EXPECT_EQ(m->anim_mode, -1);
    // The rest positions are never changed.
    EXPECT_FLOAT_EQ(m->GetSurface(1)->VertexX(0), 1);
}

TEST_F(AnimationTest, RotationKeysSlerp) {
    const float h = std::sqrt(0.5f);
    TMesh* m = Load(Model({kStill0, {10, 0, 0, 0, h, 0, h, 0}}, {}));
    m->SetAnimTime(10, 0);
    Vec end = At(m, 0);
    EXPECT_NEAR(std::fabs(end.z), 1, kEps);  // a quarter turn about y
    EXPECT_NEAR(end.x, 0, kEps);
    m->SetAnimTime(5, 0);
    Vec mid = At(m, 0);
    EXPECT_NEAR(mid.x, h, kEps);
    EXPECT_NEAR(mid.z, end.z * h, kEps);  // halfway, the same way round
}

TEST_F(AnimationTest, ScaleKeysChangeNothing) {
    const Key moved{10, 4, 0, 0, 1, 0, 0, 0};
    TMesh* plain = Load(Model({kStill0, moved}, {}));
    TMesh* scaled = Load(Model({kStill0, moved}, {}, 7));
    plain->SetAnimTime(6, 0);
    scaled->SetAnimTime(6, 0);
    for (int v = 0; v < 3; ++v) {
        EXPECT_FLOAT_EQ(At(plain, v).x, At(scaled, v).x);
        EXPECT_FLOAT_EQ(At(plain, v).y, At(scaled, v).y);
    }
}

TEST_F(AnimationTest, WorldStepModes) {
    TMesh* m = Load(Model({kStill0, kStill10}, {}));
    struct Case {
        const char* what;
        int mode;
        float time;
        int dir;
        float expectTime;
        int expectMode, expectDir, expectUpdate;
    } cases[] = {
        {"loop wraps", 1, 9.5f, 1, 0.5f, 1, 1, 1},
        {"ping-pong turns back", 2, 9.5f, 1, 8.5f, 2, -1, 1},
        {"ping-pong turns forward", 2, 0.5f, -1, 0.5f, 2, 1, 1},
        {"once stops at last", 3, 9.5f, 1, 10, 0, 1, 1},
        {"stop after the pose", 0, 3, 1, 3, 0, 1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        m->Animate(c.mode, 1, 0, 0);
        m->anim_time = c.time;
        m->anim_dir = c.dir;
        TAnimation::UpdateEntity(m, 1);
        EXPECT_NEAR(m->anim_time, c.expectTime, kEps);
        EXPECT_EQ(m->anim_mode, c.expectMode);
        EXPECT_EQ(m->anim_dir, c.expectDir);
        EXPECT_EQ(m->anim_update, c.expectUpdate);
    }
}

TEST_F(AnimationTest, TransitionBlendsFromTheRestPose) {
    // Never posed: the blend starts where the model stands.
    const Key at4{0, 4, 0, 0, 1, 0, 0, 0};
    TMesh* m = Load(Model({at4, {10, 4, 0, 0, 1, 0, 0, 0}}, {}));
    m->Animate(1, 1, 0, 10);
    TAnimation::UpdateEntity(m, 1);
    EXPECT_NEAR(m->anim_time, 1.0f / 9, kEps);
    EXPECT_NEAR(At(m, 0).x, 1 + 4.0f / 9, kEps);
    EXPECT_NEAR(At(m, 0).y, 0, kEps);
    for (int step = 2; step <= 8; ++step) TAnimation::UpdateEntity(m, 1);
    EXPECT_LT(m->anim_time, 1);
    TAnimation::UpdateEntity(m, 1);  // ninth step reaches the target pose
    EXPECT_NEAR(At(m, 0).x, 5, kEps);
    EXPECT_FLOAT_EQ(m->anim_time, 0);  // then plays from the first frame
    EXPECT_EQ(m->AnimTime(), 0);
    TAnimation::UpdateEntity(m, 1);
    EXPECT_EQ(m->anim_trans, 0);
    EXPECT_NEAR(m->anim_time, 1, kEps);
}

TEST_F(AnimationTest, SequencesAppendExtractAndCheckNumbers) {
    namespace fs = std::filesystem;
    TMesh* m = Load(Model({kStill0, kStill10}, {kStill0, kStill10}));
    fs::path file = fs::temp_directory_path() / "furbel_anim_seq.b3d";
    {
        // Another model whose b1 moves +2 over frames 0..5; it has no b2.
        B3DFixture f;
        f.Node("dog").Mesh().Vrts({1, 0, 0, 0, 1, 0, 0, 0, 1}).Tris(-1, {0, 1, 2}).Anim(5);
        f.Node("b1").Bone({{0, 1}}).Keys({{0, 2, 0, 0, 1, 0, 0, 0}, {5, 2, 0, 0, 1, 0, 0, 0}});
        std::vector<uint8_t> bytes = f.Bytes();
        std::ofstream(file, std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    }
    // A copy shares the tracks of its source, which must not change it.
    auto* copy = dynamic_cast<TMesh*>(m->CopyEntity(nullptr));
    ASSERT_TRUE(copy);
    size_t before = TEntity::entity_list.size();
    EXPECT_EQ(m->LoadAnimSeq(fromUtf8(file.string())), 1);
    EXPECT_EQ(copy->bones[0]->keys->frames, 10);
    EXPECT_EQ(TEntity::entity_list.size(), before);  // the temporary model is gone
    EXPECT_EQ(m->anim_seqs_first[1], 10);
    EXPECT_EQ(m->anim_seqs_last[1], 15);
    EXPECT_EQ(m->anim_seqs_last[0], 15);
    EXPECT_EQ(m->bones[0]->keys->frames, 15);
    EXPECT_EQ(m->bones[1]->keys->frames, 15);
    EXPECT_EQ(m->bones[1]->keys->Flags(12), 0);  // no namesake: empty frames
    m->SetAnimTime(0, 1);
    EXPECT_NEAR(At(m, 0).x, 3, kEps);  // the other file's frame 0 landed on frame 10

    EXPECT_EQ(m->ExtractAnimSeq(2, 4, 1), 2);
    EXPECT_EQ(m->anim_seqs_first[2], 12);
    EXPECT_EQ(m->anim_seqs_last[2], 14);

    // Numbers that name no sequence change nothing.
    m->SetAnimTime(1, 0);
    EXPECT_EQ(m->SetAnimTime(0, 7), 0);
    EXPECT_EQ(m->Animate(1, 1, -1, 0), 0);
    EXPECT_EQ(m->ExtractAnimSeq(0, 1, 9), 0);
    EXPECT_EQ(m->anim_seq, 0);
    EXPECT_EQ(m->anim_update, 0);
    EXPECT_EQ(m->no_seqs, 2);

    EXPECT_EQ(m->LoadAnimSeq(u"no/such/model.b3d"), 0);
    {
        // A file whose root is a bone makes no model: nothing is added or kept.
        B3DFixture f;
        f.Node("b1").Bone({}).Keys({kStill0});
        std::vector<uint8_t> bytes = f.Bytes();
        std::ofstream(file, std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    }
    before = TEntity::entity_list.size();
    EXPECT_EQ(m->LoadAnimSeq(fromUtf8(file.string())), 0);
    EXPECT_EQ(TEntity::entity_list.size(), before);
    EXPECT_EQ(m->no_seqs, 2);
    fs::remove(file);
}

TEST_F(AnimationTest, WorldStepPassesHiddenMeshesBy) {
    // b1 moves v0 from x 1 to x 5 over frames 0..10.
    const std::vector<uint8_t> model = Model({kStill0, {10, 4, 0, 0, 1, 0, 0, 0}}, {});
    for (bool hideParent : {false, true}) {
        SCOPED_TRACE(hideParent ? "hidden parent" : "hidden itself");
        TPivot* parent = TPivot::CreatePivot();
        TMesh* m = Load(model);
        m->EntityParent(parent, 0);
        TMesh* twin = Load(model);
        m->Animate(1, 1, 0, 0);
        twin->Animate(1, 1, 0, 0);
        TEntity* hidden = hideParent ? static_cast<TEntity*>(parent) : m;
        TGlobal::UpdateWorld(1);  // posed at frame 0, now at 1
        hidden->HideEntity();
        for (int i = 0; i < 3; ++i) TGlobal::UpdateWorld(1);
        EXPECT_FLOAT_EQ(m->anim_time, 1);
        EXPECT_NEAR(At(m, 0).x, 1, kEps);
        EXPECT_FLOAT_EQ(twin->anim_time, 4);
        EXPECT_EQ(TEntity::animated_list.size(), 1u);  // the twin, and none of the bones
        hidden->ShowEntity();
        TGlobal::UpdateWorld(1);  // goes on from where it was
        EXPECT_NEAR(At(m, 0).x, 1.4f, kEps);
        EXPECT_NEAR(At(twin, 0).x, 2.6f, kEps);
        // Freed under its parent, it leaves the list; the step goes on safely.
        parent->FreeEntity();
        EXPECT_EQ(TEntity::animated_list.Entities(), std::vector<TEntity*>{twin});
        TGlobal::UpdateWorld(1);
        // Posed by time, it is no longer stepped.
        twin->SetAnimTime(2, 0);
        EXPECT_TRUE(TEntity::animated_list.empty());
        twin->FreeEntity();
    }
}

TEST_F(AnimationTest, CopiesPoseOnTheirOwn) {
    TMesh* m = Load(Model({kStill0, {10, 4, 0, 0, 1, 0, 0, 0}}, {}));
    m->bones[0]->EntityPickMode(1, 0);
    auto* copy = dynamic_cast<TMesh*>(m->CopyEntity(nullptr));
    ASSERT_TRUE(copy);
    ASSERT_EQ(copy->bones.size(), 2u);
    EXPECT_NE(copy->bones[0], m->bones[0]);
    EXPECT_EQ(copy->bones[0]->pick_mode, 0);
    copy->SetAnimTime(10, 0);
    m->SetAnimTime(0, 0);
    EXPECT_NEAR(At(copy, 0).x, 5, kEps);
    EXPECT_NEAR(At(m, 0).x, 1, kEps);
}

// A pose asked for again is not skinned again; anything that changes what
// the pose would give is. Each step says whether it skins, and where v0 lands.
TEST_F(AnimationTest, APoseAskedForAgainIsNotSkinnedAgain) {
    TMesh* m = Load(Model({kStill0, {10, 4, 0, 0, 1, 0, 0, 0}}, {}));
    const auto setTime = [m](float t) { return [m, t] { m->SetAnimTime(t, 0); }; };
    struct Step {
        const char* what;
        std::function<void()> act;
        bool skins;
        float v0x;
    } steps[] = {
        {"first pose", setTime(5), true, 3},
        {"the same time", setTime(5), false, 3},
        {"the same frame by wrapping", setTime(15), false, 3},
        {"another time", setTime(10), true, 5},
        {"a blend towards the first key", [m] { TAnimation::AnimateMesh2(m, 0.5f, 0, 10); }, true, 3},
        {"back to the last pose after the blend", setTime(10), true, 5},
        {"the rest positions edited", [m] { m->MarkChanged(); m->SetAnimTime(10, 0); }, true, 5},
        // Only the key at 0 lies within 0..5.
        {"the same frame in a narrower range", [m] { TAnimation::AnimateMesh(m, 5, 0, 5); }, true, 1},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.what);
        const unsigned before = m->skin_count;
        s.act();
        EXPECT_EQ(m->skin_count - before, s.skins ? 1u : 0u);
        EXPECT_NEAR(At(m, 0).x, s.v0x, kEps);
    }
}

}  // namespace
