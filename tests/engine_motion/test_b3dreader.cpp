// The B3D reader on small files written by the test.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>

#include "B3DFixture.h"
#include "engine/B3DReader.h"
#include "engine/TAnimationKeys.h"
#include "engine/TBone.h"
#include "engine/TBrush.h"
#include "engine/TMesh.h"
#include "engine/TSurface.h"
#include "engine/TTexture.h"
#include "platform/Console.h"
#include "platform/Files.h"

namespace {

class B3DReaderTest : public testing::Test {
   protected:
    void SetUp() override {
        saved = TModel::textureLoader();
        // Textures come back as their prepared templates, without any image.
        TModel::textureLoader() = [this](const UString& file, int flags, TTexture* tmpl) {
            tmpl->file = file;
            tmpl->flags = flags;
            loaded.push_back(tmpl);
            return tmpl;
        };
    }
    static void FreeAll() {
        while (!TEntity::entity_list.empty()) TEntity::entity_list.front()->FreeEntity();
    }
    void TearDown() override {
        FreeAll();
        if (saved) TModel::textureLoader() = saved;
        saved = nullptr;
    }
    TMesh* Load(B3DFixture& f) { return TModel::LoadAnimB3DFromMemory(f.Bytes(), nullptr); }
    std::vector<TTexture*> loaded;
    TModel::TextureLoader saved;
};

// One quad of four vertices (0,0,1) (0,1,1) (1,0,1) (1,1,1) in two TRIS.
B3DFixture& Quad(B3DFixture& f, int brushA = -1, int brushB = -1) {
    f.Mesh().Vrts({0, 0, 1, 0, 1, 1, 1, 0, 1, 1, 1, 1});
    f.Tris(brushA, {0, 1, 2});
    f.Tris(brushB, {2, 1, 3});
    return f.End();
}

std::string ErrorOf(const std::vector<uint8_t>& bytes) {
    try {
        TModel::LoadAnimB3DFromMemory(bytes, nullptr);
    } catch (const TUncaughtError& e) {
        return e.what();
    }
    return "";
}

TEST_F(B3DReaderTest, HeaderChecks) {
    std::vector<uint8_t> bad = B3DFixture().Bytes();
    bad[1] = 'X';
    EXPECT_EQ(ErrorOf(bad), "Invalid b3d file");
    EXPECT_EQ(ErrorOf(B3DFixture(100).Bytes()), "Invalid b3d file version");
    EXPECT_EQ(ErrorOf(B3DFixture(99).Bytes()), "");
    EXPECT_EQ(ErrorOf({'B', 'B'}), "Invalid b3d file");  // shorter than a header
}

// A model cut short, or a chunk claiming more bytes than follow it, is
// refused: read on as zeros it would load as a broken mesh without a word.
TEST_F(B3DReaderTest, ChunksPastTheEndOfTheFileAreInvalid) {
    B3DFixture good;
    good.Node("m");
    Quad(good);
    const std::vector<uint8_t> whole = good.Bytes();
    ASSERT_EQ(ErrorOf(whole), "");
    auto cut = [&](size_t n) { return std::vector<uint8_t>(whole.begin(), whole.begin() + n); };
    // The file's own length, then the NODE's, each raised past the end.
    auto longer = [&](size_t at) {
        std::vector<uint8_t> b = whole;
        int32_t len;
        std::memcpy(&len, &b[at], 4);
        len += 4;
        std::memcpy(&b[at], &len, 4);
        return b;
    };
    struct Case {
        const char* what;
        std::vector<uint8_t> bytes;
    } cases[] = {
        {"cut in the last chunk", cut(whole.size() - 3)},
        {"cut in a chunk header", cut(18)},
        {"cut half way", cut(whole.size() / 2)},
        {"file length past the end", longer(4)},
        {"chunk length past the end", longer(16)},
    };
    for (const Case& c : cases) EXPECT_EQ(ErrorOf(c.bytes), "Invalid b3d file") << c.what;
}

TEST_F(B3DReaderTest, RootMeshWithChildAndBoneRoot) {
    B3DFixture f;
    f.Node("root", {1, 2, 3});
    Quad(f);
    f.Node("child", {0, 5, 0});
    Quad(f);
    f.End().End();
    TMesh* root = Load(f);
    ASSERT_TRUE(root);
    EXPECT_EQ(root->EntityName(), u"root");
    EXPECT_FLOAT_EQ(root->EntityZ(), 3);  // stored negated, read back as given
    ASSERT_EQ(root->CountChildren(), 1);
    auto* child = dynamic_cast<TMesh*>(root->GetChild(1));
    ASSERT_TRUE(child);
    EXPECT_FLOAT_EQ(child->EntityY(1), 7);

    B3DFixture b;
    b.Node("bone").Bone({});
    EXPECT_EQ(Load(b), nullptr);
}

TEST_F(B3DReaderTest, NodeAnglesAgreeWithItsMatrix) {
    // A child turned a quarter about y keeps that turn when its parent moves
    // and the child's matrix is rebuilt from its angles.
    const float h = std::sqrt(0.5f);
    B3DFixture f;
    f.Node("root");
    Quad(f);
    f.Node("child", {1, 0, 0}, {h, 0, h, 0});
    Quad(f);
    TMesh* root = Load(f);
    ASSERT_TRUE(root);
    TEntity* child = root->GetChild(1);
    const TMatrix read = child->mat;
    root->PositionEntity(0, 0, 0);
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 3; ++j) EXPECT_NEAR(child->mat.grid[i][j], read.grid[i][j], 1e-5f);
    EXPECT_NEAR(std::fabs(child->EntityYaw()), 90, 1e-3f);
}

