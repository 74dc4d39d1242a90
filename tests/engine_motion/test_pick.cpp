// Picks and world-update collisions over real scene entities.
#include <gtest/gtest.h>

#include "engine/TCamera.h"
#include "engine/TCollisionPair.h"
#include "engine/TGlobal.h"
#include "engine/TMesh.h"
#include "engine/TPick.h"
#include "engine/TSurface.h"

namespace {

class SceneTest : public testing::Test {
   protected:
    void TearDown() override {
        while (!TEntity::entity_list.empty()) TEntity::entity_list.front()->FreeEntity();
        TCollisionPair::ClearCollisions();
    }
    static TPivot* Ball(float x, float y, float z, float radius = 1, int mode = 1) {
        TPivot* p = TPivot::CreatePivot();
        p->PositionEntity(x, y, z);
        p->EntityRadius(radius);
        p->EntityPickMode(mode, 0);
        return p;
    }
    // One triangle facing -z at z = 0: (0,0) (0,1) (1,0).
    static TMesh* Triangle(float z = 0) {
        TMesh* m = TMesh::CreateMesh();
        m->CreateSurface();  // an empty first surface: the hit one is number 2
        TSurface* s = m->CreateSurface();
        s->AddVertex(0, 0, 0);
        s->AddVertex(0, 1, 0);
        s->AddVertex(1, 0, 0);
        s->AddTriangle(1, 0, 2);  // a back face (index 0) first
        s->AddTriangle(0, 1, 2);
        m->PositionEntity(0, 0, z);
        m->EntityPickMode(2, 0);
        return m;
    }
};

TEST_F(SceneTest, NearestPickWinsAndTiesGoToTheLater) {
    TPivot* far = Ball(0, 0, 10);
    TPivot* near = Ball(0, 0, 5);
    EXPECT_EQ(TPick::LinePick(0, 0, 0, 0, 0, 20, 0), near);
    EXPECT_NEAR(TPick::PickedTime(), 0.2f, 1e-5f);
    EXPECT_NEAR(TPick::PickedZ(), 4, 1e-4f);
    EXPECT_FLOAT_EQ(TPick::PickedNZ(), -1);
    EXPECT_EQ(TPick::PickedSurface(), nullptr);
    TPivot* twin = Ball(0, 0, 5);
    EXPECT_EQ(TPick::LinePick(0, 0, 0, 0, 0, 20, 0), twin);
    (void)far;
}

TEST_F(SceneTest, MissKeepsThePreviousContact) {
    Ball(0, 0, 5);
    ASSERT_TRUE(TPick::LinePick(0, 0, 0, 0, 0, 20, 0));
    EXPECT_EQ(TPick::LinePick(10, 0, 0, 0, 0, 20, 0), nullptr);
    EXPECT_FLOAT_EQ(TPick::PickedTime(), 1);
    EXPECT_NEAR(TPick::PickedZ(), 4, 1e-4f);
    EXPECT_EQ(TPick::LinePick(0, 0, 0, 0, 0, 0, 0), nullptr);  // zero length
}

TEST_F(SceneTest, HiddenUnpickableAndFreedEntitiesAreNeverPicked) {
    TPivot* hidden = Ball(0, 0, 3);
    hidden->HideEntity();
    TPivot* off = Ball(0, 0, 4);
    off->EntityPickMode(0, 0);
    TPivot* freed = Ball(0, 0, 6);
    EXPECT_EQ(TPick::LinePick(0, 0, 0, 0, 0, 20, 0), freed);
    freed->FreeEntity();
    EXPECT_EQ(TPick::PickedEntity(), nullptr);  // no pointer to a freed entity
    EXPECT_EQ(TPick::LinePick(0, 0, 0, 0, 0, 20, 0), nullptr);
    EXPECT_TRUE(TPick::pick_list.size() == 1);  // only the hidden one is left
}

TEST_F(SceneTest, PolygonPickReportsSurfaceAndTriangle) {
    TMesh* m = Triangle(3);
    EXPECT_EQ(TPick::LinePick(0.2f, 0.2f, 0, 0, 0, 6, 0), m);
    EXPECT_EQ(TPick::PickedSurface(), m->GetSurface(2));
    EXPECT_EQ(TPick::PickedTriangle(), 1);
    EXPECT_NEAR(TPick::PickedTime(), 0.5f, 1e-5f);
    // From behind only the back-facing triangle can be met.
    EXPECT_EQ(TPick::LinePick(0.2f, 0.2f, 6, 0, 0, -6, 0), m);
    EXPECT_EQ(TPick::PickedTriangle(), 0);
    // A sphere pick stops one radius short; the point lies on the triangle.
    EXPECT_EQ(TPick::LinePick(0.2f, 0.2f, 0, 0, 0, 6, 0.5f), m);
    EXPECT_NEAR(TPick::PickedZ(), 3, 1e-4f);
    EXPECT_NEAR(TPick::PickedTime(), 2.5f / 6, 1e-5f);
    // Geometry changed through a mesh operation is seen by the next pick.
    m->ScaleMesh(10, 10, 10);
    EXPECT_EQ(TPick::LinePick(5, 2, 0, 0, 0, 6, 0), m);
}

TEST_F(SceneTest, BoxPickIgnoresTheTargetsScale) {
    TPivot* box = Ball(0, 0, 10, 1, 3);
    box->EntityBox(-1, -1, -2, 2, 2, 4);
    box->ScaleEntity(5, 5, 5);
    EXPECT_EQ(TPick::LinePick(0, 0, 0, 0, 0, 20, 0), box);
    EXPECT_NEAR(TPick::PickedZ(), 8, 1e-4f);
}

TEST_F(SceneTest, EntityVisibleRestoresTheLastPick) {
    TPivot* a = Ball(0, 0, 0, 0.1f);
    TPivot* b = Ball(0, 0, 10, 0.1f);
    TPivot* wall = Ball(5, 0, 5);
    ASSERT_EQ(TPick::LinePick(5, 0, 0, 0, 0, 10, 0), wall);
    float z = TPick::PickedZ();
    EXPECT_EQ(TPick::EntityVisible(a, b), 1);
    wall->PositionEntity(0, 0, 5);
    EXPECT_EQ(TPick::EntityVisible(a, b), 0);
    EXPECT_EQ(TPick::PickedEntity(), wall);
    EXPECT_FLOAT_EQ(TPick::PickedZ(), z);
}

TEST_F(SceneTest, CameraPickAlongTheViewAxis) {
    TCamera* cam = TCamera::CreateCamera();
    TPivot* target = Ball(0, 0, 10);
    // Never rendered: no matrices yet, so nothing is picked.
    EXPECT_EQ(TPick::CameraPick(cam, 400, 300), nullptr);
    // What a render of an 800x600 perspective view at the origin leaves.
    TGlobal::height = 600;
    const double f = 1, aspect = 800.0 / 600, n = 1, fr = 1000;
    double proj[16] = {
        f / aspect, 0, 0, 0, 0, f, 0, 0, 0, 0, (fr + n) / (n - fr), -1, 0, 0, 2 * fr * n / (n - fr),
        0};
    for (int i = 0; i < 16; ++i) {
        cam->proj_mat[i] = proj[i];
        cam->mod_mat[i] = i % 5 == 0 ? 1 : 0;
    }
    const int vp[4] = {0, 0, 800, 600};
    std::copy(vp, vp + 4, cam->viewport);
    EXPECT_EQ(TPick::CameraPick(cam, 400, 300), target);
    EXPECT_NEAR(TPick::PickedX(), 0, 1e-3f);
    EXPECT_NEAR(TPick::PickedZ(), 9, 1e-3f);
    EXPECT_EQ(TPick::CameraPick(cam, 10, 10), nullptr);
}

// World-update collisions between entities.
TEST_F(SceneTest, StopRecordsOneImpact) {
    TCollisionPair::Collisions(1, 2, 1, 1);
    TPivot* mover = TPivot::CreatePivot();
    mover->PositionEntity(0, 0, -5);
    mover->EntityType(1);
    TPivot* target = TPivot::CreatePivot();
    target->EntityType(2);
    mover->PositionEntity(0, 0, 5);
    TGlobal::UpdateWorld(1);  // its first step is the collision update
    EXPECT_NEAR(mover->EntityZ(1), -2.001f, 1e-4f);
    ASSERT_EQ(mover->CountCollisions(), 1);
    EXPECT_FLOAT_EQ(mover->CollisionNZ(1), -1);
    EXPECT_NEAR(mover->CollisionZ(1), -1, 1e-4f);
    EXPECT_NEAR(mover->CollisionTime(1), 0.3f, 1e-5f);
    EXPECT_EQ(mover->CollisionEntity(1), target);
    EXPECT_EQ(mover->CollisionEntity(2), nullptr);
    EXPECT_EQ(mover->CollisionX(0), 0);
    EXPECT_EQ(mover->EntityCollided(2), target);
    EXPECT_EQ(target->EntityCollided(1), mover);

    // Not moved since: no impact, not moved again.
    UpdateCollisions();
    EXPECT_EQ(mover->CountCollisions(), 0);
    EXPECT_NEAR(mover->EntityZ(1), -2.001f, 1e-4f);

    // A freed target leaves no impact naming it.
    mover->PositionEntity(0, 0, 5);
    UpdateCollisions();
    ASSERT_EQ(mover->CountCollisions(), 1);
    target->FreeEntity();
    EXPECT_EQ(mover->CountCollisions(), 0);
    EXPECT_EQ(mover->CollisionEntity(1), nullptr);
}

TEST_F(SceneTest, SlideAgainstMeshPolygons) {
    TCollisionPair::Collisions(1, 2, 2, 2);
    TMesh* floor = TMesh::CreateMesh();
    TSurface* s = floor->CreateSurface();
    s->AddVertex(-100, 0, -100);
    s->AddVertex(-100, 0, 300);
    s->AddVertex(300, 0, -100);
    s->AddTriangle(0, 1, 2);
    floor->EntityType(2);
    TPivot* mover = TPivot::CreatePivot();
    mover->PositionEntity(0, 3, 0);
    mover->EntityType(1);
    mover->PositionEntity(4, -3, 0);  // down and sideways onto the floor
    UpdateCollisions();
    EXPECT_NEAR(mover->EntityY(1), 1.001f, 1e-3f);
    EXPECT_NEAR(mover->EntityX(1), 4, 1e-3f);  // kept its sideways motion
    ASSERT_EQ(mover->CountCollisions(), 1);
    EXPECT_EQ(mover->CollisionSurface(1), s);
    EXPECT_EQ(mover->CollisionTriangle(1), 0);
}

TEST_F(SceneTest, TypeListsFollowEntityType) {
    TPivot* p = TPivot::CreatePivot();
    p->EntityType(3);
    ASSERT_TRUE(TCollisionPair::TypeList(3));
    EXPECT_EQ(TCollisionPair::TypeList(3)->size(), 1u);
    p->EntityType(5);
    EXPECT_TRUE(TCollisionPair::TypeList(3)->empty());
    EXPECT_EQ(TCollisionPair::TypeList(5)->size(), 1u);
    p->EntityType(0);
    EXPECT_TRUE(TCollisionPair::TypeList(5)->empty());
    p->EntityType(150);  // no list for types past 99, and no harm
    EXPECT_EQ(TCollisionPair::TypeList(150), nullptr);
    p->EntityType(0);
}

}  // namespace
