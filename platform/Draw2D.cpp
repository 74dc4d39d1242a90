#include "Draw2D.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <unordered_set>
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
    bool clsDepth = false;  // the depth buffer is as the last Cls left it
};

State2D& st() {
    static State2D s;
    return s;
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

// What the 2D layer last sent to GL. `valid` false: nothing is known, the
// next draw sends everything.
struct TSentState {
    bool valid = false;
    unsigned generation = 0;  // the context it was sent to
    int viewport[4] = {};
    bool texture2D = false;
    bool blend = false;
    GLenum srcFactor = GL_ONE, dstFactor = GL_ZERO;
    bool alphaTest = false;
    float color[4] = {};
    bool modelviewIdentity = true;
    const void* arrays = nullptr;  // where the vertex and texture coordinate arrays point
};

TSentState& sent() {
    static TSentState s;
    return s;
}

// Saved by Suspend2DState, given back by Resume2DState.
std::vector<TSentState>& suspended() {
    static std::vector<TSentState> stack;
    return stack;
}

// The vertices of the draw under way: x, y, u, v.
std::vector<float>& vertices() {
    static std::vector<float> v = [] {
        std::vector<float> r;
        r.reserve(4096);
        return r;
    }();
    return v;
}

T2DPlace gPlace;  // of the draw under way
bool gPlaceOnCpu = false;  // its offset is added to the vertices, the modelview stays identity
// The draw under way blends at alpha 0 and would leave every pixel as it
// is (an icon waiting to fade in): it is not sent. Each draw the driver
// takes costs it a copy of its whole fragment state.
bool gDrawShowsNothing = false;

void setEnabled(GLenum cap, bool on) { on ? glEnable(cap) : glDisable(cap); }

// The state no 2D draw changes, sent after GL state was lost.
void sendFixedState() {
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
    for (GLenum cap : {GL_LIGHTING, GL_DEPTH_TEST, GL_CULL_FACE, GL_FOG, GL_SCISSOR_TEST, GL_STENCIL_TEST,
                       GL_TEXTURE_GEN_S, GL_TEXTURE_GEN_T, GL_TEXTURE_CUBE_MAP, GL_COLOR_MATERIAL})
        glDisable(cap);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glPolygonMode(GL_FRONT_AND_BACK, GL_FILL);
    glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE);
    glAlphaFunc(GL_GEQUAL, 0.5f);
    // Vertices come from client memory: no buffer object may stand in.
    if (glBindBuffer) glBindBuffer(GL_ARRAY_BUFFER, 0);
    glDisableClientState(GL_COLOR_ARRAY);
    glDisableClientState(GL_NORMAL_ARRAY);
    glEnableClientState(GL_VERTEX_ARRAY);
    glEnableClientState(GL_TEXTURE_COORD_ARRAY);
}

void sendAll() {
    TSentState& g = sent();
    sendFixedState();
    g = TSentState{};
    g.valid = true;
    g.generation = GlContextGeneration();
    g.viewport[2] = -1;  // sent by the draw
    glDisable(GL_TEXTURE_2D);
    glDisable(GL_BLEND);
    glBlendFunc(GL_ONE, GL_ZERO);
    glDisable(GL_ALPHA_TEST);
    g.color[0] = -1;  // sent by the draw
    g.modelviewIdentity = true;
    g.arrays = nullptr;
}

void sendViewport() {
    int v[4];
    LogicalRectToGl(0, 0, LogicalWidth(), LogicalHeight(), v[0], v[1], v[2], v[3]);
    v[2] = std::max(v[2], 0);
    v[3] = std::max(v[3], 0);
    TSentState& g = sent();
    if (std::equal(v, v + 4, g.viewport)) return;
    glViewport(v[0], v[1], v[2], v[3]);
    std::copy(v, v + 4, g.viewport);
}

