/*
 * Builds primitive, loaded and hand-made meshes and checks their geometry, bounds, blending flags,
 * brushes and copies. Surfaces are numbered from 1, while vertices and triangles are numbered from
 * 0. Mesh-wide calls such as ScaleMesh, FlipMesh and RotateMesh rewrite the vertices, and the
 * tests read the results back through the surfaces or the bounds. CombineBrushes and SmoothNormals
 * are tested on bare brushes and arrays, without a scene.
 */
#include <gtest/gtest.h>

#include "SceneFixture.h"
#include "engine/SmoothNormals.h"
#include "engine/TMesh.h"
#include "engine/TSprite.h"
#include "engine/TSurface.h"
#include "engine/TTexture.h"

namespace {

class EngineMesh : public SceneTest {};

TEST_F(EngineMesh, PrimitiveCounts) {
    // An open cylinder of n segments has n + 1 columns of 2 vertices and 2n triangles. Its two
    // caps form a second surface with 2n vertices and 2(n - 2) triangles, so 8 segments give 18 +
    // 16 and 16 + 12.
    struct Case {
        const char* what;
        TMesh* mesh;
        int surfaces, vertices, triangles;
    } cases[] = {
        {"cube", TMesh::CreateCube(), 1, 24, 12},
        {"sphere 2", TMesh::CreateSphere(2), 1, 16, 8},
        // 16 cap columns of 6 vertices and 2 triangles, 16 x 6 band quads
        {"sphere 8", TMesh::CreateSphere(8), 1, 16 * 6 + 16 * 6 * 4, 16 * 2 + 16 * 6 * 2},
        {"cylinder 8 solid", TMesh::CreateCylinder(8, 1), 2, 18 + 16, 16 + 12},
        {"cylinder 8 open", TMesh::CreateCylinder(8, 0), 1, 18, 16},
        {"cone 8 solid", TMesh::CreateCone(8, 1), 2, 8 + 9 + 9, 8 + 7},
        {"cone 3 open", TMesh::CreateCone(3, 0), 1, 3 + 4, 3},
    };
    for (auto& c : cases) {
        ASSERT_NE(c.mesh, nullptr) << c.what;
        EXPECT_EQ(c.mesh->CountSurfaces(), c.surfaces) << c.what;
        EXPECT_EQ(c.mesh->CountVertices(), c.vertices) << c.what;
        EXPECT_EQ(c.mesh->CountTriangles(), c.triangles) << c.what;
    }
    // A segment count out of range gives null and no clamped mesh, so callers have to check the
    // result.
    EXPECT_EQ(TMesh::CreateSphere(1), nullptr);
    EXPECT_EQ(TMesh::CreateSphere(101), nullptr);
    EXPECT_EQ(TMesh::CreateCylinder(2), nullptr);
    EXPECT_EQ(TMesh::CreateCone(101), nullptr);
}

TEST_F(EngineMesh, PrimitivesFaceOutwards) {
    // Every triangle's given-order normal points away from the centre, and
    // the sphere's smoothed normals are unit radial vectors.
    for (TMesh* m : {TMesh::CreateCube(), TMesh::CreateSphere(6), TMesh::CreateCylinder(6, 1),
                     TMesh::CreateCone(6, 1)}) {
        for (int s = 1; s <= m->CountSurfaces(); ++s) {
            TSurface* surf = m->GetSurface(s);
            for (int t = 0; t < surf->CountTriangles(); ++t) {
                float nx = surf->TriangleNX(t), ny = surf->TriangleNY(t), nz = surf->TriangleNZ(t);
                if (nx * nx + ny * ny + nz * nz < 1e-8f) continue;  // the cone's zero-area cap
                // These shapes are convex around the origin, so the triangle's centre, taken as a
                // vector, already points outwards.
                float cx = 0, cy = 0, cz = 0;
                for (int c = 0; c < 3; ++c) {
                    int v = surf->TriangleVertex(t, c);
                    cx += surf->VertexX(v) / 3, cy += surf->VertexY(v) / 3, cz += surf->VertexZ(v) / 3;
                }
                // The given-order normal of an outside face points outwards.
                EXPECT_GT(nx * cx + ny * cy + nz * cz, 0) << s << " t" << t;
            }
        }
    }
    TMesh* sphere = TMesh::CreateSphere(8);
    TSurface* s = sphere->GetSurface(1);
    for (int v = 0; v < s->CountVertices(); v += 7) {
        float x = s->VertexX(v), y = s->VertexY(v), z = s->VertexZ(v);
        // The sphere has radius 1, so this dot product is near 1 only if the normal has unit
        // length and runs along the position.
        EXPECT_NEAR(s->VertexNX(v) * x + s->VertexNY(v) * y + s->VertexNZ(v) * z, 1, 5e-3) << v;
    }
}

TEST_F(EngineMesh, BoundsAndCullRadius) {
    TMesh* m = TMesh::CreateCube();
    m->ScaleMesh(2, 1, 1);
    EXPECT_FLOAT_EQ(m->MeshWidth(), 4);
    EXPECT_FLOAT_EQ(m->MeshHeight(), 2);
    // The radius comes from the largest extent alone: a width of 4 is treated as a cube of side 4,
    // whose half diagonal is sqrt(12). The real 4 x 2 x 2 box would give sqrt(6).
    EXPECT_NEAR(m->cull_radius, 2 * std::sqrt(3.f), 1e-5);
    // The radius is stored negated, and a negative value marks it as set by the user. Passing -5
    // further down therefore stores +5, which counts as computed and is overwritten by GetBounds.
    m->MeshCullRadius(5);
    m->ScaleMesh(1, 1, 1);
    m->GetBounds();
    EXPECT_EQ(m->cull_radius, -5);  // user-set, kept
    m->MeshCullRadius(-5);
    m->ScaleMesh(1, 1, 1);
    m->GetBounds();
    EXPECT_NEAR(m->cull_radius, 2 * std::sqrt(3.f), 1e-5);  // replaced
    m->PositionMesh(0, 0, 10);
    m->GetBounds();
    EXPECT_FLOAT_EQ(m->max_z, 11);  // interface z
    // An empty mesh has empty bounds and a non-negative radius.
    TMesh* empty = TMesh::CreateMesh();
    EXPECT_EQ(empty->MeshWidth(), 0);
    EXPECT_EQ(empty->cull_radius, 0);
}

TEST_F(EngineMesh, FitMeshUniform) {
    TMesh* m = TMesh::CreateCube();
    m->ScaleMesh(2, 1, 1);  // 4 x 2 x 2
    // The uniform fit takes the smallest ratio, 2 / 4, for all axes. That gives 2 x 1 x 1, centred
    // in the box, so y and z start at (2 - 1) / 2 = 0.5.
    m->FitMesh(0, 0, 0, 2, 2, 2, 1);
    EXPECT_NEAR(m->MeshWidth(), 2, 1e-5);
    EXPECT_NEAR(m->MeshHeight(), 1, 1e-5);
    EXPECT_NEAR(m->MeshDepth(), 1, 1e-5);
    EXPECT_NEAR(m->min_y, 0.5f, 1e-5);
    EXPECT_NEAR(m->min_z, 0.5f, 1e-5);
    EXPECT_NEAR(m->min_x, 0, 1e-5);
}

TEST_F(EngineMesh, AlphaFlagsOnlyTheBlendedSurface) {
    TMesh* m = TMesh::CreateMesh();
    auto alphaTex = std::make_shared<TTexture>();
    alphaTex->flags = TTexture::ALPHA;
    TSurface* a = m->CreateSurface();
    a->brush->BrushTexture(alphaTex.get());
    TSurface* plain = m->CreateSurface();
    // Alpha() also refreshes alpha_enable on the surfaces, so it has to run before the flags are
    // read. A fade_alpha belongs to the whole mesh and flags the plain surface too.
    EXPECT_EQ(m->Alpha(), 1);
    EXPECT_EQ(a->alpha_enable, 1);
    EXPECT_EQ(plain->alpha_enable, 0);
    m->fade_alpha = 0.5f;
    m->Alpha();
    EXPECT_EQ(plain->alpha_enable, 1);
    TMesh* cube = TMesh::CreateCube();
    EXPECT_EQ(cube->Alpha(), 0);
    cube->EntityFX(32);
    EXPECT_EQ(cube->Alpha(), 1);
}

TEST_F(EngineMesh, AddMeshMergesByBrushAndOffsetsIndices) {
    TMesh* src = TMesh::CreateCube();
    TMesh* dst = TMesh::CreateCube();
    // The receiver is the source: src is appended to dst and stays as it was.
    src->AddMesh(dst);
    ASSERT_EQ(dst->CountSurfaces(), 1);
    TSurface* s = dst->GetSurface(1);
    EXPECT_EQ(s->CountVertices(), 48);
    EXPECT_EQ(s->CountTriangles(), 24);
    // Triangles 0 to 11 are dst's own, so 12 is the first one added, with its indices moved up by
    // the 24 vertices already there.
    EXPECT_EQ(s->TriangleVertex(12, 0), 24);
    EXPECT_EQ(s->reset_vbo, -1);
    auto red = TBrush::CreateBrush(255, 0, 0);
    // With a different brush src no longer matches dst's surface, so the next AddMesh opens a
    // second one.
    src->PaintMesh(red.get());
    src->AddMesh(dst);
    EXPECT_EQ(dst->CountSurfaces(), 2);
    TMesh* deep = src->CopyMesh();
    EXPECT_NE(deep->GetSurface(1), src->GetSurface(1));
    EXPECT_EQ(deep->CountVertices(), 24);
}

TEST_F(EngineMesh, LoadAnimMeshOfAMissingFileIsACube) {
    TPivot* parent = TPivot::CreatePivot();
    TMesh* m = TMesh::LoadAnimMesh(u"/nonexistent/dog.3ds", parent);
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(m->CountVertices(), 24);
    EXPECT_EQ(m->GetParent(), nullptr);
}

TEST_F(EngineMesh, FlipAndRotate) {
    TMesh* m = TMesh::CreateCube();
    TSurface* s = m->GetSurface(1);
    float nz = s->VertexNZ(0);
    int first = s->TriangleVertex(0, 0);
    m->FlipMesh();
    EXPECT_EQ(s->VertexNZ(0), -nz);
    // Reversing the corners along with the normals keeps the winding and the lighting on the same
    // side.
    EXPECT_EQ(s->TriangleVertex(0, 2), first);
    TMesh* r = TMesh::CreateMesh();
    TSurface* rs = r->CreateSurface();
    rs->AddVertex(0, 0, 1);
    // The yaw sign is opposite to TMatrix::Rotate, where +90 carries +z to +x.
    r->RotateMesh(0, 90, 0);  // forward turns towards -x
    EXPECT_NEAR(rs->VertexX(0), -1, 1e-5);
    TMesh* p = TMesh::CreateMesh();
    TSurface* ps = p->CreateSurface();
    ps->AddVertex(0, 1, 0);
    p->RotateMesh(90, 0, 0);  // a positive pitch tips up to forward
    EXPECT_NEAR(ps->VertexZ(0), 1, 1e-5);
}

TEST(EngineMeshDraw, CombinedBrush) {
    struct Case {
        float eShine, sShine, shine;
    } shines[] = {{0.5f, 0, 0.5f}, {0.5f, 0.5f, 0.25f}, {0, 0.5f, 0.25f}, {0, 0, 0}};
    for (auto& c : shines) {
        TBrush e, s;
        e.shine = c.eShine, s.shine = c.sShine;
        EXPECT_FLOAT_EQ(TMesh::CombineBrushes(e, &s, 0).shine, c.shine) << c.eShine << " " << c.sShine;
    }
    TBrush e, s;
    e.alpha = 0.5f, e.red = 0.5f, e.fx = 1, s.fx = 16, s.blend = 3, s.red = 0.5f;
    // The third argument is taken off the alpha, 0.5 - 0.5 = 0, where a product would leave 0.25.
    TBrush c = TMesh::CombineBrushes(e, &s, 0.5f);
    EXPECT_EQ(c.alpha, 0);
    EXPECT_EQ(c.red, 0.25f);
    EXPECT_EQ(c.fx, 17);
    EXPECT_EQ(c.blend, 3);  // the entity's 0 defers to the surface
    e.blend = 2;
    EXPECT_EQ(TMesh::CombineBrushes(e, &s, 0).blend, 2);
}

TEST_F(EngineMesh, SpritesBlendByTheirFlags) {
    TSprite* additive = TSprite::LoadSprite(u"/nonexistent/icon.png", 1);
    EXPECT_EQ(additive->brush->blend, 3);
    EXPECT_EQ(additive->brush->tex[0], nullptr);  // a missing image leaves it untextured
    EXPECT_EQ(additive->brush->fx, 1);
    EXPECT_EQ(TSprite::LoadSprite(u"/nonexistent/icon.png", 2)->brush->blend, 0);
    EXPECT_EQ(TSprite::LoadSprite(u"/nonexistent/icon.png", 4)->brush->blend, 0);
    EXPECT_EQ(additive->CountVertices(), 4);
    auto* copy = static_cast<TSprite*>(additive->CopyEntity());
    EXPECT_EQ(copy->EntityClass(), u"Sprite");
    // CopyEntity shares the surfaces with its source, unlike CopyMesh, which makes new ones.
    EXPECT_EQ(copy->surf_list, additive->surf_list);
}

TEST(EngineSmoothNormals, SharedPositionsAndTolerance) {
    // Two triangles at right angles meeting at an edge, their vertices
    // separate (a seam): stored order, facing +x and +y.
    const uint16_t idx[] = {0, 1, 2, 3, 4, 5};
    const float faces[] = {
        0, 0, 0, 0, 1, 0, 0, 0, 1,   // x = 0 plane
        0, 0, 0, 0, 0, 1, 1, 0, 0,   // y = 0 plane
    };
    float n[18];
    // The output has three floats per vertex, so n[3] starts vertex 1 and n[9] starts vertex 3.
    // The face normals +x and +y add up to (1, 1, 0), which normalises to 0.7071 each.
    SmoothNormals(2, 6, idx, faces, n);
    float len0 = std::sqrt(n[0] * n[0] + n[1] * n[1] + n[2] * n[2]);
    EXPECT_NEAR(len0, 1, 1e-5);
    EXPECT_NEAR(std::fabs(n[0]), 0.7071f, 1e-3);  // vertex 0 and 3 share a position
    EXPECT_NEAR(std::fabs(n[1]), 0.7071f, 1e-3);
    EXPECT_NEAR(n[9], n[0], 1e-6);
    EXPECT_NEAR(std::fabs(n[3]), 1, 1e-5);  // vertex 1 only on the first face

    // A tiny offset still counts as one position, a larger one does not.
    for (float off : {0.0000005f, 0.00001f}) {
        float moved[18];
        std::copy(faces, faces + 18, moved);
        // Only vertex 3 moves, so once the offset is too large vertex 0 keeps its own face's
        // normal and the two differ.
        moved[9] += off, moved[10] += off, moved[11] += off;
        SmoothNormals(2, 6, idx, moved, n);
        bool shared = std::fabs(n[0] - n[9]) < 1e-5f && std::fabs(n[1] - n[10]) < 1e-5f;
        EXPECT_EQ(shared, off < 1e-6f) << off;
    }
    // A vertex no triangle touches gets a zero normal, not NaN.
    SmoothNormals(0, 1, idx, faces, n);
    EXPECT_EQ(n[0], 0);
}

}  // namespace
