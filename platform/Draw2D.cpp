#include "Draw2D.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "Draw2DInternal.h"
#include "Window.h"
#include "WindowInternal.h"

namespace {

struct State2D {
    int clsR = 0, clsG = 0, clsB = 0;
    int blend = BLEND_SOLID;
    int r = 255, g = 255, b = 255;
    float alpha = 1.0f;
    float sx = 1.0f, sy = 1.0f;
    float rotation = 0.0f;
};

State2D& st() {
    static State2D s;
    return s;
}

void applyBlend(int mode, bool textured, bool forceSmooth) {
    glDisable(GL_ALPHA_TEST);
    if (forceSmooth && (mode == BLEND_SOLID || mode == BLEND_MASK)) mode = BLEND_ALPHA;
    switch (mode) {
        case BLEND_ALPHA:
            glEnable(GL_BLEND);
            glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
            break;
        case BLEND_LIGHT:
            glEnable(GL_BLEND);
            glBlendFunc(GL_SRC_ALPHA, GL_ONE);
            break;
        case BLEND_SHADE:
            glEnable(GL_BLEND);
            glBlendFunc(GL_DST_COLOR, GL_ZERO);
            break;
        default:  // solid and mask: opaque, but masked texels stay out
            glDisable(GL_BLEND);
            if (textured) {
                glEnable(GL_ALPHA_TEST);
                glAlphaFunc(GL_GEQUAL, 0.5f);
            }
            break;
    }
}

int maxTextureUnits() {
    static int units = -1;
    if (units < 0) {
        GLint n = 1;
        glGetIntegerv(GL_MAX_TEXTURE_UNITS, &n);
        units = n > 0 ? std::min(n, 8) : 1;
    }
    return units;
}

}  // namespace

int NextPowerOfTwo(int v) {
    int p = 1;
    while (p < v) p <<= 1;
    return p;
}

namespace {
bool gNpotDisabled = false;
}

void SetNpotTexturesDisabledForTests(bool disabled) { gNpotDisabled = disabled; }

bool NpotTexturesAvailable() {
    return !gNpotDisabled && GlContextAlive() && (GLEW_VERSION_2_0 || GLEW_ARB_texture_non_power_of_two);
}

void Apply2DState(bool textured, bool forceSmooth, float x, float y, bool transform) {
    State2D& s = st();
    LogicalViewport(0, 0, LogicalWidth(), LogicalHeight());
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glOrtho(0, LogicalWidth(), LogicalHeight(), 0, -1, 1);
    // Whatever the 3D render left on the other units must not texture 2D.
    if (glActiveTexture) {
        for (int u = maxTextureUnits() - 1; u >= 1; --u) {
            glActiveTexture(GL_TEXTURE0 + u);
            glDisable(GL_TEXTURE_2D);
            glDisable(GL_TEXTURE_CUBE_MAP);
        }
        glActiveTexture(GL_TEXTURE0);
        if (glClientActiveTexture) glClientActiveTexture(GL_TEXTURE0);
    }
    glMatrixMode(GL_TEXTURE);
    glLoadIdentity();
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    if (transform) {
        glTranslatef(x, y, 0);
        if (s.rotation != 0) glRotatef(s.rotation, 0, 0, 1);  // clockwise on screen
        glScalef(s.sx, s.sy, 1);
    }
    glDisable(GL_LIGHTING);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glDisable(GL_FOG);
    glDisable(GL_SCISSOR_TEST);
    glDisable(GL_STENCIL_TEST);
    glDisable(GL_TEXTURE_GEN_S);
    glDisable(GL_TEXTURE_GEN_T);
    glDisable(GL_TEXTURE_CUBE_MAP);
    glDisable(GL_COLOR_MATERIAL);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glPolygonMode(GL_FRONT_AND_BACK, GL_FILL);
    if (textured) {
        glEnable(GL_TEXTURE_2D);
        glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE);
    } else {
        glDisable(GL_TEXTURE_2D);
    }
    applyBlend(s.blend, textured, forceSmooth);
    glColor4f(s.r / 255.0f, s.g / 255.0f, s.b / 255.0f, s.alpha);
}

GLuint UploadTexture(const unsigned char* rgba, int w, int h, int texW, int texH, int flags) {
    if (!GlContextAlive()) return 0;
    if (flags < 0) flags = IMG_MASKED | IMG_FILTERED;
    GLuint tex = 0;
    glGenTextures(1, &tex);
    glPushAttrib(GL_TEXTURE_BIT);
    glPushClientAttrib(GL_CLIENT_PIXEL_STORE_BIT);
    glBindTexture(GL_TEXTURE_2D, tex);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
    const bool filtered = flags & IMG_FILTERED, mip = flags & IMG_MIPMAPPED;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filtered ? GL_LINEAR : GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER,
                    mip ? (filtered ? GL_LINEAR_MIPMAP_LINEAR : GL_NEAREST_MIPMAP_NEAREST)
                        : (filtered ? GL_LINEAR : GL_NEAREST));
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    if (mip) glTexParameteri(GL_TEXTURE_2D, GL_GENERATE_MIPMAP, GL_TRUE);
    if (texW == w && texH == h) {
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
    } else {
        // Padding repeats the last column and row so filtering does not
        // pull in a transparent edge.
        std::vector<unsigned char> padded(size_t(texW) * texH * 4);
        for (int y = 0; y < texH; ++y)
            for (int x = 0; x < texW; ++x) {
                const unsigned char* src = rgba + (size_t(std::min(y, h - 1)) * w + std::min(x, w - 1)) * 4;
                std::copy_n(src, 4, &padded[(size_t(y) * texW + x) * 4]);
            }
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, texW, texH, 0, GL_RGBA, GL_UNSIGNED_BYTE, padded.data());
    }
    glPopClientAttrib();
    glPopAttrib();
    return tex;
}