// The blend and alpha test of one draw. Solid and mask modes draw opaque
// but keep masked texels out; an opaque picture at full alpha in alpha
// mode looks the same without blending.
void sendBlend(bool textured, bool smooth, bool opaque) {
    const State2D& s = st();
    TSentState& g = sent();
    int mode = s.blend;
    if (smooth && (mode == BLEND_SOLID || mode == BLEND_MASK)) mode = BLEND_ALPHA;
    const bool whole = s.alpha >= 1.0f && (opaque || !textured);
    if (mode == BLEND_ALPHA && whole) mode = BLEND_SOLID;
    GLenum src = GL_ONE, dst = GL_ZERO;
    switch (mode) {
        case BLEND_ALPHA: src = GL_SRC_ALPHA, dst = GL_ONE_MINUS_SRC_ALPHA; break;
        case BLEND_LIGHT: src = GL_SRC_ALPHA, dst = GL_ONE; break;
        case BLEND_SHADE: src = GL_DST_COLOR, dst = GL_ZERO; break;
        default: break;
    }
    const bool blend = src != GL_ONE || dst != GL_ZERO;
    gDrawShowsNothing = !(s.alpha > 0) && (mode == BLEND_ALPHA || mode == BLEND_LIGHT);
    if (blend != g.blend) setEnabled(GL_BLEND, g.blend = blend);
    if (blend && (src != g.srcFactor || dst != g.dstFactor)) {
        glBlendFunc(src, dst);
        g.srcFactor = src, g.dstFactor = dst;
    }
    // Every fragment of a whole draw passes the alpha test: it stays as it is.
    const bool alphaTest = !blend && textured;
    if (alphaTest != g.alphaTest && !whole) setEnabled(GL_ALPHA_TEST, g.alphaTest = alphaTest);
}

void sendColor() {
    const State2D& s = st();
    const float c[4] = {s.r / 255.0f, s.g / 255.0f, s.b / 255.0f, s.alpha};
    TSentState& g = sent();
    if (std::equal(c, c + 4, g.color)) return;
    glColor4f(c[0], c[1], c[2], c[3]);
    std::copy(c, c + 4, g.color);
}

