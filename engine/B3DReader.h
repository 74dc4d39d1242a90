// The B3D model reader: one chunked binary file becomes a tree of meshes,
// surfaces, brushes, textures and bones with their weights and keys.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/Text.h"

class TEntity;
class TMesh;
class TSurface;
class TTexture;

class TModel {
   public:
    // Reads `file` and returns its root entity when it is a mesh, else null.
    // Raises "File not found", "Invalid b3d file" or "Invalid b3d file version".
    static TMesh* LoadAnimB3D(const UString& file, TEntity* parent);
    // The same over bytes already in memory (texture names resolve from the
    // current folder).
    static TMesh* LoadAnimB3DFromMemory(const std::vector<uint8_t>& bytes, TEntity* parent);

    // The same, returning the root entity whatever its kind (null when no
    // node made one), so a caller can free what a file built.
    static TEntity* LoadB3DRoot(const UString& file, TEntity* parent);

    // Cuts a surface to the vertex range its triangles use; returns 0.
    static int TrimVerts(TSurface* surface);
    // 1 for the nine chunk tags.
    static int NewTag(uint32_t tag);

    // How TEXS records load their images; tests and the fuzzer replace it.
    using TextureLoader = std::function<TTexture*(const UString& file, int flags, TTexture* tmpl)>;
    static TextureLoader& textureLoader();
};
