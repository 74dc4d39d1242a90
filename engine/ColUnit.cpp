/*
 * Sweeps a sphere along a line against spheres, triangles, boxes and a mesh tree, and bends its
 * path where it hits. Creating a sweep scales y so that an ellipsoid becomes a sphere. Each pass
 * then offers its targets to one ColResult that keeps the nearest contact, and the response step
 * turns that contact into the next line until it answers false. A pass needs a fresh ColResult,
 * because its time is the upper limit for new contacts. Finishing takes the end point back to
 * unscaled coordinates, and the last results sit in one record shared by the whole program.
 */
#include "engine/ColUnit.h"

#include <cmath>

#include "engine/TColTree.h"

float Length(ColVector v) { return std::sqrt(Dot(v, v)); }

ColVector Normalise(ColVector v) {
    float len = Length(v);
    if (len == 0) return v;  // a zero vector has no direction; keep it zero, not NaN
    return v * (1.0f / len);
}

ColVector ApplyLinear(const ColMatrix& m, ColVector p) {
    return m.row[0] * p.x + m.row[1] * p.y + m.row[2] * p.z;
}

ColVector Apply(const ColTransform& tf, ColVector p) {
    return ApplyLinear(tf.matrix, p) + tf.translation;
}

// Answers false and leaves out untouched when the determinant is too small: a uniform scale of
// 0.001 gives 1e-9 and passes, 0.00001 gives 1e-15 and is refused. The rows are not read once out
// is written, so out may be the same object as tf.
bool Invert(const ColTransform& tf, ColTransform& out) {
    // Rows act as basis vectors, so the linear part is the matrix whose
    // columns are the rows; invert that by cofactors.
    const ColVector& a = tf.matrix.row[0];
    const ColVector& b = tf.matrix.row[1];
    const ColVector& c = tf.matrix.row[2];
    ColVector bc = Cross(b, c), ca = Cross(c, a), ab = Cross(a, b);
    float det = Dot(a, bc);
    if (!std::isfinite(det) || std::fabs(det) < 1e-12f) return false;
    float inv = 1.0f / det;
    // world = x*a + y*b + z*c  =>  x = (world . (b x c)) / det, and so on.
    out.matrix.row[0] = {bc.x * inv, ca.x * inv, ab.x * inv};
    out.matrix.row[1] = {bc.y * inv, ca.y * inv, ab.y * inv};
    out.matrix.row[2] = {bc.z * inv, ca.z * inv, ab.z * inv};
    out.translation = ApplyLinear(out.matrix, tf.translation) * -1.0f;
    return true;
}

// The comparisons are negated so that a NaN is refused as well. An equal time is accepted, so of
// two contacts at the same moment the one offered last stays.
bool ColResultAccept(ColResult& result, const ColLine& line, float t, ColVector normal) {
    if (!(t <= result.time)) return false;
    if (!(Dot(line.direction, normal) < 0)) return false;
    ColVector at = line.origin + line.direction * t;
    // A slightly negative t passes, for a start just inside the surface: with a speed of -2 along
    // the normal, t = -0.0004 is 0.0008 deep and passes, while t = -0.001 is 0.002 deep and fails.
    if (!(Dot(line.origin, normal) - Dot(at, normal) >= -0.001f)) return false;
    result.time = t;
    result.normal = normal;
    return true;
}

// Smaller root of a t^2 + b t + c = 0; false without a real root.
static bool SmallerRoot(float a, float b, float c, float& t) {
    if (a == 0) return false;
    float disc = b * b - 4 * a * c;
    if (disc < 0) return false;
    t = (-b - std::sqrt(disc)) / (2 * a);
    // A NaN discriminant slips past the test for a negative one and is caught here.
    return std::isfinite(t);
}

bool SweepSphereSphere(ColResult& result, const ColLine& line, float radius, ColVector centre,
                       float targetRadius) {
    ColVector d = line.origin - centre;
    ColVector v = line.direction;
    float r = targetRadius + radius;
    float t;
    // The mover shrinks to a point and the target grows to r. From 5 away, heading for the centre
    // with a direction of length 10 and r = 1, the terms are 100, -100 and 24, so t = (100 - 20) /
    // 200 = 0.4.
    if (!SmallerRoot(Dot(v, v), 2 * Dot(d, v), Dot(d, d) - r * r, t)) return false;
    if (t > result.time) return false;
    return ColResultAccept(result, line, t, Normalise(d + v * t));
}

