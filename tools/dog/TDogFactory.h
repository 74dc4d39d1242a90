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
    TSkinnedMesh skin;
};

// The mouth every breed shares in the rest pose, so carried toys fit all.
V3 canonicalMouth();

TDogBuild buildDog(const TBreed& breed);

// The mouth transform (position and head rotation) at every frame of a track.
std::vector<Xf> mouthTrack(const TPoser& poser, const TTrack& track);

}  // namespace dog
