/*
 * Gathers a mesh's surfaces into one triangle list, splits it into a tree of boxes and sweeps
 * spheres or plain lines through it. TreeCheck builds the tree on demand from the stored surfaces
 * and keeps it until a reset is asked for. ColTreeSweep carries the sweep's bounds into the tree's
 * space to discard nodes cheaply, then tests the remaining triangles in world space. One ColResult
 * passes through the whole descent and collects the contact.
 */
#include "engine/TColTree.h"

#include <algorithm>
#include <cmath>
#include <limits>

void ColTreeSourceAddSurface(ColTreeSource& source, int triangleCount, int vertexCount,
                             const uint32_t* indices, const float* vertices, int surface) {
    if (triangleCount <= 0 || vertexCount <= 0) return;
    // Each surface numbers its vertices from 0, so indices are shifted past those already stored:
    // with 100 present, index 5 becomes 105.
    uint32_t offset = uint32_t(source.vertices.size());
    for (int v = 0; v < vertexCount; ++v)
        source.vertices.push_back({vertices[v * 3], vertices[v * 3 + 1], vertices[v * 3 + 2]});
    for (int t = 0; t < triangleCount; ++t) {
        ColTreeTriangle tri;
        tri.surface = surface;
        // The number is the position in the surface, so it stays right for later triangles when a
        // bad one is dropped.
        tri.index = t;
        bool valid = true;
        for (int k = 0; k < 3; ++k) {
            uint32_t i = indices[t * 3 + k];
            // Checked before the shift, because a bad index plus the offset could name a vertex of
            // another surface.
            valid &= i < uint32_t(vertexCount);
            tri.v[k] = i + offset;
        }
        if (valid) source.triangles.push_back(tri);
    }
}

void ColTreeSourceAddStoredSurface(ColTreeSource& source, int triangleCount, int vertexCount,
                                   const uint16_t* storedIndices, const float* storedCoords,
                                   int surface) {
    if (triangleCount <= 0 || vertexCount <= 0) return;
    std::vector<uint32_t> idx(size_t(triangleCount) * 3);
    for (int t = 0; t < triangleCount; ++t) {  // undo the winding reversal
        // Stored corners 7, 8, 9 become 9, 8, 7. Negating z mirrors the shape and flips its
        // facing, so the order and the z sign have to be undone together.
        idx[t * 3] = storedIndices[t * 3 + 2];
        idx[t * 3 + 1] = storedIndices[t * 3 + 1];
        idx[t * 3 + 2] = storedIndices[t * 3];
    }
    std::vector<float> coords(storedCoords, storedCoords + size_t(vertexCount) * 3);
    for (int v = 0; v < vertexCount; ++v) coords[v * 3 + 2] = -coords[v * 3 + 2];
    ColTreeSourceAddSurface(source, triangleCount, vertexCount, idx.data(), coords.data(), surface);
}

namespace {
constexpr float kInf = std::numeric_limits<float>::infinity();

// Starting inside out lets the first Grow set both corners to its point. Left ungrown, the box
// overlaps nothing, so a tree without triangles is never hit.
ColBox EmptyBox() { return {{kInf, kInf, kInf}, {-kInf, -kInf, -kInf}}; }

void Grow(ColBox& box, ColVector p) {
    box.min = {std::min(box.min.x, p.x), std::min(box.min.y, p.y), std::min(box.min.z, p.z)};
    box.max = {std::max(box.max.x, p.x), std::max(box.max.y, p.y), std::max(box.max.z, p.z)};
}

bool Overlap(const ColBox& a, const ColBox& b) {  // touching boxes overlap
    return a.min.x <= b.max.x && a.max.x >= b.min.x && a.min.y <= b.max.y && a.max.y >= b.min.y &&
           a.min.z <= b.max.z && a.max.z >= b.min.z;
}

float Axis(ColVector v, int axis) { return axis == 0 ? v.x : axis == 1 ? v.y : v.z; }

// Recursive construction over positions in tree.triangles. The centres are indexed by those same
// positions and must be complete before Build starts.
struct Builder {
    ColTree& tree;
    std::vector<ColVector> centres;

    ColBox TrianglesBox(const std::vector<uint32_t>& list) const {
        ColBox box = EmptyBox();
        for (uint32_t t : list)
            for (uint32_t v : tree.triangles[t].v) Grow(box, tree.vertices[v]);
        return box;
    }