TEST_F(B3DReaderTest, GeometryIsStoredRightHanded) {
    B3DFixture f;
    f.Node("m");
    Quad(f);
    TMesh* m = Load(f);
    ASSERT_TRUE(m);
    ASSERT_EQ(m->CountSurfaces(), 1);  // same brush: one surface
    TSurface* s = m->GetSurface(1);
    EXPECT_EQ(s->CountVertices(), 4);
    EXPECT_FLOAT_EQ(s->vert_coords[2], -1);
    EXPECT_FLOAT_EQ(s->VertexZ(0), 1);
    EXPECT_EQ(s->tris[0], 2);  // (0, 1, 2) stored as (2, 1, 0)
    EXPECT_EQ(s->TriangleVertex(1, 2), 3);
    // Never given colours: black with alpha 0, carried from the start.
    EXPECT_FLOAT_EQ(s->VertexAlpha(3), 0);
    EXPECT_FLOAT_EQ(s->VertexRed(3), 0);
}

TEST_F(B3DReaderTest, DifferentBrushesMakeTrimmedSurfaces) {
    B3DFixture f;
    f.Begin("BRUS").Int(0);
    for (const char* n : {"a", "b"}) f.Str(n).Floats({1, 1, 1, 1, 0}).Int(1).Int(0);
    f.End();
    f.Node("m").Mesh().Vrts({0, 0, 0, 0, 1, 0, 1, 0, 0, 5, 5, 5, 6, 5, 5, 5, 6, 5});
    f.Tris(0, {0, 1, 2});
    f.Tris(1, {3, 5, 4});
    TMesh* m = Load(f);
    ASSERT_TRUE(m);
    ASSERT_EQ(m->CountSurfaces(), 2);
    TSurface* second = m->GetSurface(2);
    EXPECT_EQ(second->CountVertices(), 3);  // trimmed to vertices 3..5
    EXPECT_FLOAT_EQ(second->VertexX(0), 5);
    EXPECT_EQ(second->TriangleVertex(0, 1), 2);  // 5 - vmin
    EXPECT_EQ(second->vmin, 3);                  // kept in the file's numbering
    EXPECT_EQ(second->brush->name, u"b");
    EXPECT_EQ(m->GetSurface(1)->CountVertices(), 3);
}

// Surfaces of one VRTS chunk in turn: one using every vertex takes the
// arrays over, and the surfaces after it still find them all.
TEST_F(B3DReaderTest, SurfacesShareTheVerticesTheyUse) {
    B3DFixture f;
    f.Node("m").Mesh().Begin("VRTS").Int(b3d::VRTS_NORMAL).Int(0).Int(0);
    for (int v = 0; v < 4; ++v) f.Floats({float(v), 0, 1, 0, 0, float(v)});
    f.End();
    f.Tris(-1, {0, 1, 2, 1, 2, 3});
    f.Tris(0, {3, 2, 1});
    f.Tris(1, {0, 1, 3});
    TMesh* m = Load(f);
    ASSERT_TRUE(m);
    ASSERT_EQ(m->CountSurfaces(), 3);
    struct Expect {
        int verts;
        float firstX;
        int firstCorner;  // of the first triangle, after the cut
    } expect[] = {{4, 0, 0}, {3, 1, 2}, {4, 0, 0}};
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        const TSurface& s = *m->GetSurface(i + 1);
        ASSERT_EQ(s.CountVertices(), expect[i].verts);
        ASSERT_EQ(s.vert_coords.size(), size_t(expect[i].verts) * 3);
        ASSERT_EQ(s.vert_norm.size(), size_t(expect[i].verts) * 3);
        EXPECT_FLOAT_EQ(s.VertexX(0), expect[i].firstX);
        EXPECT_FLOAT_EQ(s.VertexNZ(expect[i].verts - 1), 3);
        EXPECT_FLOAT_EQ(s.VertexZ(expect[i].verts - 1), 1);
        EXPECT_EQ(s.TriangleVertex(0, 0), expect[i].firstCorner);
        EXPECT_TRUE(s.IndicesValid());
    }
}

