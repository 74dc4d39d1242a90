/*
 * Computes unit vertex normals by grouping vertices by position instead of by index. One pass over
 * the triangles adds the unit normal of each usable face to the sums of its three corner
 * positions. A second pass looks up each vertex's position, normalises the sum found there and
 * writes it out, so vertices that share a position get the same normal.
 */
#include "engine/SmoothNormals.h"

#include <cmath>
#include <map>

namespace {

struct Key {
    float x, y, z;
};

struct KeyLess {
    static constexpr float kEps = 1e-6f;
    bool operator()(const Key& a, const Key& b) const {
        if (std::fabs(a.x - b.x) > kEps) return a.x < b.x;
        if (std::fabs(a.y - b.y) > kEps) return a.y < b.y;
        if (std::fabs(a.z - b.z) > kEps) return a.z < b.z;
        return false;
    }
};

struct Sum {
    float x = 0, y = 0, z = 0;
};

Key at(const float* c, int v) { return {c[v * 3], c[v * 3 + 1], c[v * 3 + 2]}; }

}  // namespace

void SmoothNormals(int triangleCount, int vertexCount, const uint16_t* indices,
                   const float* coords, float* normals) {
    std::map<Key, Sum, KeyLess> sums;
    for (int t = 0; t < triangleCount; ++t) {
        int i[3] = {indices[t * 3], indices[t * 3 + 1], indices[t * 3 + 2]};
        // The indices are unsigned, so an upper bound is enough before coords is read.
        if (i[0] >= vertexCount || i[1] >= vertexCount || i[2] >= vertexCount) continue;
        Key p0 = at(coords, i[0]), p1 = at(coords, i[1]), p2 = at(coords, i[2]);
        // Edges in winding order: (0,0,0), (1,0,0), (0,1,0) give a = (1,0,0), b = (-1,1,0) and the
        // normal (0,0,1).
        float ax = p1.x - p0.x, ay = p1.y - p0.y, az = p1.z - p0.z;
        float bx = p2.x - p1.x, by = p2.y - p1.y, bz = p2.z - p1.z;
        float nx = ay * bz - az * by, ny = az * bx - ax * bz, nz = ax * by - ay * bx;
        double len = std::sqrt(double(nx) * nx + double(ny) * ny + double(nz) * nz);
        // A zero-area triangle has no direction and adds nothing.
        if (len == 0) continue;
        // Scaling to unit length keeps large triangles from outweighing small ones.
        float r = float(1.0 / len);
        for (int c = 2; c >= 0; --c) {
            Sum& s = sums[at(coords, i[c])];
            s.x += nx * r, s.y += ny * r, s.z += nz * r;
        }
    }
    for (int v = 0; v < vertexCount; ++v) {
        // The lookup inserts a zero sum for a position that no triangle added to.
        const Sum& s = sums[at(coords, v)];
        double len = std::sqrt(double(s.x) * s.x + double(s.y) * s.y + double(s.z) * s.z);
        // A vertex no triangle touches keeps a zero normal.
        float r = len > 0 ? float(1.0 / len) : 0.0f;
        normals[v * 3] = s.x * r;
        normals[v * 3 + 1] = s.y * r;
        normals[v * 3 + 2] = s.z * r;
    }
}
