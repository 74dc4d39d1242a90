// Renders 200 meshes (about 100,000 triangles) at 800x600 and prints the CPU
// time per frame and the frames per second, with and without vertex buffers.
#include <GL/glew.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>

#include "engine/TCamera.h"
#include "engine/TFlint2D.h"
#include "engine/TGlobal.h"
#include "engine/TLight.h"
#include "engine/TMesh.h"
#include "platform/Draw2D.h"
#include "platform/Window.h"

namespace {

using Clock = std::chrono::steady_clock;

// Expects the 2D pane to be open on entry: it closes the pane for the 3D world and reopens it
// before the flip, so frames can follow one another.
void renderFrame() {
    Cls();
    TFlint2D::EndPane2D();
    TGlobal::RenderWorld();
    TFlint2D::BeginPane2D();
    Flip(0);
}

void run(const char* label, int frames) {
    for (int i = 0; i < 5; ++i) renderFrame();  // uploads and warm-up
    // Processor time is counted for the whole process, so time spent waiting in the flip shows in
    // the frame rate but hardly here.
    std::clock_t cpu0 = std::clock();
    auto wall0 = Clock::now();
    for (int i = 0; i < frames; ++i) renderFrame();
    // For example, 0.3 s of processor time over 60 frames gives 5 ms per frame.
    double cpuMs = 1000.0 * double(std::clock() - cpu0) / CLOCKS_PER_SEC / frames;
    double wall = std::chrono::duration<double>(Clock::now() - wall0).count();
    std::printf("%-12s cpu %.2f ms/frame, %.1f fps\n", label, cpuMs, frames / wall);
}

}  // namespace

int main(int argc, char** argv) {
    int frames = argc > 1 ? std::atoi(argv[1]) : 60;
    TGlobal::Graphics3D(800, 600, 0, 2, 60);
    if (!WindowIsOpen()) {
        std::fprintf(stderr, "no display\n");
        return 1;
    }
    SetPacingDisabled(true);
    // The first renderFrame begins by ending this pane.
    TFlint2D::BeginPane2D();
    TCamera* cam = TCamera::CreateCamera();
    cam->PositionEntity(0, 0, -30);
    TLight::CreateLight(1)->RotateEntity(30, 20, 0);
    int triangles = 0;
    for (int i = 0; i < 200; ++i) {
        TMesh* m = TMesh::CreateSphere(12);  // 528 triangles
        // Integer division makes a grid of 20 columns by 10 rows: x runs from -21 to 20.8, y from
        // -10 to 9.8.
        m->PositionEntity(float(i % 20) * 2.2f - 21, float(i / 20) * 2.2f - 10, 0);
        m->EntityColor(float(50 + i % 200), 120, float(255 - i % 200));
        triangles += m->CountTriangles();
    }
    std::printf("%d meshes, %d triangles, 800x600, renderer %s\n", 200, triangles,
                reinterpret_cast<const char*>(glGetString(GL_RENDERER)));
    // Kept so that the flag can be restored after the second run; when zero, only the run without
    // buffers is made.
    int vboAvailable = TGlobal::vbo_enabled;
    if (vboAvailable) run("with VBOs", frames);
    TGlobal::vbo_enabled = 0;
    run("without VBOs", frames);
    TGlobal::vbo_enabled = vboAvailable;
    return 0;
}
