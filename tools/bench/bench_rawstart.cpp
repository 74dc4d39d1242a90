// The yardstick for start-up: a plain SDL2 + OpenGL program doing the least
// any start-up of the game must - a window and its GL context, GLEW, the
// loading screen's 800x600 JPEG read with the game's reader and drawn, one
// swap - timed in wall and main-thread CPU time, printed as one line to set
// beside bench_screens' start-up stages:
//     build/tools/bench/bench_rawstart
#include <GL/glew.h>
#include <SDL2/SDL.h>

#include <chrono>
#include <cstdio>

#include "BenchFigures.h"
#include "platform/Pixmap.h"
#include "platform/Text.h"

namespace {
using Clock = std::chrono::steady_clock;
double msSince(Clock::time_point start) {
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}
}  // namespace

int main() {
    const auto wall = Clock::now();
    const double cpu = threadCpuMs();
    if (SDL_Init(SDL_INIT_VIDEO) != 0) return 1;
    SDL_Window* window = SDL_CreateWindow("raw start-up", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                          800, 600, SDL_WINDOW_OPENGL);
    SDL_GLContext context = window ? SDL_GL_CreateContext(window) : nullptr;
    if (!context || glewInit() != GLEW_OK) return 1;
    const TPixmapPtr picture = LoadPixmap(fromUtf8(FURBEL_GAME_DIR "/gfx/gui/loading/img.jpg"));
    if (!picture) return 1;
    GLuint texture = 0;
    glGenTextures(1, &texture);
    glBindTexture(GL_TEXTURE_2D, texture);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, picture->width(), picture->height(), 0, GL_RGBA,
                 GL_UNSIGNED_BYTE, picture->pixels());
    glViewport(0, 0, 800, 600);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glOrtho(0, 800, 600, 0, -1, 1);
    glEnable(GL_TEXTURE_2D);
    glBegin(GL_QUADS);
    glTexCoord2f(0, 0), glVertex2f(0, 0);
    glTexCoord2f(1, 0), glVertex2f(800, 0);
    glTexCoord2f(1, 1), glVertex2f(800, 600);
    glTexCoord2f(0, 1), glVertex2f(0, 600);
    glEnd();
    SDL_GL_SwapWindow(window);
    glFinish();
    std::fprintf(stderr, "raw start-up: wall %.1f ms, cpu %.1f ms\n", msSince(wall), threadCpuMs() - cpu);
    SDL_GL_DeleteContext(context);
    SDL_DestroyWindow(window);
    SDL_Quit();
    return 0;
}
