// Engine math: 4x4 column-major matrices in the layout OpenGL loads directly.
// grid[i] is column i; grid[3][0..2] is the translation. Matrices are treated
// as affine: Multiply leaves the bottom row alone.
#pragma once

#include "engine/TVector.h"

class TMatrix {
public:
    float grid[4][4] = {};  // a new matrix is all zeros

    void LoadIdentity();
    TMatrix Copy() const { return *this; }
    void Overwrite(const TMatrix& m) { *this = m; }
    // Inverse of a rigid transform only (scale and shear are not undone).
    TMatrix Inverse() const;
    void Multiply(const TMatrix& m);
    void Translate(float x, float y, float z);
    void Scale(float x, float y, float z);
    void RotatePitch(float a);
    void RotateYaw(float a);
    void RotateRoll(float a);
    // M * Ry(yaw) * Rx(pitch) * Rz(roll)
    void Rotate(float pitch, float yaw, float roll);

    // Helpers over the stored (right-handed) values.
    TVector TransformPoint(const TVector& p) const;
    TVector TransformDirection(const TVector& d) const;
    const float* Data() const { return &grid[0][0]; }
    float* Data() { return &grid[0][0]; }
};
