// Builds one breed completely: the size-normalised skeleton, the body, the
// skin, the painted coat and both animated models.
#pragma once

#include <memory>
#include <string>

#include "tools/b3d/B3DWriter.h"
#include "tools/dog/TCoatPainter.h"
#include "tools/dog/TDogMeshWriter.h"
#include "tools/dog/TPoser.h"

namespace dog {

struct TDogBuild {
    const TBreed* breed = nullptr;
    float k = 1;  // model units per recipe unit
    std::unique_ptr<TSkeleton> skeleton;
    std::unique_ptr<TPoser> poser;
    std::vector<TPiece> pieces;
    std::unique_ptr<TBodyField> field;
    TSkin body;        // the joined skin and the two eyelids
    TSkinnedMesh skin;  // as written
};

// About 4,000 triangles a breed, the eyelids included.
constexpr int kBodyTriangles = 3800;

// The mouth every breed shares in the rest pose, so carried toys fit all.
V3 canonicalMouth();

// The skeleton and its poses only (quick).
TDogBuild buildRig(const TBreed& breed);
// Everything, the skin included.
TDogBuild buildDog(const TBreed& breed);

// The eyelids stay pieces of their own, added to a skin: tucked into the
// head until a blink swings them down over the eyes.
void addEyelids(TSkin& skin, const std::vector<TPiece>& pieces, const TSkeleton& skeleton);

// The mouth transform (position and head rotation) at every frame of a track.
std::vector<Xf> mouthTrack(const TPoser& poser, const TTrack& track);

}  // namespace dog
