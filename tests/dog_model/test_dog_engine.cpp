// The generated dog through the engine's own reader and skinning: the bones,
// weights and frame count it builds, and the poses it deforms to, match what
// the file says (read independently by DogFile).
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>

#include "engine/B3DReader.h"
#include "engine/Commands.h"
#include "engine/TAnimation.h"
#include "engine/TBone.h"
#include "engine/TEntity.h"
#include "engine/TMesh.h"
#include "engine/TSurface.h"
#include "tests/dog_model/DatFile.h"
#include "tests/dog_model/DogFile.h"

namespace {

const std::string kGame = FURBEL_GAME_DIR;

UString u16(const std::string& s) { return UString(s.begin(), s.end()); }

}  // namespace

TEST(DogEngine, ReaderAndSkinningAgreeWithTheFile) {
    DatFile rasy;
    if (!FURBEL_WITH_CONTENT || !rasy.load(kGame + "/data/rasy.dat"))
        GTEST_SKIP() << "the program folder's dogs are not generated in this build";
    TModel::textureLoader() = [](const UString&, int, TTexture*) -> TTexture* { return nullptr; };
    for (std::string mesh : {rasy.str("rasy::rasa1::mesh"), rasy.str("rasy::rasa2::mesh")}) {
        SCOPED_TRACE(mesh);
        DogFile file(kGame + "/" + mesh);
        TMesh* m = TModel::LoadAnimB3D(u16(kGame + "/" + mesh), nullptr);
        ASSERT_NE(m, nullptr);
        EXPECT_EQ(m->no_bones, int(file.bones.size()));
        EXPECT_EQ(m->anim_seqs_last[0], file.frames);
        ASSERT_EQ(m->anim_surf_list.size(), 1u);
        TSurface* anim = m->anim_surf_list[0].get();
        // The reader trims to the vertices triangles use: local v is file v + vmin.
        int first = anim->vmin;
        ASSERT_EQ(anim->no_verts, anim->vmax - anim->vmin + 1);
        ASSERT_LE(anim->vmax, int(file.verts.size()) - 1);
        // Each engine vertex's four slots hold weights that sum to one.
        for (int v = 0; v < anim->no_verts; ++v) {
            float sum = anim->vert_weight1[size_t(v)] + anim->vert_weight2[size_t(v)] +
                        anim->vert_weight3[size_t(v)] + anim->vert_weight4[size_t(v)];
            ASSERT_NEAR(sum, 1.f, 1e-4f) << "vertex " << v;
        }
        // Posed by the engine at a mid-walk and a lying frame, every vertex
        // lands where the file's keys put it.
        DatFile anims;
        ASSERT_TRUE(anims.load(kGame + "/data/animacje.dat"));
        int n = int(anims.num("animacje::ilosc"));
        EXPECT_EQ(m->anim_seqs_last[0], int(anims.num("animacje::anim" + std::to_string(n) + "::End")))
            << "the engine's track ends where the catalogue's last clip does";
        auto middle = [&](const std::string& id) {
            for (int i = 1; i <= int(anims.num("animacje::ilosc")); ++i) {
                std::string k = "animacje::anim" + std::to_string(i) + "::";
                if (anims.str(k + "id") == id) return int(anims.num(k + "start") + anims.num(k + "End")) / 2;
            }
            ADD_FAILURE() << "no " << id;
            return 0;
        };
        for (int frame : {2, middle("bieg"), middle("spij"), middle("przeciaganie")}) {
            float moved = 0;
            auto rest = file.skinned(-1), want = file.skinned(frame);
            for (size_t v = 0; v < rest.size(); ++v)
                moved = std::max(moved, std::hypot(rest[v][0] - want[v][0], rest[v][1] - want[v][1], rest[v][2] - want[v][2]));
            if (frame != 2) { EXPECT_GT(moved, 20.f) << "frame " << frame << " should be a real pose"; }
            TAnimation::AnimateMesh(m, float(frame), 0, file.frames);
            float worst = 0;
            for (int v = 0; v < anim->no_verts; ++v) {
                float x = anim->vert_coords[size_t(v) * 3], y = anim->vert_coords[size_t(v) * 3 + 1],
                      z = -anim->vert_coords[size_t(v) * 3 + 2];
                const auto& w = want[size_t(v + first)];
                worst = std::max(worst, std::hypot(x - w[0], y - w[1], z - w[2]));
            }
            EXPECT_LT(worst, 0.5f) << "frame " << frame;
        }
    }
}

TEST(DogEngine, BreedYawOffsetPointsTheNoseAlongTheWalk) {
    // The dog walks along (cos yr, sin yr) on the floor and is turned to
    // yr + dodajnikKata: its nose must lead.
    DatFile rasy;
    if (!FURBEL_WITH_CONTENT || !rasy.load(kGame + "/data/rasy.dat"))
        GTEST_SKIP() << "the program folder's dogs are not generated in this build";
    TModel::textureLoader() = [](const UString&, int, TTexture*) -> TTexture* { return nullptr; };
    TMesh* m = TModel::LoadAnimB3D(u16(kGame + "/" + rasy.str("rasy::rasa1::mesh")), nullptr);
    ASSERT_NE(m, nullptr);
    DogFile file(kGame + "/" + rasy.str("rasy::rasa1::mesh"));
    // The file faces the dog toward -z: its nose is the vertex farthest there.
    size_t nose = 0;
    for (size_t v = 0; v < file.verts.size(); ++v)
        if (file.verts[v][2] < file.verts[nose][2]) nose = v;
    float offset = rasy.num("rasy::rasa1::dodajnikKata");
    for (float yr : {0.f, 90.f, 200.f}) {
        RotateEntity(m, 0, yr + offset, 0);
        TEntity::TFormPoint(file.verts[nose][0], file.verts[nose][1], file.verts[nose][2], m, nullptr);
        float len = std::hypot(TEntity::TFormedX(), TEntity::TFormedZ());
        float c = std::cos(yr * 3.14159265f / 180), s = std::sin(yr * 3.14159265f / 180);
        EXPECT_NEAR(TEntity::TFormedX() / len, c, 0.05f) << "yaw " << yr;
        EXPECT_NEAR(TEntity::TFormedZ() / len, s, 0.05f) << "yaw " << yr;
    }
}

TEST(DogEngine, PropsLoadAsMeshesWithTheirSurfaces) {
    if (!FURBEL_WITH_CONTENT || !std::filesystem::exists(kGame + "/gfx/3d/cien.b3d"))
        GTEST_SKIP() << "the program folder's models are not generated in this build";
    TModel::textureLoader() = [](const UString&, int, TTexture*) -> TTexture* { return nullptr; };
    const char* files[] = {"cien", "szczota", "sznor", "pilka_gum", "pilka_tenis", "kosc", "ringo"};
    for (const char* f : files) {
        TMesh* m = TModel::LoadAnimB3D(u16(kGame + "/gfx/3d/" + f + ".b3d"), nullptr);
        ASSERT_NE(m, nullptr) << f;
        EXPECT_GE(m->CountSurfaces(), 1) << f;
        for (auto& s : *m->surf_list) EXPECT_GT(s->no_tris, 0) << f;
    }
}
