/*
 * Turns body pieces or a joined skin into a mesh with bone weights, and combines such a mesh with
 * a baked track into a B3D node tree. Pieces keep shared ring vertices, while a skin is unrolled
 * into three vertices per triangle so that each triangle can own a square of the atlas. In both,
 * weights[i] belongs to vertex i, which skinnedModel relies on. Geometry stays in build space
 * until skinnedModel turns and shrinks vertices, rest positions and keys alike.
 */
#include "tools/dog/TDogMeshWriter.h"

#include <algorithm>
#include <cmath>

#include "game/dog/CoatAtlas.h"

namespace dog {

namespace {

b3d::Vec3 vec(const V3& v) { return {v.x, v.y, v.z}; }

// Samples the piece on a grid of R + 1 rings by A + 1 columns. The last column lies on the first
// but has u = 1, so the texture does not run backwards across the final strip.
void addPiece(const TPiece& piece, TSkinnedMesh& out) {
    int A = piece.around(), R = piece.rings();
    const TRect& uv = piece.uv();
    int base = int(out.mesh.vertices.size());
    std::vector<bool> pole(size_t(R + 1), false);
    for (int r = 0; r <= R; ++r) {
        float v = float(r) / float(R);
        TSurfacePoint p0 = piece.at(0, v), p1 = piece.at(0.25f, v);
        // Two points a quarter turn apart that coincide mean the ring has shrunk to a point.
        pole[size_t(r)] = length(p0.pos - p1.pos) < 1e-3f;
        for (int a = 0; a <= A; ++a) {
            float u = float(a) / float(A);
            TSurfacePoint p = piece.at(u, v);
            b3d::Vertex vx;
            vx.pos = vec(p.pos);
            vx.normal = vec(p.outward);
            vx.uv = {lerpf(uv.u0, uv.u1, u), lerpf(uv.v0, uv.v1, v)};
            out.mesh.vertices.push_back(vx);
            out.weights.push_back(limitWeights(p.weights));
        }
    }
    auto idx = [&](int r, int a) { return base + r * (A + 1) + a; };
    auto& tris = out.mesh.surfaces[0].triangles;
    auto emit = [&](int i, int j, int k) {
        const auto& va = out.mesh.vertices[size_t(i)];
        const auto& vb = out.mesh.vertices[size_t(j)];
        const auto& vc = out.mesh.vertices[size_t(k)];
        V3 a{va.pos[0], va.pos[1], va.pos[2]}, b{vb.pos[0], vb.pos[1], vb.pos[2]},
            c{vc.pos[0], vc.pos[1], vc.pos[2]};
        V3 n = cross(b - a, c - a);
        if (length(n) < 1e-6f) return;
        V3 guide{va.normal[0] + vb.normal[0] + vc.normal[0], va.normal[1] + vb.normal[1] + vc.normal[1],
                 va.normal[2] + vb.normal[2] + vc.normal[2]};
        // Front faces outward: the engine takes (b - a) x (c - a) as the front.
        if (dot(n, guide) < 0) std::swap(j, k);
        tris.push_back({i, j, k});
    };
    for (int r = 0; r < R; ++r)
        for (int a = 0; a < A; ++a) {
            int v00 = idx(r, a), v01 = idx(r, a + 1), v10 = idx(r + 1, a), v11 = idx(r + 1, a + 1);
            // At a pole one edge of the quad is a single point: with ring r collapsed, v00 and v01
            // coincide and only the second triangle has area.
            if (!pole[size_t(r)]) emit(v00, v10, v01);
            if (!pole[size_t(r + 1)]) emit(v01, v10, v11);
        }
}

std::vector<b3d::Key> boneKeys(const std::vector<Frame>& frames, Bone b) {
    std::vector<b3d::Key> keys;
    int last = int(frames.size()) - 1;
    for (int f = 0; f <= last; ++f) {
        Xf x = frames[size_t(f)][b];
        x = b == Pelvis ? Xf{fileFacing() * x.rot, filed(x.pos)} : Xf{x.rot, sized(x.pos)};  // the root turns the dog
        b3d::Key k;
        k.frame = f;
        // Rotations are keyed at every frame, but the other bones get positions only at the ends:
        // for frames 0 to 30, at 0 and 30. Their offsets from the parent must therefore not vary
        // within a track.
        if (b == Pelvis || f == 0 || f == last) k.position = vec(x.pos);
        k.rotation = b3d::fileQuat({x.rot.w, x.rot.x, x.rot.y, x.rot.z});
        keys.push_back(k);
    }
    return keys;
}

}  // namespace

// Weights of 0.01 or less go first, so a vertex with nothing above that gets an empty map. Of 0.5,
// 0.3, 0.1, 0.06 and 0.04 the last is cut and the rest are divided by 0.96; the smallest one kept
// takes the remainder, which absorbs the rounding.
Weights limitWeights(const Weights& w) {
    std::vector<std::pair<float, int>> sorted;
    for (auto& [bone, v] : w)
        if (v > 0.01f) sorted.push_back({v, bone});
    std::sort(sorted.begin(), sorted.end(), [](auto& a, auto& b) { return a.first > b.first; });
    if (sorted.size() > 4) sorted.resize(4);
    float sum = 0;
    for (auto& s : sorted) sum += s.first;
    Weights out;
    float given = 0;
    for (size_t i = 0; i < sorted.size(); ++i) {
        float v = i + 1 == sorted.size() ? 1.f - given : sorted[i].first / sum;
        out[sorted[i].second] = v;
        given += v;
    }
    return out;
}

namespace {

constexpr int kMipBlock = 1 << kCoatMipmapLevels;  // texels of level 0 in one texel of the last level

}  // namespace

// 3,800 triangles need 62 squares a row, as 61 x 61 is only 3,721. The side is then rounded down
// to whole mip blocks; below two blocks, the half-block inset at both ends would leave the
// triangle less than one block.
int atlasSquareTexels(size_t triangles) {
    int perRow = std::max(1, int(std::ceil(std::sqrt(double(triangles)))));
    int texels = kCoatSize / perRow / kMipBlock * kMipBlock;
    return texels >= 2 * kMipBlock ? texels : 0;
}

TAtlasSquare atlasSquare(size_t triangle, size_t triangles) {
    // The floor of two blocks keeps the division below defined when atlasSquareTexels gives 0.
    int texels = std::max(atlasSquareTexels(triangles), 2 * kMipBlock);
    int perRow = kCoatSize / texels;
    float side = float(texels) / float(kCoatSize);
    return {float(triangle % size_t(perRow)) * side, float(triangle / size_t(perRow)) * side, side};
}

std::array<std::array<float, 2>, 3> atlasCorners(size_t triangle, size_t triangles) {
    // A right triangle in the lower left of its square, half a block of the
    // last mip level clear of the square's edges.
    TAtlasSquare q = atlasSquare(triangle, triangles);
    float pad = 0.5f * float(kMipBlock) / float(kCoatSize), far = q.side - pad;
    return {{{q.x0 + pad, q.y0 + pad}, {q.x0 + far, q.y0 + pad}, {q.x0 + pad, q.y0 + far}}};
}

// A triangle's patch depends on its index and on the total count, so adding or reordering skin
// triangles moves the patches, and the coat has to be painted for the same list.
TSkinnedMesh skinnedMesh(const TSkin& skin) {
    TSkinnedMesh out;
    out.mesh.brush = -1;
    out.mesh.surfaces.push_back({0, {}});
    auto& tris = out.mesh.surfaces[0].triangles;
    for (size_t t = 0; t < skin.tris.size(); ++t) {
        auto uv = atlasCorners(t, skin.tris.size());
        int base = int(out.mesh.vertices.size());
        for (int c = 0; c < 3; ++c) {
            const TSkinVertex& sv = skin.verts[size_t(skin.tris[t][size_t(c)])];
            b3d::Vertex vx;
            vx.pos = vec(sv.pos);
            vx.normal = vec(sv.normal);
            vx.uv = {uv[size_t(c)][0], uv[size_t(c)][1]};
            out.mesh.vertices.push_back(vx);
            out.weights.push_back(limitWeights(sv.bones));
        }
        tris.push_back({base, base + 1, base + 2});
    }
    return out;
}

TSkinnedMesh tessellate(const std::vector<TPiece>& pieces) {
    TSkinnedMesh out;
    out.mesh.brush = -1;
    out.mesh.surfaces.push_back({0, {}});
    for (const TPiece& p : pieces) addPiece(p, out);
    return out;
}

// Both ends are included: a lastFrame of 30 gives 31 poses.
std::vector<Frame> bakeTrack(const TPoser& poser, const TTrack& track) {
    std::vector<Frame> frames;
    for (int f = 0; f <= track.lastFrame; ++f) {
        const TClip* clip;
        float t;
        track.at(f, clip, t);
        frames.push_back(clip->pose(poser, t));
    }
    return frames;
}

b3d::Model skinnedModel(const std::string& name, const TSkinnedMesh& skin, const TPoser& poser,
                        const TTrack& track, const std::string& texture) {
    b3d::Model m;
    m.textures.push_back({texture});
    b3d::Brush brush;
    brush.name = name;
    brush.textures = {0};
    m.brushes.push_back(brush);
    m.root.name = name;
    m.root.mesh = skin.mesh;
    for (b3d::Vertex& v : m.root.mesh->vertices) {
        V3 p = filed({v.pos[0], v.pos[1], v.pos[2]}), n = faced({v.normal[0], v.normal[1], v.normal[2]});
        v.pos = vec(p);
        v.normal = vec(n);
    }
    m.root.animFrames = track.lastFrame;
    m.root.animFps = 30;

    std::vector<Frame> frames = bakeTrack(poser, track);
    const TSkeleton& sk = poser.skeleton();
    std::vector<b3d::Node> nodes(BoneCount);
    for (int b = 0; b < BoneCount; ++b) {
        b3d::Node& n = nodes[size_t(b)];
        n.name = boneName(Bone(b));
        // Only the pelvis is turned to the file's facing; the bones below inherit that turn and
        // need just the scale. boneKeys splits the cases the same way, so rest pose and keys
        // agree.
        n.position = vec(b == Pelvis ? filed(sk.restLocal(Pelvis)) : sized(sk.restLocal(Bone(b))));
        if (b == Pelvis) {
            Q r = fileFacing();
            n.rotation = b3d::fileQuat({r.w, r.x, r.y, r.z});
        }
        n.bone = true;
        n.keys = boneKeys(frames, Bone(b));
    }
    for (size_t v = 0; v < skin.weights.size(); ++v)
        for (auto& [bone, w] : skin.weights[v]) nodes[size_t(bone)].weights.push_back({int32_t(v), w});
    // Children before parents, so each subtree is complete when moved in.
    for (int b = BoneCount - 1; b > 0; --b) {
        // This needs every bone to have a higher number than its parent and the pelvis to be 0,
        // the one the loop leaves out. Inserting at the front while counting down keeps siblings
        // in ascending order.
        Bone p = boneParent(Bone(b));
        auto& kids = nodes[p].children;
        kids.insert(kids.begin(), std::move(nodes[size_t(b)]));
    }
    m.root.children.push_back(std::move(nodes[Pelvis]));
    return m;
}

}  // namespace dog