    // Takes the list by value so that a leaf can keep it by moving instead of copying.
    std::unique_ptr<ColTreeNode> Build(std::vector<uint32_t> list) {
        auto node = std::make_unique<ColTreeNode>();
        node->box = TrianglesBox(list);
        if (list.size() <= size_t(kColTreeLeafSize)) {
            node->triangles = std::move(list);
            // The plain pointer stays valid because handing on the unique_ptr does not move the
            // node itself.
            tree.leaves.push_back(node.get());
            return node;
        }
        ColVector size = node->box.max - node->box.min;
        float longest = std::max({size.x, size.y, size.z});
        // Splits along the longest side; ties go to y, then z, then x, so a box of 4 by 4 by 2 is
        // split along y.
        int axis = size.y == longest ? 1 : size.z == longest ? 2 : 0;
        // A stable sort keeps triangles with equal centres in list order, so the same source gives
        // the same tree.
        std::stable_sort(list.begin(), list.end(), [&](uint32_t a, uint32_t b) {
            return Axis(centres[a], axis) < Axis(centres[b], axis);
        });
        // Halving by count leaves neither side empty, so the recursion ends even if all centres
        // coincide. A list of 17 becomes leaves of 8 and 9.
        size_t half = list.size() / 2;
        node->left = Build(std::vector<uint32_t>(list.begin(), list.begin() + half));
        node->right = Build(std::vector<uint32_t>(list.begin() + half, list.end()));
        return node;
    }
};
}  // namespace

std::unique_ptr<ColTree> ColTreeCreate(const ColTreeSource& source) {
    auto tree = std::make_unique<ColTree>();
    tree->vertices = source.vertices;
    tree->triangles = source.triangles;
    Builder b{*tree, {}};
    std::vector<uint32_t> all;
    b.centres.reserve(tree->triangles.size());
    for (uint32_t i = 0; i < tree->triangles.size(); ++i) {
        const auto& t = tree->triangles[i];
        const ColVector &a = tree->vertices[t.v[0]], &bb = tree->vertices[t.v[1]],
                        &c = tree->vertices[t.v[2]];
        b.centres.push_back((bb + a + c) * 0.33333334f);
        all.push_back(i);
    }
    // An empty source still gets a root: a single leaf without triangles.
    tree->root = b.Build(std::move(all));
    return tree;
}

namespace {
// A line with no radius, in the tree's own space: a node or triangle it
// cannot reach is passed over. Its whole box of a long pick line (the
// camera's, near plane to far) would take in most of a room.
struct LocalSegment {
    bool active = false;
    ColVector origin, direction;
    float margin = 0;

    // Clips the line against the box one axis at a time, keeping the part between enter and leave
    // as fractions of its length. Going from x = 0 by 10, a box from 2 to 4 leaves 0.2 to 0.4 when
    // the margin is zero; if another axis allows only 0.5 to 0.9, nothing remains and the box is
    // missed.
    bool Meets(const ColBox& box) const {
        if (!active) return true;
        float enter = 0, leave = 1;
        const float o[3] = {origin.x, origin.y, origin.z};
        const float d[3] = {direction.x, direction.y, direction.z};
        const float lo[3] = {box.min.x - margin, box.min.y - margin, box.min.z - margin};
        const float hi[3] = {box.max.x + margin, box.max.y + margin, box.max.z + margin};
        for (int i = 0; i < 3; ++i) {
            // A line parallel to this pair of faces would divide by zero; it either lies between
            // them all the way or misses.
            if (d[i] == 0) {
                if (o[i] < lo[i] || o[i] > hi[i]) return false;
                continue;
            }
            float t1 = (lo[i] - o[i]) / d[i], t2 = (hi[i] - o[i]) / d[i];
            if (t1 > t2) std::swap(t1, t2);
            enter = std::max(enter, t1);
            leave = std::min(leave, t2);
            if (enter > leave) return false;
        }
        return true;
    }
};

// Holds references to the caller's arguments, so it must not outlive the ColTreeSweep call that
// made it.
struct SweepQuery {
    const ColTree& tree;
    ColBox box;  // the swept sphere's bounds in the tree's space
    LocalSegment segment;
    const ColLine& line;
    float radius;
    const ColTransform& tf;
};

bool NodeSweep(const SweepQuery& q, const ColTreeNode& node, ColResult& result) {
    if (!Overlap(node.box, q.box) || !q.segment.Meets(node.box)) return false;
    if (!node.IsLeaf()) {
        // Both sides are searched before the results are joined. Writing the calls straight into
        // the || would skip the right side after a hit on the left and could lose a nearer
        // contact.
        bool l = NodeSweep(q, *node.left, result);
        bool r = NodeSweep(q, *node.right, result);
        return l || r;
    }
    bool hit = false;
    for (uint32_t ti : node.triangles) {
        const ColTreeTriangle& t = q.tree.triangles[ti];
        ColBox triBox = EmptyBox();
        for (uint32_t v : t.v) Grow(triBox, q.tree.vertices[v]);
        if (!Overlap(triBox, q.box) || !q.segment.Meets(triBox)) continue;
        // Corners are moved to the world because the sphere is round there; an uneven scale would
        // make it an ellipsoid in the tree's space.
        ColVector a = Apply(q.tf, q.tree.vertices[t.v[0]]);
        ColVector b = Apply(q.tf, q.tree.vertices[t.v[1]]);
        ColVector c = Apply(q.tf, q.tree.vertices[t.v[2]]);
        if (SweepSphereTriangle(result, q.line, q.radius, a, b, c)) {
            // Written only on acceptance, so the labels always belong to the contact now in the
            // result.
            result.surface = t.surface;
            result.triangle = t.index;
            hit = true;
        }
    }
    return hit;
}

// A line without radius hits only what it passes through; the margin (a
// thousandth of the tree's size) keeps rounding from turning away a hit on
// a box's face.
LocalSegment PickSegment(const ColTree& tree, const ColLine& line, float radius,
                         const ColTransform& inv) {
    LocalSegment s;
    // A sphere with size can touch boxes its centre line misses, so the segment stays inactive and
    // only the box overlap test applies.
    if (radius != 0) return s;
    s.origin = Apply(inv, line.origin);
    s.direction = ApplyLinear(inv.matrix, line.direction);
    const ColVector size = tree.root->box.max - tree.root->box.min;
    s.margin = 1e-3f * std::max({size.x, size.y, size.z, 1.0f});
    // One infinite or NaN part makes the sum non-finite. The segment test is then switched off
    // instead of rejecting boxes on bad numbers.
    s.active = std::isfinite(s.origin.x + s.origin.y + s.origin.z + s.direction.x +
                             s.direction.y + s.direction.z);
    return s;
}
}  // namespace

