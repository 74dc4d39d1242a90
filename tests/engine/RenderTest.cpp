// Renders through a real context (Xvfb) and reads the pixels back.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include <GL/glew.h>

#include "engine/TCamera.h"
#include "engine/TFlint2D.h"
#include "engine/TGlobal.h"
#include "engine/TLight.h"
#include "engine/TMesh.h"
#include "engine/TSprite.h"
#include "engine/TSurface.h"
#include "engine/TTexture.h"
#include "platform/Draw2D.h"
#include "platform/Window.h"
#include "tests/support/ScratchFolder.h"

namespace fs = std::filesystem;

namespace {

struct Rgb {
    int r, g, b;
};

class EngineRender : public ::testing::Test {
protected:
    static inline bool opened = false;
    static void SetUpTestSuite() {
        if (!getenv("DISPLAY")) return;
        TGlobal::Graphics3D(800, 600, 0, 2, 60);
        opened = WindowIsOpen();
        TFlint2D::BeginPane2D();  // the game starts each frame in 2D
    }
    static void TearDownTestSuite() {
        TGlobal::ClearWorld(1, 1, 1);
        CloseWindow();
    }
    void SetUp() override {
        if (!getenv("DISPLAY")) GTEST_SKIP() << "no display";
        ASSERT_TRUE(opened);
        TGlobal::ClearWorld(1, 1, 1);
        TGlobal::AntiAlias(0);
        TGlobal::ambient_red = TGlobal::ambient_green = TGlobal::ambient_blue = 0.5f;
        TLight::light_no = 0;
    }
    // A 2D background, then the world between the switches, then a grab.
    static TPixmap frame(int bgR = 0, int bgG = 0, int bgB = 0) {
        SetClsColor(bgR, bgG, bgB);
        Cls();
        TFlint2D::EndPane2D();
        TGlobal::RenderWorld();
        TFlint2D::BeginPane2D();
        return GrabBackBuffer();
    }
    static Rgb at(const TPixmap& p, int x, int y) {
        uint32_t c = p.rgba(x, y);
        return {int(c >> 24), int((c >> 16) & 255), int((c >> 8) & 255)};
    }
    static TCamera* camera(int r = 0, int g = 0, int b = 0) {
        TCamera* c = TCamera::CreateCamera();
        c->CameraClsColor(float(r), float(g), float(b));
        return c;
    }
    static TMesh* quad(float z, float r, float g, float b, float alpha) {
        TMesh* m = TMesh::CreateCube();
        m->ScaleEntity(2, 2, 0.01f);
        m->PositionEntity(0, 0, z);
        m->EntityColor(r, g, b);
        m->EntityAlpha(alpha);
        m->EntityFX(1);
        return m;
    }
};

TEST_F(EngineRender, LitTexturedMesh) {
    fs::path png = fs::temp_directory_path() / "furbel_engine_red.png";
    TPixmap red(16, 16);
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x) red.setRgba(x, y, 0xFF2020FF);
    ASSERT_TRUE(SavePixmapAsPng(red, fromUtf8(png.string())));
    TTexture* tex = TTexture::LoadTexture(fromUtf8(png.string()), 1);
    ASSERT_NE(tex, nullptr);
    ASSERT_NE(tex->gltex[0], 0u);

    camera(0, 0, 40);
    TLight* light = TLight::CreateLight(1);
    light->RotateEntity(0, 0, 0);  // along +z: lights faces looking -z (towards us)
    TMesh* cube = TMesh::CreateCube();
    cube->PositionEntity(0, 0, 5);
    cube->EntityTexture(tex);
    TPixmap lit = frame();
    Rgb c = at(lit, 400, 300);
    EXPECT_GT(c.r, 150);        // texture red, lit
    EXPECT_LT(c.g, 60);
    EXPECT_EQ(at(lit, 5, 5).b, 40);  // the camera's clear colour around it

    light->HideEntity();  // only the ambient half is left
    Rgb dim = at(frame(), 400, 300);
    EXPECT_LT(dim.r, c.r - 40);
    EXPECT_GT(dim.r, 60);
    fs::remove(png);
}

