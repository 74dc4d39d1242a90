// Shared by the 2D drawing sources (images, shapes, fonts) only.
#pragma once

#include <GL/glew.h>

// Where one 2D draw's own coordinates land: (x, y) on the logical screen,
// turned by `rotation` degrees and scaled by (sx, sy) around it.
struct T2DPlace {
    float x = 0, y = 0;
    float rotation = 0, sx = 1, sy = 1;
};
// (x, y) with the current rotation and scale.
T2DPlace PlaceAt(float x, float y);

// Starts one 2D draw: the logical viewport and ortho 800x600 projection with
// y down, texture unit 0 (texturing on when `textured`, the caller binds),
// the blend mode (`smooth` blends even in solid and mask modes, for
// anti-aliased text; `opaque` says every texel is fully opaque, so that a
// draw at full alpha needs no blending), the current colour and alpha, and
// the placement. Only the GL state that differs from what the 2D layer last
// set is sent.
void Begin2DDraw(bool textured, bool smooth, bool opaque, const T2DPlace& place);
// A vertex of the draw in its own coordinates, with its texture coordinates.
void Vertex2D(float x, float y, float u = 0, float v = 0);
// Draws the vertices given since the last flush as one primitive batch.
void Flush2D(GLenum mode);

// Uploads RGBA pixels as a texture with the image flags' filtering. Returns
// the GL name (0 without a context).
GLuint UploadTexture(const unsigned char* rgba, int w, int h, int texW, int texH, int flags);
// Replaces rows [y, y + rows) of a texture UploadTexture made from a w-wide
// picture with the same rows of `rgba` (the whole picture's pixels).
void UpdateTextureRows(GLuint texture, const unsigned char* rgba, int w, int y, int rows);
// Whether the texture UploadTexture made last under this name has no texel
// below full alpha.
bool TextureOpaque(GLuint texture);
// Whether no pixel of w x h RGBA pixels is below full alpha.
bool PixelsOpaque(const unsigned char* rgba, int w, int h);
bool NpotTexturesAvailable();
int NextPowerOfTwo(int v);
