/*
 * Owns the program's one SDL window and its OpenGL context, and maps a logical picture of fixed
 * size onto whatever drawable the window has, centred and with bars where the shapes differ. All
 * functions work on one shared state: OpenWindow fills it, updateLetterbox refreshes the mapping
 * after each change of size, and the viewport, scissor, pointer and read-back functions use that
 * mapping. A frame loop calls Poll for events and Flip to show the picture and keep the pace. The
 * generation number changes whenever a context is made or the window is closed, so that what
 * belongs to an old context can be recognised.
 */
#include "Window.h"

#include <GL/glew.h>
#include <sys/stat.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>

#include "Clock.h"
#include "Console.h"
#include "Draw2D.h"
#include "InputInternal.h"
#include "Sound.h"
#include "WindowInternal.h"

namespace {

constexpr int kLogicalW = 800, kLogicalH = 600;

struct WindowState {
    SDL_Window* window = nullptr;
    SDL_GLContext context = nullptr;
    // Starts at 0 and is raised before the entry points are first loaded, so 0 stands for no
    // context yet.
    unsigned generation = 0;
    int logicalW = kLogicalW, logicalH = kLogicalH;
    bool fullScreen = false;
    bool accum = false;
    bool closeRequested = false;
    bool pacingDisabled = false;
    // Holds the interval last accepted, or -1 after a call that failed. Neither -1 nor -2 equals a
    // wanted interval, so the next request goes through to SDL.
    int swapInterval = -2;  // unknown
    bool vsyncRefused = false;
    std::chrono::steady_clock::time_point nextFrame{};
    // The logical picture inside the drawable: offset and scale.
    double scale = 1.0;
    // offY is counted from the top of the drawable. GL counts from the bottom, which
    // logicalToDrawable makes up for.
    int offX = 0, offY = 0, drawW = kLogicalW, drawH = kLogicalH;
};

WindowState& ws() {
    static WindowState s;
    return s;
}

void updateLetterbox() {
    WindowState& s = ws();
    if (!s.window) return;
    SDL_GL_GetDrawableSize(s.window, &s.drawW, &s.drawH);
    if (s.drawW <= 0 || s.drawH <= 0) s.drawW = s.logicalW, s.drawH = s.logicalH;
    // The smaller ratio makes the whole picture fit: 800x600 in a 1920x1080 drawable gives
    // min(2.4, 1.8) = 1.8, a picture 1440 wide and bars of 240 at the left and right.
    s.scale = std::min(double(s.drawW) / s.logicalW, double(s.drawH) / s.logicalH);
    s.offX = int(std::lround((s.drawW - s.logicalW * s.scale) / 2));
    s.offY = int(std::lround((s.drawH - s.logicalH * s.scale) / 2));
}

// Drawable rectangle (GL convention, origin bottom-left) of a logical one.
void logicalToDrawable(int x, int y, int w, int h, int& gx, int& gy, int& gw, int& gh) {
    const WindowState& s = ws();
    // The edges are rounded, not the sizes, so rectangles that touch in logical space touch in the
    // drawable too. At scale 1.8 and offset 240, columns 0, 1 and 2 span 240-242, 242-244 and
    // 244-245, with no gap or overlap.
    const double x0 = s.offX + x * s.scale, x1 = s.offX + (double(x) + w) * s.scale;
    const double yTop = y * s.scale, yBottom = (double(y) + h) * s.scale;
    gx = int(std::lround(x0));
    gw = int(std::lround(x1)) - gx;
    const int top = int(std::lround(yTop)), bottom = int(std::lround(yBottom));
    gy = s.drawH - s.offY - bottom;
    gh = bottom - top;
}

void setGlAttributes(bool withAccum) {
    // SDL takes these values when the window is created, so they must be set before that. The
    // reset clears what an earlier try has asked for.
    SDL_GL_ResetAttributes();
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 2);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 1);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    const int a = withAccum ? 8 : 0;
    SDL_GL_SetAttribute(SDL_GL_ACCUM_RED_SIZE, a);
    SDL_GL_SetAttribute(SDL_GL_ACCUM_GREEN_SIZE, a);
    SDL_GL_SetAttribute(SDL_GL_ACCUM_BLUE_SIZE, a);
    SDL_GL_SetAttribute(SDL_GL_ACCUM_ALPHA_SIZE, a);
}

