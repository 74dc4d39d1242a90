/*
 * Evaluates a swept surface at any (u, v) directly from its sections, without storing a mesh.
 * frameAt finds the two sections around v and interpolates centre, radii and weights, and at()
 * then goes round the ellipse of that frame. Sections must be added in path order, at least two of
 * them, since the direction comes from differences along the path.
 */
#include "tools/dog/TPiece.h"

#include <algorithm>

namespace dog {

namespace {

float catmull(float p0, float p1, float p2, float p3, float t) {
    float t2 = t * t, t3 = t2 * t;
    return 0.5f * (2 * p1 + (p2 - p0) * t + (2 * p0 - 5 * p1 + 4 * p2 - p3) * t2 +
                   (3 * p1 - p0 - 3 * p2 + p3) * t3);
}

V3 catmull(const V3& a, const V3& b, const V3& c, const V3& d, float t) {
    return {catmull(a.x, b.x, c.x, d.x, t), catmull(a.y, b.y, c.y, d.y, t),
            catmull(a.z, b.z, c.z, d.z, t)};
}

}  // namespace

TFrameAt TPiece::frameAt(float v) const {
    int n = int(sections_.size());
    float s = clampf(v, 0, 1) * float(n - 1);
    // With 5 sections, v = 0.6 gives s = 2.4, so segment 2 at t = 0.4. The cap puts v = 1 at the
    // end of the last segment rather than past it.
    int i = std::min(int(s), n - 2);
    float t = s - float(i);
    auto sec = [&](int k) -> const TSection& { return sections_[size_t(std::clamp(k, 0, n - 1))]; };
    const TSection &a = sec(i - 1), &b = sec(i), &c = sec(i + 1), &d = sec(i + 2);
    TFrameAt f;
    f.center = catmull(a.pos, b.pos, c.pos, d.pos, t);
    // The curve can overshoot its sections: radii 1, 0, 0, 1 give -0.125 halfway, hence the floor
    // at 0.
    f.rx = std::max(0.f, catmull(a.rx, b.rx, c.rx, d.rx, t));
    f.ryUp = std::max(0.f, catmull(a.ryUp, b.ryUp, c.ryUp, d.ryUp, t));
    f.ryDown = std::max(0.f, catmull(a.ryDown, b.ryDown, c.ryDown, d.ryDown, t));
    float dv = 0.02f;
    V3 ahead = catmull(a.pos, b.pos, c.pos, d.pos, std::min(t + dv, 1.f));
    V3 behind = catmull(a.pos, b.pos, c.pos, d.pos, std::max(t - dv, 0.f));
    f.tangent = normalize(ahead - behind);
    if (length(ahead - behind) < 1e-4f) f.tangent = normalize(c.pos - b.pos);
    // upRef_ must not run along the path, or this cross product has no direction.
    f.side = normalize(cross(upRef_, f.tangent));
    f.up = cross(f.tangent, f.side);
    float st = smooth(t);
    for (auto& [bone, w] : b.weights) f.weights[bone] += w * (1 - st);
    for (auto& [bone, w] : c.weights) f.weights[bone] += w * st;
    // Radius slope along the path (for the outward lean of at()).
    float ra = std::max(0.f, catmull(a.rx, b.rx, c.rx, d.rx, std::max(t - dv, 0.f)));
    float rb = std::max(0.f, catmull(a.rx, b.rx, c.rx, d.rx, std::min(t + dv, 1.f)));
    // Positive where the piece narrows: rx falling from 10 to 8 over 4 units gives 0.5, which tips
    // the normal forward along the path.
    f.slope = (ra - rb) / std::max(length(ahead - behind), 1e-3f);
    return f;
}

TSurfacePoint TPiece::at(float u, float v) const {
    TFrameAt f = frameAt(v);
    float ang = u * 2 * kPi;
    float cu = std::cos(ang), su = std::sin(ang);
    float ry = su > 0 ? f.ryUp : f.ryDown;
    TSurfacePoint p;
    p.pos = f.center + f.side * (f.rx * cu) + f.up * (ry * su);
    bool pole = (v <= 0 && sections_.front().rx <= 0) || (v >= 1 && sections_.back().rx <= 0);
    if (pole) {
        p.outward = v <= 0 ? -f.tangent : f.tangent;
    } else {
        // The ellipse normal, leaning along the path where the radius changes.
        V3 radial = normalize(f.side * (cu / std::max(f.rx, 1e-3f)) + f.up * (su / std::max(ry, 1e-3f)));
        p.outward = normalize(radial + f.tangent * clampf(f.slope, -3, 3));
    }
    p.weights = std::move(f.weights);
    return p;
}

}  // namespace dog
