/*
 * Builds one closed, skinned triangle mesh from a dog's separate body pieces. Constructing the
 * field turns each piece into a chain of ellipsoids and places the mouth slit; distances are
 * negative inside the body. buildSkin then samples that field on a grid, extracts its zero level,
 * thins the triangles and asks the field for bone weights and part shares at each final vertex.
 * The grid and TBodyField::value work out the same union by separate code, so a change to
 * blending, eyes, curls or slit belongs in both.
 */
#include "tools/dog/TBodySurface.h"

#include <algorithm>
#include <cstdint>
#include <limits>

#include "tools/dog/TSimplifier.h"

namespace dog {

namespace {

// Halving this gives about eight times as many samples. The grid margin, the gradient step and the
// thinnest shut mouth all follow from it.
constexpr float kCell = 4.5f;  // grid spacing, model units

// An ellipsoid's signed distance, good near its surface (inside: negative).
float ellipsoid(float x, float y, float z, float rx, float ry, float rz) {
    rx = std::max(rx, 0.5f), ry = std::max(ry, 0.5f), rz = std::max(rz, 0.5f);
    // k0 is 1 on the surface, and k1 turns the excess back into model units. A sphere of radius 10
    // seen from 15 away gives 1.5 * 0.5 / 0.15 = 5, which is exact; for unequal radii it is an
    // estimate.
    float k0 = std::sqrt((x / rx) * (x / rx) + (y / ry) * (y / ry) + (z / rz) * (z / rz));
    float k1 = std::sqrt((x / (rx * rx)) * (x / (rx * rx)) + (y / (ry * ry)) * (y / (ry * ry)) +
                         (z / (rz * rz)) * (z / (rz * rz)));
    // At the centre the formula would be 0 / 0, so the smallest radius stands in as the depth.
    if (k1 < 1e-9f) return -std::min({rx, ry, rz});
    return k0 * (k0 - 1) / k1;
}

// The dot products are coordinates in the blob's own frame, which needs side, up and tangent to be
// unit length and perpendicular. The upper and lower halves may differ in height, yet meet without
// a step because the vertical term is zero at ly = 0.
float blobDistance(const TBlob& b, const V3& p) {
    V3 q = p - b.c;
    float ly = dot(q, b.up);
    return ellipsoid(dot(q, b.side), ly, dot(q, b.tangent), b.rx, ly > 0 ? b.ryUp : b.ryDown, b.rz);
}

// Neighbouring ellipsoids of one chain meet in a gentle curve, not a bead.
float smin(float a, float b, float k) {
    // h falls from 1 where the distances are equal to 0 where they differ by k or more, leaving a
    // plain minimum. With a = b = 2 and k = 4 the result is 1, a surface pushed out by a quarter
    // of k.
    float h = std::max(k - std::fabs(a - b), 0.f) / k;
    return std::min(a, b) - h * h * k * 0.25f;
}
// Never below 1, since smin divides by it.
float chainBlend(const TBlob& b) { return std::max(1.f, 0.3f * b.rz); }

// Radius of a sphere that holds the blob however it is turned, used to size boxes on the axes.
float blobReach(const TBlob& b) { return std::max({b.rx, b.ryUp, b.ryDown, b.rz}); }

// A piece as a chain of overlapping ellipsoids, close enough that the chain
// shows no beads.
std::vector<TBlob> sweep(const TPiece& piece) {
    // The path's length, summed over 48 chords, keeps the steps below short even where the local
    // speed is low.
    float len = 0;
    V3 prev = piece.frameAt(0).center;
    for (int i = 1; i <= 48; ++i) {
        V3 c = piece.frameAt(float(i) / 48).center;
        len += length(c - prev);
        prev = c;
    }
    std::vector<TBlob> out;
    for (float v = 0; v <= 1.0001f;) {
        TFrameAt f = piece.frameAt(v);
        float rz = 0.5f * (f.rx + 0.5f * (f.ryUp + f.ryDown));
        // Rings no thicker than half a unit leave no blob, so a piece can end up with an empty
        // chain.
        if (std::max(f.rx, std::max(f.ryUp, f.ryDown)) > 0.5f)
            out.push_back({f.center, f.side, f.up, f.tangent, f.rx, f.ryUp, f.ryDown, std::max(rz, 0.5f), f.weights});
        // Closer where the path runs fast: a long trunk's far-apart rings
        // made beads when the steps only followed the mean.
        float dv = v < 0.99f ? 0.01f : -0.01f;
        // Near the end the probe looks backwards so that it stays within 0..1; only the length
        // counts, so the sign does not matter.
        float speed = length(piece.frameAt(v + dv).center - f.center) / 0.01f;
        // Centres stand about 0.45 rz apart: rz = 8 on an even path 100 long steps v by 0.036, or
        // 3.6 units. The 0.002 floor limits a chain to some 500 blobs, and the 1 avoids dividing
        // by zero on a path that stands still.
        v += std::max(0.002f, 0.45f * std::max(rz, 1.5f) / std::max({speed, len, 1.f}));
    }
    return out;
}

// The distance field on a regular grid.
struct TGrid {
    V3 origin;
    int nx = 0, ny = 0, nz = 0;
    std::vector<float> f;