// --- state -----------------------------------------------------------------

void Cls() {
    if (!GlContextAlive()) return;
    State2D& s = st();
    glPushAttrib(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_SCISSOR_BIT);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glDepthMask(GL_TRUE);
    glDisable(GL_SCISSOR_TEST);
    glClearColor(0, 0, 0, 1);  // letterbox bars stay black
    glClearDepth(1.0);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glEnable(GL_SCISSOR_TEST);
    LogicalScissor(0, 0, LogicalWidth(), LogicalHeight());
    glClearColor(s.clsR / 255.0f, s.clsG / 255.0f, s.clsB / 255.0f, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    glPopAttrib();
}

void SetClsColor(int r, int g, int b) {
    st().clsR = std::clamp(r, 0, 255);
    st().clsG = std::clamp(g, 0, 255);
    st().clsB = std::clamp(b, 0, 255);
}

void SetBlend(int mode) {
    if (mode >= BLEND_MASK && mode <= BLEND_SHADE) st().blend = mode;
}
int GetBlend() { return st().blend; }

void SetColor(int r, int g, int b) {
    st().r = std::clamp(r, 0, 255);
    st().g = std::clamp(g, 0, 255);
    st().b = std::clamp(b, 0, 255);
}

void GetColor(int& r, int& g, int& b) {
    r = st().r;
    g = st().g;
    b = st().b;
}

void SetAlpha(float alpha) { st().alpha = std::isfinite(alpha) ? std::clamp(alpha, 0.0f, 1.0f) : 1.0f; }
float GetAlpha() { return st().alpha; }

void SetScale(float sx, float sy) {
    st().sx = sx;
    st().sy = sy;
}

void GetScale(float& sx, float& sy) {
    sx = st().sx;
    sy = st().sy;
}

void SetRotation(float degrees) { st().rotation = degrees; }
float GetRotation() { return st().rotation; }

void Reset2DState() {
    if (GlContextAlive()) Apply2DState(false, false, 0, 0, false);
}

// --- shapes ----------------------------------------------------------------

void DrawRect(float x, float y, float w, float h) {
    if (!GlContextAlive()) return;
    Apply2DState(false, false, x, y, true);
    glBegin(GL_QUADS);
    glVertex2f(0, 0);
    glVertex2f(w, 0);
    glVertex2f(w, h);
    glVertex2f(0, h);
    glEnd();
}

void DrawRectOutline(float x, float y, float w, float h) {
    if (!GlContextAlive() || w <= 0 || h <= 0) return;
    Apply2DState(false, false, x, y, true);
    // Four one-pixel bars cover exactly the border pixels.
    auto bar = [](float bx, float by, float bw, float bh) {
        glVertex2f(bx, by);
        glVertex2f(bx + bw, by);
        glVertex2f(bx + bw, by + bh);
        glVertex2f(bx, by + bh);
    };
    glBegin(GL_QUADS);
    bar(0, 0, w, 1);
    if (h > 1) bar(0, h - 1, w, 1);
    if (h > 2) {
        bar(0, 1, 1, h - 2);
        if (w > 1) bar(w - 1, 1, 1, h - 2);
    }
    glEnd();
}

void DrawLine(float x1, float y1, float x2, float y2) {
    if (!GlContextAlive()) return;
    Apply2DState(false, false, 0, 0, false);
    glBegin(GL_LINES);
    glVertex2f(x1 + 0.5f, y1 + 0.5f);
    glVertex2f(x2 + 0.5f, y2 + 0.5f);
    glEnd();
    glBegin(GL_POINTS);  // the end pixel, which the line rule leaves out
    glVertex2f(x2 + 0.5f, y2 + 0.5f);
    glEnd();
}

void DrawOval(float x, float y, float w, float h) {
    if (!GlContextAlive()) return;
    Apply2DState(false, false, x, y, true);
    const float rx = w / 2, ry = h / 2;
    const int segments = std::clamp(int((std::fabs(rx) + std::fabs(ry)) * 2), 16, 256);
    glBegin(GL_TRIANGLE_FAN);
    glVertex2f(rx, ry);
    for (int i = 0; i <= segments; ++i) {
        const double a = 2 * M_PI * i / segments;
        glVertex2f(rx + rx * float(std::cos(a)), ry + ry * float(std::sin(a)));
    }
    glEnd();
}
