// A posed skinned mesh is drawn where its pose puts it, and picked where
// its rest pose is (through a real context under Xvfb).
#include <gtest/gtest.h>

#include <cstdlib>

#include "B3DFixture.h"
#include "engine/B3DReader.h"
#include "engine/TCamera.h"
#include "engine/TFlint2D.h"
#include "engine/TGlobal.h"
#include "engine/TMesh.h"
#include "engine/TPick.h"
#include "platform/Draw2D.h"
#include "platform/Window.h"

namespace {

// A square from x -3 to -1 facing the camera, on one bone that moves +4 in
// x over frames 0..10.
std::vector<uint8_t> SlidingSquare() {
    B3DFixture f;
    f.Node("square").Mesh().Vrts({-3, -1, 0, -3, 1, 0, -1, 1, 0, -1, -1, 0});
    f.Tris(-1, {0, 1, 2, 0, 2, 3}).Anim(10);
    f.Node("bone").Bone({{0, 1}, {1, 1}, {2, 1}, {3, 1}});
    f.Keys({{0, 0, 0, 0, 1, 0, 0, 0}, {10, 4, 0, 0, 1, 0, 0, 0}});
    return f.Bytes();
}

class SkinRender : public testing::Test {
   protected:
    static inline bool opened = false;
    static void SetUpTestSuite() {
        if (!getenv("DISPLAY")) return;
        TGlobal::Graphics3D(800, 600, 0, 2, 60);
        opened = WindowIsOpen();
        TFlint2D::BeginPane2D();
    }
    static void TearDownTestSuite() {
        if (!opened) return;
        TGlobal::ClearWorld(1, 1, 1);
        CloseWindow();
    }
    void SetUp() override {
        if (!getenv("DISPLAY")) GTEST_SKIP() << "no display";
        ASSERT_TRUE(opened);
    }
    static TPixmap Frame() {
        SetClsColor(0, 0, 0);
        Cls();
        TFlint2D::EndPane2D();
        TGlobal::RenderWorld();
        TFlint2D::BeginPane2D();
        return GrabBackBuffer();
    }
    static bool Lit(const TPixmap& p, TCamera* cam, float x, float y) {
        cam->CameraProject(x, y, 0);
        uint32_t c = p.rgba(int(TCamera::projected_x), int(TCamera::projected_y));
        return (c >> 24) > 128;
    }
};

TEST_F(SkinRender, DrawnPosedPickedAtRest) {
    TCamera* cam = TCamera::CreateCamera();
    cam->PositionEntity(0, 0, -6);
    TMesh* square = TModel::LoadAnimB3DFromMemory(SlidingSquare(), nullptr);
    ASSERT_TRUE(square);
    square->EntityFX(1);  // full bright: no lighting in the way
    square->EntityPickMode(2, 0);

    square->SetAnimTime(0, 0);
    TPixmap rest = Frame();
    EXPECT_TRUE(Lit(rest, cam, -2, 0));
    EXPECT_FALSE(Lit(rest, cam, 2, 0));

    square->SetAnimTime(10, 0);
    TPixmap moved = Frame();
    EXPECT_FALSE(Lit(moved, cam, -2, 0));
    EXPECT_TRUE(Lit(moved, cam, 2, 0));

    // Picking sees the rest pose, through the camera's last render.
    cam->CameraProject(-2, 0, 0);
    EXPECT_EQ(TPick::CameraPick(cam, TCamera::projected_x, TCamera::projected_y), square);
    cam->CameraProject(2, 0, 0);
    EXPECT_EQ(TPick::CameraPick(cam, TCamera::projected_x, TCamera::projected_y), nullptr);
}

}  // namespace
