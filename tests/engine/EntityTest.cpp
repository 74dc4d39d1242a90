/*
 * Pins down the scene graph's conventions and bookkeeping: how placement passes between an
 * entity's own frame, its parent's and the world, and how entities enter, leave and order
 * themselves in the global lists. Callers see z and pitch with the opposite sign to the stored
 * fields, and a trailing argument of 1 selects world space over the parent's. The entity, camera
 * and light lists and the hooks are static state shared by every test, so a test that sets a hook
 * also clears it.
 */
#include <gtest/gtest.h>

#include "SceneFixture.h"
#include "engine/TEntity.h"
#include "engine/TMesh.h"
#include "engine/TSurface.h"
#include "engine/TTexture.h"

namespace {

// Tolerance for values that have passed through matrices or trigonometry; fields that are merely
// stored are compared exactly.
constexpr float kEps = 1e-4f;

class EngineEntity : public SceneTest {};

TEST_F(EngineEntity, InterfaceNegatesZAndPitch) {
    TPivot* p = TPivot::CreatePivot();
    p->PositionEntity(1, 2, 3);
    EXPECT_EQ(p->pz, -3);
    // The local reading undoes the stored sign exactly, while the world reading below comes
    // through the matrix and needs a tolerance.
    EXPECT_EQ(p->EntityZ(0), 3);
    EXPECT_NEAR(p->EntityZ(1), 3, kEps);
    p->RotateEntity(30, 0, 0);
    EXPECT_EQ(p->rx, -30);
    EXPECT_FLOAT_EQ(p->EntityPitch(0), 30);
    EXPECT_NEAR(p->EntityPitch(1), 30, kEps);
}

TEST_F(EngineEntity, YawTurnsForwardTowardsMinusX) {
    TPivot* p = TPivot::CreatePivot();
    p->RotateEntity(0, 90, 0);
    p->MoveEntity(0, 0, 1);
    EXPECT_NEAR(p->EntityX(1), -1, kEps);
    EXPECT_NEAR(p->EntityZ(1), 0, kEps);
    EXPECT_NEAR(p->EntityYaw(1), 90, kEps);
}

TEST_F(EngineEntity, GlobalPlacementUnderAParent) {
    TPivot* parent = TPivot::CreatePivot();
    parent->PositionEntity(10, 0, 0);
    TPivot* child = TPivot::CreatePivot(parent);
    // A world position is turned into a local one: world x 0 under a parent at 10 is stored as
    // -10.
    child->PositionEntity(0, 0, 0, 1);
    EXPECT_NEAR(child->EntityX(0), -10, kEps);
    EXPECT_NEAR(child->EntityX(1), 0, kEps);
    parent->MoveEntity(0, 0, 5);
    EXPECT_NEAR(child->EntityZ(1), 5, kEps);  // the child follows

    // A rotated, scaled parent: world placement round-trips.
    TPivot* turned = TPivot::CreatePivot();
    turned->PositionEntity(1, 2, 3);
    turned->RotateEntity(10, 40, 20);
    turned->ScaleEntity(2, 2, 2);
    TPivot* c2 = TPivot::CreatePivot(turned);
    // The parent's turn, scale and offset must all be undone when storing and applied again when
    // reading, so a mistake in either direction shows up here.
    c2->PositionEntity(5, -1, 7, 1);
    EXPECT_NEAR(c2->EntityX(1), 5, kEps);
    EXPECT_NEAR(c2->EntityY(1), -1, kEps);
    EXPECT_NEAR(c2->EntityZ(1), 7, kEps);
    // Global rotation subtracts the parent's world angles: exact for a parent
    // turned about one axis.
    TPivot* yawed = TPivot::CreatePivot();
    yawed->RotateEntity(0, 40, 0);
    TPivot* c3 = TPivot::CreatePivot(yawed);
    // World yaw 30 less the parent's 40 leaves a local yaw of -10.
    c3->RotateEntity(0, 30, 0, 1);
    EXPECT_NEAR(c3->EntityYaw(1), 30, 1e-3);
    EXPECT_NEAR(c3->EntityYaw(0), -10, 1e-3);
}

TEST_F(EngineEntity, GlobalScaleAndTranslate) {
    TPivot* parent = TPivot::CreatePivot();
    parent->ScaleEntity(2, 2, 2);
    TPivot* child = TPivot::CreatePivot(parent);
    // The world scale asked for is divided by the parent's: 2 / 2 stores 1.
    child->ScaleEntity(2, 2, 2, 1);
    EXPECT_EQ(child->sx, 1);
    EXPECT_EQ(child->EntityScaleX(1), 2);
    parent->RotateEntity(0, 90, 0);
    // The step is turned into the parent's frame but not divided by its scale, so a world step of
    // 1 moves the child by 2.
    child->TranslateEntity(0, 0, 1, 1);  // world +z, parent turned
    EXPECT_NEAR(child->EntityZ(1), 2, kEps);  // the parent's scale is not undone
    EXPECT_NEAR(child->EntityX(1), 0, kEps);
}

TEST_F(EngineEntity, PointEntityFacesTheTarget) {
    TPivot* eye = TPivot::CreatePivot();
    eye->PositionEntity(0, 600, -1000);
    TPivot* target = TPivot::CreatePivot();
    eye->PointEntity(target);
    // The distance from the eye to the origin is about 1166, so one forward step of that length
    // lands on the target only if the aim is right. Over such a length a tiny angle error grows,
    // hence the looser tolerance of 0.05.
    eye->MoveEntity(0, 0, std::sqrt(600.f * 600.f + 1000.f * 1000.f));
    EXPECT_NEAR(eye->EntityX(1), 0, 0.05);
    EXPECT_NEAR(eye->EntityY(1), 0, 0.05);
    EXPECT_NEAR(eye->EntityZ(1), 0, 0.05);
    EXPECT_GT(eye->EntityPitch(1), 0);  // looking down is a positive pitch
}

TEST_F(EngineEntity, TFormPointRoundTrip) {
    TPivot* a = TPivot::CreatePivot();
    a->PositionEntity(3, 0, 0);
    a->RotateEntity(0, 90, 0);
    a->ScaleEntity(2, 1, 1);
    TPivot* b = TPivot::CreatePivot(a);
    b->PositionEntity(0, 1, 2);
    // A null entity stands for world space. The point becomes (0, 1, 3) in a's frame, a's yaw
    // turns its z of 3 into x -3, and a's own x of 3 brings it to (0, 1, 0) in the world.
    TEntity::TFormPoint(0, 0, 1, b, nullptr);
    // The results sit in static storage that the next transform overwrites, so they are copied out
    // first.
    float wx = TEntity::TFormedX(), wy = TEntity::TFormedY(), wz = TEntity::TFormedZ();
    TEntity::TFormPoint(wx, wy, wz, nullptr, b);
    EXPECT_NEAR(TEntity::TFormedX(), 0, kEps);
    EXPECT_NEAR(TEntity::TFormedY(), 0, kEps);
    EXPECT_NEAR(TEntity::TFormedZ(), 1, kEps);
    // A vector ignores position: a stands at x 3, yet the result is -1 and not 2.
    TEntity::TFormVector(0, 0, 1, a, nullptr);  // forward of a yawed 90 is -x
    EXPECT_NEAR(TEntity::TFormedX(), -1, kEps);
    // A normal comes back at unit length, so the input length of 3 is lost.
    TEntity::TFormNormal(0, 0, 3, a, nullptr);
    EXPECT_NEAR(TEntity::TFormedX(), -1, kEps);
}

TEST_F(EngineEntity, HiddenIsInheritedNotStored) {
    TPivot* parent = TPivot::CreatePivot();
    TPivot* child = TPivot::CreatePivot(parent);
    parent->HideEntity();
    EXPECT_EQ(child->Hidden(), 1);
    // Only the parent carries the flag; the child's answer is worked out from its ancestors, so
    // showing the parent is enough to bring the child back.
    EXPECT_EQ(child->hide, 0);
    parent->ShowEntity();
    EXPECT_EQ(child->Hidden(), 0);
}

TEST_F(EngineEntity, ChildrenAndSearch) {
    TPivot* root = TPivot::CreatePivot();
    TPivot* a = TPivot::CreatePivot(root);
    TPivot* b = TPivot::CreatePivot(root);
    TPivot* grand = TPivot::CreatePivot(a);
    grand->NameEntity(u"paw");
    // Child numbers start at 1, and 0 or a number past the last gives null. GetChild sees direct
    // children only, while FindChild below also reaches grandchildren.
    EXPECT_EQ(root->GetChild(1), a);
    EXPECT_EQ(root->GetChild(2), b);
    EXPECT_EQ(root->GetChild(3), nullptr);
    EXPECT_EQ(root->GetChild(0), nullptr);
    EXPECT_EQ(root->FindChild(u"paw"), grand);
    EXPECT_EQ(root->FindChild(u"tail"), nullptr);
    EXPECT_EQ(TEntity::CountAllChildren(root, 0), 3);
    // The running count is passed by reference through the search, so it has to start at 0.
    int no = 0;
    EXPECT_EQ(root->GetChildFromAll(2, no), grand);  // pre-order: a, grand, b
}

TEST_F(EngineEntity, FreeingAParentFreesTheSubtree) {
    TPivot* root = TPivot::CreatePivot();
    TPivot* a = TPivot::CreatePivot(root);
    TPivot::CreatePivot(a);
    TPivot::CreatePivot(a);
    TPivot::CreatePivot(root);
    TPivot* other = TPivot::CreatePivot();
    std::vector<TEntity*> freed;
    // The hook gathers pointers to entities that are being freed; they may be counted afterwards
    // but not followed.
    TEntity::hooks().onFree = [&](TEntity* e) { freed.push_back(e); };
    root->FreeEntity();
    // The hook refers to the local vector, so it must be gone before the test returns.
    TEntity::hooks().onFree = nullptr;
    // The root, its two children and the two grandchildren make five.
    EXPECT_EQ(freed.size(), 5u);
    ASSERT_EQ(TEntity::entity_list.size(), 1u);
    EXPECT_EQ(TEntity::entity_list.front(), other);
}

TEST_F(EngineEntity, ClearWorldEmptiesEveryList) {
    TPivot* root = TPivot::CreatePivot();
    TMesh::CreateCube(root);
    TCamera::CreateCamera(root);
    TLight::CreateLight(1, root);
    TGlobal::ClearWorld(1, 0, 0);
    EXPECT_TRUE(TEntity::entity_list.empty());
    EXPECT_TRUE(TCamera::camera_list.empty());
    EXPECT_TRUE(TLight::light_list.empty());
    // The counter is kept beside the list and must fall to 0 with it, or the limit on lights would
    // count ones that no longer exist.
    EXPECT_EQ(TLight::no_lights, 0);
}

TEST_F(EngineEntity, ListOrderByEntityOrder) {
    // Creation has already put the pivot in the list, so it is taken out before its order changes
    // and then inserted again; otherwise it would be listed twice.
    auto make = [](int order) {
        TPivot* p = TPivot::CreatePivot();
        TEntity::entity_list.erase(p->link);
        p->order = order;
        p->EntityListAdd(TEntity::entity_list);
        return p;
    };
    TEntity* a0 = make(0);
    TEntity* n1 = make(-1);
    TEntity* p1 = make(1);
    TEntity* b0 = make(0);
    TEntity* p2 = make(2);
    TEntity* p1b = make(1);
    TEntity* n1b = make(-1);
    TEntity* n2 = make(-2);
    std::vector<TEntity*> got(TEntity::entity_list.begin(), TEntity::entity_list.end());
    // Higher orders come first. Among equals, a positive order puts the newest in front (p1b
    // before p1), while zero and negative orders keep the order of creation (a0 before b0, n1
    // before n1b).
    std::vector<TEntity*> want = {p2, p1b, p1, a0, b0, n1, n1b, n2};
    EXPECT_EQ(got, want);
}

TEST_F(EngineEntity, TexturesAndBrushFields) {
    TMesh* m = TMesh::CreateCube();
    auto tex = std::make_shared<TTexture>();
    tex->no_frames = 4;
    // The frame is held within 0 to no_frames - 1, so 10 becomes 3 and -2 becomes 0. The last
    // argument is the slot, and no_texs rises to slot + 1.
    m->EntityTexture(tex.get(), 10, 0);
    EXPECT_EQ(m->brush->tex_frame, 3);
    m->EntityTexture(tex.get(), -2, 1);
    EXPECT_EQ(m->brush->tex_frame, 0);
    EXPECT_EQ(m->brush->no_texs, 2);
    // A null texture empties the slot and raises no_texs, without failing.
    m->EntityTexture(nullptr, 5, 3);
    EXPECT_EQ(m->brush->tex[3], nullptr);
    EXPECT_EQ(m->brush->no_texs, 4);
    EXPECT_EQ(m->brush->tex_frame, 0);
    // A null brush leaves the entity's own brush as it was.
    m->PaintEntity(nullptr);
    EXPECT_EQ(m->brush->no_texs, 4);

    m->EntityColor(255, 0, 51);
    // Colours arrive as 0 to 255 and are stored as fractions: 51 / 255 = 0.2.
    EXPECT_FLOAT_EQ(m->brush->blue, 0.2f);
    m->EntityBlend(3);
    EXPECT_EQ((*m->surf_list)[0]->brush->blend, 3);  // surfaces follow
    // A second radius of 0 means the first one is used for y too.
    m->EntityRadius(2, 0);
    EXPECT_EQ(m->radius_y, 2);
}

TEST_F(EngineEntity, CopyEntityCopiesChildrenAndShowsTheCopy) {
    TMesh* m = TMesh::CreateCube();
    m->NameEntity(u"dog");
    TPivot* c = TPivot::CreatePivot(m);
    c->NameEntity(u"tail");
    m->PositionEntity(1, 2, 3);
    m->HideEntity();
    auto* copy = static_cast<TMesh*>(m->CopyEntity(nullptr));
    EXPECT_EQ(copy->hide, 0);
    EXPECT_EQ(copy->EntityName(), u"dog");
    ASSERT_EQ(copy->CountChildren(), 1);
    EXPECT_EQ(copy->GetChild(1)->EntityName(), u"tail");
    // The copy shares its surfaces with the source, so a change to them shows in both, but it has
    // its own brush and can be coloured apart.
    EXPECT_EQ(copy->surf_list, m->surf_list);  // shared surfaces
    EXPECT_NE(copy->brush, m->brush);
    EXPECT_NEAR(copy->EntityZ(1), 3, kEps);
    // The tail sits at its parent's origin, so a world z of 3 shows that the copied child hangs
    // from the placed copy.
    EXPECT_NEAR(copy->GetChild(1)->EntityZ(1), 3, kEps);
}

TEST_F(EngineEntity, CollisionAndPickListsHearOfChanges) {
    std::vector<std::pair<int, int>> types, picks;
    TEntity::hooks().onType = [&](TEntity*, int o, int n) { types.push_back({o, n}); };
    TEntity::hooks().onPickMode = [&](TEntity*, int o, int n) { picks.push_back({o, n}); };
    TPivot* p = TPivot::CreatePivot();
    p->EntityType(3);
    p->EntityType(3);
    p->EntityType(0);
    p->EntityPickMode(2);
    p->EntityPickMode(1);
    p->EntityPickMode(0);
    TEntity::hooks().onType = nullptr;
    TEntity::hooks().onPickMode = nullptr;
    // Setting the same type again is not reported.
    EXPECT_EQ(types, (std::vector<std::pair<int, int>>{{0, 3}, {3, 0}}));
    // The pick hook fires only when the mode leaves or returns to 0; the change from 2 to 1 keeps
    // the entity pickable and goes unreported.
    EXPECT_EQ(picks, (std::vector<std::pair<int, int>>{{0, 2}, {1, 0}}));
}

}  // namespace
