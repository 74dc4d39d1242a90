// The yardstick for the in-game frame: a plain OpenGL program, with no engine
// and no 2D layer, drawing a picture like the in-game screen's at 800x600 -
// the living room's background, the in-game screen's pictures where its
// screen file puts them, a line of text's worth of glyph quads, and the first
// breed's dog skinned on the CPU every frame (four weights a vertex), lit and
// textured, with its floor shadow. The files are read with the game's readers
// (not timed); each frame is drawn with GL 1.1 calls alone. It prints, over
// 600 frames with no display pacing, the wall and main-thread CPU time per
// frame (median and worst) and the GL calls a frame, in the form
// bench_screens prints its in-game line, so the two compare directly:
//     build/tools/bench/bench_raw
// bench_rawvbo is the same program built with FURBEL_RAW_VBO: the pictures'
// quads and the dog's indices, normals and texture coordinates are kept in
// buffers on the GPU, and only the skinned positions are sent once a frame.
// FURBEL_BENCH_FULLSCREEN=1 draws the 800x600 picture scaled to the display,
// as the game's full screen does.
#include <GL/glew.h>
#include <SDL2/SDL.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <fstream>
#include <string>
#include <vector>

#include "BenchFigures.h"
#include "GlCallCounter.h"
#include "engine/B3DReader.h"
#include "engine/TMesh.h"
#include "engine/TSurface.h"
#include "platform/Files.h"
#include "platform/Pixmap.h"
#include "platform/WindowInternal.h"
#include "toolkit/datafile/TKelFile.h"