    // x runs fastest, then y, then z. Widening before multiplying keeps large grids from
    // overflowing int.
    size_t at(int i, int j, int k) const { return (size_t(k) * size_t(ny) + size_t(j)) * size_t(nx) + size_t(i); }
    V3 point(int i, int j, int k) const { return origin + V3{float(i), float(j), float(k)} * kCell; }
    float sample(const V3& p) const {
        V3 g = (p - origin) * (1 / kCell);
        // Stopping at n - 2 leaves a neighbour at + 1 for the interpolation. Together with the
        // clamped fractions, a point outside the grid reads the nearest border value.
        int i = std::clamp(int(std::floor(g.x)), 0, nx - 2), j = std::clamp(int(std::floor(g.y)), 0, ny - 2),
            k = std::clamp(int(std::floor(g.z)), 0, nz - 2);
        float tx = clampf(g.x - float(i), 0, 1), ty = clampf(g.y - float(j), 0, 1), tz = clampf(g.z - float(k), 0, 1);
        auto v = [&](int a, int b, int c) { return f[at(i + a, j + b, k + c)]; };
        float x00 = lerpf(v(0, 0, 0), v(1, 0, 0), tx), x10 = lerpf(v(0, 1, 0), v(1, 1, 0), tx);
        float x01 = lerpf(v(0, 0, 1), v(1, 0, 1), tx), x11 = lerpf(v(0, 1, 1), v(1, 1, 1), tx);
        return lerpf(lerpf(x00, x10, ty), lerpf(x01, x11, ty), tz);
    }
    // Central differences over less than a cell each way. The result has unit length and points
    // outward, where the field grows; a flat spot gives normalize's fallback, straight up.
    V3 gradient(const V3& p) const {
        float e = kCell * 0.75f;
        return normalize({sample(p + V3{e, 0, 0}) - sample(p - V3{e, 0, 0}),
                          sample(p + V3{0, e, 0}) - sample(p - V3{0, e, 0}),
                          sample(p + V3{0, 0, e}) - sample(p - V3{0, 0, e})});
    }
};

// Grid index range covering [lo, hi] along one axis.
void span(float lo, float hi, float origin, int n, int& a, int& b) {
    // Both ends are inclusive and rounded outward: with the origin at 0, 10..20 becomes indices
    // 2..5.
    a = std::max(0, int(std::floor((lo - origin) / kCell)));
    b = std::min(n - 1, int(std::ceil((hi - origin) / kCell)));
}

TGrid fieldGrid(const TBodyField& field) {
    // A piece farther off than this is ignored. With k = 6 the margin is 27, where its term would
    // be exp(-4.5), about 0.011.
    const float k = field.blend(), margin = 3 * k + 2 * kCell;
    // At least one blob is needed, or the box stays inside out and the sizes below make no sense.
    V3 lo{1e9f, 1e9f, 1e9f}, hi{-1e9f, -1e9f, -1e9f};
    for (const auto& piece : field.blobs())
        for (const TBlob& b : piece) {
            float r = blobReach(b);
            lo = {std::min(lo.x, b.c.x - r), std::min(lo.y, b.c.y - r), std::min(lo.z, b.c.z - r)};
            hi = {std::max(hi.x, b.c.x + r), std::max(hi.y, b.c.y + r), std::max(hi.z, b.c.z + r)};
        }
    TGrid g;
    g.origin = lo - V3{margin, margin, margin};
    // The cast drops the fraction, so two are added for the last sample to lie past the margin:
    // 154 / 4.5 gives 34 + 2 = 36 samples, the last at 157.5.
    g.nx = int((hi.x - lo.x + 2 * margin) / kCell) + 2;
    g.ny = int((hi.y - lo.y + 2 * margin) / kCell) + 2;
    g.nz = int((hi.z - lo.z + 2 * margin) / kCell) + 2;
    std::vector<float> sum(size_t(g.nx) * size_t(g.ny) * size_t(g.nz), 0.f);
    // Kept apart from the sum because eyes join by a plain minimum, without the soft bulge.
    std::vector<float> eyes(sum.size(), margin);
    // Each joined piece adds exp(-d / k): the soft union of all of them is
    // -k ln(sum), smooth where two pieces meet and exact far from others.
    for (size_t p = 0; p < field.blobs().size(); ++p) {
        const auto& blobs = field.blobs()[p];
        // Eyelids are neither joined nor eyes and leave no mark on the field. An empty chain has
        // to be skipped too, as its index box would stay inverted.
        if (blobs.empty() || !(field.joined(p) || field.isEye(p))) continue;
        int i0 = g.nx, i1 = 0, j0 = g.ny, j1 = 0, k0 = g.nz, k1 = 0;
        for (const TBlob& b : blobs) {
            float r = blobReach(b) + margin;
            int a, c;
            span(b.c.x - r, b.c.x + r, g.origin.x, g.nx, a, c), i0 = std::min(i0, a), i1 = std::max(i1, c);
            span(b.c.y - r, b.c.y + r, g.origin.y, g.ny, a, c), j0 = std::min(j0, a), j1 = std::max(j1, c);
            span(b.c.z - r, b.c.z + r, g.origin.z, g.nz, a, c), k0 = std::min(k0, a), k1 = std::max(k1, c);
        }
        int lx = i1 - i0 + 1, ly = j1 - j0 + 1, lz = k1 - k0 + 1;
        const float curls = field.pieces()[p].curls(), legLen = field.skeleton().shape().legLen;
        // One piece's chain is finished here, within its own box, before it enters the sum. Adding
        // its blobs to the sum directly would swell the piece wherever they overlap.
        std::vector<float> local(size_t(lx) * size_t(ly) * size_t(lz), margin);
        for (const TBlob& b : blobs) {
            float r = blobReach(b) + margin;
            int a0, a1, b0, b1, c0, c1;
            span(b.c.x - r, b.c.x + r, g.origin.x, g.nx, a0, a1);
            span(b.c.y - r, b.c.y + r, g.origin.y, g.ny, b0, b1);
            span(b.c.z - r, b.c.z + r, g.origin.z, g.nz, c0, c1);
            for (int kk = c0; kk <= c1; ++kk)
                for (int jj = b0; jj <= b1; ++jj)
                    for (int ii = a0; ii <= a1; ++ii) {
                        float& d = local[(size_t(kk - k0) * size_t(ly) + size_t(jj - j0)) * size_t(lx) + size_t(ii - i0)];
                        d = smin(d, blobDistance(b, g.point(ii, jj, kk)), chainBlend(b));
                    }
        }
        for (int kk = k0; kk <= k1; ++kk)
            for (int jj = j0; jj <= j1; ++jj)
                for (int ii = i0; ii <= i1; ++ii) {
                    float d = local[(size_t(kk - k0) * size_t(ly) + size_t(jj - j0)) * size_t(lx) + size_t(ii - i0)];
                    // Lowering the distance moves the surface outward. pieceDistance applies the
                    // same term, so weights and parts follow the curled surface.
                    if (curls > 0) d -= curls * (0.5f + 0.5f * curlField(g.point(ii, jj, kk), legLen));
                    if (d >= margin) continue;
                    size_t at = g.at(ii, jj, kk);
                    if (field.isEye(p))
                        eyes[at] = std::min(eyes[at], d);
                    else
                        sum[at] += std::exp(-d / k);
                }
    }
    g.f.resize(sum.size());
    for (int kk = 0; kk < g.nz; ++kk)
        for (int jj = 0; jj < g.ny; ++jj)
            for (int ii = 0; ii < g.nx; ++ii) {
                size_t at = g.at(ii, jj, kk);
                // A lone piece gets its own distance back. Two at equal distance d give d - k ln
                // 2, about 4.2 units farther out for k = 6. The threshold keeps log away from
                // zero.
                float v = sum[at] > 1e-30f ? std::min(margin, -k * std::log(sum[at])) : margin;
                v = std::min(v, eyes[at]);  // the eyes stay round, set into the face
                // The slit is negative inside the mouth, so its negation is positive there and
                // carves the opening out of whatever the union filled.
                v = std::max(v, -field.slit(g.point(ii, jj, kk)));
                // Closed at the grid's border whatever reaches it.
                if (ii == 0 || jj == 0 || kk == 0 || ii == g.nx - 1 || jj == g.ny - 1 || kk == g.nz - 1)
                    v = std::max(v, kCell);
                g.f[at] = v;
            }
    return g;
}

// The zero level as quads (split into triangles): one vertex per grid cell
// the surface crosses, at the mean of its edge crossings.
TMeshData surfaceNets(const TGrid& g) {
    TMeshData m;
    // -1 marks a cell the surface does not cross.
    std::vector<int> cellVertex(size_t(g.nx) * size_t(g.ny) * size_t(g.nz), -1);
    // A corner's number holds its offsets as bits, x lowest: corner 5 is (1, 0, 1). The edges
    // below join corners that differ in one bit, four each along x, y and z.
    static const int corner[8][3] = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {1, 1, 0},
                                     {0, 0, 1}, {1, 0, 1}, {0, 1, 1}, {1, 1, 1}};
    static const int edges[12][2] = {{0, 1}, {2, 3}, {4, 5}, {6, 7}, {0, 2}, {1, 3},
                                     {4, 6}, {5, 7}, {0, 4}, {1, 5}, {2, 6}, {3, 7}};
    for (int k = 0; k + 1 < g.nz; ++k)
        for (int j = 0; j + 1 < g.ny; ++j)
            for (int i = 0; i + 1 < g.nx; ++i) {
                float v[8];
                int inside = 0;
                for (int c = 0; c < 8; ++c) {
                    v[c] = g.f[g.at(i + corner[c][0], j + corner[c][1], k + corner[c][2])];
                    inside += v[c] < 0;
                }
                // Past this test the cell has corners of both signs, so at least one edge crosses
                // and n is not zero below.
                if (inside == 0 || inside == 8) continue;
                V3 sum;
                int n = 0;
                for (auto& e : edges) {
                    float a = v[e[0]], b = v[e[1]];
                    if ((a < 0) == (b < 0)) continue;
                    // The signs differ, so a - b cannot be zero. With a = -1 and b = 3 the
                    // crossing lies at t = 0.25.
                    float t = a / (a - b);
                    V3 pa = g.point(i + corner[e[0]][0], j + corner[e[0]][1], k + corner[e[0]][2]);
                    V3 pb = g.point(i + corner[e[1]][0], j + corner[e[1]][1], k + corner[e[1]][2]);
                    sum += lerp(pa, pb, t);
                    ++n;
                }
                cellVertex[g.at(i, j, k)] = int(m.pos.size());
                m.pos.push_back(sum * (1.f / float(n)));
            }
    auto cell = [&](int i, int j, int k) { return cellVertex[g.at(i, j, k)]; };
    auto quad = [&](int a, int b, int c, int d, bool flip) {
        if (a < 0 || b < 0 || c < 0 || d < 0) return;
        // Swapping b and d reverses the winding and keeps the a-c diagonal.
        if (flip) std::swap(b, d);
        m.tris.push_back({a, b, c});
        m.tris.push_back({a, c, d});
    };
    // Starts at 1 because the quads also use cells one index lower.
    for (int k = 1; k + 1 < g.nz; ++k)
        for (int j = 1; j + 1 < g.ny; ++j)
            for (int i = 1; i + 1 < g.nx; ++i) {
                // Each crossed grid edge yields one quad through the vertices of the four cells
                // sharing it; which end is inside decides the winding.
                bool in = g.f[g.at(i, j, k)] < 0;
                if (in != (g.f[g.at(i + 1, j, k)] < 0))
                    quad(cell(i, j - 1, k - 1), cell(i, j, k - 1), cell(i, j, k), cell(i, j - 1, k), !in);
                if (in != (g.f[g.at(i, j + 1, k)] < 0))
                    quad(cell(i - 1, j, k - 1), cell(i - 1, j, k), cell(i, j, k), cell(i, j, k - 1), !in);
                if (in != (g.f[g.at(i, j, k + 1)] < 0))
                    quad(cell(i - 1, j - 1, k), cell(i, j - 1, k), cell(i, j, k), cell(i - 1, j, k), !in);
            }
    return m;
}

// Front faces outward: the engine takes (b - a) x (c - a) as the front.
void orientOutward(TMeshData& m, const TGrid& g) {
    for (auto& t : m.tris) {
        V3 a = m.pos[size_t(t[0])], b = m.pos[size_t(t[1])], c = m.pos[size_t(t[2])];
        if (dot(cross(b - a, c - a), g.gradient((a + b + c) * (1.f / 3))) < 0) std::swap(t[1], t[2]);
    }
}

// Keeps the largest connected piece (stray specks of the field go).
void keepLargest(TMeshData& m) {
    // Union-find over vertices: each starts as its own root, and every triangle merges its three
    // corners into one set.
    std::vector<int> parent(m.pos.size());
    for (size_t i = 0; i < parent.size(); ++i) parent[i] = int(i);
    auto find = [&](int x) {
        while (parent[size_t(x)] != x) x = parent[size_t(x)] = parent[size_t(parent[size_t(x)])];
        return x;
    };
    for (auto& t : m.tris) {
        parent[size_t(find(t[1]))] = find(t[0]);
        parent[size_t(find(t[2]))] = find(t[0]);
    }
    // Size is counted in triangles. An empty mesh leaves best at 0 and keeps nothing.
    std::vector<int> count(m.pos.size(), 0);
    for (auto& t : m.tris) count[size_t(find(t[0]))]++;
    int best = int(std::max_element(count.begin(), count.end()) - count.begin());
    std::vector<std::array<int, 3>> kept;
    for (auto& t : m.tris)
        if (find(t[0]) == best) kept.push_back(t);
    // Only triangles are dropped; the vertices stay, so the remaining indices hold.
    m.tris = std::move(kept);
}

}  // namespace

