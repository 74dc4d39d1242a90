/*
 * Builds small models in memory, has the writer turn them into bytes and reads those back with
 * B3DScan to compare chunk order, sizes and values. The two builders feed the layout tests, and
 * the refusal test spoils copies of the skinned model one rule at a time. The remaining tests call
 * the writer's number helpers directly, one for leading floats that would look like a chunk tag
 * and one for the quaternion conversion. The latter compares two matrices, one built as the reader
 * does it and one by the ordinary formula.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

#include "engine/B3DChunks.h"
#include "tests/dog_model/B3DScan.h"
#include "tools/b3d/B3DWriter.h"

using namespace b3d;

namespace {

Model oneTriangle() {
    Model m;
    m.root.name = "root";
    Mesh mesh;
    mesh.normals = false;
    for (float x : {0.f, 1.f, 0.f}) {
        Vertex v;
        // Two vertices are in place when the third is built, so it alone gets y = 1. The corners
        // are (0, 0, 2), (1, 0, 2) and (0, 1, 2).
        v.pos = {x, x == 0 && mesh.vertices.size() == 2 ? 1.f : 0.f, 2.f};
        v.uv = {x, 0.5f};
        mesh.vertices.push_back(v);
    }
    // The -1 means no brush; the model has none to point to.
    mesh.surfaces.push_back({-1, {{0, 1, 2}}});
    m.root.mesh = mesh;
    return m;
}

Model skinned() {
    Model m = oneTriangle();
    m.root.name = "dog";
    m.root.animFrames = 10;
    Node bone;
    bone.name = "pelvis";
    bone.bone = true;
    bone.weights = {{0, 1.f}, {1, 0.5f}};
    for (int f : {0, 10}) bone.keys.push_back({f, Vec3{0, 1, 0}, std::nullopt, Quat{1, 0, 0, 0}});
    // A key with scale alone cannot share a record layout with the position and rotation keys, so
    // this one forces a second KEYS chunk.
    bone.keys.push_back({5, std::nullopt, Vec3{2, 2, 2}, std::nullopt});
    // Copied before the pelvis gets a child, so the tail has no children; its keys and weights are
    // then emptied.
    Node tail = bone;
    tail.name = "tail";
    tail.keys.clear();
    tail.weights.clear();
    bone.children.push_back(tail);
    m.root.children.push_back(bone);
    return m;
}

std::vector<std::string> tags(const std::vector<ScanChunk>& cs) {
    std::vector<std::string> t;
    for (auto& c : cs) t.push_back(c.tag);
    return t;
}

// The stored matrix the reader builds from a file quaternion:
// QuatToMat(-w, x, y, -z), grid[i][j] = row j of column i.
void readerMatrix(const Quat& f, float m[3][3]) {
    float w = -f[0], x = f[1], y = f[2], z = -f[3];
    float g[3][3] = {{1 - 2 * (y * y + z * z), 2 * (x * y - w * z), 2 * (x * z + w * y)},
                     {2 * (x * y + w * z), 1 - 2 * (x * x + z * z), 2 * (y * z - w * x)},
                     {2 * (x * z - w * y), 2 * (y * z + w * x), 1 - 2 * (x * x + y * y)}};
    // Swapping the indices turns the reader's column-first grid into rows and columns, the form
    // rotation also returns.
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) m[j][i] = g[i][j];  // m[row][col]
}

// The ordinary rotation matrix of q, m[row][col].
void rotation(const Quat& q, float m[3][3]) {
    float w = q[0], x = q[1], y = q[2], z = q[3];
    float r[3][3] = {{1 - 2 * (y * y + z * z), 2 * (x * y - w * z), 2 * (x * z + w * y)},
                     {2 * (x * y + w * z), 1 - 2 * (x * x + z * z), 2 * (y * z - w * x)},
                     {2 * (x * z - w * y), 2 * (y * z + w * x), 1 - 2 * (x * x + y * y)}};
    std::memcpy(m, r, sizeof r);
}

}  // namespace

TEST(B3DWriter, OneTriangleHasTheKnownLayout) {
    std::vector<uint8_t> bytes = write(oneTriangle());
    // Header 12, NODE 8 + 5 + 40, MESH 8 + 4, VRTS 8 + 12 + 3 * 20 and TRIS 8 + 4 + 12 add up to
    // 181.
    ASSERT_EQ(bytes.size(), 181u);
    B3DScan s(bytes);
    EXPECT_EQ(s.version, 1);
    ASSERT_EQ(tags(s.top), std::vector<std::string>{"NODE"});
    const ScanChunk& node = s.top[0];
    EXPECT_EQ(s.stringAt(node.body), "root");
    // The 5 skips "root" and its terminating zero, the 12 the position.
    EXPECT_EQ(s.floatAt(node.body + 5 + 12), 1.f);  // scale x
    EXPECT_EQ(s.floatAt(node.body + 5 + 24), 1.f);  // quaternion w
    ASSERT_EQ(tags(node.children), std::vector<std::string>{"MESH"});
    const ScanChunk& mesh = node.children[0];
    ASSERT_EQ(tags(mesh.children), (std::vector<std::string>{"VRTS", "TRIS"}));
    const ScanChunk& vrts = mesh.children[0];
    EXPECT_EQ(s.intAt(vrts.body), 0);      // no normals, no colours
    EXPECT_EQ(s.intAt(vrts.body + 4), 1);  // one set
    EXPECT_EQ(s.intAt(vrts.body + 8), 2);  // of u, v
    EXPECT_EQ(s.floatAt(vrts.body + 12 + 8), 2.f);        // z written as given
    // Past the 12 byte VRTS header and one 20 byte record, u follows the 12 byte position.
    EXPECT_EQ(s.floatAt(vrts.body + 12 + 20 + 12), 1.f);  // u of vertex 1
    const ScanChunk& tris = mesh.children[1];
    EXPECT_EQ(s.intAt(tris.body), -1);
    EXPECT_EQ(s.intAt(tris.body + 4), 0);  // order kept: the reader reverses it
    EXPECT_EQ(s.intAt(tris.body + 12), 2);
}

TEST(B3DWriter, SkinnedModelNestsBonesAfterTheAnimation) {
    B3DScan s(write(skinned()));
    const ScanChunk& root = s.top.at(0);
    ASSERT_EQ(tags(root.children), (std::vector<std::string>{"MESH", "ANIM", "NODE"}));
    EXPECT_EQ(s.intAt(root.children[1].body + 4), 10);
    const ScanChunk& pelvis = root.children[2];
    // Position+rotation keys share one chunk, the scale key gets its own.
    ASSERT_EQ(tags(pelvis.children), (std::vector<std::string>{"BONE", "KEYS", "KEYS", "NODE"}));
    const ScanChunk& bone = pelvis.children[0];
    // Two weights of 8 bytes, a vertex index and a float.
    EXPECT_EQ(bone.size, 16u);
    EXPECT_FLOAT_EQ(s.floatAt(bone.body + 12), 0.5f);
    const ScanChunk& keys = pelvis.children[1];
    EXPECT_EQ(s.intAt(keys.body), KEY_POSITION | KEY_ROTATION);
    // The flags take 4 bytes, and each of the two keys holds frame, position and rotation in 32.
    EXPECT_EQ(keys.size, 4u + 2 * (4 + 12 + 16));
    EXPECT_EQ(s.intAt(keys.body + 4 + 32), 10);  // second key's frame
    EXPECT_EQ(s.intAt(pelvis.children[2].body), KEY_SCALE);
    // The tail is inside the pelvis: an empty BONE and no keys.
    EXPECT_EQ(tags(pelvis.children[3].children), std::vector<std::string>{"BONE"});
    EXPECT_EQ(pelvis.children[3].children[0].size, 0u);
}

// The bad values sit just outside the limits: index 3 with three vertices, frame 11 with ten
// frames, texture or brush 0 where none exists.
TEST(B3DWriter, RefusesModelsTheReaderWouldMisread) {
    struct Case {
        const char* what;
        // A plain function pointer is enough because the lambdas capture nothing.
        void (*spoil)(Model&);
    };
    const Case cases[] = {
        {"root without mesh", [](Model& m) { m.root.mesh.reset(); }},
        {"triangle index", [](Model& m) { m.root.mesh->surfaces[0].triangles[0].c = 3; }},
        {"uv count", [](Model& m) { m.root.mesh->vertices[0].uv.pop_back(); }},
        {"zero weight", [](Model& m) { m.root.children[0].weights[0].weight = 0; }},
        {"weight vertex", [](Model& m) { m.root.children[0].weights[0].vertex = 3; }},
        {"key past the frames", [](Model& m) { m.root.children[0].keys[0].frame = 11; }},
        {"kind twice at a frame", [](Model& m) { m.root.children[0].keys[1].frame = 0; }},
        {"bone without animation", [](Model& m) { m.root.animFrames.reset(); }},
        {"keys on a non-bone", [](Model& m) { m.root.children[0].bone = false; }},
        {"brush name reads as tag", [](Model& m) { m.brushes.emplace_back().name = "NODEfur"; }},
        {"texture index", [](Model& m) { m.brushes.push_back({"fur", 1, 1, 1, 1, 0, 1, 0, {0}}); }},
        {"surface brush", [](Model& m) { m.root.mesh->surfaces[0].brush = 0; }},
    };
    // The unspoiled model has to pass first; otherwise a refusal below would prove nothing about
    // the spoiled field.
    EXPECT_EQ(check(skinned()), "");
    for (const Case& c : cases) {
        // A new model for each case keeps one spoiled field from hiding another.
        Model m = skinned();
        c.spoil(m);
        EXPECT_NE(check(m), "") << c.what;
        EXPECT_THROW(write(m), std::invalid_argument) << c.what;
    }
}

TEST(B3DWriter, VertexXNeverSpellsATag) {
    const char* tagNames[] = {"NODE", "BONE", "MESH", "ANIM", "TEXS", "BRUS", "VRTS", "TRIS", "KEYS"};
    for (const char* t : tagNames) {
        float x;
        // Copies the four letters without the terminating zero, giving the float whose bytes spell
        // the tag.
        std::memcpy(&x, t, 4);
        float safe = safeLeadingFloat(x);
        EXPECT_NE(std::memcmp(&safe, t, 4), 0) << t;
        // The value may shift by about a millionth of its size, enough to change the bytes without
        // visibly moving the vertex.
        EXPECT_NEAR(safe, x, std::fabs(x) * 1e-6f) << t;
    }
    // A float that spells no tag comes back unchanged.
    EXPECT_EQ(safeLeadingFloat(3140.5f), 3140.5f);
}

TEST(B3DWriter, FileQuaternionGivesTheReaderTheMirroredRotation) {
    // The reader's stored matrix must be F R F with F = diag(1, 1, -1).
    const Quat rotations[] = {{0.9238795f, 0, 0.3826834f, 0},
                              {0.7071068f, 0.7071068f, 0, 0},
                              {0.8660254f, 0, 0, 0.5f},
                              {0.5f, 0.5f, -0.5f, 0.5f}};
    for (const Quat& q : rotations) {
        float want[3][3], got[3][3];
        rotation(q, want);
        readerMatrix(fileQuat(q), got);
        for (int r = 0; r < 3; ++r)
            for (int c = 0; c < 3; ++c) {
                // Multiplying by F on both sides negates the entries where exactly one index is 2:
                // (0, 2) changes sign, (0, 1) and (2, 2) do not.
                float sign = ((r == 2) != (c == 2)) ? -1.f : 1.f;
                EXPECT_NEAR(got[r][c], sign * want[r][c], 1e-5f) << r << "," << c;
            }
    }
}