namespace {

using Clock = std::chrono::steady_clock;

double msSince(Clock::time_point start) {
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

struct TQuadPicture {
    GLuint texture = 0;
    float x = 0, y = 0, w = 0, h = 0;
    bool opaque = false;
    float u = 1;  // the right edge of the first frame of a strip
};

GLuint upload(const TPixmap& pixmap) {
    GLuint name = 0;
    glGenTextures(1, &name);
    glBindTexture(GL_TEXTURE_2D, name);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, pixmap.width(), pixmap.height(), 0, GL_RGBA,
                 GL_UNSIGNED_BYTE, pixmap.pixels());
    return name;
}

bool loadPicture(const UString& path, float x, float y, bool opaque, TQuadPicture& out) {
    TPixmapPtr pixmap = LoadPixmap(path);
    if (!pixmap) return false;
    out = {upload(*pixmap), x, y, float(pixmap->width()), float(pixmap->height()), opaque};
    return true;
}

// Every "GFX = file" of the screen file at the "POSITION" given before it;
// a button's picture is a strip of four states, of which one shows.
std::vector<TQuadPicture> screenPictures(const std::string& guiFile) {
    std::vector<TQuadPicture> pictures;
    std::ifstream in(guiFile);
    std::string line;
    float x = 0, y = 0;
    bool button = false;
    while (std::getline(in, line)) {
        if (line.rfind("BUTTON", 0) == 0 || line.rfind("ANIM", 0) == 0) button = line[0] == 'B';
        if (line.find("POSITION") != std::string::npos) {
            const size_t quote = line.find('"');
            if (quote != std::string::npos) std::sscanf(line.c_str() + quote + 1, "%f %f", &x, &y);
        } else if (const size_t at = line.find("GFX = "); at != std::string::npos) {
            TQuadPicture picture;
            if (!loadPicture(fromUtf8(line.substr(at + 6)), x, y, false, picture)) continue;
            if (button) picture.w /= 4, picture.u = 0.25f;
            pictures.push_back(picture);
        }
    }
    return pictures;
}

void drawQuad(const TQuadPicture& p) {
    if (p.opaque)
        glDisable(GL_BLEND);
    else
        glEnable(GL_BLEND);
    glBindTexture(GL_TEXTURE_2D, p.texture);
    glBegin(GL_QUADS);
    glTexCoord2f(0, 0), glVertex2f(p.x, p.y);
    glTexCoord2f(p.u, 0), glVertex2f(p.x + p.w, p.y);
    glTexCoord2f(p.u, 1), glVertex2f(p.x + p.w, p.y + p.h);
    glTexCoord2f(0, 1), glVertex2f(p.x, p.y + p.h);
    glEnd();
}

// One surface of the dog, with its rest pose and the skinned copy drawn.
struct TSkinnedSurface {
    std::vector<float> rest, normals, uv, posed;
    std::vector<int> bone[4];
    std::vector<float> weight[4];
    std::vector<uint16_t> tris;
};

std::vector<TSkinnedSurface> dogSurfaces(TMesh& mesh) {
    std::vector<TSkinnedSurface> list;
    for (const auto& s : *mesh.surf_list) {
        TSkinnedSurface out;
        out.rest = s->vert_coords;
        out.normals = s->vert_norm;
        out.uv = s->vert_tex_coords0;
        out.tris = s->tris;
        out.posed.resize(out.rest.size());
        const std::vector<int>* bones[4] = {&s->vert_bone1_no, &s->vert_bone2_no,
                                            &s->vert_bone3_no, &s->vert_bone4_no};
        const std::vector<float>* weights[4] = {&s->vert_weight1, &s->vert_weight2,
                                                &s->vert_weight3, &s->vert_weight4};
        const size_t verts = out.rest.size() / 3;
        for (int k = 0; k < 4; ++k) {
            out.bone[k] = *bones[k];
            out.weight[k] = *weights[k];
            out.bone[k].resize(verts, 0);
            out.weight[k].resize(verts, k == 0 ? 1.0f : 0.0f);
        }
        list.push_back(std::move(out));
    }
    return list;
}

// A rotation about y by an angle that differs per bone and per frame: the
// same arithmetic a skinned pose costs, without the animation's keys.
void skin(TSkinnedSurface& s, float time) {
    const size_t verts = s.rest.size() / 3;
    for (size_t v = 0; v < verts; ++v) {
        float x = 0, y = 0, z = 0;
        for (int k = 0; k < 4; ++k) {
            const float w = s.weight[k][v];
            if (w == 0) continue;
            const float a = 0.05f * std::sin(time + float(s.bone[k][v]));
            const float c = std::cos(a), sn = std::sin(a);
            const float* r = &s.rest[v * 3];
            x += w * (c * r[0] + sn * r[2]);
            y += w * r[1];
            z += w * (-sn * r[0] + c * r[2]);
        }
        s.posed[v * 3] = x, s.posed[v * 3 + 1] = y, s.posed[v * 3 + 2] = z;
    }
}

struct TScene {
    TQuadPicture background;
    std::vector<TQuadPicture> pictures;
    TQuadPicture glyphs;
    std::vector<TSkinnedSurface> dog;
    GLuint coat = 0, shadow = 0;
    float dogScale = 1;
    // The VBO build's buffers: every quad of the frame (x, y, z, u, v), and
    // per dog surface its streamed positions, static normals and uvs, indices.
    GLuint quads = 0;
    std::vector<GLuint> dogPositions, dogStatic, dogIndices;
};

constexpr bool kVbo =
#ifdef FURBEL_RAW_VBO
    true;
#else
    false;
#endif

// The quads' order in the VBO build's buffer.
constexpr GLint kBackgroundQuad = 0, kShadowQuad = 1, kGlyphQuads = 2, kGlyphs = 60;
constexpr GLint kPictureQuads = kGlyphQuads + kGlyphs;

void pushQuad(std::vector<float>& out, float x, float y, float w, float h, float u) {
    const float corners[4][4] = {{x, y, 0, 0}, {x + w, y, u, 0}, {x + w, y + h, u, 1}, {x, y + h, 0, 1}};
    for (const auto& c : corners) out.insert(out.end(), {c[0], c[1], 0, c[2], c[3]});
}

void glyphPlace(int i, float& x, float& y) {
    x = 500 + float(i % 20) * 11;
    y = 420 + float(i / 20) * 60;
}

void uploadBuffers(TScene& scene) {
    std::vector<float> quads;
    const TQuadPicture& b = scene.background;
    pushQuad(quads, b.x, b.y, b.w, b.h, b.u);
    // The shadow lies on the floor: x and z of the 3D scene.
    for (const auto& c : {std::array<float, 5>{-150, 0, -80, 0, 0}, {150, 0, -80, 1, 0},
                          {150, 0, 80, 1, 1}, {-150, 0, 80, 0, 1}})
        quads.insert(quads.end(), c.begin(), c.end());
    for (int i = 0; i < kGlyphs; ++i) {
        float x, y;
        glyphPlace(i, x, y);
        pushQuad(quads, x, y, 10, 10, scene.glyphs.u);
    }
    for (const TQuadPicture& p : scene.pictures) pushQuad(quads, p.x, p.y, p.w, p.h, p.u);
    glGenBuffers(1, &scene.quads);
    glBindBuffer(GL_ARRAY_BUFFER, scene.quads);
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(quads.size() * 4), quads.data(), GL_STATIC_DRAW);
    for (TSkinnedSurface& s : scene.dog) {
        GLuint names[3];
        glGenBuffers(3, names);
        scene.dogPositions.push_back(names[0]);
        scene.dogStatic.push_back(names[1]);
        scene.dogIndices.push_back(names[2]);
        std::vector<float> both(s.normals);
        both.insert(both.end(), s.uv.begin(), s.uv.end());
        glBindBuffer(GL_ARRAY_BUFFER, names[1]);
        glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(both.size() * 4), both.data(), GL_STATIC_DRAW);
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, names[2]);
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(s.tris.size() * 2), s.tris.data(), GL_STATIC_DRAW);
    }
    glBindBuffer(GL_ARRAY_BUFFER, 0);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, 0);
}

