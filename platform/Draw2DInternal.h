// Shared by the 2D drawing sources (images, shapes, fonts) only.
#pragma once

#include <GL/glew.h>

// Puts OpenGL into the 2D state for one draw call: logical viewport, ortho
// 800x600 with y down, texture unit 0 (enabled when `textured`), the blend
// mode (`forceSmooth` blends even in solid/mask modes, for anti-aliased
// text), the current colour and alpha, and a modelview that places (x, y)
// with the current rotation and scale.
void Apply2DState(bool textured, bool forceSmooth, float x, float y, bool transform);

// Uploads RGBA pixels as a texture with the image flags' filtering. Returns
// the GL name (0 without a context).
GLuint UploadTexture(const unsigned char* rgba, int w, int h, int texW, int texH, int flags);
bool NpotTexturesAvailable();
int NextPowerOfTwo(int v);
