/*
 * Writes a model as a B3D file, a tree of tagged chunks that each carry their length. write()
 * first has Checker walk the model and throws on the first problem found, so the write functions
 * below can rely on valid indices and matching sizes. TChunkWriter collects the bytes; begin() and
 * end() have to pair up and nest, since the nesting is the file's structure. Rotations are stored
 * exactly as the model holds them; fileQuat is a separate conversion. save() puts the finished
 * bytes on disk.
 */
#include "tools/b3d/B3DWriter.h"

#include <algorithm>
#include <cstring>
#include <fstream>
#include <stdexcept>

#include "engine/B3DChunks.h"

namespace b3d {

namespace {

constexpr uint32_t kKnownTags[] = {TEXS, BRUS, NODE, MESH, VRTS, TRIS, ANIM, BONE, KEYS};

bool isKnownTag(uint32_t v) {
    return std::find(std::begin(kKnownTags), std::end(kKnownTags), v) != std::end(kKnownTags);
}

// A name is stored as raw characters, so one whose first four bytes equal a tag could be taken for
// the start of a chunk.
bool startsWithTag(const std::string& s) {
    if (s.size() < 4) return false;
    uint32_t v;
    std::memcpy(&v, s.data(), 4);
    return isKnownTag(v);
}

// The same bit mask serves the duplicate check in Checker and the grouping in writeKeys.
int keyFlags(const Key& k) {
    return (k.position ? KEY_POSITION : 0) | (k.scale ? KEY_SCALE : 0) |
           (k.rotation ? KEY_ROTATION : 0);
}

// Carries facts from the root down to its descendants: `frames` stays -1 until an animation is
// seen, and `vertexCount` comes from the root's mesh. A node is therefore examined before its
// children.
struct Checker {
    const Model& model;
    int32_t frames = -1;
    int32_t vertexCount = 0;
    std::string error;

    // Keeps the first message only. The walk goes on after a failure, so later checks have to cope
    // with data already found bad.
    void fail(const std::string& what) {
        if (error.empty()) error = what;
    }

    void mesh(const Node& n) {
        const Mesh& m = *n.mesh;
        int32_t brushes = int32_t(model.brushes.size());
        if (m.brush < -1 || m.brush >= brushes) fail("mesh brush out of range in " + n.name);
        // Negative counts are raised to 0 before the cast, which would otherwise turn them into
        // huge sizes. Two sets of two components call for 4 floats per vertex.
        size_t perVertex = size_t(std::max(0, m.uvSets)) * size_t(std::max(0, m.uvComponents));
        for (const Vertex& v : m.vertices)
            if (v.uv.size() != perVertex) fail("texture coordinates do not match the sets in " + n.name);
        for (const Surface& s : m.surfaces) {
            if (s.brush < -1 || s.brush >= brushes) fail("surface brush out of range in " + n.name);
            for (const Triangle& t : s.triangles)
                for (int32_t i : {t.a, t.b, t.c})
                    if (i < 0 || i >= int32_t(m.vertices.size()))
                        fail("triangle index out of range in " + n.name);
        }
    }

    void node(const Node& n, bool isRoot) {
        if (n.mesh && n.bone) fail("a node is either a mesh or a bone: " + n.name);
        if (isRoot && !n.mesh) fail("the root node must hold the mesh");
        if (!isRoot && n.mesh) fail("only the root node holds a mesh: " + n.name);
        if (n.mesh) {
            mesh(n);
            vertexCount = int32_t(n.mesh->vertices.size());
        }
        // This has to come before the bone, weight and key checks, which compare against `frames`.
        if (n.animFrames) {
            if (!isRoot) fail("only the root node is animated: " + n.name);
            if (*n.animFrames < 0) fail("negative frame count");
            frames = *n.animFrames;
        }
        if (!n.bone && (!n.weights.empty() || !n.keys.empty()))
            fail("weights and keys need a bone: " + n.name);
        if (n.bone && frames < 0) fail("a bone needs the root's animation: " + n.name);
        // Writing the test as !(weight > 0) rejects NaN along with zero and negative weights.
        for (const Weight& w : n.weights)
            if (w.vertex < 0 || w.vertex >= vertexCount || !(w.weight > 0))
                fail("bad weight in " + n.name);
        // One slot per frame, both ends included, collects the key kinds seen there. A position
        // key and a rotation key may share frame 5, but two position keys may not.
        std::vector<int> seen(size_t(std::max(frames, 0)) + 1, 0);
        for (const Key& k : n.keys) {
            if (k.frame < 0 || k.frame > frames) {
                fail("key frame out of range in " + n.name);
                // Skipping the rest is necessary here, since the frame number would index outside
                // `seen`.
                continue;
            }
            int f = keyFlags(k);
            if (f == 0) fail("empty key in " + n.name);
            if (seen[size_t(k.frame)] & f) fail("a key kind twice at one frame in " + n.name);
            seen[size_t(k.frame)] |= f;
        }
        for (const Node& c : n.children) node(c, false);
    }

