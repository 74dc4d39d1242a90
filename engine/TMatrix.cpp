/*
 * Builds and combines affine transforms in place, with vectors treated as columns. Multiply,
 * Translate, Scale and the rotations all apply on the right, so the newest step acts in the local
 * space set up by the earlier ones, and their order matters. TransformPoint and TransformDirection
 * then apply the finished matrix to vectors.
 */
#include "engine/TMatrix.h"

using engine_math::Cos;
using engine_math::Sin;

void TMatrix::LoadIdentity() {
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j) grid[i][j] = i == j ? 1.0f : 0.0f;
}

TMatrix TMatrix::Inverse() const {
    TMatrix r;
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) r.grid[i][j] = grid[j][i];
    // The translation is turned back by the transposed rotation and negated. After a yaw of 90
    // with translation (5, 0, 0), the inverse translation is (0, 0, -5).
    for (int k = 0; k < 3; ++k)
        r.grid[3][k] = -(grid[3][0] * grid[k][0] + grid[3][1] * grid[k][1] + grid[3][2] * grid[k][2]);
    r.grid[0][3] = r.grid[1][3] = r.grid[2][3] = 0.0f;
    r.grid[3][3] = 1.0f;
    return r;
}

void TMatrix::Multiply(const TMatrix& m) {
    // Results go to a buffer first because each sum reads all the old columns; this also lets m be
    // this same matrix.
    float out[4][3];
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 3; ++j) {
            float s = 0;
            for (int k = 0; k < 4; ++k) s += grid[k][j] * m.grid[i][k];
            out[i][j] = s;
        }
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 3; ++j) grid[i][j] = out[i][j];
}

void TMatrix::Translate(float x, float y, float z) {
    // Moves along the matrix's own axes: after Scale(2, 2, 2), Translate(1, 0, 0) shifts the
    // origin by 2.
    for (int j = 0; j < 3; ++j) grid[3][j] += x * grid[0][j] + y * grid[1][j] + z * grid[2][j];
}

void TMatrix::Scale(float x, float y, float z) {
    for (int j = 0; j < 3; ++j) {
        grid[0][j] *= x;
        grid[1][j] *= y;
        grid[2][j] *= z;
    }
}

// Post-multiplying by a rotation mixes two columns; each helper does that
// directly (same result as Multiply with the rotation matrix).
static void mixColumns(TMatrix& m, int a, int b, float c, float s) {
    // new col a = c*a + s*b ; new col b = -s*a + c*b
    for (int j = 0; j < 3; ++j) {
        // Both old values are saved, since the second formula still needs the old column a.
        float ca = m.grid[a][j], cb = m.grid[b][j];
        m.grid[a][j] = c * ca + s * cb;
        m.grid[b][j] = -s * ca + c * cb;
    }
}

void TMatrix::RotatePitch(float a) {
    // Rx columns: (1,0,0), (0,c,s), (0,-s,c)
    mixColumns(*this, 1, 2, Cos(a), Sin(a));
}

void TMatrix::RotateYaw(float a) {
    // Ry columns: (c,0,-s), (0,1,0), (s,0,c): col0' = c*col0 - s*col2, col2' = s*col0 + c*col2
    mixColumns(*this, 2, 0, Cos(a), Sin(a));
}

void TMatrix::RotateRoll(float a) {
    // Rz columns: (c,s,0), (-s,c,0), (0,0,1)
    mixColumns(*this, 0, 1, Cos(a), Sin(a));
}

void TMatrix::Rotate(float pitch, float yaw, float roll) {
    // Being applied on the right, roll acts on a point first, then pitch, then yaw.
    RotateYaw(yaw);
    RotatePitch(pitch);
    RotateRoll(roll);
}

TVector TMatrix::TransformPoint(const TVector& p) const {
    return {grid[0][0] * p.x + grid[1][0] * p.y + grid[2][0] * p.z + grid[3][0],
            grid[0][1] * p.x + grid[1][1] * p.y + grid[2][1] * p.z + grid[3][1],
            grid[0][2] * p.x + grid[1][2] * p.y + grid[2][2] * p.z + grid[3][2]};
}

// Leaves out the translation column, so it suits normals and offsets; scale still changes the
// length.
TVector TMatrix::TransformDirection(const TVector& d) const {
    return {grid[0][0] * d.x + grid[1][0] * d.y + grid[2][0] * d.z,
            grid[0][1] * d.x + grid[1][1] * d.y + grid[2][1] * d.z,
            grid[0][2] * d.x + grid[1][2] * d.y + grid[2][2] * d.z};
}