namespace {
struct EdgePlane {
    ColVector n;
    float d;
};

// Builds the plane that holds the edge and stands upright on the face. For the edge (0,0,0) to
// (1,0,0) and face normal (0,0,1) its normal is (0,1,0), pointing into the face, so a negative
// value means outside that edge.
EdgePlane MakeEdgePlane(ColVector p, ColVector q, ColVector faceNormal) {
    ColVector s = p + faceNormal;
    ColVector n = Normalise(Cross(q - s, p - s));
    return {n, -Dot(n, s)};
}
}  // namespace

// Works in a frame at p: x along edgeNormal, y along the edge, z along faceNormal, all of which
// must be unit length and at right angles. Leaving out y turns the rounded edge into a circle, so
// the first root is a hit on an endless cylinder, and h then tells which part of the edge was met.
bool SweepSphereEdge(ColResult& result, const ColLine& line, float radius, ColVector edgeNormal,
                     ColVector p, ColVector q, ColVector faceNormal) {
    ColVector ax = edgeNormal;
    ColVector edge = q - p;
    float edgeLength = Length(edge);
    ColVector ay = Normalise(edge);
    ColVector az = faceNormal;
    auto local = [&](ColVector w) {
        ColVector r = w - p;
        return ColVector{Dot(r, ax), Dot(r, ay), Dot(r, az)};
    };
    auto world = [&](ColVector l) { return ax * l.x + ay * l.y + az * l.z; };
    ColVector s = local(line.origin);
    ColVector d = local(line.origin + line.direction) - s;

    float t;
    if (!SmallerRoot(d.x * d.x + d.z * d.z, 2 * (s.x * d.x + s.z * d.z),
                     s.x * s.x + s.z * s.z - radius * radius, t))
        return false;
    if (t > result.time) return false;
    float h = s.y + d.y * t;
    if (h >= 0 && h <= edgeLength) {
        ColVector contact{s.x + d.x * t, 0, s.z + d.z * t};
        return ColResultAccept(result, line, t, Normalise(world(contact)));
    }
    // The cylinder ends at p, so the sphere around p is solved anew on all three axes; it can be
    // missed although the cylinder was hit.
    if (h < 0) {
        if (!SmallerRoot(Dot(d, d), 2 * Dot(s, d), Dot(s, s) - radius * radius, t)) return false;
        if (t > result.time) return false;
        return ColResultAccept(result, line, t, Normalise(world(s + d * t)));
    }
    return false;  // beyond the far vertex: that vertex starts the next edge
}

bool SweepSphereTriangle(ColResult& result, const ColLine& line, float radius, ColVector a,
                         ColVector b, ColVector c) {
    ColVector n = Normalise(Cross(b - a, c - a));
    float dn = Dot(line.direction, n);
    if (!(dn < 0)) return false;
    // Pushes the face out by radius so that the centre can be treated as a point. For a face at z
    // = 0 facing +z, a start at z = 5, a direction of -10 and radius 1, t = -(5 - 1) / -10 = 0.4.
    float e = -Dot(n, a) - radius;
    float t = -(Dot(n, line.origin) + e) / dn;
    if (!(t <= result.time)) return false;

    const ColVector corners[3][2] = {{a, b}, {b, c}, {c, a}};
    EdgePlane planes[3];
    ColVector k = line.origin + line.direction * t;
    bool inside = true;
    for (int i = 0; i < 3; ++i) {
        planes[i] = MakeEdgePlane(corners[i][0], corners[i][1], n);
        if (Dot(planes[i].n, k) + planes[i].d < 0) inside = false;
    }
    if (inside) return ColResultAccept(result, line, t, n);
    if (!(radius > 0)) return false;
    bool hit = false;
    // No edge ends the loop early: an accepted contact lowers result.time, so a later edge
    // replaces it only when it is as near or nearer.
    for (int i = 0; i < 3; ++i)
        hit |= SweepSphereEdge(result, line, radius, planes[i].n, corners[i][0], corners[i][1], n);
    return hit;
}

