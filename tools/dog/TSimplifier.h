// Mesh simplification by edge collapse with quadric error: flat stretches
// lose their vertices first, curves and edges keep theirs. A collapse that
// would fold a triangle over or pinch the surface is refused, so a closed
// surface stays closed and in one piece.
#pragma once

#include <array>
#include <vector>

#include "tools/dog/DogMath.h"

namespace dog {

struct TMeshData {
    std::vector<V3> pos;
    std::vector<std::array<int, 3>> tris;
};

// Collapses edges until at most `triangles` remain (or nothing more can
// go), then drops the vertices no triangle uses.
void simplify(TMeshData& mesh, int triangles);

}  // namespace dog
