// A generated skinned model read back from its bytes: vertices, triangles,
// bones with rest offsets, weights and keys, and the skinned pose at a frame
// computed the way the engine's bones compose (interface coordinates).
#pragma once

#include <array>
#include <cmath>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <vector>

#include "tests/dog_model/B3DScan.h"

// The constructor scans the whole file, then walks the chunk tree once: root hands the mesh to
// mesh and the child nodes to bone, which recurses. After that skinned works from the filled
// vectors alone.
struct DogFile {
    struct Bone {
        std::string name;
        // Index into bones, or -1 for a bone directly under the root.
        int parent = -1;
        std::array<float, 3> rest{};
        std::array<float, 4> restRot{1, 0, 0, 0};  // (w, x, y, z), interface rotation
        std::map<int, std::array<float, 3>> pos;
        // Kept as stored in the file; skinned negates x, y and z when it uses them, the same
        // change bone makes for restRot.
        std::map<int, std::array<float, 4>> rot;  // file quaternions
        std::vector<std::pair<int, float>> weights;
    };
    std::string rootName;
    // Stays -1 when the root has no ANIM chunk.
    int frames = -1;
    std::vector<std::array<float, 3>> verts;
    std::vector<std::array<float, 2>> uvs;  // the first texture set's (u, v) per vertex
    std::vector<std::array<int, 3>> tris;
    std::vector<Bone> bones;
    std::vector<std::string> topTags, rootTags;

    // A file that cannot be opened yields no bytes, and B3DScan then throws for the missing
    // header.
    static std::vector<uint8_t> bytes(const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), {}};
    }

    explicit DogFile(const std::string& path) : scan_(bytes(path)) {
        for (auto& c : scan_.top) topTags.push_back(c.tag);
        for (auto& c : scan_.top)
            if (c.tag == "NODE") root(c);
    }

    // Model-space position of vertex v at a frame (-1: the rest pose).
    std::vector<std::array<float, 3>> skinned(int frame) const {
        // world holds the bones at the wanted frame, bind the same chain at rest. At frame -1 the
        // two are equal, so a vertex whose weights add up to 1 comes back where it was, up to
        // rounding.
        std::vector<Xf> world(bones.size()), bind(bones.size());
        // One pass is enough because bone appends a parent before its children, so the parent's
        // transform is ready when a child needs it.
        for (size_t b = 0; b < bones.size(); ++b) {
            const Bone& bn = bones[b];
            Xf local{bn.restRot, bn.rest};
            if (frame >= 0) {
                // A rotation is used at its exact key frame; at a frame without one the rest
                // rotation stands. Positions are interpolated between keys.
                if (auto it = bn.rot.find(frame); it != bn.rot.end())
                    local.q = {it->second[0], -it->second[1], -it->second[2], -it->second[3]};
                local.t = interpPos(bn, frame);
            }
            Xf restLocal{bn.restRot, bn.rest};
            world[b] = bn.parent < 0 ? local : world[size_t(bn.parent)].mul(local);
            bind[b] = bn.parent < 0 ? restLocal : bind[size_t(bn.parent)].mul(restLocal);
        }
        // The sums start at zero, so a vertex that no bone weighs ends at the origin.
        std::vector<std::array<float, 3>> out(verts.size(), {0, 0, 0});
        for (size_t b = 0; b < bones.size(); ++b)
            for (auto [v, w] : bones[b].weights) {
                const auto& p = verts[size_t(v)];
                // The vertex is first taken into the bone's own space at rest, then carried out by
                // the bone's transform at the frame and added in proportion to its weight.
                std::array<float, 3> local = bind[b].unapply(p);
                auto q = world[b].apply(local);
                for (int k = 0; k < 3; ++k) out[size_t(v)][size_t(k)] += w * q[size_t(k)];
            }
        return out;
    }

