// The dog's body parts laid out on its skeleton, with their places in the
// texture atlas.
#pragma once

#include <vector>

#include "tools/dog/TPiece.h"
#include "tools/dog/TSkeleton.h"

namespace dog {

std::vector<TPiece> buildBody(const TSkeleton& skeleton);

// The mouth point (between the front teeth) in the rest pose, in the head
// bone's frame: where carried toys sit.
V3 mouthInHead(const TSkeleton& skeleton);

}  // namespace dog