bool createWindowAndContext(int width, int height, bool fullScreen, bool withAccum) {
    WindowState& s = ws();
    setGlAttributes(withAccum);
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI;
    if (fullScreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    const std::string title = toUtf8(AppTitle());
    s.window = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width,
                                height, flags);
    if (!s.window) return false;
    s.context = SDL_GL_CreateContext(s.window);
    if (!s.context) {
        // Leaves neither handle behind on failure, so that OpenWindow can try again without the
        // accumulation buffer.
        SDL_DestroyWindow(s.window);
        s.window = nullptr;
        return false;
    }
    return true;
}

void setSwapInterval(int interval) {
    WindowState& s = ws();
    // Flip asks on every frame, so an interval already in force costs nothing, and a refused
    // vertical sync is not tried again until a new window is opened.
    if (s.swapInterval == interval || (interval == 1 && s.vsyncRefused)) return;
    if (SDL_GL_SetSwapInterval(interval) == 0) {
        s.swapInterval = interval;
    } else {
        s.swapInterval = -1;
        if (interval == 1) s.vsyncRefused = true;
    }
}

// Sleeps until the next 1/60 s step after the previous frame.
void paceFrame() {
    using clock = std::chrono::steady_clock;
    WindowState& s = ws();
    const auto step = std::chrono::microseconds(16667);
    auto now = clock::now();
    // A time of zero means that no frame has been paced yet.
    if (s.nextFrame.time_since_epoch().count() == 0 || now > s.nextFrame + step) {
        s.nextFrame = now + step;  // first frame, or far behind: start over
        return;
    }
    if (now < s.nextFrame) std::this_thread::sleep_until(s.nextFrame);
    // Stepping from the planned time and not from now keeps a late wake-up from adding up. With
    // the next frame due at 100 ms, a call at 90 sleeps until 100 and one at 110 does not sleep;
    // both set the next to about 116.7. A call at 120 starts over.
    s.nextFrame += step;
}

}  // namespace

SDL_Window* PlatformSdlWindow() { return ws().window; }

void LogicalRectToGl(int x, int y, int w, int h, int& gx, int& gy, int& gw, int& gh) {
    logicalToDrawable(x, y, w, h, gx, gy, gw, gh);
}
bool LetterboxBarsShow() {
    const WindowState& s = ws();
    int gx, gy, gw, gh;
    logicalToDrawable(0, 0, s.logicalW, s.logicalH, gx, gy, gw, gh);
    // Compares the mapped picture with the whole drawable, so bars that round away to nothing do
    // not count.
    return gx > 0 || gy > 0 || gw < s.drawW || gh < s.drawH;
}
unsigned GlContextGeneration() { return ws().generation; }
bool GlContextAlive() { return ws().context != nullptr; }

void KeepOffMissingSessionBus() {
    // An address already set is left alone, and so is a runtime directory that holds a socket
    // named bus, where libdbus can find the session by itself.
    if (std::getenv("DBUS_SESSION_BUS_ADDRESS")) return;
    if (const char* runtime = std::getenv("XDG_RUNTIME_DIR")) {
        struct stat st;
        if (::stat((std::string(runtime) + "/bus").c_str(), &st) == 0 && S_ISSOCK(st.st_mode)) return;
    }
    // An address of no known kind: libdbus refuses it without starting anything.
    ::setenv("DBUS_SESSION_BUS_ADDRESS", "disabled:", 0);
}

bool EnsureSdlEvents() {
    // SDL counts each start of a subsystem, so a second one is avoided when events already run.
    if (SDL_WasInit(SDL_INIT_EVENTS)) return true;
    return SDL_InitSubSystem(SDL_INIT_EVENTS) == 0;
}