// blobs_ runs parallel to pieces_, and an empty chain still takes its place, so one index serves
// both.
TBodyField::TBodyField(const std::vector<TPiece>& pieces, const TSkeleton& sk) : pieces_(pieces), sk_(sk) {
    for (const TPiece& p : pieces) blobs_.push_back(sweep(p));
    const TShape& s = sk.shape();
    blend_ = std::max(6.f, 0.32f * s.legR);
    // The mouth line runs between the muzzle's underside and the jaw's top,
    // from behind the muzzle to its tip (the same landmarks as the body).
    float r = s.headR, mr = s.muzzleR;
    V3 m0 = sk.skull() + V3{0, -r * 0.28f, r * 0.45f};
    V3 tip = m0 + V3{0, -s.muzzleLen * 0.12f, s.muzzleLen + r * 0.25f};
    V3 front = tip + V3{0, -mr * 0.42f, 0};
    // The corner sits higher than the front: the line curves up into a smile.
    corner_ = lerp(m0, tip, 0.12f) + V3{0, -mr * 0.22f, 0};
    V3 d = front - corner_;
    length_ = length(d);
    along_ = normalize(d);
    // The mouth line has no x component, so this quarter turn in the y-z plane is perpendicular to
    // it and of unit length: straight ahead gives straight up.
    above_ = {0, along_.z, -along_.y};
    // A mouth shut at rest: never thinner than two grid cells, or its walls
    // let the background show between the lips. A panting mouth keeps its
    // thin slit: one that wide folds its corners over when the jaw hangs open.
    gap_ = std::max(s.pant > 0 ? 2.8f : kCell, 0.07f * mr);
    // Share of the mouth's length over which the slit opens from nothing at the corner to its full
    // gap.
    taper_ = s.pant > 0 ? 0.4f : 0.2f;
    // A half-width, measured from x = 0 to either side.
    width_ = 1.5f * mr;
}

