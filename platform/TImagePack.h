// Several small pictures in one texture. The driver takes every change of
// texture as a new state, at a cost on the drawing thread, so pictures that
// are drawn one after another (a bar's buttons, the state icons) are put side
// by side in one texture and drawn without a change between them.
#pragma once

#include <memory>
#include <vector>

#include <GL/glew.h>

class TImageData;

class TImagePack {
public:
    // Packs the images given that can share a texture: cells at most
    // kMaxCell a side, not mipmapped, of the first such image's flags, not
    // in a pack yet, as many as fit one kPageSize square. The rest stay as
    // they are. Nothing is decoded here: the pack's texture is made at the
    // first draw of any of its images.
    static void pack(const std::vector<std::shared_ptr<TImageData>>& images);

    // Makes the texture for the current context from every image still in
    // the pack, and points their cells at it.
    void upload();
    ~TImagePack();

    static constexpr int kMaxCell = 256;
    static constexpr int kPageSize = 1024;

private:
    struct TMember {
        std::weak_ptr<TImageData> image;  // the images own the pack
        std::vector<int> x, y;            // each cell's corner in the texture
    };
    std::vector<TMember> members_;
    int width_ = 0, height_ = 0, flags_ = 0;
    GLuint texture_ = 0;
    unsigned generation_ = 0;
};