void bindQuads(const TScene& scene) {
    glBindBuffer(GL_ARRAY_BUFFER, scene.quads);
    glEnableClientState(GL_VERTEX_ARRAY);
    glEnableClientState(GL_TEXTURE_COORD_ARRAY);
    glVertexPointer(3, GL_FLOAT, 20, nullptr);
    glTexCoordPointer(2, GL_FLOAT, 20, reinterpret_cast<const void*>(12));
}

void drawBufferedQuads(GLint first, GLint count, GLuint texture, bool opaque) {
    if (opaque)
        glDisable(GL_BLEND);
    else
        glEnable(GL_BLEND);
    glBindTexture(GL_TEXTURE_2D, texture);
    glDrawArrays(GL_QUADS, first * 4, count * 4);
}

// Drawn with the quads' vertex and texture arrays still enabled.
void drawBufferedDog(TScene& scene, float time) {
    glEnableClientState(GL_NORMAL_ARRAY);
    for (size_t k = 0; k < scene.dog.size(); ++k) {
        TSkinnedSurface& s = scene.dog[k];
        skin(s, time);
        glBindBuffer(GL_ARRAY_BUFFER, scene.dogPositions[k]);
        glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(s.posed.size() * 4), s.posed.data(), GL_STREAM_DRAW);
        glVertexPointer(3, GL_FLOAT, 0, nullptr);
        glBindBuffer(GL_ARRAY_BUFFER, scene.dogStatic[k]);
        glNormalPointer(GL_FLOAT, 0, nullptr);
        glTexCoordPointer(2, GL_FLOAT, 0, reinterpret_cast<const void*>(s.normals.size() * 4));
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, scene.dogIndices[k]);
        glDrawElements(GL_TRIANGLES, GLsizei(s.tris.size()), GL_UNSIGNED_SHORT, nullptr);
    }
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, 0);
    glDisableClientState(GL_NORMAL_ARRAY);
}

void drawClientDog(TScene& scene, float time) {
    glEnableClientState(GL_VERTEX_ARRAY);
    glEnableClientState(GL_NORMAL_ARRAY);
    glEnableClientState(GL_TEXTURE_COORD_ARRAY);
    for (TSkinnedSurface& s : scene.dog) {
        skin(s, time);
        glVertexPointer(3, GL_FLOAT, 0, s.posed.data());
        glNormalPointer(GL_FLOAT, 0, s.normals.data());
        glTexCoordPointer(2, GL_FLOAT, 0, s.uv.data());
        glDrawElements(GL_TRIANGLES, GLsizei(s.tris.size()), GL_UNSIGNED_SHORT, s.tris.data());
    }
    glDisableClientState(GL_NORMAL_ARRAY);
    glDisableClientState(GL_TEXTURE_COORD_ARRAY);
    glDisableClientState(GL_VERTEX_ARRAY);
}