bool TBodyField::joined(size_t piece) const {
    Part p = pieces_[piece].part();
    return p != PartLidL && p != PartLidR && p != PartEyeL && p != PartEyeR;
}

bool TBodyField::isEye(size_t piece) const {
    Part p = pieces_[piece].part();
    return p == PartEyeL || p == PartEyeR;
}

// The distance blends the whole chain, but the weights come from the single nearest blob. An empty
// chain returns a huge distance and leaves bones untouched.
float TBodyField::pieceDistance(size_t piece, const V3& p, Weights* bones) const {
    float best = std::numeric_limits<float>::max();
    const TBlob* nearest = nullptr;
    float soft = std::numeric_limits<float>::max();
    for (const TBlob& b : blobs_[piece]) {
        float d = blobDistance(b, p);
        soft = smin(soft, d, chainBlend(b));
        if (d < best) best = d, nearest = &b;
    }
    if (bones && nearest) *bones = nearest->weights;
    if (float curls = pieces_[piece].curls(); curls > 0)
        soft -= curls * (0.5f + 0.5f * curlField(p, sk_.shape().legLen));
    return soft;
}

// The field at any point, without the grid's margin or closed border. Where all joined pieces are
// too far for their sum to pass 1e-30, the union counts as 1e9 away.
float TBodyField::value(const V3& p, bool withEyes) const {
    double sum = 0;
    float eye = 1e9f;
    for (size_t i = 0; i < pieces_.size(); ++i) {
        if (joined(i)) sum += std::exp(-double(pieceDistance(i, p)) / blend_);
        else if (withEyes && isEye(i)) eye = std::min(eye, pieceDistance(i, p));
    }
    float v = sum > 1e-30 ? float(-blend_ * std::log(sum)) : 1e9f;
    return std::max(std::min(v, eye), -slit(p));
}