// A placement without rotation or scale moves the vertices themselves; any
// other builds the modelview as GL always has.
void sendPlacement(const T2DPlace& p) {
    TSentState& g = sent();
    gPlace = p;
    gPlaceOnCpu = p.rotation == 0 && p.sx == 1 && p.sy == 1;
    if (gPlaceOnCpu) {
        if (!g.modelviewIdentity) glLoadIdentity();
        g.modelviewIdentity = true;
        return;
    }
    glLoadIdentity();
    glTranslatef(p.x, p.y, 0);
    if (p.rotation != 0) glRotatef(p.rotation, 0, 0, 1);  // clockwise on screen
    glScalef(p.sx, p.sy, 1);
    g.modelviewIdentity = false;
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

T2DPlace PlaceAt(float x, float y) {
    const State2D& s = st();
    return T2DPlace{x, y, s.rotation, s.sx, s.sy};
}

void Begin2DDraw(bool textured, bool smooth, bool opaque, const T2DPlace& place) {
    TSentState& g = sent();
    if (!g.valid || g.generation != GlContextGeneration()) sendAll();
    sendViewport();
    if (textured != g.texture2D) setEnabled(GL_TEXTURE_2D, g.texture2D = textured);
    sendBlend(textured, smooth, opaque);
    sendColor();
    sendPlacement(place);
    vertices().clear();
}

void Vertex2D(float x, float y, float u, float v) {
    std::vector<float>& vs = vertices();
    if (gPlaceOnCpu) x += gPlace.x, y += gPlace.y;
    vs.insert(vs.end(), {x, y, u, v});
}

void Flush2D(GLenum mode) {
    std::vector<float>& vs = vertices();
    if (vs.empty()) return;
    if (gDrawShowsNothing) {
        vs.clear();
        return;
    }
    TSentState& g = sent();
    if (g.arrays != vs.data()) {
        glVertexPointer(2, GL_FLOAT, 4 * sizeof(float), vs.data());
        glTexCoordPointer(2, GL_FLOAT, 4 * sizeof(float), vs.data() + 2);
        g.arrays = vs.data();
    }
    glDrawArrays(mode, 0, GLsizei(vs.size() / 4));
    vs.clear();
}

bool PixelsOpaque(const unsigned char* rgba, int w, int h) {
    // Alpha is every fourth byte: a block's pixels are ANDed eight at a time
    // as words and the block's alpha looked at once, several times faster
    // than a test per pixel on the large opaque pictures.
    const size_t n = size_t(w) * size_t(h);
    constexpr size_t kBlock = 256;
    for (size_t i = 0; i < n; i += kBlock) {
        const size_t end = std::min(n, i + kBlock);
        uint64_t all = ~uint64_t(0);
        size_t k = i;
        for (; k + 8 <= end; k += 8) {
            uint64_t a, b, c, d;
            std::memcpy(&a, rgba + k * 4, 8);
            std::memcpy(&b, rgba + k * 4 + 8, 8);
            std::memcpy(&c, rgba + k * 4 + 16, 8);
            std::memcpy(&d, rgba + k * 4 + 24, 8);
            all &= a & b & c & d;
        }
        unsigned char bytes[8];
        std::memcpy(bytes, &all, 8);
        if (bytes[3] != 255 || bytes[7] != 255) return false;
        for (; k < end; ++k)
            if (rgba[k * 4 + 3] != 255) return false;
    }
    return true;
}

namespace {

// Names of the opaque textures: every 2D picture is uploaded through
// UploadTexture, which sets its entry whenever a name is (re)used.
std::unordered_set<GLuint>& opaqueTextures() {
    static std::unordered_set<GLuint> names;
    return names;
}

}  // namespace

bool TextureOpaque(GLuint texture) { return opaqueTextures().count(texture) != 0; }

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
        for (int y = 0; y < texH; ++y) {
            const unsigned char* src = rgba + size_t(std::min(y, h - 1)) * w * 4;
            unsigned char* row = &padded[size_t(y) * texW * 4];
            std::copy_n(src, size_t(std::min(w, texW)) * 4, row);
            for (int x = w; x < texW; ++x) std::copy_n(src + size_t(w - 1) * 4, 4, row + size_t(x) * 4);
        }
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, texW, texH, 0, GL_RGBA, GL_UNSIGNED_BYTE, padded.data());
    }
    glPopClientAttrib();
    glPopAttrib();
    if (PixelsOpaque(rgba, w, h))  // the padding repeats the picture's edge
        opaqueTextures().insert(tex);
    else
        opaqueTextures().erase(tex);
    return tex;
}

void UpdateTextureRows(GLuint texture, const unsigned char* rgba, int w, int y, int rows) {
    if (!GlContextAlive() || !texture || rows <= 0) return;
    glPushAttrib(GL_TEXTURE_BIT);
    glPushClientAttrib(GL_CLIENT_PIXEL_STORE_BIT);
    glBindTexture(GL_TEXTURE_2D, texture);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
    glTexSubImage2D(GL_TEXTURE_2D, 0, 0, y, w, rows, GL_RGBA, GL_UNSIGNED_BYTE,
                    rgba + size_t(y) * size_t(w) * 4);
    glPopClientAttrib();
    glPopAttrib();
    opaqueTextures().erase(texture);  // rows may bring transparency
}

// --- state -----------------------------------------------------------------

void Cls() {
    if (!GlContextAlive()) return;
    State2D& s = st();
    glPushAttrib(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_SCISSOR_BIT);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glDepthMask(GL_TRUE);
    glDisable(GL_SCISSOR_TEST);
    glClearDepth(1.0);
    const bool black = s.clsR == 0 && s.clsG == 0 && s.clsB == 0;
    if (black || !LetterboxBarsShow()) {
        // One clear: the bars, if any, are black like the picture.
        glClearColor(s.clsR / 255.0f, s.clsG / 255.0f, s.clsB / 255.0f, 1);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    } else {
        glClearColor(0, 0, 0, 1);  // letterbox bars stay black
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        glEnable(GL_SCISSOR_TEST);
        LogicalScissor(0, 0, LogicalWidth(), LogicalHeight());
        glClearColor(s.clsR / 255.0f, s.clsG / 255.0f, s.clsB / 255.0f, 1);
        glClear(GL_COLOR_BUFFER_BIT);
    }
    glPopAttrib();
    s.clsDepth = true;
}

