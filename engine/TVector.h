// Engine math: 3-float vectors. Angles are degrees throughout the engine.
#pragma once

#include <cmath>

namespace engine_math {
constexpr double kPi = 3.14159265358979323846;
// Works in double and narrows only the result. Sin(90) takes sin(pi / 2) and gives 1.
inline float Sin(float deg) { return float(std::sin(deg * kPi / 180.0)); }
inline float Cos(float deg) { return float(std::cos(deg * kPi / 180.0)); }
// The result lies in 0 .. 180. An argument outside -1 .. 1, even by rounding, gives NaN.
inline float ACos(float v) { return float(std::acos(double(v)) * 180.0 / kPi); }
inline float ATan2(float y, float x) { return float(std::atan2(double(y), double(x)) * 180.0 / kPi); }
}  // namespace engine_math

// Plain value type: the arithmetic methods return new vectors, and only Normalize and SetLength
// change the object itself.
class TVector {
public:
    float x = 0, y = 0, z = 0;

    TVector() = default;
    TVector(float x_, float y_, float z_) : x(x_), y(y_), z(z_) {}
    static TVector Create(float x, float y, float z) { return {x, y, z}; }

    TVector Copy() const { return *this; }
    TVector Add(const TVector& v) const { return {x + v.x, y + v.y, z + v.z}; }
    TVector Subtract(const TVector& v) const { return {x - v.x, y - v.y, z - v.z}; }
    TVector Multiply(float f) const { return {x * f, y * f, z * f}; }
    TVector Divide(float f) const { return {x / f, y / f, z / f}; }
    float Dot(const TVector& v) const { return x * v.x + y * v.y + z * v.z; }
    TVector Cross(const TVector& v) const {
        return {y * v.z - z * v.y, z * v.x - x * v.z, x * v.y - y * v.x};
    }
    // In place. A zero vector yields non-finite components, as the reciprocal
    // of a zero length does; callers that may pass one test Length() first.
    void Normalize() {
        double r = 1.0 / std::sqrt(double(x) * x + double(y) * y + double(z) * z);
        x = float(x * r);
        y = float(y * r);
        z = float(z * r);
    }
    float Length() const { return std::sqrt(x * x + y * y + z * z); }
    float SquaredLength() const { return x * x + y * y + z * z; }
    // In place, keeping the direction; a negative `len` reverses it. A zero vector turns
    // non-finite in Normalize. The returned 0 is constant and is not the length.
    float SetLength(float len) {
        Normalize();
        x *= len;
        y *= len;
        z *= len;
        return 0.0f;
    }
    // Lexicographic: y counts only when x ties, z only when both do. (1, 9, 9) against (2, 0, 0)
    // gives -1.
    int Compare(const TVector& o) const {
        if (x != o.x) return x > o.x ? 1 : -1;
        if (y != o.y) return y > o.y ? 1 : -1;
        if (z != o.z) return z > o.z ? 1 : -1;
        return 0;
    }

    // Zero along +z and -90 along +x, so turning toward +x is negative; y plays no part.
    static float VectorYaw(float x, float y, float z) { return engine_math::ATan2(-x, z); }
    static float VectorPitch(float x, float y, float z) {
        // The angle from straight up, less 90: up gives -90, level 0, down 90.
        float p = engine_math::ATan2(std::sqrt(x * x + z * z), y) - 90.0f;
        if (p >= -0.0001f && p <= 0.0001f) p = 0.0f;
        return p;
    }
};

class TUtility {
public:
    // Linear blend with `t` not clamped: from 10 to 20, t 0.25 gives 12.5 and t 1.5 gives 25.
    static float UpdateValue(float a, float b, float t) { return a + t * (b - a); }
};