void drawDog(TScene& scene, float time) {
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glFrustum(-0.4, 0.4, -0.3, 0.3, 1, 5000);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    glTranslatef(0, -120, -2400);
    glEnable(GL_DEPTH_TEST);
    glDisable(GL_BLEND);
    glEnable(GL_LIGHTING);
    glEnable(GL_LIGHT0);
    glBindTexture(GL_TEXTURE_2D, scene.coat);
    glPushMatrix();
    glRotatef(90, 0, 1, 0);
    glScalef(scene.dogScale, scene.dogScale, scene.dogScale);
    if (kVbo)
        drawBufferedDog(scene, time);
    else
        drawClientDog(scene, time);
    glPopMatrix();
    glDisable(GL_LIGHTING);
    // The floor shadow: one quad multiplied into the floor under the dog.
    glEnable(GL_BLEND);
    glBlendFunc(GL_ZERO, GL_SRC_COLOR);
    if (kVbo) {
        bindQuads(scene);
        drawBufferedQuads(kShadowQuad, 1, scene.shadow, false);
    } else {
        glBindTexture(GL_TEXTURE_2D, scene.shadow);
        glBegin(GL_QUADS);
        glTexCoord2f(0, 0), glVertex3f(-150, 0, -80);
        glTexCoord2f(1, 0), glVertex3f(150, 0, -80);
        glTexCoord2f(1, 1), glVertex3f(150, 0, 80);
        glTexCoord2f(0, 1), glVertex3f(-150, 0, 80);
        glEnd();
    }
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glDisable(GL_DEPTH_TEST);
}

void begin2D() {
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glOrtho(0, 800, 600, 0, -1, 1);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
}

// The VBO build's frame: the same picture, every quad from the kept buffer.
void drawBufferedFrame(TScene& scene, float time) {
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    begin2D();
    bindQuads(scene);
    drawBufferedQuads(kBackgroundQuad, 1, scene.background.texture, true);
    drawDog(scene, time);
    begin2D();
    for (size_t k = 0; k < scene.pictures.size(); ++k)
        drawBufferedQuads(kPictureQuads + GLint(k), 1, scene.pictures[k].texture, false);
    drawBufferedQuads(kGlyphQuads, kGlyphs, scene.glyphs.texture, false);
    glDisableClientState(GL_TEXTURE_COORD_ARRAY);
    glDisableClientState(GL_VERTEX_ARRAY);
    glBindBuffer(GL_ARRAY_BUFFER, 0);
}

void drawFrame(TScene& scene, float time) {
    if (kVbo) return drawBufferedFrame(scene, time);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    begin2D();
    drawQuad(scene.background);
    drawDog(scene, time);
    begin2D();
    for (const TQuadPicture& p : scene.pictures) drawQuad(p);
    // About sixty glyphs of the clock, money, counters and labels.
    TQuadPicture glyph = scene.glyphs;
    glyph.w = glyph.h = 10;
    for (int i = 0; i < kGlyphs; ++i) {
        glyphPlace(i, glyph.x, glyph.y);
        drawQuad(glyph);
    }
}

void report(const char* name, std::vector<double> wall, std::vector<double> cpu,
            std::vector<double> processCpu, std::vector<double> calls) {
    auto median = [](std::vector<double> v) {
        std::sort(v.begin(), v.end());
        return v[v.size() / 2];
    };
    auto worst = [](const std::vector<double>& v) { return *std::max_element(v.begin(), v.end()); };
    std::fprintf(stderr,
                 "%-10s %zu frames: wall median %.2f ms, worst %.2f ms; cpu median %.2f ms, "
                 "worst %.2f ms; process cpu median %.2f ms; GL calls median %.0f, worst %.0f\n",
                 name, wall.size(), median(wall), worst(wall), median(cpu), worst(cpu),
                 median(processCpu),
                 median(calls), worst(calls));
}