// The last record of a file may stop short: what is missing reads as zeros.
TEST_F(B3DReaderTest, RecordsCutShortByTheEndOfTheFileReadAsZeros) {
    B3DFixture tris;
    tris.Node("m").Mesh().Vrts({0, 0, 0, 0, 1, 0, 1, 0, 0}).Tris(-1, {0, 1, 2});
    std::vector<uint8_t> bytes = tris.Bytes();
    for (uint8_t b : {1, 0, 0, 0, 2, 0}) bytes.push_back(b);  // a triangle (1, 2, 0) in six bytes
    TMesh* m = TModel::LoadAnimB3DFromMemory(bytes, nullptr);
    ASSERT_TRUE(m);
    const TSurface& s = *m->GetSurface(1);
    ASSERT_EQ(s.CountTriangles(), 2);
    EXPECT_EQ(s.TriangleVertex(1, 0), 1);
    EXPECT_EQ(s.TriangleVertex(1, 1), 2);
    EXPECT_EQ(s.TriangleVertex(1, 2), 0);

    B3DFixture keys;
    keys.Node("m").Mesh().Vrts({0, 0, 0, 0, 1, 0, 1, 0, 0}).Tris(-1, {0, 1, 2}).Anim(4);
    keys.Node("bone").Bone({{0, 1}});
    keys.Keys({{1, 1, 2, 3, 1, 0, 0, 0}}, b3d::KEY_POSITION);
    bytes = keys.Bytes();
    auto append = [&](auto v) {
        const auto* p = reinterpret_cast<const uint8_t*>(&v);
        bytes.insert(bytes.end(), p, p + sizeof v);
    };
    append(int32_t(2));  // a key at frame 2, its position x = 5 and nothing more
    append(5.0f);
    m = TModel::LoadAnimB3DFromMemory(bytes, nullptr);
    ASSERT_TRUE(m);
    ASSERT_EQ(m->bones.size(), 1u);
    const float* cut = m->bones[0]->keys->Key(TAnimationKeys::POSITION, 2);
    ASSERT_TRUE(cut);
    EXPECT_FLOAT_EQ(cut[0], 5);
    EXPECT_FLOAT_EQ(cut[1], 0);
    EXPECT_FLOAT_EQ(m->bones[0]->keys->Key(TAnimationKeys::POSITION, 1)[2], -3);
}

TEST_F(B3DReaderTest, VertexRecordsCarryNormalsColoursAndTexCoords) {
    B3DFixture f;
    f.Node("m").Mesh();
    // normals and colours, three sets of four components: sets 0 and 1 kept
    f.Begin("VRTS").Int(3).Int(3).Int(4);
    for (int v = 0; v < 3; ++v) {
        f.Floats({float(v), float(v == 1), 0, 0, 0, -1, 1, 0.5f, 0, 0.25f});
        f.Floats({0.1f * v, 0.2f, 0.3f, 9, 0.4f, 0.5f, 0.6f, 9, 7, 7, 7, 7});
    }
    f.End();
    f.Tris(-1, {0, 1, 2});
    TMesh* m = Load(f);
    ASSERT_TRUE(m);
    TSurface* s = m->GetSurface(1);
    ASSERT_EQ(s->CountVertices(), 3);
    EXPECT_FLOAT_EQ(s->VertexX(2), 2);  // four components per set were consumed
    EXPECT_FLOAT_EQ(s->VertexU(2, 0), 0.2f);
    EXPECT_FLOAT_EQ(s->VertexV(2, 1), 0.5f);
    EXPECT_FLOAT_EQ(s->VertexNZ(1), -1);  // normals from the file, not smoothed
    EXPECT_NEAR(s->VertexGreen(1), 127.5f, 1e-3f);
    EXPECT_FLOAT_EQ(s->VertexAlpha(1), 0.25f);
}

