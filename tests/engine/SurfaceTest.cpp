/*
 * Checks how a surface stores vertices, triangles, colours and normals, and how it and brushes are
 * compared. Where the stored form differs from what callers pass in, the raw arrays are read
 * beside the accessors. Each test builds its own objects, so the tests can run in any order.
 */
#include <gtest/gtest.h>

#include "engine/TBrush.h"
#include "engine/TSurface.h"

namespace {

TEST(EngineSurface, StoredFormAndAccessors) {
    TSurface s;
    EXPECT_EQ(s.AddVertex(0, 0, 1, 0.5f, 0.25f, 9), 0);
    // Z is stored negated and VertexZ turns it back, so 1 goes in, -1 is held and 1 comes out.
    EXPECT_EQ(s.vert_coords[2], -1);
    EXPECT_EQ(s.VertexZ(0), 1);
    EXPECT_EQ(s.VertexU(0, 0), 0.5f);
    // AddVertex fills only coordinate set 0, and the w of 9 is not kept.
    EXPECT_EQ(s.VertexV(0, 1), 0);
    EXPECT_EQ(s.VertexW(0, 0), 0);
    s.AddVertex(1, 0, 0);
    s.AddVertex(0, 1, 0);
    EXPECT_EQ(s.AddTriangle(0, 1, 2), 1);
    // Corners are stored in reverse, 0, 1, 2 as 2, 1, 0; TriangleVertex undoes this.
    EXPECT_EQ(s.tris[0], 2);
    EXPECT_EQ(s.tris[2], 0);
    EXPECT_EQ(s.TriangleVertex(0, 0), 0);
    EXPECT_EQ(s.TriangleVertex(0, 2), 2);
    // (p1 - p0) x (p2 - p1) with p = (0,0,1), (1,0,0), (0,1,0)
    EXPECT_FLOAT_EQ(s.TriangleNX(0), 1);
    // (1,0,-1) x (-1,1,0) is (1,1,1), so the normal is not scaled to unit length.
    EXPECT_FLOAT_EQ(s.TriangleNY(0), 1);
    EXPECT_FLOAT_EQ(s.TriangleNZ(0), 1);
    s.VertexColor(1, 255, 51, 0, 0.5f);
    EXPECT_FLOAT_EQ(s.VertexRed(1), 255);
    EXPECT_FLOAT_EQ(s.VertexGreen(1), 51);
    EXPECT_FLOAT_EQ(s.VertexAlpha(1), 0.5f);  // alpha is not scaled
    s.VertexNormal(2, 0, 0, 1);
    EXPECT_EQ(s.vert_norm[8], -1);
    EXPECT_EQ(s.VertexNZ(2), 1);
    s.VertexTexCoords(2, 0.1f, 0.2f, 0, 1);
    EXPECT_FLOAT_EQ(s.VertexU(2, 1), 0.1f);
    EXPECT_EQ(s.VertexU(2, 2), 0);
}

TEST(EngineSurface, CapacitiesDouble) {
    TSurface s;
    // Capacity starts at 1 and doubles once the count reaches it, so a spare slot always remains:
    // the fourth vertex takes it from 4 to 8.
    int expected[] = {2, 4, 4, 8, 8, 8, 8, 16};
    for (int want : expected) {
        s.AddVertex(0, 0, 0);
        EXPECT_EQ(s.vert_array_size, want) << s.no_verts;
        EXPECT_GT(s.vert_array_size, s.no_verts);
        EXPECT_GE(s.vert_col.size(), size_t(s.no_verts) * 4);
    }
}

TEST(EngineSurface, BufferFlags) {
    TSurface s;
    s.reset_vbo = 0;
    s.AddVertex(0, 0, 0);
    // A new vertex grows every array, so every vertex buffer is uploaded again.
    EXPECT_EQ(s.reset_vbo, 1 | 2 | 4 | 8);
    s.reset_vbo = 0;
    s.AddTriangle(0, 0, 0);
    EXPECT_EQ(s.reset_vbo, 1 | 2 | 16);
    s.reset_vbo = 0;
    s.VertexColor(0, 1, 1, 1);
    EXPECT_EQ(s.reset_vbo, 8);
}

TEST(EngineSurface, ClearKeepsWhatIsNotAsked) {
    TSurface s;
    for (int i = 0; i < 3; ++i) s.AddVertex(float(i), 0, 0);
    s.AddTriangle(0, 1, 2);
    s.vert_bone1_no = {1, 1, 1};
    s.reset_vbo = 0;
    s.ClearSurface(1, 0);
    EXPECT_EQ(s.no_verts, 0);
    EXPECT_EQ(s.no_tris, 1);
    // -1 has every bit set, so all buffers count as changed.
    EXPECT_EQ(s.reset_vbo, -1);
    EXPECT_EQ(s.vert_bone1_no.size(), 3u);
    EXPECT_EQ(s.vert_array_size, 1);
    // Triangles now name vertices that are gone: the surface is not drawable.
    EXPECT_FALSE(s.IndicesValid());
    for (int i = 0; i < 3; ++i) s.AddVertex(0, 0, 0);
    EXPECT_TRUE(s.IndicesValid());
}

TEST(EngineSurface, RefusesVerticesPastSixteenBits) {
    TSurface s;
    for (int i = 0; i < TSurface::kMaxVertices; ++i) ASSERT_EQ(s.AddVertex(0, 0, 0), i);
    EXPECT_EQ(s.AddVertex(0, 0, 0), -1);
    EXPECT_EQ(s.no_verts, TSurface::kMaxVertices);
}

TEST(EngineSurface, RemoveTriAndRemoveVerts) {
    TSurface s;
    for (int i = 0; i < 6; ++i) s.AddVertex(float(i), 0, 0);
    s.AddTriangle(0, 1, 2);
    s.AddTriangle(1, 2, 3);
    s.AddTriangle(3, 4, 5);
    // Later triangles move down one place, so the next call with index 0 removes (1, 2, 3).
    TSurface::RemoveTri(&s, 0);
    ASSERT_EQ(s.no_tris, 2);
    EXPECT_EQ(s.TriangleVertex(0, 0), 1);
    EXPECT_EQ(s.TriangleVertex(1, 0), 3);
    TSurface::RemoveTri(&s, 0);
    s.VertexColor(4, 10, 20, 30, 0.5f);
    // Only (3, 4, 5) is left. Vertices 0 to 2 are unused and dropped, and the rest are renumbered
    // 3 to 0, 4 to 1, 5 to 2. Colour follows its vertex, but alpha comes back as 1.
    TSurface::RemoveVerts(&s);
    ASSERT_EQ(s.no_verts, 3);
    EXPECT_EQ(s.VertexX(0), 3);
    EXPECT_EQ(s.TriangleVertex(0, 2), 2);
    EXPECT_NEAR(s.VertexGreen(1), 20, 1e-3);
    EXPECT_EQ(s.VertexAlpha(1), 1);
}

TEST(EngineSurface, CopyAndCompare) {
    TSurface s;
    s.AddVertex(1, 2, 3);
    s.alpha_enable = 1;
    s.brush->BrushAlpha(0.5f);
    auto c = s.Copy();
    EXPECT_EQ(c->VertexZ(0), 3);
    EXPECT_EQ(c->alpha_enable, 0);
    EXPECT_NE(c->brush, s.brush);
    EXPECT_EQ(c->brush->alpha, 0.5f);
    // The sign gives an order: swapping the two sides turns 1 into -1.
    EXPECT_EQ(s.Compare(c.get()), 1);
    EXPECT_EQ(c->Compare(&s), -1);
    EXPECT_EQ(s.Compare(nullptr), 0);
}

TEST(EngineBrush, CompareBrushes) {
    TBrush a, b;
    EXPECT_EQ(TBrush::CompareBrushes(&a, &b), 1);
    EXPECT_EQ(TBrush::CompareBrushes(nullptr, nullptr), 1);
    EXPECT_EQ(TBrush::CompareBrushes(&a, nullptr), 0);
    b.name = u"other";
    b.tex_frame = 3;
    EXPECT_EQ(TBrush::CompareBrushes(&a, &b), 1);  // name and frame ignored
    b.BrushAlpha(0.5f);
    EXPECT_EQ(TBrush::CompareBrushes(&a, &b), 0);
}

}  // namespace
