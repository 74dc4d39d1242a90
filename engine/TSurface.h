// One part of a mesh drawn with one brush: growable vertex arrays, 16-bit
// triangle indices and the bookkeeping of its vertex buffers. Stored values
// are right-handed: z negated, triangles in reversed winding.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

class TBrush;

class TSurface {
public:
    enum : int { VBO_COORDS = 1, VBO_TEXCOORDS = 2, VBO_NORMALS = 4, VBO_COLORS = 8,
                 VBO_TRIS = 16, VBO_ALL = 31 };
    static constexpr int kMaxVertices = 65536;

    int no_verts = 0, no_tris = 0;
    std::vector<uint16_t> tris;
    std::vector<float> vert_coords;
    std::vector<float> vert_tex_coords0, vert_tex_coords1;
    std::vector<float> vert_norm;
    std::vector<float> vert_col;
    std::vector<int> vert_bone1_no, vert_bone2_no, vert_bone3_no, vert_bone4_no;
    std::vector<float> vert_weight1, vert_weight2, vert_weight3, vert_weight4;
    std::shared_ptr<TBrush> brush;
    std::array<unsigned, 7> vbo_id{};
    int vert_array_size = 1, tri_array_size = 1;
    int vmin = 1000000, vmax = 0;
    int reset_vbo = -1;
    int alpha_enable = 0;

    TSurface();
    ~TSurface();
    TSurface(const TSurface&) = delete;
    TSurface& operator=(const TSurface&) = delete;

    int Compare(const TSurface* other) const;
    std::shared_ptr<TSurface> Copy() const;
    void PaintSurface(const TBrush* brush);
    void ClearSurface(int vertices = 1, int triangles = 1);
    // Returns the new vertex's index, or -1 when the surface already holds
    // kMaxVertices (its indices are 16-bit).
    int AddVertex(float x, float y, float z, float u = 0, float v = 0, float w = 0);
    int AddTriangle(int i0, int i1, int i2);
    int CountVertices() const { return no_verts; }
    int CountTriangles() const { return no_tris; }
    void VertexCoords(int v, float x, float y, float z);
    void VertexColor(int v, float r, float g, float b, float a = 1);
    void VertexNormal(int v, float nx, float ny, float nz);
    void VertexTexCoords(int v, float u, float vv, float w = 0, int set = 0);
    float VertexX(int v) const { return vert_coords[v * 3]; }
    float VertexY(int v) const { return vert_coords[v * 3 + 1]; }
    float VertexZ(int v) const { return -vert_coords[v * 3 + 2]; }
    float VertexRed(int v) const { return vert_col[v * 4] * 255.0f; }
    float VertexGreen(int v) const { return vert_col[v * 4 + 1] * 255.0f; }
    float VertexBlue(int v) const { return vert_col[v * 4 + 2] * 255.0f; }
    float VertexAlpha(int v) const { return vert_col[v * 4 + 3]; }
    float VertexNX(int v) const { return vert_norm[v * 3]; }
    float VertexNY(int v) const { return vert_norm[v * 3 + 1]; }
    float VertexNZ(int v) const { return -vert_norm[v * 3 + 2]; }
    float VertexU(int v, int set = 0) const;
    float VertexV(int v, int set = 0) const;
    float VertexW(int v, int set = 0) const { return 0; }
    // Corner in the order given (corner 0 = the first index given).
    int TriangleVertex(int t, int corner) const { return tris[t * 3 + 2 - corner]; }
    void UpdateNormals() {}
    float TriangleNX(int t) const;
    float TriangleNY(int t) const;
    float TriangleNZ(int t) const;
    // Whether every stored index names an existing vertex (a surface whose
    // vertices were cleared under its triangles is not drawn).
    bool IndicesValid() const;
    // Uploads the arrays flagged in reset_vbo (GL context required).
    void UpdateVBO();
    // Deletes the buffers and forgets their names, so a later upload starts
    // afresh.
    void FreeVBO();

    static void RemoveTri(TSurface* surface, int t);
    static void RemoveVerts(TSurface* surface);

private:
    void GrowVertices();
    void ResizeVertexArrays();
};