void WindowToLogical(int wx, int wy, int& lx, int& ly) {
    const WindowState& s = ws();
    double px = wx, py = wy;
    if (s.window) {  // window points to drawable pixels (high-DPI)
        int winW = 0, winH = 0;
        SDL_GetWindowSize(s.window, &winW, &winH);
        if (winW > 0 && winH > 0) px = wx * double(s.drawW) / winW, py = wy * double(s.drawH) / winH;
    }
    // floor, not a cast, keeps points just left of the picture outside it: with offset 240 and
    // scale 1.8, pixel 239 gives -0.56 and so -1, where a cast would give 0.
    lx = int(std::floor((px - s.offX) / s.scale));
    ly = int(std::floor((py - s.offY) / s.scale));
}

void LogicalToWindow(int lx, int ly, int& wx, int& wy) {
    const WindowState& s = ws();
    // Aims at the middle of the logical pixel so that rounding down stays inside it. With offset
    // 240 and scale 1.8, column 1 gives 242.7, so 242, and WindowToLogical turns that back into 1.
    double px = s.offX + (lx + 0.5) * s.scale, py = s.offY + (ly + 0.5) * s.scale;
    if (s.window) {
        int winW = 0, winH = 0;
        SDL_GetWindowSize(s.window, &winW, &winH);
        if (winW > 0 && winH > 0 && s.drawW > 0 && s.drawH > 0)
            px = px * winW / s.drawW, py = py * winH / s.drawH;
    }
    wx = int(std::floor(px));
    wy = int(std::floor(py));
}

bool OpenWindow(int width, int height, int mode, int rate) {
    WindowState& s = ws();
    // With a window already open only the mode is applied; width and height are ignored and the
    // context lives on.
    if (s.window) {
        SetWindowMode(mode);
        return true;
    }
    // One bad side replaces both, so the picture keeps a sensible shape.
    if (width <= 0 || height <= 0) width = kLogicalW, height = kLogicalH;
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        std::fprintf(stderr, "SDL video: %s\n", SDL_GetError());
        return false;
    }
    s.logicalW = width;
    s.logicalH = height;
    // Mode 2 is a window; every other value means full screen.
    s.fullScreen = mode != 2;
    // Full-screen anti-aliasing wants an accumulation buffer; drivers
    // without one still get a window.
    s.accum = createWindowAndContext(width, height, s.fullScreen, true);
    if (!s.accum && !createWindowAndContext(width, height, s.fullScreen, false)) {
        std::fprintf(stderr, "OpenGL window: %s\n", SDL_GetError());
        return false;
    }
    ReleaseGlDriverAhead();  // the context holds the driver now
    if (s.fullScreen) FitFullScreenWindowToDesktop(s.window);
    if (s.accum) {
        int bits = 0;
        SDL_GL_GetAttribute(SDL_GL_ACCUM_RED_SIZE, &bits);
        // Asks what the context really got, since a context can be made without the accumulation
        // bits that were requested.
        s.accum = bits > 0;
    }
    // Must come before LoadGlEntryPoints, which skips its work when the generation equals the one
    // it last loaded for. Both start at 0, so without this step the first context would count as
    // loaded.
    ++s.generation;
    if (!LoadGlEntryPoints()) {
        // Without its entry points every later GL call would crash: a
        // context GLEW cannot serve (no GLX, say) is no window at all.
        CloseWindow();
        return false;
    }
    // Drops errors left over from start-up, so that a later glGetError does not report them as its
    // own.
    while (glGetError() != GL_NO_ERROR) {
    }
    s.closeRequested = false;
    // The new context has its own swap interval, so the remembered one must not make
    // setSwapInterval skip its call.
    s.swapInterval = -2;
    s.vsyncRefused = false;
    updateLetterbox();
    SDL_StartTextInput();
    Reset2DState();
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    (void)rate;  // desktop full screen keeps the desktop's refresh rate
    return true;
}

