// Turns the body parts, the skeleton and an animation track into one skinned
// B3D model: a root mesh node, the bones nested below it with their weights,
// and keys at every frame of the track.
#pragma once

#include <string>
#include <vector>

#include "tools/b3d/B3DWriter.h"
#include "tools/dog/TClips.h"
#include "tools/dog/TBodySurface.h"
#include "tools/dog/TPiece.h"

namespace dog {

// The files hold the dog facing -z, toward a camera in front of it at yaw 0
// (the breed carousel shows it so); the generator builds it nose along +z and
// turns it only when writing. The breed's yaw offset makes up for it in play.
// They are also written smaller than built (every position times
// kFileScale, the toys and the shadow too), so that a breed scale near 1
// shows a whole dog on the carousel ring and the naming screen.
constexpr float kFileScale = 0.4f;
inline Q fileFacing() { return rotY(180); }
inline V3 faced(const V3& p) { return fileFacing().rotate(p); }
inline V3 filed(const V3& p) { return faced(p) * kFileScale; }
inline V3 sized(const V3& p) { return p * kFileScale; }
constexpr int kFileYawOffset = 90;

struct TSkinnedMesh {
    b3d::Mesh mesh;
    std::vector<Weights> weights;  // per vertex, at most 4, summing to 1
};

TSkinnedMesh tessellate(const std::vector<TPiece>& pieces);

// The skin as a mesh: each triangle has its own patch of the coat texture
// (painted from the point of the body it covers, so colours meet across
// patches without a seam), while corners that meet share position, normal and
// weights, so shading and bending are smooth across the whole body.
TSkinnedMesh skinnedMesh(const TSkin& skin);

// Each triangle's island in the coat texture: a square of its own, aligned to
// the texel blocks of the coat's smallest mip level and with the triangle
// inset by half such a block, so that no mip level the game samples blends
// two islands (see game/dog/CoatAtlas.h).
struct TAtlasSquare {
    float x0, y0, side;  // texture coordinates (0..1)
};
// The island's side in texels for this many triangles; 0 when they do not
// fit with that padding.
int atlasSquareTexels(size_t triangles);
TAtlasSquare atlasSquare(size_t triangle, size_t triangles);
std::array<std::array<float, 2>, 3> atlasCorners(size_t triangle, size_t triangles);

// Keeps the four largest weights and makes them sum to exactly 1.
Weights limitWeights(const Weights& w);

b3d::Model skinnedModel(const std::string& name, const TSkinnedMesh& skin, const TPoser& poser,
                        const TTrack& track, const std::string& texture);

// The bone keys of a track: frames[f][bone] is the local transform.
std::vector<Frame> bakeTrack(const TPoser& poser, const TTrack& track);

}  // namespace dog
