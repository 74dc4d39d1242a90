// Engine math: quaternions (w, x, y, z) and their conversions for animation.
#pragma once

#include "engine/TMatrix.h"

class TQuaternion {
public:
    float w = 0, x = 0, y = 0, z = 0;

    // Writes the rotation's 3x3 and grid[3][3] = 1 into `mat` (the rest is
    // kept), then snaps every element within 0.0001 of zero to 0. The element
    // order is the one animation data was authored against.
    static void QuatToMat(float w, float x, float y, float z, TMatrix& mat);
    static void QuatToEuler(float w, float x, float y, float z, float& pitch, float& yaw,
                            float& roll);
    // 1 when a and b are within 0.001 per component (result a), else 0.
    static int Slerp(float aw, float ax, float ay, float az, float bw, float bx, float by,
                     float bz, float& w, float& x, float& y, float& z, float t);
};
