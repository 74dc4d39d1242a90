// The command layer's exceptions to plain forwarding, and the debug pages.
#include <gtest/gtest.h>

#include <map>
#include <type_traits>

#include "engine/Commands.h"
#include "engine/TBrush.h"
#include "engine/TCamera.h"
#include "engine/TDebug.h"
#include "engine/TMesh.h"
#include "engine/TSprite.h"
#include "engine/TTexture.h"

namespace {

// Exercises the global command functions where they do more than pass a call on: filtering by
// entity class, converting a result, refusing null, and printing debug pages. Tests create their
// entities through the commands and then read the objects' own fields to see what took effect. The
// entity list is shared by the whole program, so the fixture empties it after each test. Camera
// tests need matrices and a viewport filled in by hand first, since nothing is rendered here.
class CommandTest : public testing::Test {
   protected:
    // Takes the front afresh each round because freeing changes the list; the loop ends only
    // because FreeEntity removes entries from it.
    void TearDown() override {
        while (!TEntity::entity_list.empty()) TEntity::entity_list.front()->FreeEntity();
    }
};

// A camera at the origin as an 800x600 perspective render leaves it.
void Rendered(TCamera* cam) {
    const double a = 800.0 / 600, n = 1, f = 1000;
    // Column by column: x is scaled by 0.75, y by 1, and the -1 makes w equal to -z, so points
    // ahead have negative z.
    const double proj[16] = {
        1 / a, 0, 0, 0, 0, 1, 0, 0, 0, 0, (f + n) / (n - f), -1, 0, 0, 2 * f * n / (n - f), 0};
    for (int i = 0; i < 16; ++i) {
        cam->proj_mat[i] = proj[i];
        // Indices 0, 5, 10 and 15 are the diagonal, giving an identity view.
        cam->mod_mat[i] = i % 5 == 0 ? 1 : 0;
    }
    cam->viewport[2] = cam->vwidth = 800;
    cam->viewport[3] = cam->vheight = 600;
}

TEST_F(CommandTest, TexturingActsOnMeshesOnly) {
    auto tex = std::make_shared<TTexture>();
    TPivot* pivot = CreatePivot();
    TSprite* sprite = CreateSprite();
    EXPECT_EQ(EntityTexture(pivot, tex.get(), 0, 0), 0);
    EXPECT_EQ(pivot->brush->tex[0], nullptr);
    EntityTexture(sprite, tex.get(), 0, 0);
    EXPECT_EQ(sprite->brush->tex[0].get(), tex.get());

    auto red = CreateBrush(255, 0, 0);
    PaintEntity(pivot, red);
    // Red paint would have set green to 0, so 1 shows that the pivot's brush was left alone.
    EXPECT_FLOAT_EQ(pivot->brush->green, 1);
    PaintEntity(sprite, red);
    EXPECT_FLOAT_EQ(sprite->brush->green, 0);
}

TEST_F(CommandTest, CameraCommandsAndMatrixElements) {
    TCamera* cam = CreateCamera();
    Rendered(cam);
    TMesh* cube = CreateCube();
    PositionEntity(cube, 3, 0, 10);
    static_assert(std::is_same_v<decltype(EntityInView(cube, cam)), int>);
    EXPECT_EQ(EntityInView(cube, cam), int(cam->EntityInView(cube)));
    EXPECT_FLOAT_EQ(GetMatElement(cube, 3, 0), 3);
    EXPECT_FLOAT_EQ(GetMatElement(cube, 3, 2), -10);  // stored values: z negated

    CameraProject(cam, 0, 0, 10);
    EXPECT_NEAR(ProjectedX(), 400, 1e-3f);
    EXPECT_NEAR(ProjectedY(), 300, 1e-3f);
    // x = 10 at depth 10 gives 7.5 / 10 = 0.75 of the half-width, right of centre.
    CameraProject(cam, 10, 0, 10);
    EXPECT_GT(ProjectedX(), 400);
}

TEST_F(CommandTest, NullObjectsAreRefused) {
    EXPECT_EQ(EntityX(nullptr), 0);
    EXPECT_EQ(CopyEntity(nullptr), nullptr);
    EXPECT_EQ(FreeEntity(nullptr), 0);
    EXPECT_EQ(CountVertices(nullptr), 0);
    EXPECT_EQ(EntityName(nullptr), u"");
    // Returns nothing to compare; getting past the call is the check.
    ScaleMesh(nullptr, 1, 1, 1);
    EXPECT_EQ(EmptyCommand7(), 0);
}

TEST_F(CommandTest, DebugPages) {
    std::map<int, UString> lines;  // by y, for text at x = 0
    auto saved = TDebug::textOut();
    // Captures the local map by reference, so the saved output must be put back before the test
    // returns.
    TDebug::textOut() = [&](int x, int y, const UString& t) {
        if (x == 0) lines[y] = t;
    };
    TPivot* lone = CreatePivot();
    NameEntity(lone, u"lone");
    TDebug::entity_index = 0;
    TDebug::page = 2;
    EXPECT_EQ(TDebug::DebugEntity(lone, nullptr), lone);  // no descendants: itself
    EXPECT_EQ(lines[0], u"Entity: 0/0. Name: lone. Class: Pivot");
    EXPECT_EQ(lines[80], u"Entity is not a mesh!");

    TDebug::page = 5;  // shows what page 4 shows
    TDebug::DebugEntity(lone, nullptr);
    EXPECT_EQ(lines[40], u"3. Camera Info");
    EXPECT_EQ(lines[80], u"Camera entity not specified!");

    // The indicators go with a cleared world and come back when needed.
    TDebug::indicators = 1;
    TDebug::DebugEntity(lone, nullptr);
    ASSERT_TRUE(TDebug::sphere);
    TDebug::sphere->FreeEntity();
    EXPECT_EQ(TDebug::sphere, nullptr);
    // Runs with the sphere pointer null again, so the indicator has to be made anew.
    TDebug::DebugEntity(lone, nullptr);
    TDebug::indicators = 0;

    // Drops the earlier pages' text, so the lines checked below can only come from EntityInfo1.
    lines.clear();
    TDebug::EntityInfo1(lone);
    EXPECT_EQ(lines[100], u"X: 0");        // within 0.0001 of zero
    EXPECT_EQ(lines[400], u"1.00000000");  // matrix row 0, column 0
    TDebug::textOut() = saved;
}

}  // namespace
