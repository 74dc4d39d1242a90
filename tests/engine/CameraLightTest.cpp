#include <gtest/gtest.h>

#include <cmath>

#include "SceneFixture.h"
#include "engine/TCamera.h"
#include "engine/TGlobal.h"
#include "engine/TLight.h"
#include "engine/TMesh.h"
#include "engine/TPick.h"

namespace {

class EngineCamera : public SceneTest {
protected:
    // The camera's frustum as Update would extract it, without GL.
    static void extract(TCamera* c) {
        float proj[16];
        c->ProjectionMatrix(0, 0, proj);
        TMatrix view = c->mat.Inverse();
        c->FrustumFrom(proj, view.Data());
    }
};

TEST_F(EngineCamera, ViewportIsStoredBottomUp) {
    TCamera* c = TCamera::CreateCamera();
    EXPECT_EQ(c->vwidth, 800);
    EXPECT_EQ(c->vy, 0);
    c->CameraViewport(0, 100, 800, 200);
    EXPECT_EQ(c->vy, 300);
    EXPECT_EQ(c->vheight, 200);
}

TEST_F(EngineCamera, ProjectionValues) {
    TCamera* c = TCamera::CreateCamera();
    float p[16];
    c->ProjectionMatrix(0, 0, p);
    // Zoom 1: a horizontal field of 90 degrees, so x' = x / -z.
    EXPECT_NEAR(p[0], 1, 1e-5);
    EXPECT_NEAR(p[5], 800.f / 600.f, 1e-5);
    EXPECT_NEAR(p[10], -(1000.f + 1) / (1000.f - 1), 1e-5);
    EXPECT_EQ(p[11], -1);
    c->CameraZoom(2);
    c->ProjectionMatrix(0, 0, p);
    EXPECT_NEAR(p[0], 2, 1e-5);  // half the tangent of the horizontal half-angle
    EXPECT_NEAR(c->FovY(), 2 * std::atan(1 / (2 * 800.f / 600.f)) * 180 / M_PI, 1e-4);
    c->CameraProjMode(0);
    c->ProjectionMatrix(0, 0, p);
    for (int i = 0; i < 16; ++i) EXPECT_EQ(p[i], (i % 5 == 0) ? 1 : 0) << i;
    c->CameraProjMode(1);
    c->CameraZoom(1);
    // A jitter of a whole pixel shifts the frustum by one pixel's width.
    float j[16];
    c->ProjectionMatrix(1, 0, j);
    c->ProjectionMatrix(0, 0, p);
    EXPECT_NEAR(j[8] - p[8], -2.f / 800.f, 1e-6);
}

TEST_F(EngineCamera, FrustumTests) {
    TCamera* c = TCamera::CreateCamera();
    extract(c);
    TMesh* ahead = TMesh::CreateCube();
    ahead->PositionEntity(0, 0, 10);
    ahead->GetBounds();
    EXPECT_GT(c->EntityInFrustum(ahead), 0);
    TMesh* behind = TMesh::CreateCube();
    behind->PositionEntity(0, 0, -10);
    behind->GetBounds();
    EXPECT_EQ(c->EntityInFrustum(behind), 0);
    // Centred just behind the near plane, within its radius of it.
    TMesh* straddling = TMesh::CreateCube();
    straddling->PositionEntity(0, 0, 0.5f);
    straddling->GetBounds();
    EXPECT_GT(c->EntityInFrustum(straddling), 0);
    // Off to the side by more than the radius at the view's edge.
    TMesh* aside = TMesh::CreateCube();
    aside->PositionEntity(20, 0, 10);
    aside->GetBounds();
    EXPECT_EQ(c->EntityInFrustum(aside), 0);
    // A user radius of 5 with scales (1, 1, 3) counts as 15.
    TMesh* big = TMesh::CreateCube();
    big->MeshCullRadius(5);
    big->ScaleEntity(1, 1, 3);
    big->PositionEntity(22, 0, 10);
    big->GetBounds();
    EXPECT_GT(c->EntityInFrustum(big), 0);
    // A turned camera sees what lies to its new forward (-x after yaw 90).
    c->RotateEntity(0, 90, 0);
    extract(c);
    TMesh* left = TMesh::CreateCube();
    left->PositionEntity(-10, 0, 0);
    left->GetBounds();
    EXPECT_GT(c->EntityInFrustum(left), 0);
    EXPECT_EQ(c->EntityInFrustum(ahead), 0);
}

// The bounds test that spares the pointer's triangle pick: true over the
// turned, scaled mesh's box wherever the pick finds the mesh, false beside
// it and before the camera's first render.
TEST_F(EngineCamera, TheLineUnderThePointerMeetsAMeshBoundsOnlyOverThem) {
    TCamera* c = TCamera::CreateCamera();
    TMesh* cube = TMesh::CreateCube();
    cube->ScaleEntity(2, 2, 2);
    cube->RotateEntity(0, 45, 0);
    cube->PositionEntity(0, 0, 10);
    cube->EntityPickMode(2);
    const auto at = [&](float x, float y, float z) {
        c->CameraProject(x, y, z);
        return TPick::CameraLineMeetsBounds(c, TCamera::ProjectedX(), TCamera::ProjectedY(), cube);
    };
    EXPECT_FALSE(at(0, 0, 10)) << "no matrices before the first render";
    // The matrices a render stores, without GL.
    float proj[16];
    c->ProjectionMatrix(0, 0, proj);
    const TMatrix view = c->mat.Inverse();
    for (int i = 0; i < 16; ++i) c->mod_mat[i] = view.Data()[i], c->proj_mat[i] = proj[i];
    c->viewport[0] = c->vx, c->viewport[1] = c->vy;
    c->viewport[2] = c->vwidth, c->viewport[3] = c->vheight;
    EXPECT_TRUE(at(0, 0, 10));
    EXPECT_TRUE(at(2.5f, 0, 10)) << "the turned box reaches 2.8 across";
    EXPECT_FALSE(at(3.2f, 0, 10));
    EXPECT_FALSE(at(0, 3.2f, 10));
    int hits = 0;
    for (float x = 200; x <= 600; x += 8)
        for (float y = 150; y <= 450; y += 8) {
            const bool meets = TPick::CameraLineMeetsBounds(c, x, y, cube);
            if (TPick::CameraPick(c, x, y) == cube) {
                ++hits;
                EXPECT_TRUE(meets) << x << ", " << y;
            }
        }
    EXPECT_GT(hits, 0);
}

TEST_F(EngineCamera, OrderResortsTheCameraList) {
    TCamera* a = TCamera::CreateCamera();
    TCamera* b = TCamera::CreateCamera();
    EXPECT_EQ(TCamera::camera_list.front(), a);
    b->EntityOrder(1);
    EXPECT_EQ(TCamera::camera_list.front(), b);
    EXPECT_EQ(TCamera::camera_list.size(), 2u);
    EXPECT_EQ(TEntity::entity_list.size(), 2u);
    b->FreeEntity();
    EXPECT_EQ(TCamera::camera_list.size(), 1u);
}

TEST_F(EngineCamera, AntiAliasTables) {
    struct Case {
        int samples, enabled, count;
        float x0, y0;
    } cases[] = {{1, 1, 2, 0.25f, 0.75f}, {2, 1, 2, 0.25f, 0.75f}, {4, 1, 4, 0.375f, 0.25f},
                 {16, 1, 16, 0.375f, 0.4375f}, {7, 0, 0, 0, 0}};
    for (auto& c : cases) {
        TGlobal::AntiAlias(c.samples);
        EXPECT_EQ(TGlobal::aa_enabled, c.enabled) << c.samples;
        EXPECT_EQ(TGlobal::aa_samples, c.count) << c.samples;
        if (c.enabled) {
            EXPECT_EQ(TGlobal::aa_jitter[0][0], c.x0);
            EXPECT_EQ(TGlobal::aa_jitter[0][1], c.y0);
        }
    }
    TGlobal::AntiAlias(3);
    TGlobal::AntiAlias(0);  // off, the table kept
    EXPECT_EQ(TGlobal::aa_enabled, 0);
    EXPECT_EQ(TGlobal::aa_samples, 3);
    EXPECT_EQ(TGlobal::aa_jitter[2][0], 0.22618289f);
    EXPECT_EQ(TGlobal::DisplayDepth(0, 0), 16);
    EXPECT_EQ(TGlobal::DisplayDepth(32, 1), 32);
    EXPECT_EQ(TGlobal::DisplayDepth(32, 2), 0);
}

class EngineLight : public SceneTest {};

TEST_F(EngineLight, EightLightsAtMost) {
    std::vector<TLight*> lights;
    for (int i = 0; i < 8; ++i) ASSERT_NE(TLight::CreateLight(1), nullptr);
    EXPECT_EQ(TLight::CreateLight(1), nullptr);
    EXPECT_EQ(TLight::no_lights, 8);
    EXPECT_EQ(TEntity::entity_list.size(), 8u);
    TLight::light_list.front()->FreeEntity();
    EXPECT_EQ(TLight::no_lights, 7);
    EXPECT_NE(TLight::CreateLight(2), nullptr);
}

TEST_F(EngineLight, StoredValuesAndIds) {
    TLight* a = TLight::CreateLight(3);
    TLight* b = TLight::CreateLight(1);
    a->LightRange(10);
    EXPECT_FLOAT_EQ(a->range, 0.1f);
    a->LightConeAngles(20, 40);
    EXPECT_EQ(a->inner_ang, 10);
    EXPECT_EQ(a->outer_ang, 20);
    b->LightColor(255, 0, 51);
    EXPECT_FLOAT_EQ(b->blue, 0.2f);
    // A drives the first light id and B the second, frame after frame.
    for (int frame = 0; frame < 3; ++frame) {
        EXPECT_EQ(TLight::NextLightId(), 0x4000);
        EXPECT_EQ(TLight::NextLightId(), 0x4001);
    }
}

}  // namespace
