// Loads a skinned model of about 5,000 vertices and 40 bones, poses and
// deforms it for 1,000 frames and picks it 1,000 times; prints the time per
// load, per pose and per pick. Posing one dog must stay a small part of a
// 60 Hz frame (16.7 ms).
#include <chrono>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "engine/B3DReader.h"
#include "engine/TEntity.h"
#include "engine/TMesh.h"
#include "engine/TPick.h"
#include "tools/b3d/B3DWriter.h"

namespace {

// The tube has 100 * 50 = 5,000 vertices and 99 * 50 * 2 = 9,900 triangles.
constexpr int kRings = 100, kAround = 50, kBones = 40, kFrames = 100;

// Builds a tube of radius 1 along z with a nested chain of bones inside it, and returns it as file
// bytes, so that the load timing needs no disk.
std::vector<uint8_t> MakeModel() {
    b3d::Model model;
    b3d::Node& dog = model.root;
    dog.name = "dog";
    b3d::Mesh& mesh = dog.mesh.emplace();
    mesh.normals = false;
    for (int r = 0; r < kRings; ++r)
        for (int a = 0; a < kAround; ++a) {
            float ang = float(a) / kAround * 6.2831853f;
            b3d::Vertex v;
            v.pos = {b3d::safeLeadingFloat(std::cos(ang)), std::sin(ang), r * 0.1f};
            v.uv = {float(a) / kAround, float(r) / kRings};
            mesh.vertices.push_back(v);
        }
    b3d::Surface& surface = mesh.surfaces.emplace_back();
    // Stops one ring early because i2 and i3 lie on the next ring. The modulo closes the tube
    // without a doubled seam vertex: for r = 0, a = 49 the corners are 49, 0, 99 and 50.
    for (int r = 0; r + 1 < kRings; ++r)
        for (int a = 0; a < kAround; ++a) {
            int i0 = r * kAround + a, i1 = r * kAround + (a + 1) % kAround;
            int i2 = i0 + kAround, i3 = i1 + kAround;
            surface.triangles.push_back({i0, i2, i1});
            surface.triangles.push_back({i1, i2, i3});
        }
    dog.animFrames = kFrames;
    // A chain of bones along z, each 0.25 long; every ring leans on two.
    const float boneLen = kRings * 0.1f / kBones;
    // Points into the parent's children vector. That holds only because each node gets a single
    // child; a second emplace_back on the same node could move the bone this points to.
    b3d::Node* parent = &dog;
    for (int b = 0; b < kBones; ++b) {
        b3d::Node& bone = parent->children.emplace_back();
        bone.name = "bone" + std::to_string(b);
        // Relative to the parent bone, so equal steps of 0.25 put bone b at z = 0.25 * b.
        bone.position = {0, 0, b == 0 ? 0 : boneLen};
        bone.bone = true;
        for (int r = 0; r < kRings; ++r) {
            // Ring 13 lies at z = 1.3, which is 5.2 bone lengths: bone 5 gets weight 0.8 and bone
            // 6 gets 0.2. A ring exactly on a joint, such as ring 5 at 2.0, gets one weight and
            // the zero one is skipped.
            float at = r * 0.1f / boneLen;  // in bone lengths
            int near = int(at);
            float frac = at - near;
            float w = near == b ? 1 - frac : near + 1 == b ? frac : 0;
            if (w <= 0) continue;
            for (int a = 0; a < kAround; ++a) bone.weights.push_back({r * kAround + a, w});
        }
        // Eleven keys, at frames 0 to 100 inclusive. The quaternion takes half angles, so ang up
        // to 0.1 turns the bone by up to 0.2 radians about y; adding b shifts the phase from bone
        // to bone.
        for (int k = 0; k <= kFrames; k += 10) {
            float ang = 0.1f * std::sin(k * 0.2f + b);
            bone.keys.push_back({k, b3d::Vec3{0, 0, b == 0 ? 0 : boneLen}, std::nullopt,
                                 b3d::Quat{std::cos(ang), 0, std::sin(ang), 0}});
        }
        parent = &bone;
    }
    return b3d::write(model);
}

double Ms(std::chrono::steady_clock::duration d) {
    return std::chrono::duration<double, std::milli>(d).count();
}

}  // namespace

int main() {
    using clock = std::chrono::steady_clock;
    const std::vector<uint8_t> bytes = MakeModel();
    TModel::textureLoader() = [](const UString&, int, TTexture*) -> TTexture* { return nullptr; };

    const int loads = 20;
    TMesh* mesh = nullptr;
    auto t0 = clock::now();
    // Freeing the previous mesh falls inside the timed span. The last mesh is kept for posing and
    // picking, and it alone is checked for null.
    for (int i = 0; i < loads; ++i) {
        if (mesh) mesh->FreeEntity();
        mesh = TModel::LoadAnimB3DFromMemory(bytes, nullptr);
    }
    double loadMs = Ms(clock::now() - t0) / loads;
    if (!mesh) {
        std::printf("model failed to load\n");
        return 1;
    }

    const int poses = 1000;
    t0 = clock::now();
    // Times run to about 369.6, well past the last key at 100. After the first, none is a multiple
    // of 10 as the key frames are.
    for (int i = 0; i < poses; ++i) mesh->SetAnimTime(i * 0.37f, 0);
    double poseMs = Ms(clock::now() - t0) / poses;

    mesh->EntityPickMode(2, 0);
    const int picks = 1000;
    int hits = 0;
    t0 = clock::now();
    // Aims at the rest depth of every ring ten times over, z from 0 to 9.9. The hits are printed
    // so that a time made up of misses can be told apart.
    for (int i = 0; i < picks; ++i) {
        float z = (i % kRings) * 0.1f;
        hits += TPick::LinePick(-5, 0.01f, z, 10, 0, 0, 0) ? 1 : 0;
    }
    double pickMs = Ms(clock::now() - t0) / picks;

    std::printf("vertices %d, bones %d, triangles %d\n", mesh->CountVertices(), kBones,
                mesh->CountTriangles());
    // The share is taken of 16.67 ms, so a pose of 0.5 ms prints as 3.00%.
    std::printf("load: %.3f ms\npose: %.4f ms (%.2f%% of a 60 Hz frame)\npick: %.4f ms (%d hits)\n",
                loadMs, poseMs, poseMs / (1000.0 / 60) * 100, pickMs, hits);
    return 0;
}