TEST_F(B3DReaderTest, TexturesAndBrushSlots) {
    B3DFixture f;
    f.Begin("TEXS").Str("skin.png").Int(1 | 0x10000).Int(3).Floats({0.5f, 0.25f, 2, 4});
    f.Float(3.14159265f).End();
    // Ten texture slots, all naming texture 0: only eight fit a brush.
    f.Begin("BRUS").Int(10).Str("fur").Floats({1, 0.5f, 0.25f, 1, 0}).Int(1).Int(0);
    for (int i = 0; i < 10; ++i) f.Int(i == 1 ? 7 : 0);  // 7 names no texture
    f.End();
    f.Node("m");
    Quad(f, 0, 0);
    TMesh* m = Load(f);
    ASSERT_TRUE(m);
    ASSERT_EQ(loaded.size(), 1u);
    EXPECT_EQ(loaded[0]->file, u"skin.png");
    EXPECT_EQ(loaded[0]->flags, 1);
    EXPECT_EQ(loaded[0]->coords, 1);
    EXPECT_NEAR(loaded[0]->angle, 180, 1e-4f);
    EXPECT_FLOAT_EQ(loaded[0]->u_scale, 2);
    const TBrush& b = *m->GetSurface(1)->brush;
    EXPECT_EQ(b.no_texs, 8);
    EXPECT_EQ(b.tex[0].get(), loaded[0]);
    EXPECT_EQ(b.tex[1], nullptr);
    EXPECT_FLOAT_EQ(b.green, 0.5f);  // colours stay 0..1
}

TEST_F(B3DReaderTest, NodeLengthsDecideNesting) {
    // a { b { c } } d: d falls two levels back to a sibling of a's children.
    B3DFixture f;
    f.Node("a").Mesh().End();
    f.Node("b").Mesh().End();
    f.Node("c").Mesh().End().End().End();
    f.Node("d").Mesh().End().End().End();
    TMesh* a = Load(f);
    ASSERT_TRUE(a);
    ASSERT_EQ(a->CountChildren(), 2);
    EXPECT_EQ(a->GetChild(1)->EntityName(), u"b");
    EXPECT_EQ(a->GetChild(2)->EntityName(), u"d");
    ASSERT_EQ(a->GetChild(1)->CountChildren(), 1);
    EXPECT_EQ(a->GetChild(1)->GetChild(1)->EntityName(), u"c");
}