float TBodyField::slit(const V3& p) const {
    V3 q = p - corner_;
    float s = dot(q, along_), dy = dot(q, above_);
    // gap_ is a half-height, as dy is taken both ways. With a taper of 0.2 and a length of 40, the
    // slit is half open 4 units in front of the corner.
    float h = gap_ * smooth(s / (taper_ * length_));
    // Bounded in height, behind the corner and at the sides, but not in front, so the slit runs
    // out through the muzzle's tip.
    return std::max({std::fabs(dy) - h, -s, std::fabs(p.x) - width_});
}

float TBodyField::jawShare(const V3& p) const {
    const float mr = sk_.shape().muzzleR;
    V3 q = p - corner_;
    float s = dot(q, along_), dy = dot(q, above_);
    if (dy >= 0 || std::fabs(p.x) > width_ * 1.3f || s > length_ + mr) return 0;
    // Along the mouth the share rises from 0 at 0.3 lengths behind the corner to 1 just in front
    // of it. In depth it is full down to 1.1 muzzle radii below the line and gone at 1.5, so the
    // throat does not swing with the jaw.
    return smooth((s + 0.3f * length_) / (0.32f * length_)) * smooth((dy + 1.5f * mr) / (0.4f * mr));
}

PartShare TBodyField::parts(const V3& p) const {
    std::vector<std::pair<float, Part>> d;
    float low = std::numeric_limits<float>::max();
    for (size_t i = 0; i < pieces_.size(); ++i) {
        if (!joined(i) && !isEye(i)) continue;
        float v = pieceDistance(i, p);
        d.push_back({v, pieces_[i].part()});
        low = std::min(low, v);
    }
    PartShare out;
    float sum = 0, k = 0.3f * blend_;
    for (auto& [v, part] : d) {
        // Weights are relative to the nearest piece, which gets 1, so the sum cannot be zero. With
        // blend_ = 6, a piece some 6.3 units farther than the nearest drops out.
        float w = std::exp(-(v - low) / k);
        if (w > 0.03f) out.push_back({part, w}), sum += w;
    }
    for (auto& o : out) o.second /= sum;
    std::sort(out.begin(), out.end(), [](auto& a, auto& b) { return a.second > b.second; });
    if (out.size() > 3) out.resize(3);
    return out;
}