bool SweepSphereBox(ColResult& result, const ColLine& line, float radius, const ColBox& box) {
    // Bits 0, 1 and 2 of the index choose max over min on x, y and z, so corner 5 is max x, min y,
    // max z. The face table relies on this numbering to make its cross products point outwards.
    ColVector corner[8];
    for (int i = 0; i < 8; ++i)
        corner[i] = {i & 1 ? box.max.x : box.min.x, i & 2 ? box.max.y : box.min.y,
                     i & 4 ? box.max.z : box.min.z};
    static const int faces[6][4] = {{2, 3, 1, 0}, {3, 7, 5, 1}, {7, 6, 4, 5},
                                    {6, 2, 0, 4}, {6, 7, 3, 2}, {0, 1, 5, 4}};
    bool hit = false;
    for (const auto& f : faces) {
        ColVector c[4] = {corner[f[0]], corner[f[1]], corner[f[2]], corner[f[3]]};
        ColVector n = Normalise(Cross(c[1] - c[0], c[2] - c[0]));
        float dn = Dot(line.direction, n);
        if (!(dn < 0)) continue;
        float e = -Dot(n, c[0]) - radius;
        float t = -(Dot(n, line.origin) + e) / dn;
        // The rounded box lies inside every pushed-out face plane, so a plane
        // reached after the best contact rules the whole box out.
        if (!(t <= result.time)) return hit;
        ColVector k = line.origin + line.direction * t;
        EdgePlane planes[4];
        bool inside = true;
        for (int i = 0; i < 4; ++i) {
            planes[i] = MakeEdgePlane(c[i], c[(i + 1) & 3], n);
            if (Dot(planes[i].n, k) + planes[i].d < 0) inside = false;
        }
        if (inside) {
            hit |= ColResultAccept(result, line, t, n);
        } else if (radius > 0) {
            for (int i = 0; i < 4; ++i)
                hit |= SweepSphereEdge(result, line, radius, planes[i].n, c[i], c[(i + 1) & 3], n);
        }
    }
    return hit;
}

ColLastResults& ColLast() {
    static ColLastResults last;
    return last;
}

// Radii (1, 2, 1) give yScale 0.5 and invYScale 2, so a height of 10 becomes 5. s.start stays
// unscaled because ColSweepFinish hands it back as it is.
ColSweep ColSweepCreate(ColVector destination, ColVector start, ColVector radii) {
    ColSweep s;
    s.radii = radii;
    s.start = start;
    s.sphereRadius = radii.x;
    if (radii.x != radii.y && radii.y != 0) {
        s.yScale = radii.x / radii.y;
        s.invYScale = 1.0f / s.yScale;
    }
    destination.y *= s.yScale;
    start.y *= s.yScale;
    s.destination = destination;
    s.current = start;
    s.line = {start, destination - start};
    s.initialDirection = s.line.direction;
    s.remaining = Length(s.initialDirection);
    s.remainingHorizontal = std::sqrt(s.initialDirection.x * s.initialDirection.x +
                                      s.initialDirection.z * s.initialDirection.z);
    return s;
}

void ColSweepSetTarget(ColSweep& sweep, float radius, ColBox box) {
    sweep.targetRadius = radius;
    sweep.targetBox = box;
}

static bool SweepBoxMethod(const ColLine& line, float radius, const ColTransform& transform,
                           ColResult& result, const ColBox& box) {
    // The box keeps its own size: only the target's rotation and position count.
    ColMatrix rot;
    for (int i = 0; i < 3; ++i) rot.row[i] = Normalise(transform.matrix.row[i]);
    auto toLocal = [&](ColVector v) {
        return ColVector{Dot(v, rot.row[0]), Dot(v, rot.row[1]), Dot(v, rot.row[2])};
    };
    ColLine local{toLocal(line.origin - transform.translation), toLocal(line.direction)};
    // The work is done on a copy that carries the best time in and keeps a normal in box
    // coordinates out of result. The time needs no conversion, since turning the line does not
    // change its parameter.
    ColResult localResult = result;
    if (!SweepSphereBox(localResult, local, radius, box)) return false;
    result = localResult;
    result.normal = ApplyLinear(rot, localResult.normal);
    return true;
}

bool ColSweepTest(const ColLine& line, float radius, const ColTransform& transform,
                  const ColTree* tree, int method, ColResult& result, const ColSweep& sweep) {
    bool hit = false;
    switch (method) {
        case 1:
            hit =
                SweepSphereSphere(result, line, radius, transform.translation, sweep.targetRadius);
            break;
        case 2:
            // Returns past the reset below, so surface and triangle stay as ColTreeSweep left
            // them.
            return ColTreeSweep(tree, line, radius, transform, result);
        case 3:
            hit = SweepBoxMethod(line, radius, transform, result, sweep.targetBox);
            break;
        default:
            return false;
    }
    if (hit) result.surface = result.triangle = 0;  // not on a triangle
    return hit;
}

bool ColSweepDetect(ColSweep& sweep, ColResult& result, const ColTransform& transform,
                    const ColTree* tree, int method) {
    // The target must be in the same scaled space as the line, so y is scaled in the rows and the
    // translation of a copy.
    ColTransform tf = transform;
    if (sweep.yScale != 1) {
        for (auto& r : tf.matrix.row) r.y *= sweep.yScale;
        tf.translation.y *= sweep.yScale;
    }
    if (!ColSweepTest(sweep.line, sweep.sphereRadius, tf, tree, method, result, sweep))
        return false;
    ColLastResults& last = ColLast();
    last.normal = result.normal;
    last.time = result.time;
    last.surface = result.surface;
    last.triangle = result.triangle;
    return true;
}

