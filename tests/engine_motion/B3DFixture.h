// Writes small B3D files for the reader's tests: chunks nest with begin/end
// and their lengths are filled in when they close.
#pragma once

#include <cstdint>
#include <cstring>
#include <initializer_list>
#include <string>
#include <vector>

#include "engine/B3DChunks.h"

// Chunks are appended to one byte vector while a stack remembers where each open chunk's length
// field lies. Methods return the fixture so calls can be chained. Node and Mesh leave their chunk
// open for sub-chunks; Vrts, Tris, Anim, Bone and Keys close their own.
class B3DFixture {
   public:
    explicit B3DFixture(int version = b3d::VERSION) {
        Begin("BB3D");
        Int(version);
    }

    B3DFixture& Begin(const char* tag) {
        Tag(tag);
        // Remembers where the placeholder length after the tag starts, for End to overwrite.
        open_.push_back(bytes_.size());
        Int(0);
        return *this;
    }
    B3DFixture& End() {
        size_t at = open_.back();
        open_.pop_back();
        // The length covers the body only, without the tag or the length field itself: ANIM with
        // three 4-byte values gets 12.
        int32_t len = int32_t(bytes_.size() - at - 4);
        std::memcpy(&bytes_[at], &len, 4);
        return *this;
    }
    B3DFixture& Tag(const char* tag) {
        // Exactly four characters are copied, without a terminator.
        bytes_.insert(bytes_.end(), tag, tag + 4);
        return *this;
    }
    B3DFixture& Int(int32_t v) { return Raw(&v, 4); }
    B3DFixture& Float(float v) { return Raw(&v, 4); }
    B3DFixture& Floats(std::initializer_list<float> vs) {
        for (float v : vs) Float(v);
        return *this;
    }
    // The extra byte is the closing zero, so "b1" takes three bytes.
    B3DFixture& Str(const std::string& s) { return Raw(s.c_str(), s.size() + 1); }
    B3DFixture& Raw(const void* p, size_t n) {
        auto* b = static_cast<const uint8_t*>(p);
        bytes_.insert(bytes_.end(), b, b + n);
        return *this;
    }

    // NODE header and body; close it with End() after its sub-chunks.
    B3DFixture& Node(const std::string& name, std::initializer_list<float> pos = {0, 0, 0},
                     std::initializer_list<float> quat = {1, 0, 0, 0},
                     std::initializer_list<float> scale = {1, 1, 1}) {
        // Scale is written before rotation, although the parameters come the other way round.
        Begin("NODE").Str(name).Floats(pos).Floats(scale).Floats(quat);
        return *this;
    }
    B3DFixture& Mesh(int brush = -1) { return Begin("MESH").Int(brush); }  // End() after TRIS
    // Vertices of x, y, z only.
    B3DFixture& Vrts(std::initializer_list<float> xyz) {
        Begin("VRTS").Int(0).Int(0).Int(0).Floats(xyz);
        return End();
    }
    B3DFixture& Tris(int brush, std::initializer_list<int> idx) {
        Begin("TRIS").Int(brush);
        for (int i : idx) Int(i);
        return End();
    }
    B3DFixture& Anim(int frames, float fps = 30) {
        Begin("ANIM").Int(0).Int(frames).Float(fps);
        return End();
    }
    struct Weight {
        int vertex;
        float weight;
    };
    B3DFixture& Bone(std::initializer_list<Weight> weights) {
        Begin("BONE");
        // Each pair takes 8 bytes; an empty list leaves a BONE chunk of length 0.
        for (const Weight& w : weights) Int(w.vertex).Float(w.weight);
        return End();
    }
    // KEYS with position and rotation at each frame: frame, px, py, pz, qw, qx, qy, qz.
    struct Key {
        int frame;
        float px, py, pz, qw, qx, qy, qz;
    };
    B3DFixture& Keys(std::initializer_list<Key> keys,
                     int flags = b3d::KEY_POSITION | b3d::KEY_ROTATION) {
        Begin("KEYS").Int(flags);
        for (const Key& k : keys) {
            Int(k.frame);
            if (flags & b3d::KEY_POSITION) Floats({k.px, k.py, k.pz});
            // Key has no scale field, so every key gets 2, 2, 2. The order position, scale,
            // rotation is fixed; with all three a key takes 44 bytes.
            if (flags & b3d::KEY_SCALE) Floats({2, 2, 2});
            if (flags & b3d::KEY_ROTATION) Floats({k.qw, k.qx, k.qy, k.qz});
        }
        return End();
    }

    // Closes whatever is still open, the root included, so callers may leave out the last End
    // calls. Call it last: a chunk begun afterwards would lie outside the root.
    std::vector<uint8_t> Bytes() {
        while (!open_.empty()) End();
        return bytes_;
    }

   private:
    std::vector<uint8_t> bytes_;
    std::vector<size_t> open_;
};