    void run() {
        for (const Texture& t : model.textures)
            if (startsWithTag(t.file)) fail("texture name reads as a chunk tag: " + t.file);
        for (const Brush& b : model.brushes) {
            if (startsWithTag(b.name)) fail("brush name reads as a chunk tag: " + b.name);
            for (int32_t i : b.textures)
                if (i < -1 || i >= int32_t(model.textures.size()))
                    fail("brush texture out of range in " + b.name);
        }
        node(model.root, true);
    }
};

void putVec(TChunkWriter& w, const Vec3& v) {
    for (float f : v) w.putFloat(f);
}

void putQuat(TChunkWriter& w, const Quat& q) {
    for (float f : q) w.putFloat(f);
}

// No vertex or triangle count is written, so a reader has to work it out from the chunk length.
// The flags and texture coordinate counts written first give the size of one vertex.
void writeMesh(TChunkWriter& w, const Mesh& m) {
    w.begin(MESH);
    w.putInt(m.brush);
    w.begin(VRTS);
    w.putInt((m.normals ? VRTS_NORMAL : 0) | (m.colors ? VRTS_COLOR : 0));
    w.putInt(m.uvSets);
    w.putInt(m.uvComponents);
    for (const Vertex& v : m.vertices) {
        // The x value opens each vertex record, so it is the float kept from matching a chunk tag.
        w.putFloat(safeLeadingFloat(v.pos[0]));
        w.putFloat(v.pos[1]);
        w.putFloat(v.pos[2]);
        if (m.normals) putVec(w, v.normal);
        if (m.colors)
            for (float c : v.color) w.putFloat(c);
        for (float f : v.uv) w.putFloat(f);
    }
    w.end();
    for (const Surface& s : m.surfaces) {
        w.begin(TRIS);
        w.putInt(s.brush);
        for (const Triangle& t : s.triangles) {
            w.putInt(t.a);
            w.putInt(t.b);
            w.putInt(t.c);
        }
        w.end();
    }
    w.end();
}

// A KEYS chunk has one flags word for all its keys, so keys are grouped by kind, in order of first
// appearance. Keys holding position, position with rotation, and position again give two chunks,
// the first with two keys.
void writeKeys(TChunkWriter& w, const std::vector<Key>& keys) {
    std::vector<int> kinds;
    for (const Key& k : keys)
        if (std::find(kinds.begin(), kinds.end(), keyFlags(k)) == kinds.end())
            kinds.push_back(keyFlags(k));
    for (int kind : kinds) {
        w.begin(KEYS);
        w.putInt(kind);
        for (const Key& k : keys) {
            if (keyFlags(k) != kind) continue;
            w.putInt(k.frame);
            if (k.position) putVec(w, *k.position);
            if (k.scale) putVec(w, *k.scale);
            if (k.rotation) putQuat(w, *k.rotation);
        }
        w.end();
    }
}

void writeNode(TChunkWriter& w, const Node& n) {
    w.begin(NODE);
    w.putString(n.name);
    putVec(w, n.position);
    putVec(w, n.scale);
    putQuat(w, n.rotation);
    if (n.mesh) writeMesh(w, *n.mesh);
    if (n.animFrames) {
        w.begin(ANIM);
        w.putInt(0);
        w.putInt(*n.animFrames);
        w.putFloat(n.animFps);
        w.end();
    }
    if (n.bone) {
        w.begin(BONE);
        for (const Weight& wt : n.weights) {
            w.putInt(wt.vertex);
            w.putFloat(wt.weight);
        }
        w.end();
        // Keys follow the closed BONE chunk as its siblings inside the node, not as part of it.
        writeKeys(w, n.keys);
    }
    // Children are written while this node's chunk is still open, which is what records the parent
    // link.
    for (const Node& c : n.children) writeNode(w, c);
    w.end();
}

}  // namespace

// For a unit quaternion the result is the inverse rotation, and applying the function twice gives
// back the input.
Quat fileQuat(const Quat& q) {
    // Mirroring z turns the interface rotation (w, x, y, z) into the stored
    // one (w, -x, -y, z); the file keeps the stored one with z negated.
    return {q[0], -q[1], -q[2], -q[3]};
}

// Works on the bit pattern, because a tag is compared as an integer. The loop tests again after
// each step in case the next pattern is a tag too; other values pass through unchanged.
float safeLeadingFloat(float v) {
    uint32_t bits;
    std::memcpy(&bits, &v, 4);
    while (isKnownTag(bits)) ++bits;  // one ulp away from zero
    std::memcpy(&v, &bits, 4);
    return v;
}

void TChunkWriter::begin(uint32_t tag) {
    putTag(tag);
    // Remembers an offset rather than a pointer, because bytes_ may move as it grows. The zero
    // written next holds the place of the length.
    open_.push_back(bytes_.size());
    putInt(0);
}

void TChunkWriter::end() {
    if (open_.empty()) throw std::logic_error("B3D chunk closed twice");
    size_t at = open_.back();
    open_.pop_back();
    // The length leaves out the tag and the length field itself, but counts nested chunks whole. A
    // chunk at offset 0 with 8 bytes of content has `at` = 4 and 16 bytes in total, so 16 - 4 - 4
    // = 8.
    int32_t len = int32_t(bytes_.size() - at - 4);
    std::memcpy(&bytes_[at], &len, 4);
}

void TChunkWriter::putTag(uint32_t tag) { putBytes(&tag, 4); }
void TChunkWriter::putInt(int32_t v) { putBytes(&v, 4); }
void TChunkWriter::putFloat(float v) { putBytes(&v, 4); }
// The extra byte is the terminating zero, which marks where the string ends since no length is
// stored.
void TChunkWriter::putString(const std::string& s) { putBytes(s.c_str(), s.size() + 1); }

void TChunkWriter::putBytes(const void* data, size_t n) {
    auto* p = static_cast<const uint8_t*>(data);
    bytes_.insert(bytes_.end(), p, p + n);
}

std::string check(const Model& model) {
    Checker c{model, -1, 0, {}};
    c.run();
    return c.error;
}

std::vector<uint8_t> write(const Model& model) {
    std::string error = check(model);
    if (!error.empty()) throw std::invalid_argument(error);
    TChunkWriter w;
    w.begin(BB3D);
    w.putInt(model.version);
    if (!model.textures.empty()) {
        w.begin(TEXS);
        for (const Texture& t : model.textures) {
            w.putString(t.file);
            w.putInt(t.flags);
            w.putInt(t.blend);
            w.putFloat(t.xPos);
            w.putFloat(t.yPos);
            w.putFloat(t.xScale);
            w.putFloat(t.yScale);
            w.putFloat(t.rotation);
        }
        w.end();
    }
    if (!model.brushes.empty()) {
        // The chunk states one slot count for all brushes, so it takes the largest and shorter
        // lists are filled with -1. With lists of 2 and 1 textures, the second brush writes its
        // index and then -1.
        size_t slots = 0;
        for (const Brush& b : model.brushes) slots = std::max(slots, b.textures.size());
        w.begin(BRUS);
        w.putInt(int32_t(slots));
        for (const Brush& b : model.brushes) {
            w.putString(b.name);
            for (float f : {b.r, b.g, b.b, b.a, b.shininess}) w.putFloat(f);
            w.putInt(b.blend);
            w.putInt(b.fx);
            for (size_t i = 0; i < slots; ++i)
                w.putInt(i < b.textures.size() ? b.textures[i] : -1);
        }
        w.end();
    }
    writeNode(w, model.root);
    w.end();
    return w.bytes();
}

// An invalid model throws from write() before the file is opened, so an existing file is not
// truncated. A false result means that opening or writing failed.
bool save(const Model& model, const std::string& path) {
    std::vector<uint8_t> bytes = write(model);
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    if (!out) return false;
    out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    // Closing flushes the buffered bytes, so a late write error still shows in the result.
    out.close();
    return bool(out);
}

}  // namespace b3d
