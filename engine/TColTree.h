// The mesh collider tree: a bounding-box tree over a mesh's triangles, built
// lazily for polygon collisions and picks. Tree coordinates are the mesh's
// own interface coordinates (z forward).
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/ColUnit.h"

struct ColTreeTriangle {
    int surface = 0;     // from 1
    uint32_t v[3] = {};  // into the vertex list (32-bit: big meshes stay whole)
    int index = 0;       // within its surface, from 0
};

struct ColTreeSource {
    std::vector<ColVector> vertices;
    std::vector<ColTreeTriangle> triangles;
};

// Adds a surface given in interface order: indices 3 per triangle into this
// surface's own vertices, vertices 3 floats each. Indices that name no vertex
// drop their triangle.
void ColTreeSourceAddSurface(ColTreeSource& source, int triangleCount, int vertexCount,
                             const uint32_t* indices, const float* vertices, int surface);
// Adds a surface as a TSurface stores it (winding reversed, z negated).
void ColTreeSourceAddStoredSurface(ColTreeSource& source, int triangleCount, int vertexCount,
                                   const uint16_t* storedIndices, const float* storedCoords,
                                   int surface);

struct ColTreeNode {
    ColBox box;
    std::unique_ptr<ColTreeNode> left, right;
    std::vector<uint32_t> triangles;  // positions in the tree's list; leaves only
    bool IsLeaf() const { return !left; }
};

struct ColTree {
    std::vector<ColVector> vertices;
    std::vector<ColTreeTriangle> triangles;
    std::unique_ptr<ColTreeNode> root;
    std::vector<const ColTreeNode*> leaves;  // in order of creation
};

constexpr int kColTreeLeafSize = 16;

std::unique_ptr<ColTree> ColTreeCreate(const ColTreeSource& source);
// Sweeps a sphere along `line` (world) against the tree placed by `transform`;
// the nearest accepted contact lands in `result` with its surface and triangle.
bool ColTreeSweep(const ColTree* tree, const ColLine& line, float radius,
                  const ColTransform& transform, ColResult& result);

class TMesh;

// One per mesh: the built tree and the flag that asks for a rebuild.
class TColTree {
   public:
    std::unique_ptr<ColTree> c_col_tree;
    int reset_col_tree = 0;

    // Makes sure c_col_tree matches the mesh's surfaces; returns 0.
    int TreeCheck(TMesh* mesh);
};