private:
    // A rotation followed by a shift. The formulas hold for quaternions of unit length; nothing
    // here normalises them.
    struct Xf {
        std::array<float, 4> q{1, 0, 0, 0};
        std::array<float, 3> t{};
        std::array<float, 3> rotate(const std::array<float, 3>& v) const {
            float w = q[0], x = q[1], y = q[2], z = q[3];
            // v + 2w(u x v) + 2 u x (u x v)
            float cx = y * v[2] - z * v[1], cy = z * v[0] - x * v[2], cz = x * v[1] - y * v[0];
            float ccx = y * cz - z * cy, ccy = z * cx - x * cz, ccz = x * cy - y * cx;
            return {v[0] + 2 * (w * cx + ccx), v[1] + 2 * (w * cy + ccy), v[2] + 2 * (w * cz + ccz)};
        }
        // Undoes apply in reverse order: the shift comes off first, then the conjugate quaternion
        // turns the point back.
        std::array<float, 3> unapply(const std::array<float, 3>& p) const {
            Xf inv{{q[0], -q[1], -q[2], -q[3]}, {}};
            return inv.rotate({p[0] - t[0], p[1] - t[1], p[2] - t[2]});
        }
        std::array<float, 3> apply(const std::array<float, 3>& v) const {
            auto r = rotate(v);
            return {r[0] + t[0], r[1] + t[1], r[2] + t[2]};
        }
        // The result applies o first and then this transform, so a parent is multiplied by its
        // child, in that order.
        Xf mul(const Xf& o) const {
            const auto& a = q;
            const auto& b = o.q;
            Xf r;
            r.q = {a[0] * b[0] - a[1] * b[1] - a[2] * b[2] - a[3] * b[3],
                   a[0] * b[1] + a[1] * b[0] + a[2] * b[3] - a[3] * b[2],
                   a[0] * b[2] - a[1] * b[3] + a[2] * b[0] + a[3] * b[1],
                   a[0] * b[3] + a[1] * b[2] - a[2] * b[1] + a[3] * b[0]};
            r.t = apply(o.t);
            return r;
        }
    };

    B3DScan scan_;

    // Without keys the rest offset is used, and outside the keyed range the nearest end key.
    // Between keys the value is linear: with keys at 0 and 10, frame 5 gives t = 0.5.
    static std::array<float, 3> interpPos(const Bone& b, int frame) {
        if (b.pos.empty()) return b.rest;
        auto hi = b.pos.lower_bound(frame);
        if (hi == b.pos.end()) return std::prev(hi)->second;
        // The begin test must stay ahead of std::prev below, which has no element to step back to
        // there.
        if (hi->first == frame || hi == b.pos.begin()) return hi->second;
        auto lo = std::prev(hi);
        float t = float(frame - lo->first) / float(hi->first - lo->first);
        std::array<float, 3> r;
        for (int k = 0; k < 3; ++k) r[size_t(k)] = lo->second[size_t(k)] + t * (hi->second[size_t(k)] - lo->second[size_t(k)]);
        return r;
    }

    std::array<float, 3> vec(size_t at) const { return {scan_.floatAt(at), scan_.floatAt(at + 4), scan_.floatAt(at + 8)}; }

    void root(const ScanChunk& node) {
        rootName = scan_.stringAt(node.body);
        for (auto& c : node.children) {
            rootTags.push_back(c.tag);
            if (c.tag == "MESH") mesh(c);
            if (c.tag == "ANIM") frames = scan_.intAt(c.body + 4);
            if (c.tag == "NODE") bone(c, -1);
        }
    }

    void mesh(const ScanChunk& m) {
        for (auto& c : m.children) {
            if (c.tag == "VRTS") {
                int flags = scan_.intAt(c.body), sets = scan_.intAt(c.body + 4), comps = scan_.intAt(c.body + 8);
                // The flags decide the record length: position 12 bytes, normal 12 for bit 1,
                // colour 16 for bit 2, then the texture sets. With flags 1 and one set of two, a
                // record is 32 bytes and u starts at 24.
                size_t rec = 12 + (flags & 1 ? 12 : 0) + (flags & 2 ? 16 : 0) + size_t(4 * sets * comps);
                size_t uvAt = 12 + (flags & 1 ? 12 : 0) + (flags & 2 ? 16 : 0);
                for (size_t at = c.body + 12; at + rec <= c.body + c.size; at += rec) {
                    verts.push_back(vec(at));
                    if (sets > 0 && comps >= 2) uvs.push_back({scan_.floatAt(at + uvAt), scan_.floatAt(at + uvAt + 4)});
                }
            }
            if (c.tag == "TRIS")
                for (size_t at = c.body + 4; at + 12 <= c.body + c.size; at += 12)
                    tris.push_back({scan_.intAt(at), scan_.intAt(at + 4), scan_.intAt(at + 8)});
        }
    }

    void bone(const ScanChunk& node, int parent) {
        // The index is kept instead of a reference, because bones grows during the recursion and
        // may move its elements.
        int me = int(bones.size());
        bones.push_back({});
        bones.back().name = scan_.stringAt(node.body);
        bones.back().parent = parent;
        // The fixed part follows the name and its terminating zero: position at 0, scale at 12,
        // quaternion at 24.
        size_t at = node.body + bones.back().name.size() + 1;
        bones.back().rest = vec(at);
        // position, scale, then the file quaternion (w, x, y, z)
        bones.back().restRot = {scan_.floatAt(at + 24), -scan_.floatAt(at + 28), -scan_.floatAt(at + 32),
                                -scan_.floatAt(at + 36)};
        for (auto& c : node.children) {
            // Fetched anew for each child chunk, since a nested bone handled in the pass before
            // may have moved the vector.
            Bone& b = bones[size_t(me)];
            if (c.tag == "BONE")
                for (size_t at = c.body; at + 8 <= c.body + c.size; at += 8)
                    b.weights.push_back({scan_.intAt(at), scan_.floatAt(at + 4)});
            if (c.tag == "KEYS") {
                int flags = scan_.intAt(c.body);
                // A key is a frame number plus the parts its flags name; position and rotation,
                // flags 5, make 4 + 12 + 16 = 32 bytes. Several KEYS chunks of a bone fill the
                // same maps.
                size_t rec = 4 + (flags & 1 ? 12 : 0) + (flags & 2 ? 12 : 0) + (flags & 4 ? 16 : 0);
                for (size_t at = c.body + 4; at + rec <= c.body + c.size; at += rec) {
                    int f = scan_.intAt(at);
                    size_t p = at + 4;
                    if (flags & 1) b.pos[f] = vec(p), p += 12;
                    // Scale is not kept, but it has to be stepped over for the rotation behind it
                    // to be read from the right place.
                    if (flags & 2) p += 12;
                    if (flags & 4)
                        b.rot[f] = {scan_.floatAt(p), scan_.floatAt(p + 4), scan_.floatAt(p + 8), scan_.floatAt(p + 12)};
                }
            }
            if (c.tag == "NODE") bone(c, me);
        }
    }
};
