// Models written by the team's B3D writer read back as written, and the
// generated content models load and pose.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>

#include "engine/B3DReader.h"
#include "engine/TBone.h"
#include "engine/TMesh.h"
#include "engine/TSurface.h"
#include "tools/b3d/B3DWriter.h"

namespace {

// Writes a small skinned model to B3D bytes in memory, loads them through the engine's reader and
// compares posed vertices with hand-worked positions; a second test loads each .b3d file in the
// game's model folder and poses those that are animated. Around each test the fixture replaces the
// shared texture loader with one that returns no texture, then empties the shared entity list.
class RoundTripTest : public testing::Test {
   protected:
    void SetUp() override {
        saved = TModel::textureLoader();
        TModel::textureLoader() = [](const UString&, int, TTexture*) -> TTexture* {
            return nullptr;
        };
    }
    // Ends only because FreeEntity takes the entity off the list; the front is read afresh each
    // round, so no iterator outlives a removal.
    static void FreeAll() {
        while (!TEntity::entity_list.empty()) TEntity::entity_list.front()->FreeEntity();
    }
    void TearDown() override {
        FreeAll();
        if (saved) TModel::textureLoader() = saved;
    }
    TModel::TextureLoader saved;
};

// A triangle skinned to one bone that turns a quarter about +y (right-hand
// rule in interface coordinates) over frames 0..10.
b3d::Model TurningTriangle() {
    b3d::Model model;
    model.root.name = "body";
    b3d::Mesh mesh;
    for (b3d::Vec3 p : {b3d::Vec3{1, 0, 0}, b3d::Vec3{0, 1, 0}, b3d::Vec3{0, 0, 1}}) {
        b3d::Vertex v;
        v.pos = p;
        v.pos[0] = b3d::safeLeadingFloat(v.pos[0]);
        v.uv = {p[0], p[1]};
        mesh.vertices.push_back(v);
    }
    mesh.surfaces.push_back({-1, {{0, 1, 2}}});
    model.root.mesh = mesh;
    model.root.animFrames = 10;
    b3d::Node bone;
    bone.name = "spin";
    bone.bone = true;
    // Pairs of vertex index and weight: each corner follows this bone alone.
    bone.weights = {{0, 1}, {1, 1}, {2, 1}};
    // A quaternion holds half the angle: for 90 degrees, cos 45 = sin 45 = sqrt(0.5).
    const float h = std::sqrt(0.5f);
    bone.keys.push_back({0, b3d::Vec3{0, 0, 0}, std::nullopt, b3d::Quat{1, 0, 0, 0}});
    bone.keys.push_back(
        {10, b3d::Vec3{0, 0, 0}, std::nullopt, b3d::fileQuat(b3d::Quat{h, 0, h, 0})});
    model.root.children.push_back(bone);
    return model;
}

TEST_F(RoundTripTest, SkinnedModelPosesAsWritten) {
    TMesh* m = TModel::LoadAnimB3DFromMemory(b3d::write(TurningTriangle()), nullptr);
    ASSERT_TRUE(m);
    ASSERT_EQ(m->bones.size(), 1u);
    EXPECT_EQ(m->bones[0]->EntityName(), u"spin");
    EXPECT_EQ(m->anim_seqs_last[0], 10);
    EXPECT_FLOAT_EQ(m->GetSurface(1)->VertexZ(2), 1);
    // Posed coordinates are stored with z negated, three floats per vertex, so vertex 2 is read
    // from 6, 7 and minus 8.
    auto at = [&](int v) {
        const auto& c = m->anim_surf_list.at(0)->vert_coords;
        return std::array<float, 3>{c[v * 3], c[v * 3 + 1], -c[v * 3 + 2]};
    };
    m->SetAnimTime(10, 0);
    // A quarter turn about +y takes x to -z and z to +x.
    EXPECT_NEAR(at(0)[2], -1, 1e-4f);
    EXPECT_NEAR(at(2)[0], 1, 1e-4f);
    EXPECT_NEAR(at(1)[1], 1, 1e-4f);
    // Halfway is 45 degrees, so (1, 0, 0) lands on (0.707, 0, -0.707); blending the end positions
    // would give (0.5, 0, -0.5).
    m->SetAnimTime(5, 0);
    EXPECT_NEAR(at(0)[0], std::sqrt(0.5f), 1e-4f);
    EXPECT_NEAR(at(0)[2], -std::sqrt(0.5f), 1e-4f);
}

TEST_F(RoundTripTest, GeneratedContentModelsLoadAndPose) {
    namespace fs = std::filesystem;
    const fs::path dir = fs::path(FURBEL_GAME_DIR) / "gfx" / "3d";
    if (!fs::is_directory(dir)) GTEST_SKIP() << "no generated models in " << dir;
    int loaded = 0;
    for (const auto& f : fs::directory_iterator(dir)) {
        if (f.path().extension() != ".b3d") continue;
        SCOPED_TRACE(f.path().string());
        TMesh* m = TModel::LoadAnimB3D(fromUtf8(f.path().string()), nullptr);
        ASSERT_TRUE(m);
        EXPECT_GT(m->CountTriangles(), 0);
        if (m->anim) m->SetAnimTime(2, 0);
        ++loaded;
        // Freed per file so that models do not pile up.
        FreeAll();
    }
    if (!loaded) GTEST_SKIP() << "no .b3d files yet";
}

}  // namespace
