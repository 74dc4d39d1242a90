// Turns the body parts, the skeleton and an animation track into one skinned
// B3D model: a root mesh node, the bones nested below it with their weights,
// and keys at every frame of the track.
#pragma once

#include <string>
#include <vector>

#include "tools/b3d/B3DWriter.h"
#include "tools/dog/TClips.h"
#include "tools/dog/TPiece.h"

namespace dog {

struct TSkinnedMesh {
    b3d::Mesh mesh;
    std::vector<Weights> weights;  // per vertex, at most 4, summing to 1
};

TSkinnedMesh tessellate(const std::vector<TPiece>& pieces);

// Keeps the four largest weights and makes them sum to exactly 1.
Weights limitWeights(const Weights& w);

b3d::Model skinnedModel(const std::string& name, const TSkinnedMesh& skin, const TPoser& poser,
                        const TTrack& track, const std::string& texture);

// The bone keys of a track: frames[f][bone] is the local transform.
std::vector<Frame> bakeTrack(const TPoser& poser, const TTrack& track);

}  // namespace dog
