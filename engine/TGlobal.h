// Engine-wide state and the world-level functions: the display, fixed GL
// state, ambient light, wireframe, anti-aliasing, clearing, the world step
// and the rendering of every camera.
#pragma once

#include <functional>

class TCamera;
class TMesh;

class TGlobal {
public:
    static int width, height, mode, depth, rate;
    static float ambient_red, ambient_green, ambient_blue;
    static int vbo_enabled;
    static int aa_enabled, aa_samples, aa_pass;
    static float aa_jitter[16][2];

    static int Graphics3D(int width, int height, int depth = 0, int mode = 2, int rate = 60);
    static int GraphicsInit();
    static int EnableStates();
    // Saves every attribute and matrix stack (2D drawing pops them again),
    // then sets the 3D defaults: the enabled states, lighting model, depth
    // test and alpha test.
    static void Push3DState();
    static int AmbientLight(float r, float g, float b);
    static int Wireframe(int enable);
    static int AntiAlias(int samples);
    static int ClearWorld(int entities = 1, int brushes = 1, int textures = 1);
    static int UpdateWorld(float speed = 1);
    static int RenderWorld();
    static int RenderWorldAA();
    static int RenderCamera(TCamera* camera);
    static int AutoFade(TCamera* camera, TMesh* mesh);

    // The mode/depth rule of Graphics3D: the depth actually used.
    static int DisplayDepth(int depth, int mode);

    // Steps owned by collisions and picking; they install these.
    struct Hooks {
        std::function<void(float speed)> updateCollisions;  // first step of UpdateWorld
        std::function<void()> clearCollisions;             // ClearWorld(entities)
        std::function<void()> clearPicks;                  // ClearWorld(entities)
    };
    static Hooks& hooks();
};