bool ColTreeSweep(const ColTree* tree, const ColLine& line, float radius,
                  const ColTransform& transform, ColResult& result) {
    if (!tree || !tree->root) return false;
    ColBox world = EmptyBox();
    Grow(world, line.origin);
    Grow(world, line.origin + line.direction);
    // The direction is the full movement, so the two end points widened by the radius enclose the
    // entire sweep.
    world.min = world.min - ColVector{radius, radius, radius};
    world.max = world.max + ColVector{radius, radius, radius};

    ColTransform inv;
    if (!Invert(transform, inv)) return false;  // a flattened target has no surface to hit
    ColBox local = EmptyBox();
    // Under rotation any corner can become an extreme, so all eight are transformed. The bits of i
    // choose them: 5 means max x, min y, max z.
    for (int i = 0; i < 8; ++i) {
        ColVector c{i & 1 ? world.max.x : world.min.x, i & 2 ? world.max.y : world.min.y,
                    i & 4 ? world.max.z : world.min.z};
        Grow(local, Apply(inv, c));
    }
    // An overflowed or NaN box cannot be compared reliably, so the sweep reports no hit.
    if (!std::isfinite(local.min.x + local.min.y + local.min.z + local.max.x + local.max.y +
                       local.max.z))
        return false;
    const SweepQuery q{*tree, local, PickSegment(*tree, line, radius, inv), line, radius, transform};
    return NodeSweep(q, *tree->root, result);
}

// TreeCheck needs the mesh and its surfaces.
#include "engine/TMesh.h"
#include "engine/TSurface.h"

int TColTree::TreeCheck(TMesh* mesh) {
    // A rebuild request is used up here by dropping the old tree; the code below then builds as it
    // would the first time.
    if (reset_col_tree == 1) {
        c_col_tree.reset();
        reset_col_tree = 0;
    }
    if (c_col_tree || !mesh) return 0;
    ColTreeSource source;
    int number = 0;
    for (const auto& s : *mesh->surf_list) {
        // Counted before the skip below, so numbers match places in surf_list: if surface 1 is
        // empty, the next is still 2.
        ++number;
        // The declared counts are capped by the data present: no_tris = 10 with only 24 indices
        // gives 8 triangles.
        const int tris = std::min<int>(s->no_tris, int(s->tris.size() / 3));
        const int verts = std::min<int>(s->no_verts, int(s->vert_coords.size() / 3));
        if (tris <= 0 || verts <= 0) continue;
        ColTreeSourceAddStoredSurface(source, tris, verts, s->tris.data(), s->vert_coords.data(),
                                      number);
    }
    c_col_tree = ColTreeCreate(source);
    return 0;
}