bool loadScene(TScene& scene) {
    TKelFilePtr breeds = loadKelFile(u"data/rasy.dat");
    if (!loadPicture(u"gfx/lokacje/salon.jpg", 0, 0, true, scene.background)) return false;
    scene.pictures = screenPictures("data/gui_main.gui");
    if (scene.pictures.empty()) return false;
    scene.glyphs = scene.pictures.front();
    TModel::textureLoader() = [](const UString&, int, TTexture*) -> TTexture* { return nullptr; };
    TMesh* mesh = TModel::LoadAnimB3D(breeds->getString(u"rasy::rasa1::mesh"), nullptr);
    if (!mesh) return false;
    scene.dog = dogSurfaces(*mesh);
    TPixmapPtr coat = LoadPixmap(breeds->getString(u"rasy::rasa1::tex1"));
    TPixmapPtr shadow = LoadPixmap(u"gfx/cien.png");
    if (!coat || !shadow) return false;
    scene.coat = upload(*coat);
    scene.shadow = upload(*shadow);
    scene.dogScale = float(breeds->getFloat(u"rasy::rasa1::scale"));
    if (scene.dogScale <= 0) scene.dogScale = 1;
    return true;
}

}  // namespace

int main() {
    SetProgramFolder(FURBEL_GAME_DIR);
    ChangeDir(FURBEL_GAME_DIR);
    if (SDL_Init(SDL_INIT_VIDEO) != 0) return std::fprintf(stderr, "%s\n", SDL_GetError()), 1;
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    const char* full = std::getenv("FURBEL_BENCH_FULLSCREEN");
    const Uint32 mode = full && *full == '1' ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0;
    SDL_Window* window = SDL_CreateWindow("bench_raw", SDL_WINDOWPOS_UNDEFINED,
                                          SDL_WINDOWPOS_UNDEFINED, 800, 600, SDL_WINDOW_OPENGL | mode);
    SDL_GLContext context = window ? SDL_GL_CreateContext(window) : nullptr;
    if (!context) return std::fprintf(stderr, "%s\n", SDL_GetError()), 1;
    // Without a window manager (Xvfb) the window would stay 800x600 while SDL
    // reports the desktop's size: the picture would be clipped, not full screen.
    if (mode) FitFullScreenWindowToDesktop(window);
    if (glewInit() != GLEW_OK) return std::fprintf(stderr, "no GLEW\n"), 1;
    CountGlewCalls();
    SDL_GL_SetSwapInterval(0);
    glEnable(GL_TEXTURE_2D);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    // The 800x600 picture letterboxed in the drawable, as the game shows it.
    int drawW = 800, drawH = 600;
    SDL_GL_GetDrawableSize(window, &drawW, &drawH);
    const float fit = std::min(drawW / 800.f, drawH / 600.f);
    const int viewW = int(800 * fit), viewH = int(600 * fit);
    glViewport((drawW - viewW) / 2, (drawH - viewH) / 2, viewW, viewH);
    std::fprintf(stderr, "window: %d x %d pixels\n", drawW, drawH);

    TScene scene;
    if (!loadScene(scene)) return std::fprintf(stderr, "the program folder lacks a file\n"), 1;
    if (kVbo) uploadBuffers(scene);
    std::vector<double> wall, cpu, processCpu, calls;
    for (int i = 0; i < 660; ++i) {
        const auto start = Clock::now();
        const double cpuStart = threadCpuMs(), processStart = processCpuMs();
        const uint64_t callsStart = GlCallCount();
        SDL_PumpEvents();
        drawFrame(scene, float(i) * 0.05f);
        SDL_GL_SwapWindow(window);
        if (i < 60) continue;  // warm-up
        wall.push_back(msSince(start));
        cpu.push_back(threadCpuMs() - cpuStart);
        processCpu.push_back(processCpuMs() - processStart);
        calls.push_back(double(GlCallCount() - callsStart));
    }
    report(kVbo ? "raw VBO" : "raw GL", wall, cpu, processCpu, calls);
    // FURBEL_BENCH_SHOT=file.png keeps a picture of the frame.
    if (const char* shot = std::getenv("FURBEL_BENCH_SHOT")) {
        drawFrame(scene, 0);
        TPixmap picture(800, 600);
        glReadPixels(0, 0, 800, 600, GL_RGBA, GL_UNSIGNED_BYTE, picture.pixels());
        TPixmap upright(800, 600);
        for (int y = 0; y < 600; ++y)
            std::copy_n(picture.pixel(0, 599 - y), 800 * 4, upright.pixel(0, y));
        SavePixmapAsPng(upright, fromUtf8(shot));
    }
    SDL_GL_DeleteContext(context);
    SDL_DestroyWindow(window);
    SDL_Quit();
    return 0;
}