// Far away a mipmapped texture is read from its small levels; the loaded texture keeps no pixels of its own.
TEST_F(EngineRender, FarMipmappedTextureKeepsItsColour) {
    fs::path png = fs::temp_directory_path() / "furbel_engine_mip.png";
    writeSolidPng(png, 64, 64, 0x20E040FF);
    TTexture* tex = TTexture::LoadTexture(fromUtf8(png.string()), 1 | 8);
    ASSERT_NE(tex, nullptr);
    EXPECT_EQ(tex->pixmap, nullptr);

    camera(0, 0, 0);
    TMesh* cube = TMesh::CreateCube();
    cube->PositionEntity(0, 0, 60);  // a few pixels wide: the smallest levels
    cube->EntityFX(1);
    cube->EntityTexture(tex);
    Rgb c = at(frame(), 400, 300);
    EXPECT_NEAR(c.r, 0x20, 8);
    EXPECT_NEAR(c.g, 0xE0, 8);
    EXPECT_NEAR(c.b, 0x40, 8);
    fs::remove(png);
}

// Each mip level is the 2x2 mean of the one above: a red half and a blue
// half stay apart at level 1 and meet in one purple texel at the last.
TEST_F(EngineRender, MipLevelsAreTheMeansOfTheLevelAbove) {
    TPixmap halves(4, 2);
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 4; ++x) {
            uint8_t* px = halves.pixel(x, y);
            px[0] = x < 2 ? 255 : 0, px[1] = 0, px[2] = x < 2 ? 0 : 255, px[3] = 255;
        }
    fs::path png = fs::temp_directory_path() / "furbel_engine_halves.png";
    ASSERT_TRUE(SavePixmapAsPng(halves, fromUtf8(png.string())));
    TTexture* tex = TTexture::LoadTexture(fromUtf8(png.string()), 1 | 8);
    ASSERT_NE(tex, nullptr);
    ASSERT_EQ(tex->CountMipmaps(), 2);
    glBindTexture(GL_TEXTURE_2D, tex->gltex[0]);
    uint8_t level1[2 * 1 * 4] = {}, level2[4] = {};
    glGetTexImage(GL_TEXTURE_2D, 1, GL_RGBA, GL_UNSIGNED_BYTE, level1);
    glGetTexImage(GL_TEXTURE_2D, 2, GL_RGBA, GL_UNSIGNED_BYTE, level2);
    EXPECT_EQ(level1[0], 255);
    EXPECT_EQ(level1[2], 0);
    EXPECT_EQ(level1[4], 0);
    EXPECT_EQ(level1[6], 255);
    EXPECT_NEAR(level2[0], 128, 1);
    EXPECT_NEAR(level2[2], 128, 1);
    EXPECT_EQ(level2[3], 255);
    fs::remove(png);
}

TEST_F(EngineRender, BlendedMeshesFarToNear) {
    camera();
    // Created near first: only distance sorting draws the far one first.
    quad(4, 0, 0, 255, 0.5f);
    quad(8, 255, 0, 0, 0.5f);
    Rgb c = at(frame(), 400, 300);
    EXPECT_NEAR(c.b, 128, 12);
    EXPECT_NEAR(c.r, 64, 12);
}

TEST_F(EngineRender, OrderAndNegativeOrder) {
    camera();
    // Order 1 is drawn first and writes no depth: the farther blue covers it.
    TMesh* first = quad(3, 255, 0, 0, 1);
    first->EntityOrder(1);
    quad(9, 0, 0, 255, 1);
    Rgb c = at(frame(), 400, 300);
    EXPECT_GT(c.b, 200);
    EXPECT_LT(c.r, 30);
    // Order -1 is drawn last over everything, even from behind.
    TMesh* last = quad(20, 0, 255, 0, 1);
    last->EntityOrder(-1);
    c = at(frame(), 400, 300);
    EXPECT_GT(c.g, 200);
    EXPECT_LT(c.b, 30);
}

TEST_F(EngineRender, SpriteFacesTheCamera) {
    TCamera* cam = camera();
    cam->RotateEntity(0, 90, 0);  // looking along -x
    TPivot* spinner = TPivot::CreatePivot();
    spinner->PositionEntity(-5, 0, 0);
    spinner->RotateEntity(0, 60, 30);
    TSprite* s = TSprite::CreateSprite(spinner);
    s->EntityColor(255, 255, 0);
    Rgb c = at(frame(), 400, 300);
    EXPECT_GT(c.r, 200);
    EXPECT_GT(c.g, 200);
    // Its handle moves the quad: the bottom edge at the position.
    s->HandleSprite(0, -1);
    TPixmap p = frame();
    EXPECT_LT(at(p, 400, 320).r, 30);
    EXPECT_GT(at(p, 400, 280).r, 200);
}