ColVector ColSweepImpactPoint(const ColSweep& sweep, const ColResult& result) {
    ColVector p =
        sweep.line.origin + sweep.line.direction * result.time - result.normal * sweep.sphereRadius;
    p.y *= sweep.invYScale;
    return p;
}

static void Remember(ColSweep& s, ColVector n, float d) {
    if (s.planeCount < 2) s.planes[s.planeCount++] = {n, d};
}

bool ColSweepRespond(ColSweep& s, ColResult& result, int response) {
    const float t = result.time;
    const ColVector n = result.normal;
    // Must come first, since result.time and s.line are both replaced further down.
    ColLast().impact = ColSweepImpactPoint(s, result);

    // A count of 10 also tells ColSweepFinish to put the entity back at its start.
    if (++s.passes >= 10) {
        s.passes = 10;
        return false;
    }

    const ColLine line = s.line;
    ColVector k = line.origin + line.direction * t;
    // The sliding plane lies 0.001 in front of the contact. With 5 to the face, radius 1 and a
    // speed of -10, the hit is at 0.4 but tPlane is 0.3999. The division relies on the line moving
    // against n, as ColResultAccept demands.
    float d = -Dot(k, n) - 0.001f;
    float tPlane = -(Dot(n, line.origin) + d) / Dot(n, line.direction);
    result.time = tPlane;
    if (tPlane > 0) {
        s.current = line.origin + line.direction * tPlane;
        s.remaining *= 1 - tPlane;
        s.remainingHorizontal *= 1 - tPlane;
    }
    if (response == 1) {
        s.destination = s.current;
        return false;
    }

    ColVector p = s.destination - n * (Dot(n, s.destination) + d);
    if (s.planeCount == 0) {
        s.destination = p;
    } else if (s.planeCount == 1) {
        const ColPlane& A = s.planes[0];
        // The earlier plane is dropped if the new slide stays in front of it; otherwise the motion
        // is held to the crease between both.
        if (Dot(A.n, p) + A.d >= 0) {
            s.destination = p;
            s.planeCount = 0;
        } else {
            if (std::fabs(Dot(A.n, n)) >= 0.999999f) {
                s.passes = 10;  // wedged between parallel planes
                return false;
            }
            ColVector e = Normalise(Cross(n, A.n));
            ColVector m = Cross(n, e);
            ColVector p0 = n * -d;
            // Walks within the new plane, at right angles to the crease, until the old plane is
            // reached; q is then on both, and the destination is projected onto the crease through
            // it.
            float along = -(Dot(A.n, p0) + A.d) / Dot(A.n, m);
            ColVector q = p0 + m * along;
            s.destination = q + e * (Dot(e, s.destination - q) / Dot(e, e));
            Remember(s, n, d);
        }
    } else {
        const ColPlane& A = s.planes[0];
        const ColPlane& B = s.planes[1];
        if (Dot(A.n, p) + A.d < 0 || Dot(B.n, p) + B.d < 0) {
            s.destination = s.current;
            return false;
        }
        s.destination = p;
        s.planeCount = 0;
    }

    ColVector v = s.destination - s.current;
    // A slide that would turn back against the first direction ends the sweep at the current
    // position.
    if (Dot(v, s.initialDirection) <= 0) {
        s.destination = s.current;
        return false;
    }
    if (response == 2 || response == 3) {
        // Response 3 measures only x and z, so a straight fall has a limit of 0 and v shrinks to
        // nothing on a slope instead of creeping down.
        float len = response == 2 ? Length(v) : std::sqrt(v.x * v.x + v.z * v.z);
        float limit = response == 2 ? s.remaining : s.remainingHorizontal;
        if (len <= 0.000001f) {
            s.destination = s.current;
            return false;
        }
        if (limit < len) v = v * (limit / len);
    }
    s.line = {s.current, v};
    s.destination = s.current + v;
    // Does nothing after a crease, where both places are already taken.
    Remember(s, n, d);
    return true;
}

// With no pass done, final keeps its old value and the caller must not use it.
bool ColSweepFinish(ColSweep& s) {
    if (s.passes == 0) return false;
    ColLastResults& last = ColLast();
    if (s.passes >= 10) {
        last.final = s.start;
    } else {
        last.final = s.destination;
        last.final.y *= s.invYScale;
    }
    return true;
}