TEST_F(B3DReaderTest, BoneWeightsKeepTheFourLargest) {
    struct Case {
        const char* what;
        std::vector<float> weights;  // bones 1.. in file order, all on vertex 1
        int b[4];
        float w[4];
    } cases[] = {
        {"falling order", {0.2f, 0.5f, 0.3f}, {2, 3, 1, 0}, {0.5f, 0.3f, 0.2f, 0}},
        {"equal goes behind", {0.5f, 0.5f}, {1, 2, 0, 0}, {0.5f, 0.5f, 0, 0}},
        {"fifth replaces the fourth",
         {0.4f, 0.3f, 0.2f, 0.05f, 0.06f},
         {1, 2, 3, 5},
         {0.4f, 0.3f, 0.2f, 0.06f}},
        {"zero and below dropped", {0, -1, 0.5f}, {3, 0, 0, 0}, {0.5f, 0, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        B3DFixture f;
        // Vertices 0..3, triangles use 1..3: vertex 1 is local vertex 0.
        f.Node("m").Mesh().Vrts({9, 9, 9, 0, 0, 0, 0, 1, 0, 1, 0, 0}).Tris(-1, {1, 2, 3});
        f.Anim(1);
        for (size_t i = 0; i < c.weights.size(); ++i) {
            f.Node("b" + std::to_string(i)).Bone({{1, c.weights[i]}, {0, 1}}).End();
        }
        TMesh* m = Load(f);
        ASSERT_TRUE(m);
        ASSERT_EQ(m->anim_surf_list.size(), 1u);
        const TSurface& a = *m->anim_surf_list[0];
        const int got[4] = {a.vert_bone1_no[0], a.vert_bone2_no[0], a.vert_bone3_no[0],
                            a.vert_bone4_no[0]};
        const float gotW[4] = {a.vert_weight1[0], a.vert_weight2[0], a.vert_weight3[0],
                               a.vert_weight4[0]};
        for (int k = 0; k < 4; ++k) {
            EXPECT_EQ(got[k], c.b[k]) << "slot " << k;
            EXPECT_FLOAT_EQ(gotW[k], c.w[k]) << "slot " << k;
        }
        EXPECT_EQ(m->bones.size(), c.weights.size());
        FreeAll();
    }
}

TEST_F(B3DReaderTest, KeysGoOnlyToTheirOwnBone) {
    B3DFixture f;
    f.Node("m").Mesh().Vrts({0, 0, 0, 0, 1, 0, 1, 0, 0}).Tris(-1, {0, 1, 2}).Anim(4);
    f.Node("bone", {0, 1, 0}).Bone({{0, 1}});
    f.Keys({{2, 1, 2, 3, 1, 0, 0, 0}}, b3d::KEY_POSITION);
    f.Keys({{2, 0, 0, 0, 1, 0, 0, 0}}, b3d::KEY_ROTATION);
    f.Keys({{9, 0, 0, 0, 1, 0, 0, 0}, {-1, 0, 0, 0, 1, 0, 0, 0}});  // outside: ignored
    f.End();
    f.Node("pivot").Keys({{2, 7, 7, 7, 1, 0, 0, 0}}, b3d::KEY_POSITION).End();
    TMesh* m = Load(f);
    ASSERT_TRUE(m);
    ASSERT_EQ(m->bones.size(), 1u);
    const TAnimationKeys& k = *m->bones[0]->keys;
    EXPECT_EQ(k.frames, 4);
    EXPECT_EQ(k.Flags(2), b3d::KEY_POSITION | b3d::KEY_ROTATION);
    EXPECT_FLOAT_EQ(k.Key(TAnimationKeys::POSITION, 2)[0], 1);  // not the pivot's 7
    EXPECT_FLOAT_EQ(k.Key(TAnimationKeys::POSITION, 2)[2], -3);
    EXPECT_FLOAT_EQ(k.Key(TAnimationKeys::ROTATION, 2)[0], -1);
    int listed = 0;
    for (TEntity* e : TEntity::entity_list) listed += e == m->bones[0];
    EXPECT_EQ(listed, 1);
}

// A damaged file ends while a bone waits for its keys: the bone still joins
// its mesh and the scene, so that freeing the scene frees it.
TEST_F(B3DReaderTest, ABoneCutOffBeforeItsKeysIsKeptWithItsMesh) {
    // BB3D, an empty MESH with one brush, an empty BONE, then a KEYS tag
    // without its length.
    const std::vector<uint8_t> bytes = {
        'B', 'B', '3', 'D', 5, 0, 0, 0, 0, 0, 0, 0, 'M', 'E', 'S', 'H', 0, 0, 0, 0,
        1, 0, 0x80, 0, 'B', 'O', 'N', 'E', 0, 0, 0, 0, 'K', 'E', 'Y', 'S'};
    EXPECT_EQ(ErrorOf(bytes), "Invalid b3d file");
    int bones = 0;
    for (TEntity* e : TEntity::entity_list) bones += dynamic_cast<TBone*>(e) != nullptr;
    EXPECT_EQ(bones, 1);
}

// Every kind in one record: each value at its place, in the engine's handedness.
TEST_F(B3DReaderTest, KeysOfEveryKindInOneRecord) {
    B3DFixture f;
    f.Node("m").Mesh().Vrts({0, 0, 0, 0, 1, 0, 1, 0, 0}).Tris(-1, {0, 1, 2}).Anim(4);
    f.Node("bone").Bone({{0, 1}});
    f.Keys({{1, 1, 2, 3, 0.5f, 0.1f, 0.2f, 0.3f}, {3, 4, 5, 6, 0.6f, 0.7f, 0.8f, 0.9f}},
           b3d::KEY_POSITION | b3d::KEY_SCALE | b3d::KEY_ROTATION);
    f.End();
    TMesh* m = Load(f);
    ASSERT_TRUE(m);
    ASSERT_EQ(m->bones.size(), 1u);
    const TAnimationKeys& k = *m->bones[0]->keys;
    EXPECT_EQ(k.Flags(3), b3d::KEY_POSITION | b3d::KEY_SCALE | b3d::KEY_ROTATION);
    EXPECT_EQ(k.Flags(2), 0);
    const float* p = k.Key(TAnimationKeys::POSITION, 3);
    const float* sc = k.Key(TAnimationKeys::SCALE, 3);
    const float* r = k.Key(TAnimationKeys::ROTATION, 3);
    ASSERT_TRUE(p && sc && r);
    EXPECT_EQ((std::vector<float>(p, p + 3)), (std::vector<float>{4, 5, -6}));
    EXPECT_EQ((std::vector<float>(sc, sc + 3)), (std::vector<float>{2, 2, 2}));
    EXPECT_EQ((std::vector<float>(r, r + 4)), (std::vector<float>{-0.6f, 0.7f, 0.8f, -0.9f}));
    EXPECT_FLOAT_EQ(k.Key(TAnimationKeys::ROTATION, 1)[3], -0.3f);
}

TEST_F(B3DReaderTest, HostileInputLoadsLessWithoutHarm) {
    B3DFixture f;
    f.Raw("zz", 2);  // stray bytes are skipped
    f.Node("m").Mesh().Vrts({0, 0, 0, 0, 1, 0, 1, 0, 0});
    f.Tris(-1, {0, 1, 2, 0, 1, 3, -1, 0, 1});  // only the first names real vertices
    f.Anim(2000000000);                        // far too many frames
    f.Node("late").Bone({{0, 1}, {99, 1}}).End();
    TMesh* m = Load(f);
    ASSERT_TRUE(m);
    EXPECT_EQ(m->GetSurface(1)->CountTriangles(), 1);
    ASSERT_EQ(m->bones.size(), 1u);
    EXPECT_LE(m->bones[0]->keys->frames, 100000);

    // Bones and keys before any mesh have nothing to skin.
    B3DFixture early;
    early.Node("b").Bone({{0, 1}}).Keys({{0, 1, 1, 1, 1, 0, 0, 0}}).End();
    EXPECT_EQ(Load(early), nullptr);

    // Nesting deeper than the reader's node table goes on as siblings.
    B3DFixture deep;
    for (int i = 0; i < 150; ++i) deep.Node("n" + std::to_string(i)).Mesh().End();
    TMesh* top = Load(deep);
    ASSERT_TRUE(top);
    int depth = 0;
    for (TEntity* e = top; e->CountChildren(); e = e->GetChild(e->CountChildren())) ++depth;
    EXPECT_LT(depth, 100);

    // Every cut of a good file fails cleanly, as an invalid model.
    B3DFixture full;
    full.Node("m").Mesh().Vrts({0, 0, 0, 0, 1, 0, 1, 0, 0}).Tris(-1, {0, 1, 2}).Anim(3);
    full.Node("b").Bone({{0, 1}}).Keys({{0, 1, 1, 1, 1, 0, 0, 0}}).End();
    std::vector<uint8_t> bytes = full.Bytes();
    for (size_t n = 12; n < bytes.size(); ++n)
        EXPECT_EQ(ErrorOf(std::vector<uint8_t>(bytes.begin(), bytes.begin() + n)), "Invalid b3d file") << n;
}

TEST_F(B3DReaderTest, FileLoadRestoresTheFolder) {
    namespace fs = std::filesystem;
    fs::path dir = fs::temp_directory_path() / "furbel_b3d_reader";
    fs::create_directories(dir);
    B3DFixture f;
    f.Node("m");
    Quad(f);
    std::vector<uint8_t> bytes = f.Bytes();
    std::ofstream(dir / "quad.b3d", std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    std::string before = CurrentDir();
    TMesh* m = TModel::LoadAnimB3D(fromUtf8((dir / "quad.b3d").string()), nullptr);
    EXPECT_TRUE(m);
    EXPECT_EQ(CurrentDir(), before);
    try {
        TModel::LoadAnimB3D(fromUtf8((dir / "missing.b3d").string()), nullptr);
        ADD_FAILURE() << "no error";
    } catch (const TUncaughtError& e) {
        EXPECT_EQ(std::string(e.what()), "File not found: " + (dir / "missing.b3d").string());
    }
    // A damaged model names its file and what is wrong with it.
    std::ofstream(dir / "junk.b3d", std::ios::binary) << "not a model at all";
    try {
        TModel::LoadAnimB3D(fromUtf8((dir / "junk.b3d").string()), nullptr);
        ADD_FAILURE() << "no error";
    } catch (const TUncaughtError& e) {
        EXPECT_EQ(std::string(e.what()), "Invalid b3d file: " + (dir / "junk.b3d").string());
    }
    EXPECT_EQ(CurrentDir(), before);
    fs::remove_all(dir);
}

}  // namespace
