// Small vector and rotation helpers for the dog generator. Everything is in
// the engine's interface coordinates (x right, y up, z forward, the dog's nose
// along +z); rotations are ordinary right-hand-rule quaternions on those
// coordinates and become file quaternions only when written.
#pragma once

#include <array>
#include <cmath>

namespace dog {

constexpr float kPi = 3.14159265358979f;
inline float rad(float deg) { return deg * kPi / 180.f; }

struct V3 {
    float x = 0, y = 0, z = 0;
    V3() = default;
    V3(float x_, float y_, float z_) : x(x_), y(y_), z(z_) {}
    V3 operator+(const V3& o) const { return {x + o.x, y + o.y, z + o.z}; }
    V3 operator-(const V3& o) const { return {x - o.x, y - o.y, z - o.z}; }
    V3 operator*(float s) const { return {x * s, y * s, z * s}; }
    V3 operator-() const { return {-x, -y, -z}; }
    V3& operator+=(const V3& o) { return *this = *this + o; }
};

inline float dot(const V3& a, const V3& b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
inline V3 cross(const V3& a, const V3& b) {
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}
inline float length(const V3& a) { return std::sqrt(dot(a, a)); }
inline V3 normalize(const V3& a) {
    float l = length(a);
    return l > 1e-8f ? a * (1.f / l) : V3{0, 1, 0};
}
inline V3 lerp(const V3& a, const V3& b, float t) { return a + (b - a) * t; }
inline float lerpf(float a, float b, float t) { return a + (b - a) * t; }
inline float clampf(float v, float lo, float hi) { return v < lo ? lo : (v > hi ? hi : v); }
inline float smooth(float t) {
    t = clampf(t, 0, 1);
    return t * t * (3 - 2 * t);
}

struct Q {
    float w = 1, x = 0, y = 0, z = 0;
    Q operator*(const Q& b) const {
        return {w * b.w - x * b.x - y * b.y - z * b.z, w * b.x + x * b.w + y * b.z - z * b.y,
                w * b.y - x * b.z + y * b.w + z * b.x, w * b.z + x * b.y - y * b.x + z * b.w};
    }
    Q conj() const { return {w, -x, -y, -z}; }
    V3 rotate(const V3& v) const {
        Q p{0, v.x, v.y, v.z};
        Q r = (*this) * p * conj();
        return {r.x, r.y, r.z};
    }
};

inline Q axisAngle(const V3& axis, float deg) {
    V3 a = normalize(axis);
    float h = rad(deg) * 0.5f, s = std::sin(h);
    return {std::cos(h), a.x * s, a.y * s, a.z * s};
}
// Pitch: positive tips a forward-pointing part down and swings a hanging
// part back. Yaw: positive turns the nose toward +x. Roll: positive lifts +x.
inline Q rotX(float deg) { return axisAngle({1, 0, 0}, deg); }
inline Q rotY(float deg) { return axisAngle({0, 1, 0}, deg); }
inline Q rotZ(float deg) { return axisAngle({0, 0, 1}, deg); }
// Yaw, then pitch, then roll, each in the frame left by the one before.
inline Q euler(float pitch, float yaw, float roll) { return rotY(yaw) * rotX(pitch) * rotZ(roll); }

inline Q nlerp(const Q& a, Q b, float t) {
    if (a.w * b.w + a.x * b.x + a.y * b.y + a.z * b.z < 0) b = {-b.w, -b.x, -b.y, -b.z};
    Q r{lerpf(a.w, b.w, t), lerpf(a.x, b.x, t), lerpf(a.y, b.y, t), lerpf(a.z, b.z, t)};
    float l = std::sqrt(r.w * r.w + r.x * r.x + r.y * r.y + r.z * r.z);
    return {r.w / l, r.x / l, r.y / l, r.z / l};
}

// A rigid transform: p' = rot(p) + pos.
struct Xf {
    Q rot;
    V3 pos;
    V3 apply(const V3& p) const { return rot.rotate(p) + pos; }
    Xf operator*(const Xf& local) const { return {rot * local.rot, apply(local.pos)}; }
    Xf inverse() const {
        Q ic = rot.conj();
        return {ic, ic.rotate(-pos)};
    }
};

}  // namespace dog
