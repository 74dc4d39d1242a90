// Smoothed vertex normals over raw surface arrays: every vertex gets the
// normalised sum of the face normals of the triangles touching its position
// (positions within 1e-6 per axis count as one, so texture seams stay smooth).
#pragma once

#include <cstdint>

void SmoothNormals(int triangleCount, int vertexCount, const uint16_t* indices,
                   const float* coords, float* normalsOut);
