/*
 * Pins the sign, order and rounding conventions of the vector, matrix and quaternion code with
 * values small enough to work out by hand. Matrices are indexed grid[column][row], so grid[3]
 * holds the translation, and each new operation multiplies on the right, which means points meet
 * the last operation first. The tests share no state.
 */
#include <gtest/gtest.h>

#include "engine/TMatrix.h"
#include "engine/TQuaternion.h"
#include "engine/TVector.h"

namespace {

constexpr float kEps = 1e-5f;

void expectVec(const TVector& v, float x, float y, float z) {
    EXPECT_NEAR(v.x, x, kEps);
    EXPECT_NEAR(v.y, y, kEps);
    EXPECT_NEAR(v.z, z, kEps);
}

// A new TMatrix is all zeros, so a rotation or translation applied without LoadIdentity would
// start from nothing.
TMatrix identity() {
    TMatrix m;
    m.LoadIdentity();
    return m;
}

TEST(EngineMath, NewValuesAreZero) {
    TMatrix m;
    for (auto& col : m.grid)
        for (float v : col) EXPECT_EQ(v, 0.0f);
    TVector v;
    expectVec(v, 0, 0, 0);
}

TEST(EngineMath, VectorOperations) {
    TVector a(1, 2, 3), b(4, 5, 6);
    expectVec(a.Cross(b), -3, 6, -3);
    EXPECT_FLOAT_EQ(a.Dot(b), 32);
    TVector n(3, 0, 4);
    // (3, 0, 4) has length 5, so a length of 10 doubles each part.
    n.SetLength(10);
    expectVec(n, 6, 0, 8);
    EXPECT_EQ(TVector(1, 2, 3).Compare(TVector(1, 2, 3)), 0);
    // Compare goes by x, then y, then z: here y decides, 3 over 2, and the larger z of the other
    // vector no longer counts.
    EXPECT_EQ(TVector(1, 3, 0).Compare(TVector(1, 2, 9)), 1);
    EXPECT_EQ(TVector(0, 9, 9).Compare(TVector(1, 0, 0)), -1);
    EXPECT_EQ(TVector(1, 2, 3).Compare(TVector(1, 2, 4)), -1);
}

TEST(EngineMath, YawAndPitchOfDirections) {
    // The yaw sign is opposite to the matrix one: +x has yaw -90 here, while TMatrix::Rotate by
    // +90 carries +z to +x.
    struct Case {
        float x, y, z, yaw, pitch;
    } cases[] = {
        {0, 0, 1, 0, 0}, {0, 1, 0, 0, -90}, {1, 0, 0, -90, 0}, {0, -1, 0, 0, 90}, {-1, 0, 0, 90, 0},
    };
    for (auto& c : cases) {
        EXPECT_NEAR(TVector::VectorYaw(c.x, c.y, c.z), c.yaw, kEps) << c.x << c.y << c.z;
        EXPECT_NEAR(TVector::VectorPitch(c.x, c.y, c.z), c.pitch, kEps) << c.x << c.y << c.z;
    }
    EXPECT_EQ(TVector::VectorPitch(0, 0, 1), 0.0f);  // snapped exactly
}

TEST(EngineMath, RotationsMapAxesAsDocumented) {
    TMatrix yaw = identity();
    yaw.Rotate(0, 90, 0);
    expectVec(yaw.TransformPoint({0, 0, 1}), 1, 0, 0);
    TMatrix pitch = identity();
    pitch.Rotate(90, 0, 0);
    expectVec(pitch.TransformPoint({0, 1, 0}), 0, 0, 1);
    TMatrix roll = identity();
    roll.Rotate(0, 0, 90);
    expectVec(roll.TransformPoint({1, 0, 0}), 0, 1, 0);
    // Yaw is applied last to points: Ry * Rx * Rz.
    TMatrix both = identity();
    both.Rotate(90, 90, 0);
    TMatrix manual = identity();
    manual.RotateYaw(90);
    manual.RotatePitch(90);
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j) EXPECT_NEAR(both.grid[i][j], manual.grid[i][j], kEps);
    // Pitch takes (0, 1, 0) to (0, 0, 1), then yaw takes that to (1, 0, 0); the reverse order
    // would end at (0, 0, 1).
    expectVec(both.TransformPoint({0, 1, 0}), 1, 0, 0);
}