Weights TBodyField::bones(const V3& p) const {
    std::vector<std::pair<float, Weights>> near;
    float low = std::numeric_limits<float>::max();
    for (size_t i = 0; i < pieces_.size(); ++i) {
        if (!joined(i) && !isEye(i)) continue;
        Weights w;
        float d = pieceDistance(i, p, &w);
        near.push_back({d, std::move(w)});
        low = std::min(low, d);
    }
    Weights soft;
    // Twice as wide as the falloff in parts, so bending spreads over a joint more gently than the
    // part shares change.
    float k = 0.6f * blend_;
    for (auto& [d, w] : near) {
        float share = std::exp(-(d - low) / k);
        if (share < 0.01f) continue;
        for (auto& [bone, v] : w) soft[bone == Jaw ? int(Head) : bone] += share * v;  // the jaw is the slit's
    }
    float sum = 0;
    for (auto& [bone, v] : soft) sum += v;
    float jaw = jawShare(p);
    Weights out;
    // The other bones are scaled to fill what the jaw leaves, so the total stays 1: a jaw share of
    // 0.25 leaves them 0.75.
    for (auto& [bone, v] : soft) out[bone] += (1 - jaw) * v / sum;
    if (jaw > 0) out[Jaw] += jaw;
    return out;
}

TSkin buildSkin(const TBodyField& field, int triangles) {
    TGrid grid = fieldGrid(field);
    TMeshData m = surfaceNets(grid);
    // Specks go before simplifying, so that they use up none of the triangle budget.
    keepLargest(m);
    orientOutward(m, grid);
    simplify(m, triangles);
    // Back onto the surface: the simplified vertices may stand a little off.
    for (V3& p : m.pos)
        for (int i = 0; i < 2; ++i) p = p - grid.gradient(p) * grid.sample(p);
    // Filled only now that the vertices have stopped moving, since normals, weights and parts all
    // depend on the position.
    TSkin skin;
    skin.tris = m.tris;
    for (const V3& p : m.pos) {
        TSkinVertex v;
        v.pos = p;
        // Taken from the field and not from the triangles, so shading stays smooth however few
        // triangles are left.
        v.normal = grid.gradient(p);
        v.bones = field.bones(p);
        v.parts = field.parts(p);
        skin.verts.push_back(std::move(v));
    }
    return skin;
}

}  // namespace dog
