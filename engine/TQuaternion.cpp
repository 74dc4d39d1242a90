/*
 * Converts quaternions to rotation matrices and Euler angles, and interpolates between two of
 * them. The angles are read back from the matrix QuatToMat builds, so a change to its layout must
 * be carried over to QuatToEuler.
 */
#include "engine/TQuaternion.h"

#include <cmath>

using namespace engine_math;

void TQuaternion::QuatToMat(float w, float x, float y, float z, TMatrix& mat) {
    auto& g = mat.grid;
    g[0][0] = 1 - 2 * (y * y + z * z);
    g[0][1] = 2 * (x * y - w * z);
    g[0][2] = 2 * (x * z + w * y);
    g[1][0] = 2 * (x * y + w * z);
    g[1][1] = 1 - 2 * (x * x + z * z);
    g[1][2] = 2 * (y * z - w * x);
    g[2][0] = 2 * (x * z - w * y);
    g[2][1] = 2 * (y * z + w * x);
    g[2][2] = 1 - 2 * (x * x + y * y);
    // The translation in g[3][0] to g[3][2] is not assigned, though the loop below also zeroes
    // tiny values there.
    g[3][3] = 1;
    for (auto& col : g)
        for (float& v : col)
            if (v > -0.0001f && v < 0.0001f) v = 0;
}

void TQuaternion::QuatToEuler(float w, float x, float y, float z, float& pitch, float& yaw,
                              float& roll) {
    TMatrix m;
    QuatToMat(w, x, y, z, m);
    auto& g = m.grid;
    pitch = ATan2(g[2][1], std::sqrt(g[2][0] * g[2][0] + g[2][2] * g[2][2]));
    yaw = ATan2(g[2][0], g[2][2]);
    roll = ATan2(g[0][1], g[1][1]);
}

int TQuaternion::Slerp(float aw, float ax, float ay, float az, float bw, float bx, float by,
                       float bz, float& w, float& x, float& y, float& z, float t) {
    // Nearly equal inputs return the first one and 1, whatever t is; a real blend returns 0.
    if (std::fabs(aw - bw) < 0.001f && std::fabs(ax - bx) < 0.001f &&
        std::fabs(ay - by) < 0.001f && std::fabs(az - bz) < 0.001f) {
        w = aw, x = ax, y = ay, z = az;
        return 1;
    }
    float c = aw * bw + ax * bx + ay * by + az * bz;
    // A negated quaternion is the same rotation, so flipping b takes the shorter arc.
    if (c <= 0) {
        bw = -bw, bx = -bx, by = -by, bz = -bz;
        c = -c;
    }
    float s0, s1;
    // Near c = 1 the sine approaches zero, so linear weights avoid dividing by it.
    if (1 - c > 0.0001f) {
        float angle = ACos(c);
        float s = Sin(angle);
        s0 = Sin((1 - t) * angle) / s;
        s1 = Sin(t * angle) / s;
    } else {
        s0 = 1 - t;
        s1 = t;
    }
    w = s0 * aw + s1 * bw;
    x = s0 * ax + s1 * bx;
    y = s0 * ay + s1 * by;
    z = s0 * az + s1 * bz;
    return 0;
}
