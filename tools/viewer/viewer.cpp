// Shows the engine's primitives, lighting, textures, blending and
// anti-aliasing over a 2D background.
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "engine/TCamera.h"
#include "engine/TFlint2D.h"
#include "engine/TGlobal.h"
#include "engine/TLight.h"
#include "engine/TMesh.h"
#include "engine/TSprite.h"
#include "engine/TTexture.h"
#include "platform/Draw2D.h"
#include "platform/Input.h"
#include "platform/Window.h"

namespace {

// A checker texture written to a scratch file and loaded like any other.
TTexture* checker(uint32_t a, uint32_t b, int flags) {
    TPixmap p(64, 64);
    // Squares are 8 px wide and the parity of column plus row picks the colour: pixel (9, 0) gives
    // 1 and takes a, pixel (9, 9) gives 2 and takes b.
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x) p.setRgba(x, y, ((x / 8 + y / 8) & 1) ? a : b);
    UString file = u"/tmp/furbel_viewer_checker.png";
    // The result is null when the scratch file cannot be written.
    if (!SavePixmapAsPng(p, file)) return nullptr;
    return TTexture::LoadTexture(file, flags);
}

// Plain pointers to engine objects, which this struct does not delete. drawFrame moves the cube
// and the cone; the other objects stay where build put them.
struct Scene {
    TCamera* cam;
    TMesh *cube, *sphere, *cylinder, *cone, *glass, *floor;
    TSprite* sprite;
};

Scene build() {
    Scene s{};
    TGlobal::AmbientLight(70, 70, 80);
    s.cam = TCamera::CreateCamera();
    s.cam->CameraClsMode(0, 1);  // keep the 2D background
    s.cam->PositionEntity(0, 3, -9);
    s.cam->RotateEntity(15, 0, 0);
    TLight* sun = TLight::CreateLight(1);
    sun->RotateEntity(35, 30, 0);
    sun->LightColor(255, 240, 220);
    TLight* lamp = TLight::CreateLight(2);
    lamp->PositionEntity(-3, 2, -2);
    lamp->LightColor(120, 160, 255);
    lamp->LightRange(6);

    TTexture* check = checker(0xF0C040FF, 0x905020FF, 1 | 8);
    s.floor = TMesh::CreateCube();
    s.floor->ScaleEntity(8, 0.05f, 8);
    s.floor->PositionEntity(0, -1.05f, 3);
    s.floor->EntityColor(120, 200, 120);
    s.cube = TMesh::CreateCube();
    s.cube->PositionEntity(-3.2f, 0, 2);
    s.cube->EntityTexture(check);
    s.sphere = TMesh::CreateSphere(16);
    s.sphere->PositionEntity(-1, 0, 3);
    s.sphere->EntityColor(230, 80, 60);
    s.sphere->EntityShininess(0.6f);
    s.cylinder = TMesh::CreateCylinder(20, 1);
    s.cylinder->PositionEntity(1.2f, 0, 3);
    s.cylinder->EntityColor(80, 140, 230);
    s.cone = TMesh::CreateCone(20, 1);
    s.cone->PositionEntity(3.3f, 0, 2);
    s.cone->EntityColor(240, 220, 90);
    // Stands at z 0, between the camera at z -9 and the shapes at z 2 and 3, so that they can be
    // seen through it.
    s.glass = TMesh::CreateSphere(12);
    s.glass->ScaleEntity(0.9f, 0.9f, 0.9f);
    s.glass->PositionEntity(0, 0.2f, 0);
    s.glass->EntityColor(150, 220, 255);
    s.glass->EntityAlpha(0.45f);
    s.sprite = TSprite::CreateSprite();
    s.sprite->PositionEntity(0, 2.3f, 3);
    s.sprite->ScaleSprite(0.5f, 0.5f);
    s.sprite->EntityColor(255, 200, 60);
    s.sprite->EntityBlend(3);
    return s;
}

// Expects the 2D pane to be open and leaves it open again, so calls can follow one another. The
// order makes the layers: background in 2D, then the world, then the text on top.
void drawFrame(Scene& s, float t) {
    SetClsColor(30, 40, 70);
    Cls();
    SetBlend(BLEND_SOLID);
    SetColor(60, 80, 130);
    DrawRect(0, 0, 800, 300);  // a 2D sky band behind the world
    // The cube's turn adds up from call to call, while the cone's angle is set afresh from t.
    // After 60 frames of the main loop the cube has turned by 48, and at t = 1 the cone stands at
    // 40.
    s.cube->TurnEntity(0, 0.8f, 0);
    s.cone->RotateEntity(0, t * 40, 0);
    TFlint2D::EndPane2D();
    TGlobal::RenderWorld();
    TFlint2D::Text(8, 8, "engine viewer");
    TFlint2D::BeginPane2D();
}

}  // namespace

int main(int argc, char** argv) {
    std::string shot = argc > 1 ? argv[1] : "";
    // The second argument is the anti-aliasing setting, 4 by default; text that is not a number
    // gives 0.
    int aa = argc > 2 ? std::atoi(argv[2]) : 4;
    TGlobal::Graphics3D(800, 600, 0, 2, 60);
    // A failed start shows up as a window that is not open, so this is checked before the scene is
    // built.
    if (!WindowIsOpen()) {
        std::fprintf(stderr, "no display\n");
        return 1;
    }
    // drawFrame ends the pane before rendering, so it has to be opened once before the first
    // frame.
    TFlint2D::BeginPane2D();
    Scene s = build();
    TGlobal::AntiAlias(aa);
    std::printf("anti-aliasing: %d samples%s\n", TGlobal::aa_samples,
                HasAccumBuffer() ? "" : " (no accumulation buffer: plain render)");
    // With a file name, one frame is drawn at t = 1 and read from the back buffer without a Flip.
    // The exit code tells whether the file was written.
    if (!shot.empty()) {
        drawFrame(s, 1);
        TPixmap p = GrabBackBuffer();
        bool ok = SavePixmapAsPng(p, fromUtf8(shot));
        std::printf("%s %s\n", ok ? "wrote" : "could not write", shot.c_str());
        return ok ? 0 : 1;
    }
    for (int frame = 0; !WindowCloseRequested(); ++frame) {
        Poll();
        // Time is counted in frames, 60 to the unit, not read from a clock, so a slower display
        // slows the motion. The float divisor keeps the fractions.
        drawFrame(s, frame / 60.0f);
        Flip();
    }
    return 0;
}
