/*
 * Reduces a triangle mesh by merging the two ends of an edge, cheapest first. The constructor
 * gives each vertex the planes and the list of its triangles; run then queues edges, collapses
 * them and finally renumbers what is left. Queued candidates are not updated: a collapse raises
 * the surviving vertex's stamp, so older entries for it are skipped when they surface and fresh
 * ones are pushed. Until compact runs, removed vertices and triangles are only marked, so loops
 * over triangles must check alive_.
 */
#include "tools/dog/TSimplifier.h"

#include <algorithm>
#include <queue>

namespace dog {

namespace {

// A symmetric 4x4 error quadric: the sum of squared distances to planes.
struct Quadric {
    double q[10] = {};  // a2 ab ac ad b2 bc bd c2 cd d2
    // The normal must have unit length for the error to be a squared distance. The plane y = 2 is
    // (0, 1, 0, -2); at y = 5 error gives 25 - 20 + 4 = 9, which is 3 squared.
    void addPlane(double a, double b, double c, double d) {
        double v[10] = {a * a, a * b, a * c, a * d, b * b, b * c, b * d, c * c, c * d, d * d};
        for (int i = 0; i < 10; ++i) q[i] += v[i];
    }
    Quadric& operator+=(const Quadric& o) {
        for (int i = 0; i < 10; ++i) q[i] += o.q[i];
        return *this;
    }
    double error(const V3& p) const {
        double x = p.x, y = p.y, z = p.z;
        return q[0] * x * x + 2 * q[1] * x * y + 2 * q[2] * x * z + 2 * q[3] * x + q[4] * y * y +
               2 * q[5] * y * z + 2 * q[6] * y + q[7] * z * z + 2 * q[8] * z + q[9];
    }
    // The point of least error, when the system is well conditioned.
    bool best(V3& out) const {
        // Solves for a zero gradient by Cramer's rule. The determinant vanishes on flat areas and
        // straight creases, where no single point is best; out is then left untouched.
        double a = q[0], b = q[1], c = q[2], d = q[4], e = q[5], f = q[7];
        double det = a * (d * f - e * e) - b * (b * f - c * e) + c * (b * e - c * d);
        if (std::fabs(det) < 1e-9) return false;
        double r0 = -q[3], r1 = -q[6], r2 = -q[8];
        double x = (r0 * (d * f - e * e) - b * (r1 * f - e * r2) + c * (r1 * e - d * r2)) / det;
        double y = (a * (r1 * f - e * r2) - r0 * (b * f - c * e) + c * (b * r2 - r1 * c)) / det;
        double z = (a * (d * r2 - r1 * e) - b * (b * r2 - r1 * c) + r0 * (b * e - c * d)) / det;
        out = {float(x), float(y), float(z)};
        return true;
    }
};

struct Candidate {
    double cost;
    int a, b;
    unsigned stampA, stampB;
    V3 at;
    // Reversed, because priority_queue puts the largest element on top and the cheapest has to
    // come first.
    bool operator<(const Candidate& o) const { return cost > o.cost; }
};

class Simplifier {
public:
    explicit Simplifier(TMeshData& m) : m_(m), q_(m.pos.size()), faces_(m.pos.size()), stamp_(m.pos.size(), 0),
                                        alive_(m.tris.size(), true), gone_(m.pos.size(), false) {
        for (size_t t = 0; t < m.tris.size(); ++t) {
            const auto& tr = m.tris[t];
            V3 n = cross(m.pos[size_t(tr[1])] - m.pos[size_t(tr[0])], m.pos[size_t(tr[2])] - m.pos[size_t(tr[0])]);
            // A triangle without area has no plane to add, but it still goes into the face lists.
            if (length(n) > 1e-12f) {
                n = normalize(n);
                double d = -dot(n, m.pos[size_t(tr[0])]);
                for (int v : tr) q_[size_t(v)].addPlane(n.x, n.y, n.z, d);
            }
            for (int v : tr) faces_[size_t(v)].push_back(int(t));
        }
        live_ = int(m.tris.size());
    }

    void run(int target) {
        // Refused collapses are dropped; later passes look at every edge
        // again with a looser rule on thin triangles.
        for (float needle : {0.1f, 0.04f, 0.01f}) {
            needle_ = needle;
            heap_ = {};
            for (size_t t = 0; t < m_.tris.size(); ++t) {
                if (!alive_[t]) continue;
                for (int e = 0; e < 3; ++e) {
                    int a = m_.tris[t][size_t(e)], b = m_.tris[t][size_t((e + 1) % 3)];
                    // In a closed, evenly wound surface an edge appears once in each direction, so
                    // this test queues it once.
                    if (a < b) push(a, b);
                }
            }
            collapseUntil(target);
            if (live_ <= target) break;
        }
        compact();
    }

private:
    void collapseUntil(int target) {
        // A collapse on a closed surface takes two triangles, so an odd gap ends one below the
        // target: 101 becomes 99 for a target of 100.
        while (live_ > target && !heap_.empty()) {
            Candidate c = heap_.top();
            heap_.pop();
            // The costs and positions of such entries were computed from ends that have since
            // moved or gone.
            if (gone_[size_t(c.a)] || gone_[size_t(c.b)] || stamp_[size_t(c.a)] != c.stampA ||
                stamp_[size_t(c.b)] != c.stampB)
                continue;
            if (!allowed(c.a, c.b, c.at)) continue;
            collapse(c.a, c.b, c.at);
        }
    }

    TMeshData& m_;
    float needle_ = 0.1f;