// May be called again at will: it does its work once per context generation. A failure is not
// remembered, so the next call tries again.
bool LoadGlEntryPoints() {
    static unsigned loadedFor = 0;  // context generation the entry points were fetched for
    WindowState& s = ws();
    if (!s.context) return false;
    if (loadedFor == s.generation) return true;
    const GLenum status = glewInit();
    if (status != GLEW_OK) {
        std::fprintf(stderr, "GLEW: %s\n", reinterpret_cast<const char*>(glewGetErrorString(status)));
        return false;
    }
    loadedFor = s.generation;
    return true;
}

void CloseWindow() {
    WindowState& s = ws();
    // The context goes before the window it was made for. Both handles are then cleared, which
    // makes a second call harmless to SDL and lets OpenWindow start afresh.
    if (s.context) SDL_GL_DeleteContext(s.context);
    if (s.window) SDL_DestroyWindow(s.window);
    s.context = nullptr;
    s.window = nullptr;
    ++s.generation;
    ResetInputState();
}

bool WindowIsOpen() { return ws().window != nullptr; }
int LogicalWidth() { return ws().logicalW; }
int LogicalHeight() { return ws().logicalH; }
// The flags outlive a closed window, so the window itself is tested as well. The logical size also
// stays as it was last set.
bool IsFullScreen() { return ws().window && ws().fullScreen; }
bool HasAccumBuffer() { return ws().window && ws().accum; }

void SetWindowMode(int mode) {
    WindowState& s = ws();
    if (!s.window) return;
    const bool full = mode != 2;
    // full and fullScreen already agree here when, say, mode goes from 0 to 1, as both mean full
    // screen.
    if (full == s.fullScreen) return;
    s.fullScreen = full;
    SDL_SetWindowFullscreen(s.window, full ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
    if (full) FitFullScreenWindowToDesktop(s.window);
    if (!full) {
        SDL_SetWindowSize(s.window, s.logicalW, s.logicalH);
        SDL_SetWindowPosition(s.window, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED);
    }
    // The mapping is brought up to date at once, so drawing is right even before Poll sees the
    // size event.
    updateLetterbox();
    TakePointerFromSystem();
}

void LogicalViewport(int x, int y, int w, int h) {
    int gx, gy, gw, gh;
    logicalToDrawable(x, y, w, h, gx, gy, gw, gh);
    // GL refuses a negative width or height with an error and keeps the old viewport, hence the
    // lower limit of 0.
    glViewport(gx, gy, std::max(gw, 0), std::max(gh, 0));
}

void LogicalScissor(int x, int y, int w, int h) {
    int gx, gy, gw, gh;
    logicalToDrawable(x, y, w, h, gx, gy, gw, gh);
    // A size of 0 is valid and lets nothing be drawn, which suits an empty clip rectangle.
    glScissor(gx, gy, std::max(gw, 0), std::max(gh, 0));
}

void Poll() {
    // Runs before the test for SDL events, so sound streams are served even when no event system
    // has been started.
    UpdateSoundStreams();  // every screen loop polls once a frame
    WindowState& s = ws();
    if (!SDL_WasInit(SDL_INIT_EVENTS)) return;
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        switch (e.type) {
            // A request to close only sets a flag. The window stays until the caller, having seen
            // WindowCloseRequested, calls CloseWindow or clears the flag.
            case SDL_QUIT: s.closeRequested = true; break;
            case SDL_WINDOWEVENT:
                if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED ||
                    e.window.event == SDL_WINDOWEVENT_RESIZED) {
                    updateLetterbox();
                    TakePointerFromSystem();
                } else if (e.window.event == SDL_WINDOWEVENT_MOVED) {
                    TakePointerFromSystem();
                } else if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST)
                    ReleaseHeldInput();
                else if (e.window.event == SDL_WINDOWEVENT_CLOSE)
                    s.closeRequested = true;
                break;
            default: HandleInputEvent(e); break;
        }
    }
    EchoPolledInput();
}