TEST(EngineMath, TranslateAndScalePostMultiply) {
    TMatrix m = identity();
    m.Translate(1, 2, 3);
    m.Scale(2, 2, 2);
    m.Translate(1, 0, 0);  // in the scaled local frame
    // The origin goes to (1, 0, 0), doubles to (2, 0, 0), then moves by (1, 2, 3) to (3, 2, 3).
    expectVec(m.TransformPoint({0, 0, 0}), 3, 2, 3);
    expectVec(m.TransformPoint({1, 1, 1}), 5, 4, 5);
}

TEST(EngineMath, MultiplyIsAffineAndKeepsBottomRow) {
    TMatrix a = identity();
    a.Translate(1, 0, 0);
    a.RotateYaw(90);
    TMatrix b = identity();
    b.Translate(0, 0, 1);
    TMatrix p = a;
    p.Multiply(b);
    // b moves the origin to (0, 0, 1), the yaw turns it to (1, 0, 0) and the translation adds 1.
    expectVec(p.TransformPoint({0, 0, 0}), 2, 0, 0);
    // A non-affine bottom row stays as it was and takes no part.
    TMatrix odd = identity();
    odd.grid[0][3] = 5;
    odd.grid[3][3] = 7;
    odd.Multiply(b);
    EXPECT_EQ(odd.grid[0][3], 5);
    EXPECT_EQ(odd.grid[3][3], 7);
    EXPECT_NEAR(odd.grid[3][2], 1, kEps);
}

TEST(EngineMath, InverseIsRigidOnly) {
    TMatrix m = identity();
    m.Translate(3, -2, 5);
    m.Rotate(20, 30, 40);
    TMatrix r = m;
    r.Multiply(m.Inverse());
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 3; ++j) EXPECT_NEAR(r.grid[i][j], i == j ? 1 : 0, 1e-5) << i << j;
    TMatrix s = identity();
    s.Scale(2, 2, 2);
    TMatrix inv = s.Inverse();
    EXPECT_FLOAT_EQ(inv.grid[0][0], 2);  // the scale is not undone
    EXPECT_EQ(inv.grid[3][3], 1);
}

TEST(EngineMath, QuatToMatKeepsItsElementOrder) {
    TMatrix m;
    // m starts as zeros, so matching the identity means QuatToMat writes the 1 in grid[3][3]
    // itself.
    TQuaternion::QuatToMat(1, 0, 0, 0, m);
    TMatrix id = identity();
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j) EXPECT_EQ(m.grid[i][j], id.grid[i][j]);
    // 90 degrees about z: w = x = cos45 etc. grid[0][1] = 2(xy - wz).
    float h = std::sqrt(0.5f);
    TMatrix z;
    z.grid[3][0] = 9;  // untouched elements are kept
    TQuaternion::QuatToMat(h, 0, 0, h, z);
    EXPECT_NEAR(z.grid[0][1], -1, kEps);
    EXPECT_NEAR(z.grid[1][0], 1, kEps);
    EXPECT_EQ(z.grid[0][0], 0.0f);  // snapped
    EXPECT_EQ(z.grid[3][0], 9);
    float p, y, r;
    // The matrix above sends +x to -y, hence a roll of -90 and not 90.
    TQuaternion::QuatToEuler(h, 0, 0, h, p, y, r);
    EXPECT_NEAR(r, -90, 1e-3);
    EXPECT_NEAR(p, 0, 1e-3);
}

TEST(EngineMath, Slerp) {
    float w, x, y, z;
    // Return value 1 marks ends too close to interpolate: w is the start's own 1, where a blend
    // would give 1.00025.
    EXPECT_EQ(TQuaternion::Slerp(1, 0, 0, 0, 1.0005f, 0, 0, 0, w, x, y, z, 0.5f), 1);
    EXPECT_EQ(w, 1);
    float h = std::sqrt(0.5f);
    // Opposite-signed copies of one rotation: the shorter arc is that rotation.
    EXPECT_EQ(TQuaternion::Slerp(h, 0, h, 0, -h, 0, -h, 0, w, x, y, z, 0.5f), 0);
    EXPECT_NEAR(w, h, kEps);
    EXPECT_NEAR(y, h, kEps);
    // Halfway from identity to 90 degrees about y is 45 degrees about y.
    TQuaternion::Slerp(1, 0, 0, 0, h, 0, h, 0, w, x, y, z, 0.5f);
    // A quaternion holds half its angle, so 45 degrees appears as pi / 8.
    EXPECT_NEAR(w, std::cos(M_PI / 8), 1e-5);
    EXPECT_NEAR(y, std::sin(M_PI / 8), 1e-5);
    EXPECT_FLOAT_EQ(TUtility::UpdateValue(2, 6, 0.25f), 3);
}

}  // namespace