TEST_F(EngineRender, DepthOnlyClearKeepsThe2DBackground) {
    TCamera* cam = camera(0, 0, 255);
    cam->CameraClsMode(0, 1);
    TMesh* cube = TMesh::CreateCube();
    cube->PositionEntity(0, 0, 5);
    cube->EntityColor(0, 255, 0);
    cube->EntityFX(1);
    TPixmap p = frame(200, 0, 0);
    Rgb corner = at(p, 10, 10);
    EXPECT_EQ(corner.r, 200);
    EXPECT_EQ(corner.b, 0);
    EXPECT_GT(at(p, 400, 300).g, 200);
}

TEST_F(EngineRender, AntiAliasedAndPlainRenders) {
    camera(0, 0, 0);
    TMesh* cube = TMesh::CreateCube();
    cube->PositionEntity(0, 0, 5);
    cube->RotateEntity(0, 0, 20);  // slanted edges, which the passes soften
    cube->EntityColor(255, 255, 255);
    cube->EntityFX(1);
    // Pixels that are neither background nor cube: the edges' blend.
    const auto blended = [](const TPixmap& p) {
        int n = 0;
        for (int y = 150; y < 450; ++y)
            for (int x = 250; x < 550; ++x) {
                const int r = int(p.rgba(x, y) >> 24);
                n += r > 20 && r < 235;
            }
        return n;
    };
    TPixmap plain = frame();
    ASSERT_GT(at(plain, 400, 300).r, 200);
    ASSERT_EQ(blended(plain), 0) << "a plain render has hard edges";
    // No samples: the anti-aliased render is the plain one, not a blank.
    TGlobal::aa_samples = 0;
    SetClsColor(0, 0, 0);
    Cls();
    TFlint2D::EndPane2D();
    TGlobal::RenderWorldAA();
    TFlint2D::BeginPane2D();
    EXPECT_GT(at(GrabBackBuffer(), 400, 300).r, 200);
    if (!HasAccumBuffer()) GTEST_SKIP() << "the driver gives no accumulation buffer";
    TGlobal::AntiAlias(4);
    TPixmap aa = frame();
    EXPECT_GT(at(aa, 400, 300).r, 200);
    // Four passes, each a little apart, grey the pixels along the edges
    // (some 500 of them with llvmpipe).
    EXPECT_GT(blended(aa), 200);
    EXPECT_EQ(TGlobal::aa_pass, 0);
    TGlobal::AntiAlias(0);
}

TEST_F(EngineRender, VertexBuffersForLargeSurfacesOnly) {
    ASSERT_EQ(TGlobal::vbo_enabled, 1);
    camera();
    TMesh* big = TMesh::CreateSphere(16);  // 32 * 2 + 32 * 14 * 2 triangles
    big->PositionEntity(-1.5f, 0, 6);
    big->EntityFX(1);
    TMesh* small = TMesh::CreateSphere(4);
    small->PositionEntity(1.5f, 0, 6);
    small->EntityFX(1);
    TPixmap p = frame();
    TSurface* bs = big->GetSurface(1);
    TSurface* ss = small->GetSurface(1);
    ASSERT_GE(bs->CountTriangles(), 250);
    ASSERT_LT(ss->CountTriangles(), 250);
    EXPECT_NE(bs->vbo_id[0], 0u);
    EXPECT_NE(bs->vbo_id[5], 0u);
    EXPECT_EQ(bs->reset_vbo, 0);
    EXPECT_EQ(ss->vbo_id[0], 0u);
    EXPECT_GT(at(p, 400 - 100, 300).r, 200);  // both drawn
    EXPECT_GT(at(p, 400 + 100, 300).r, 200);
    // A vertex added later flags every array, so the next draw uploads all.
    bs->AddVertex(0, 0, 0);
    EXPECT_EQ(bs->reset_vbo & 15, 15);
    frame();
    EXPECT_EQ(bs->reset_vbo, 0);
}