bool WindowCloseRequested() { return ws().closeRequested; }
void ClearWindowCloseRequest() { ws().closeRequested = false; }

// sync 0 does not wait, a positive value asks for vertical sync, and a negative one takes vertical
// sync in full screen and the clock in a window. SetPacingDisabled overrides them all.
void Flip(int sync) {
    WindowState& s = ws();
    if (!s.window) return;
    bool pace = false;
    if (s.pacingDisabled || sync == 0) {
        setSwapInterval(0);
    } else if (sync > 0 || s.fullScreen) {
        setSwapInterval(1);
        pace = s.swapInterval != 1;  // no vertical sync to be had: pace by the clock
    } else {
        setSwapInterval(0);
        pace = true;
    }
    SDL_GL_SwapWindow(s.window);
    TickFrameClock();
    // The wait comes after the swap, so the finished picture is handed over before the sleep and
    // not held back by it.
    if (pace) paceFrame();
}

void SetPacingDisabled(bool disabled) { ws().pacingDisabled = disabled; }

// Must be called after drawing and before Flip, because the back buffer's contents are undefined
// after a swap. Without a context or a visible picture it returns an empty pixmap.
TPixmap GrabBackBuffer() {
    WindowState& s = ws();
    if (!s.context) return TPixmap();
    int gx, gy, gw, gh;
    logicalToDrawable(0, 0, s.logicalW, s.logicalH, gx, gy, gw, gh);
    if (gw <= 0 || gh <= 0) return TPixmap();
    TPixmap pix(gw, gh);
    // The pack settings decide how GL lays out rows in memory. They are saved here and restored
    // below, so that other read-backs keep theirs.
    glPushClientAttrib(GL_CLIENT_PIXEL_STORE_BIT);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glPixelStorei(GL_PACK_ROW_LENGTH, 0);
    glReadBuffer(GL_BACK);
    glReadPixels(gx, gy, gw, gh, GL_RGBA, GL_UNSIGNED_BYTE, pix.pixels());
    glPopClientAttrib();
    // GL delivers the bottom row first.
    pix.flipVertical();
    for (int y = 0; y < pix.height(); ++y)  // the picture is opaque whatever the buffer holds
        for (int x = 0; x < pix.width(); ++x) pix.pixel(x, y)[3] = 255;
    // The caller gets the logical size whatever the window's scale: a 1440x1080 read-back becomes
    // 800x600.
    if (gw != s.logicalW || gh != s.logicalH) pix = pix.resized(s.logicalW, s.logicalH);
    return pix;
}

namespace {
bool gGameDrawsPointer = false;  // the system pointer is hidden for the game's own
}  // namespace

void HideSystemPointer() {
    // Recorded even before SDL video runs, because FollowPointer consults it later.
    gGameDrawsPointer = true;
    if (SDL_WasInit(SDL_INIT_VIDEO)) SDL_ShowCursor(SDL_DISABLE);
}

void ShowSystemPointer() {
    gGameDrawsPointer = false;
    if (SDL_WasInit(SDL_INIT_VIDEO)) SDL_ShowCursor(SDL_ENABLE);
}

void FollowPointer(int lx, int ly) {
    if (!gGameDrawsPointer || !SDL_WasInit(SDL_INIT_VIDEO)) return;
    // The game draws its pointer inside the logical picture only: over the
    // letterbox bars the system's shows instead, so it never disappears.
    const WindowState& s = ws();
    const bool inPicture = lx >= 0 && ly >= 0 && lx < s.logicalW && ly < s.logicalH;
    const int wanted = inPicture ? SDL_DISABLE : SDL_ENABLE;
    // Asks for the present state first, so the cursor is switched only when the pointer crosses
    // the picture's edge or the state has changed elsewhere.
    if (SDL_ShowCursor(SDL_QUERY) != wanted) SDL_ShowCursor(wanted);
}