bool TakeClsDepth() {
    // 2D draws leave depth alone (no depth test, no depth writes).
    const bool cleared = st().clsDepth;
    st().clsDepth = false;
    return cleared;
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
    if (!GlContextAlive()) return;
    Forget2DState();
    Begin2DDraw(false, false, false, T2DPlace{});
}

void Forget2DState() { sent().valid = false; }

void Suspend2DState() {
    suspended().push_back(sent());
    Forget2DState();
}

void Resume2DState(bool restored) {
    std::vector<TSentState>& stack = suspended();
    if (stack.empty()) {
        Forget2DState();
        return;
    }
    sent() = stack.back();
    stack.pop_back();
    if (!restored) Forget2DState();
}

// --- shapes ----------------------------------------------------------------

namespace {
void corners(float x0, float y0, float x1, float y1) {
    Vertex2D(x0, y0);
    Vertex2D(x1, y0);
    Vertex2D(x1, y1);
    Vertex2D(x0, y1);
}
}  // namespace

void DrawRect(float x, float y, float w, float h) {
    if (!GlContextAlive()) return;
    Begin2DDraw(false, false, false, PlaceAt(x, y));
    corners(0, 0, w, h);
    Flush2D(GL_QUADS);
}

void DrawRects(const TRect2D* rects, int count) {
    if (!GlContextAlive() || count <= 0) return;
    const T2DPlace place = PlaceAt(0, 0);
    if (place.rotation != 0 || place.sx != 1 || place.sy != 1) {
        // Each turns and scales around its own corner.
        for (int i = 0; i < count; ++i) DrawRect(rects[i].x, rects[i].y, rects[i].w, rects[i].h);
        return;
    }
    Begin2DDraw(false, false, false, place);
    // The corners come out as DrawRect's, which adds its place to them.
    for (int i = 0; i < count; ++i) {
        const TRect2D& r = rects[i];
        Vertex2D(r.x, r.y);
        Vertex2D(r.x + r.w, r.y);
        Vertex2D(r.x + r.w, r.y + r.h);
        Vertex2D(r.x, r.y + r.h);
    }
    Flush2D(GL_QUADS);
}

void DrawRectOutline(float x, float y, float w, float h) {
    if (!GlContextAlive() || w <= 0 || h <= 0) return;
    Begin2DDraw(false, false, false, PlaceAt(x, y));
    // Four one-pixel bars cover exactly the border pixels.
    auto bar = [](float bx, float by, float bw, float bh) { corners(bx, by, bx + bw, by + bh); };
    bar(0, 0, w, 1);
    if (h > 1) bar(0, h - 1, w, 1);
    if (h > 2) {
        bar(0, 1, 1, h - 2);
        if (w > 1) bar(w - 1, 1, 1, h - 2);
    }
    Flush2D(GL_QUADS);
}

void DrawLine(float x1, float y1, float x2, float y2) {
    if (!GlContextAlive()) return;
    Begin2DDraw(false, false, false, T2DPlace{});
    Vertex2D(x1 + 0.5f, y1 + 0.5f);
    Vertex2D(x2 + 0.5f, y2 + 0.5f);
    Flush2D(GL_LINES);
    Vertex2D(x2 + 0.5f, y2 + 0.5f);  // the end pixel, which the line rule leaves out
    Flush2D(GL_POINTS);
}

void DrawOval(float x, float y, float w, float h) {
    if (!GlContextAlive()) return;
    Begin2DDraw(false, false, false, PlaceAt(x, y));
    const float rx = w / 2, ry = h / 2;
    const int segments = std::clamp(int((std::fabs(rx) + std::fabs(ry)) * 2), 16, 256);
    Vertex2D(rx, ry);
    for (int i = 0; i <= segments; ++i) {
        const double a = 2 * M_PI * i / segments;
        Vertex2D(rx + rx * float(std::cos(a)), ry + ry * float(std::sin(a)));
    }
    Flush2D(GL_TRIANGLE_FAN);
}
