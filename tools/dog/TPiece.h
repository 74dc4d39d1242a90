// One body part as a swept, closed surface: cross-section rings (ellipses with
// separate upper and lower depth) along a smooth path, each ring carrying bone
// weights. The same parametric surface feeds the mesh and the texture painter.
#pragma once

#include <map>
#include <vector>

#include "tools/dog/DogMath.h"
#include "tools/dog/TSkeleton.h"

namespace dog {

enum Part {
    PartTorso, PartNeck, PartHead, PartMuzzle, PartJaw, PartNose, PartEyeL, PartEyeR,
    PartEarL, PartEarR, PartTail, PartLegFL, PartLegFR, PartLegHL, PartLegHR,
    PartPawFL, PartPawFR, PartPawHL, PartPawHR, PartLidL, PartLidR, PartTongue, PartCount
};

using Weights = std::map<int, float>;  // bone -> weight

struct TSection {
    V3 pos;
    float rx = 0;      // half width
    float ryUp = 0;    // half depth above the path
    float ryDown = 0;  // half depth below the path
    Weights weights;
};

struct TRect {
    float u0 = 0, v0 = 0, u1 = 1, v1 = 1;
};

// The path's cross-section at one point: centre, frame, radii and weights.
struct TFrameAt {
    V3 center, tangent, side, up;
    float rx = 0, ryUp = 0, ryDown = 0;
    float slope = 0;  // how fast rx shrinks along the path
    Weights weights;
};

struct TSurfacePoint {
    V3 pos;
    V3 outward;  // direction away from the path (the normal's guide)
    Weights weights;
};

class TPiece {
public:
    TPiece(Part part, V3 upRef, int around, int rings, TRect uv)
        : part_(part), upRef_(upRef), around_(around), rings_(rings), uv_(uv) {}

    void add(const V3& pos, float rx, float ryUp, float ryDown, Weights w) {
        sections_.push_back({pos, rx, ryUp, ryDown, std::move(w)});
    }
    void add(const V3& pos, float r, Weights w) { add(pos, r, r, r, std::move(w)); }

    Part part() const { return part_; }
    int around() const { return around_; }
    int rings() const { return rings_; }
    const TRect& uv() const { return uv_; }
    // Woolly curls raised this high (model units) out of the surface.
    void setCurls(float depth) { curls_ = depth; }
    float curls() const { return curls_; }

    // u around (0..1, 0 = +side), v along the path (0..1).
    TSurfacePoint at(float u, float v) const;
    TFrameAt frameAt(float v) const;

private:
    Part part_;
    V3 upRef_;
    int around_, rings_;
    TRect uv_;
    std::vector<TSection> sections_;
    float curls_ = 0;
};

// Woolly ringlets: -1 (a hollow) to 1 (a lump), a fifth of a leg across, so
// that a curly coat stays lumpy from across a room. Shapes the surface of a
// woolly piece and shades its coat alike.
inline float curlField(const V3& p, float legLen) {
    float f = 2 * kPi / (0.2f * legLen);
    V3 q{p.x * f, p.y * f, p.z * f};
    return std::sin(q.x + 1.7f * std::sin(q.y * 0.6f)) * std::sin(q.y + 1.3f * std::sin(q.z * 0.7f)) *
           std::sin(q.z + 1.1f * std::sin(q.x * 0.8f));
}

inline Weights only(int bone) { return {{bone, 1.f}}; }
inline Weights blend(int a, int b, float t) {
    Weights w;
    w[a] += 1 - t;
    w[b] += t;
    return w;
}

}  // namespace dog