    std::vector<Quadric> q_;
    std::vector<std::vector<int>> faces_;
    std::vector<unsigned> stamp_;
    std::vector<bool> alive_, gone_;
    std::priority_queue<Candidate> heap_;
    int live_ = 0;

    void push(int a, int b) {
        Quadric q = q_[size_t(a)];
        q += q_[size_t(b)];
        V3 pa = m_.pos[size_t(a)], pb = m_.pos[size_t(b)], at;
        // A nearly singular system can put the best point far away. Beyond two edge lengths from
        // the middle it is dropped for the midpoint, or for an end with a smaller error.
        if (!q.best(at) || length(at - (pa + pb) * 0.5f) > 2 * length(pb - pa)) {
            at = (pa + pb) * 0.5f;
            for (V3 p : {pa, pb})
                if (q.error(p) < q.error(at)) at = p;
        }
        V3 d = pb - pa;
        // A little of the edge's length keeps flat stretches evenly divided.
        double cost = std::max(0.0, q.error(at)) + 0.02 * double(dot(d, d));
        heap_.push({cost, a, b, stamp_[size_t(a)], stamp_[size_t(b)], at});
    }

    std::vector<int> neighbours(int v) const {
        std::vector<int> n;
        for (int t : faces_[size_t(v)])
            if (alive_[size_t(t)])
                for (int w : m_.tris[size_t(t)])
                    if (w != v) n.push_back(w);
        std::sort(n.begin(), n.end());
        n.erase(std::unique(n.begin(), n.end()), n.end());
        return n;
    }

    bool allowed(int a, int b, const V3& at) const {
        // Only two shared neighbours: a third would pinch the surface.
        std::vector<int> na = neighbours(a), nb = neighbours(b), common;
        // set_intersection needs sorted input, which neighbours provides.
        std::set_intersection(na.begin(), na.end(), nb.begin(), nb.end(), std::back_inserter(common));
        if (common.size() != 2) return false;
        // Merging two of its corners would leave two triangles lying on each other.
        if (na.size() <= 3 && nb.size() <= 3) return false;  // a tetrahedron
        for (int v : {a, b})
            for (int t : faces_[size_t(v)]) {
                if (!alive_[size_t(t)]) continue;
                const auto& tr = m_.tris[size_t(t)];
                bool both = false;
                for (int w : tr) both |= (w == (v == a ? b : a));
                if (both) continue;  // this one goes
                V3 p[3], o[3];
                for (int i = 0; i < 3; ++i) {
                    o[i] = m_.pos[size_t(tr[size_t(i)])];
                    p[i] = tr[size_t(i)] == v ? at : o[i];
                }
                V3 before = cross(o[1] - o[0], o[2] - o[0]), after = cross(p[1] - p[0], p[2] - p[0]);
                float la = length(after);
                if (la < 1e-4f) return false;
                // Refuses a triangle whose normal would turn by more than about 73 degrees, the
                // angle with cosine 0.3.
                if (dot(before, after) < 0.3f * length(before) * la) return false;
                // No needles: the new triangle keeps some width.
                float e = std::max({length(p[1] - p[0]), length(p[2] - p[1]), length(p[0] - p[2])});
                // la is the longest edge times the height on it, so this compares height with
                // edge: an edge of 20 needs a height of 2 in the first pass and 0.2 in the last.
                if (la < needle_ * e * e) return false;
            }
        return true;
    }

    void collapse(int a, int b, const V3& at) {
        m_.pos[size_t(a)] = at;
        // The survivor keeps the planes of both, so error is measured against the original surface
        // and not the last step.
        q_[size_t(a)] += q_[size_t(b)];
        gone_[size_t(b)] = true;
        for (int t : faces_[size_t(b)]) {
            if (!alive_[size_t(t)]) continue;
            auto& tr = m_.tris[size_t(t)];
            // Triangles holding both ends vanish; the others of b are handed over to a.
            if (tr[0] == a || tr[1] == a || tr[2] == a) {
                alive_[size_t(t)] = false;
                --live_;
                continue;
            }
            for (int& w : tr)
                if (w == b) w = a;
            faces_[size_t(a)].push_back(t);
        }
        faces_[size_t(b)].clear();
        auto& fa = faces_[size_t(a)];
        fa.erase(std::remove_if(fa.begin(), fa.end(), [&](int t) { return !alive_[size_t(t)]; }), fa.end());
        // Must come before the pushes, which copy the stamp; otherwise the new candidates would be
        // stale at once. The neighbours keep theirs, since their other edges have not changed.
        ++stamp_[size_t(a)];
        for (int n : neighbours(a)) push(a, n);
    }

    void compact() {
        // -1 marks a vertex not met yet. Numbers are given in order of first use, which leaves out
        // those without a triangle.
        std::vector<int> index(m_.pos.size(), -1);
        TMeshData out;
        for (size_t t = 0; t < m_.tris.size(); ++t) {
            if (!alive_[t]) continue;
            std::array<int, 3> tr = m_.tris[t];
            for (int& v : tr) {
                if (index[size_t(v)] < 0) {
                    index[size_t(v)] = int(out.pos.size());
                    out.pos.push_back(m_.pos[size_t(v)]);
                }
                v = index[size_t(v)];
            }
            out.tris.push_back(tr);
        }
        // The other tables still use the old numbering, so the object cannot be run again after
        // this.
        m_ = std::move(out);
    }
};

}  // namespace

// Changes the mesh in place. A target at or above the present count collapses nothing but still
// drops unused vertices.
void simplify(TMeshData& mesh, int triangles) { Simplifier(mesh).run(triangles); }

}  // namespace dog
