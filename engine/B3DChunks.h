// Chunk tags and version of the B3D model format, shared by the engine's
// reader and the model writer in tools/.
#pragma once

#include <cstdint>

namespace b3d {

constexpr uint32_t tag(const char (&s)[5]) {
    return uint32_t(uint8_t(s[0])) | uint32_t(uint8_t(s[1])) << 8 |
           uint32_t(uint8_t(s[2])) << 16 | uint32_t(uint8_t(s[3])) << 24;
}

constexpr uint32_t BB3D = tag("BB3D");  // file: int version, then chunks
constexpr uint32_t TEXS = tag("TEXS");  // textures
constexpr uint32_t BRUS = tag("BRUS");  // brushes
constexpr uint32_t NODE = tag("NODE");  // scene node
constexpr uint32_t MESH = tag("MESH");  // mesh of a node
constexpr uint32_t VRTS = tag("VRTS");  // vertices
constexpr uint32_t TRIS = tag("TRIS");  // triangles of one brush
constexpr uint32_t ANIM = tag("ANIM");  // animation of a node
constexpr uint32_t BONE = tag("BONE");  // bone weights of a node
constexpr uint32_t KEYS = tag("KEYS");  // key frames of a node

constexpr int32_t VERSION = 1;

// KEYS flags
constexpr int32_t KEY_POSITION = 1;
constexpr int32_t KEY_SCALE = 2;
constexpr int32_t KEY_ROTATION = 4;

// VRTS flags
constexpr int32_t VRTS_NORMAL = 1;
constexpr int32_t VRTS_COLOR = 2;

}  // namespace b3d