TEST_F(EngineRender, SwitchRestoresThe2DState) {
    camera();
    TMesh* cube = TMesh::CreateCube();
    cube->PositionEntity(0, 0, 5);
    SetBlend(BLEND_SOLID);
    SetColor(0, 255, 0);
    SetAlpha(1);
    frame(0, 0, 0);
    // Unmatched switches: the extra pop finds nothing and is tolerated.
    TFlint2D::BeginPane2D();
    DrawRect(0, 0, 50, 50);
    Rgb c = at(GrabBackBuffer(), 25, 25);
    EXPECT_EQ(c.g, 255);
    EXPECT_EQ(c.r, 0);
}

TEST_F(EngineRender, ProjectionLightsAndSkippedMeshes) {
    TCamera* cam = camera();
    cam->PositionEntity(2, 1, -3);
    TPivot* target = TPivot::CreatePivot();
    target->PositionEntity(-1, 0, 4);
    cam->PointEntity(target);
    cam->CameraViewport(100, 50, 400, 300);
    frame();
    cam->CameraProject(-1, 0, 4);
    EXPECT_NEAR(TCamera::ProjectedX(), 200, 0.5);
    EXPECT_NEAR(TCamera::ProjectedY(), 150, 0.5);

    // A hidden light switches its GL light off for the frame, and on again.
    TLight* l = TLight::CreateLight(1);
    auto lightOnDuringRender = [] {
        TFlint2D::EndPane2D();
        TGlobal::RenderWorld();
        bool on = glIsEnabled(GL_LIGHT0);
        TFlint2D::BeginPane2D();
        return on;
    };
    l->HideEntity();
    EXPECT_FALSE(lightOnDuringRender());
    l->ShowEntity();
    EXPECT_TRUE(lightOnDuringRender());

    // Brush alpha exactly 0 is neither drawn nor faded; 0.001 is drawn.
    cam->CameraViewport(0, 0, 800, 600);
    cam->PositionEntity(0, 0, 0);
    cam->RotateEntity(0, 0, 0);
    TMesh* gone = quad(5, 255, 255, 255, 0);
    gone->EntityAutoFade(1, 2);
    frame();
    EXPECT_EQ(gone->fade_alpha, 0);
    gone->EntityAlpha(0.001f);
    frame();
    EXPECT_EQ(gone->fade_alpha, 1);  // drawn (and faded) this time
}

TEST_F(EngineRender, DirectionalLightTurnedTowardsMinusX) {
    camera();
    TLight* l = TLight::CreateLight(1);
    l->RotateEntity(0, 90, 0);  // shines towards -x: lights faces looking +x
    TGlobal::AmbientLight(0, 0, 0);
    TMesh* cube = TMesh::CreateCube();
    cube->PositionEntity(0, 0, 6);
    cube->RotateEntity(0, 45, 0);  // shows its -z face (left) and +x face (right)
    TPixmap p = frame();
    int leftFace = at(p, 400 - 40, 300).r, rightFace = at(p, 400 + 40, 300).r;
    EXPECT_GT(rightFace, leftFace + 60);
}

TEST_F(EngineRender, EntityLayerReplacesOnlyItsSlot) {
    fs::path dir = fs::temp_directory_path();
    auto solid = [&](const char* name, uint32_t rgba) {
        TPixmap p(8, 8);
        for (int y = 0; y < 8; ++y)
            for (int x = 0; x < 8; ++x) p.setRgba(x, y, rgba);
        UString file = fromUtf8((dir / name).string());
        EXPECT_TRUE(SavePixmapAsPng(p, file));
        return TTexture::LoadTexture(file, 1);
    };
    TTexture* red = solid("furbel_l_red.png", 0xFF0000FF);
    TTexture* green = solid("furbel_l_green.png", 0x00FF00FF);
    TTexture* white = solid("furbel_l_white.png", 0xFFFFFFFF);
    camera();
    TMesh* m = quad(5, 255, 255, 255, 1);
    TSurface* s = m->GetSurface(1);
    s->brush->BrushTexture(red, 0, 0);
    s->brush->BrushTexture(white, 0, 1);
    Rgb c = at(frame(), 400, 300);
    EXPECT_GT(c.r, 200);
    m->EntityTexture(green, 0, 0);  // layer 0 only: green times the white layer 1
    c = at(frame(), 400, 300);
    EXPECT_GT(c.g, 200);
    EXPECT_LT(c.r, 30);
    for (const char* n : {"furbel_l_red.png", "furbel_l_green.png", "furbel_l_white.png"})
        fs::remove(dir / n);
}

