// Writes B3D model files for the game's own content and for tests.
//
// Everything is given in the engine's interface coordinates (left-handed:
// x right, y up, z forward); the reader converts to storage on load. Write
// triangles clockwise seen from their front. Rotations are file quaternions
// (w, x, y, z); use fileQuat() to turn an interface rotation into one.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace b3d {

using Vec3 = std::array<float, 3>;
using Quat = std::array<float, 4>;  // w, x, y, z

// The file quaternion of a rotation given as an ordinary right-hand-rule
// quaternion acting on interface coordinates (column vectors).
Quat fileQuat(const Quat& interfaceRotation);

// Low level: a byte buffer with nested chunks whose lengths are filled in
// when they close. The model writer below is built on it; tests can use it
// to write deliberately odd files.
class TChunkWriter {
public:
    void begin(uint32_t tag);
    void end();
    void putTag(uint32_t tag);
    void putInt(int32_t v);
    void putFloat(float v);
    void putString(const std::string& s);
    void putBytes(const void* data, size_t n);
    const std::vector<uint8_t>& bytes() const { return bytes_; }
    bool balanced() const { return open_.empty(); }

private:
    std::vector<uint8_t> bytes_;
    std::vector<size_t> open_;
};

struct Texture {
    std::string file;
    int32_t flags = 1 | 8;  // colour, mipmap
    int32_t blend = 2;      // modulate
    float xPos = 0, yPos = 0, xScale = 1, yScale = 1;
    float rotation = 0;  // radians
};

struct Brush {
    std::string name;
    float r = 1, g = 1, b = 1, a = 1, shininess = 0;
    int32_t blend = 1;
    int32_t fx = 0;
    std::vector<int32_t> textures;  // indices into Model::textures, -1 none
};

struct Vertex {
    Vec3 pos{};
    Vec3 normal{0, 1, 0};
    std::array<float, 4> color{1, 1, 1, 1};
    std::vector<float> uv;  // uvSets * uvComponents floats
};

struct Triangle {
    int32_t a = 0, b = 0, c = 0;
};

struct Surface {
    int32_t brush = -1;
    std::vector<Triangle> triangles;
};

struct Mesh {
    int32_t brush = -1;
    bool normals = true;
    bool colors = false;
    int32_t uvSets = 1;
    int32_t uvComponents = 2;
    std::vector<Vertex> vertices;
    std::vector<Surface> surfaces;  // one TRIS chunk each
};

struct Weight {
    int32_t vertex = 0;
    float weight = 0;
};

struct Key {
    int32_t frame = 0;
    std::optional<Vec3> position;
    std::optional<Vec3> scale;
    std::optional<Quat> rotation;  // file quaternion
};

struct Node {
    std::string name;
    Vec3 position{0, 0, 0};
    Vec3 scale{1, 1, 1};
    Quat rotation{1, 0, 0, 0};  // file quaternion
    std::optional<Mesh> mesh;
    std::optional<int32_t> animFrames;  // ANIM chunk: the last frame number
    float animFps = 30;
    bool bone = false;            // writes a BONE chunk (possibly empty)
    std::vector<Weight> weights;  // vertex indices of the skinned mesh
    std::vector<Key> keys;        // written in order; grouped by key kind
    std::vector<Node> children;
};

struct Model {
    int32_t version = 1;
    std::vector<Texture> textures;
    std::vector<Brush> brushes;  // texture slots per brush = the largest list
    Node root;
};

// What write() and check() refuse. Empty when the model is sound.
std::string check(const Model& model);

// The file bytes; throws std::invalid_argument with check()'s text.
std::vector<uint8_t> write(const Model& model);

// Writes the file (folders must exist); false when it cannot be written.
bool save(const Model& model, const std::string& path);

// The smallest nudge of a vertex x that keeps its four bytes from reading as
// a chunk tag (the reader ends a record loop on any known tag).
float safeLeadingFloat(float v);

}  // namespace b3d