TEST_F(EngineRender, CopiesDecideBlendingEachForItself) {
    camera();
    TMesh* a = quad(5, 255, 255, 255, 1);
    a->ScaleEntity(1, 1, 0.01f);
    a->PositionEntity(-1.2f, 0, 5);
    auto* b = static_cast<TMesh*>(a->CopyEntity());
    b->PositionEntity(1.2f, 0, 5);
    a->EntityAlpha(0.5f);  // the copies share their surfaces
    TPixmap p = frame();
    EXPECT_NEAR(at(p, 400 - 96, 300).r, 128, 12);
    EXPECT_GT(at(p, 400 + 96, 300).r, 240);
}

TEST_F(EngineRender, HiddenMeshesAreNotDrawnUntilShown) {
    camera();
    for (bool hideParent : {false, true}) {
        SCOPED_TRACE(hideParent ? "hidden parent" : "hidden itself");
        TPivot* parent = TPivot::CreatePivot();
        TMesh* m = quad(5, 255, 0, 0, 1);
        m->EntityParent(parent, 1);
        TEntity* hidden = hideParent ? static_cast<TEntity*>(parent) : m;
        hidden->HideEntity();
        EXPECT_LT(at(frame(), 400, 300).r, 30);
        hidden->ShowEntity();
        EXPECT_GT(at(frame(), 400, 300).r, 200);
        parent->FreeEntity();
    }
}

// Meshes drawn one after another in a pass: what the first set must not be
// left to the second (created first, so drawn last).
TEST_F(EngineRender, OneMeshsStateIsNotCarriedToTheNext) {
    fs::path png = fs::temp_directory_path() / "furbel_engine_state.png";
    writeSolidPng(png, 8, 8, 0xFF0000FF);
    TTexture* red = TTexture::LoadTexture(fromUtf8(png.string()), 1);
    ASSERT_NE(red, nullptr);
    camera();
    auto pair = [](int fx) {
        TMesh* plain = quad(5, 255, 255, 255, 1);
        plain->PositionEntity(1.2f, 0, 5);
        TMesh* first = quad(5, 255, 255, 255, 1);
        first->PositionEntity(-1.2f, 0, 5);
        first->EntityFX(fx);
        return first;
    };
    // A texture layer.
    pair(1)->EntityTexture(red);
    TPixmap p = frame();
    EXPECT_GT(at(p, 400 - 96, 300).r, 200);
    EXPECT_LT(at(p, 400 - 96, 300).g, 30);
    EXPECT_GT(at(p, 400 + 96, 300).g, 240);
    // Vertex colours through colour material, which change the material.
    TGlobal::ClearWorld(1, 0, 0);
    camera();
    TSurface* s = pair(1 | 2)->GetSurface(1);
    for (int v = 0; v < s->no_verts; ++v) s->VertexColor(v, 0, 0, 255, 1);
    p = frame();
    EXPECT_GT(at(p, 400 - 96, 300).b, 200);
    EXPECT_LT(at(p, 400 - 96, 300).r, 30);
    EXPECT_GT(at(p, 400 + 96, 300).r, 240);
    fs::remove(png);
}

TEST_F(EngineRender, AnimatedPositionsAreDrawn) {
    // Both paths: client arrays and buffers (a surface of 250 or more triangles).
    for (int segments : {4, 16}) {
        TGlobal::ClearWorld(1, 1, 1);
        camera();
        TMesh* m = TMesh::CreateSphere(segments);
        m->PositionEntity(0, 0, 8);
        m->EntityFX(1);
        auto anim = std::make_shared<TSurface>();
        TSurface* s = m->GetSurface(1);
        anim->no_verts = s->no_verts;
        anim->vert_coords = s->vert_coords;
        for (int v = 0; v < s->no_verts; ++v) anim->vert_coords[v * 3] += 3;  // moved right
        m->anim_surf_list.push_back(anim);
        m->anim = 1;
        m->anim_render = 1;
        m->cull_radius = -5;  // the pose lies outside the rest bounds
        TPixmap p = frame();
        EXPECT_LT(at(p, 400, 300).r, 30) << segments;
        EXPECT_GT(at(p, 550, 300).r, 200) << segments;
    }
}

}  // namespace
