/*
 * Keeps a surface's geometry in CPU arrays and mirrors it into OpenGL buffers on demand. Edits
 * convert the caller's values to the stored form and set bits in reset_vbo; UpdateVBO later
 * uploads the flagged arrays and clears the bits, so code that writes an array directly has to set
 * its bit too. The getters undo the conversion, which lets the removal functions read a surface
 * out, clear it and add it back through the same public calls.
 */
#include "engine/TSurface.h"

#include <GL/glew.h>

#include "engine/TBrush.h"
#include "platform/Window.h"

TSurface::TSurface() : brush(std::make_shared<TBrush>()) {}

TSurface::~TSurface() { FreeVBO(); }

// Ranks by alpha_enable alone: 1 here against 0 in the other gives 1, the reverse gives -1. A null
// other counts as equal.
int TSurface::Compare(const TSurface* other) const {
    if (!other) return 0;
    if (other->alpha_enable < alpha_enable) return 1;
    if (other->alpha_enable > alpha_enable) return -1;
    return 0;
}

// The arrays are duplicated but the buffer names are not: the copy starts with zero names and
// makes its own buffers on its first upload. Sharing names would let one destructor delete buffers
// the other surface still draws from.
std::shared_ptr<TSurface> TSurface::Copy() const {
    auto s = std::make_shared<TSurface>();
    s->no_verts = no_verts;
    s->no_tris = no_tris;
    s->tris = tris;
    s->vert_coords = vert_coords;
    s->vert_tex_coords0 = vert_tex_coords0;
    s->vert_tex_coords1 = vert_tex_coords1;
    s->vert_norm = vert_norm;
    s->vert_col = vert_col;
    s->vert_bone1_no = vert_bone1_no;
    s->vert_bone2_no = vert_bone2_no;
    s->vert_bone3_no = vert_bone3_no;
    s->vert_bone4_no = vert_bone4_no;
    s->vert_weight1 = vert_weight1;
    s->vert_weight2 = vert_weight2;
    s->vert_weight3 = vert_weight3;
    s->vert_weight4 = vert_weight4;
    s->brush = brush ? brush->Copy() : nullptr;
    s->vert_array_size = vert_array_size;
    s->tri_array_size = tri_array_size;
    s->vmin = vmin;
    s->vmax = vmax;
    s->reset_vbo = -1;
    s->alpha_enable = 0;
    return s;
}

void TSurface::PaintSurface(const TBrush* b) {
    if (!brush) brush = std::make_shared<TBrush>();
    if (b) brush->PaintFrom(*b);
}

// Clearing only the vertices leaves the old indices in place, which IndicesValid then reports as
// invalid until enough vertices are added again. Capacities go back to 1 because the doubling
// loops start from there.
void TSurface::ClearSurface(int vertices, int triangles) {
    if (vertices) {
        no_verts = 0;
        vert_coords.clear();
        vert_tex_coords0.clear();
        vert_tex_coords1.clear();
        vert_norm.clear();
        vert_col.clear();
        vert_array_size = 1;
    }
    if (triangles) {
        no_tris = 0;
        tris.clear();
        tri_array_size = 1;
    }
    reset_vbo = -1;
}

void TSurface::ResizeVertexArrays() {
    size_t n = size_t(vert_array_size);
    vert_coords.resize(n * 3);
    vert_tex_coords0.resize(n * 2);
    vert_tex_coords1.resize(n * 2);
    vert_norm.resize(n * 3);
    vert_col.resize(n * 4);
}

// Doubles until the capacity is strictly above the count. Starting from 1, adding four vertices
// takes it through 2 and 4 to 8, so vert_coords then holds 24 floats of which 12 are in use.
void TSurface::GrowVertices() {
    while (vert_array_size <= no_verts) vert_array_size *= 2;
    ResizeVertexArrays();
}

int TSurface::AddVertex(float x, float y, float z, float u, float v, float) {
    if (no_verts >= kMaxVertices) return -1;  // 16-bit indices cannot address more
    int i = no_verts++;
    if (no_verts >= vert_array_size) GrowVertices();
    // Catches a capacity counter that is ahead of the arrays, which would otherwise make the
    // writes below run past their end.
    if (vert_coords.size() < size_t(vert_array_size) * 3) ResizeVertexArrays();
    vert_coords[i * 3] = x;
    vert_coords[i * 3 + 1] = y;
    vert_coords[i * 3 + 2] = -z;
    vert_tex_coords0[i * 2] = u;
    vert_tex_coords0[i * 2 + 1] = v;
    vert_tex_coords1[i * 2] = 0;
    vert_tex_coords1[i * 2 + 1] = 0;
    for (int k = 0; k < 3; ++k) vert_norm[i * 3 + k] = 0;
    for (int k = 0; k < 4; ++k) vert_col[i * 4 + k] = 1;
    // Every vertex array grew: all of them go to the buffers again.
    reset_vbo |= VBO_COORDS | VBO_TEXCOORDS | VBO_NORMALS | VBO_COLORS;
    return i;
}

// Returns the new triangle count, so the triangle just added has an index one lower, as
// TriangleVertex counts from 0.
int TSurface::AddTriangle(int i0, int i1, int i2) {
    ++no_tris;
    if (no_tris >= tri_array_size) {
        while (tri_array_size <= no_tris) tri_array_size *= 2;
    }
    // Stored last corner first: (0, 1, 2) becomes 2, 1, 0, and TriangleVertex turns it back by
    // reading slot t * 3 + 2 for corner 0.
    tris.push_back(uint16_t(i2));
    tris.push_back(uint16_t(i1));
    tris.push_back(uint16_t(i0));
    reset_vbo |= VBO_COORDS | VBO_TEXCOORDS | VBO_TRIS;
    return no_tris;
}

void TSurface::VertexCoords(int v, float x, float y, float z) {
    vert_coords[v * 3] = x;
    vert_coords[v * 3 + 1] = y;
    vert_coords[v * 3 + 2] = -z;
    reset_vbo |= VBO_COORDS;
}

// Red, green and blue come in as 0 to 255 and are stored as 0 to 1, but alpha is expected as 0 to
// 1 already.
void TSurface::VertexColor(int v, float r, float g, float b, float a) {
    vert_col[v * 4] = r / 255.0f;
    vert_col[v * 4 + 1] = g / 255.0f;
    vert_col[v * 4 + 2] = b / 255.0f;
    vert_col[v * 4 + 3] = a;
    reset_vbo |= VBO_COLORS;
}

void TSurface::VertexNormal(int v, float nx, float ny, float nz) {
    vert_norm[v * 3] = nx;
    vert_norm[v * 3 + 1] = ny;
    vert_norm[v * 3 + 2] = -nz;
    reset_vbo |= VBO_NORMALS;
}

// Sets other than 0 and 1 store nothing, and reading them through VertexU or VertexV gives 0.
void TSurface::VertexTexCoords(int v, float u, float vv, float, int set) {
    if (set == 0) {
        vert_tex_coords0[v * 2] = u;
        vert_tex_coords0[v * 2 + 1] = vv;
    } else if (set == 1) {
        vert_tex_coords1[v * 2] = u;
        vert_tex_coords1[v * 2 + 1] = vv;
    }
    reset_vbo |= VBO_TEXCOORDS;
}

float TSurface::VertexU(int v, int set) const {
    if (set == 0) return vert_tex_coords0[v * 2];
    if (set == 1) return vert_tex_coords1[v * 2];
    return 0;
}

float TSurface::VertexV(int v, int set) const {
    if (set == 0) return vert_tex_coords0[v * 2 + 1];
    if (set == 1) return vert_tex_coords1[v * 2 + 1];
    return 0;
}

namespace {
struct P3 {
    float x, y, z;
};
// The given-order corner c of triangle t in interface coordinates.
P3 corner(const TSurface& s, int t, int c) {
    int v = s.TriangleVertex(t, c);
    return {s.VertexX(v), s.VertexY(v), s.VertexZ(v)};
}
// Cross product of two successive edges, not normalised: its length is twice the triangle's area,
// and zero for a degenerate one. Corners (0,0,0), (1,0,0), (1,1,0) give (0,0,1).
P3 triNormal(const TSurface& s, int t) {
    P3 p0 = corner(s, t, 0), p1 = corner(s, t, 1), p2 = corner(s, t, 2);
    P3 a{p1.x - p0.x, p1.y - p0.y, p1.z - p0.z}, b{p2.x - p1.x, p2.y - p1.y, p2.z - p1.z};
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}
}  // namespace

float TSurface::TriangleNX(int t) const { return triNormal(*this, t).x; }
float TSurface::TriangleNY(int t) const { return triNormal(*this, t).y; }
float TSurface::TriangleNZ(int t) const { return triNormal(*this, t).z; }

bool TSurface::IndicesValid() const {
    // Bounded by both counts, so a short index array is never read past its end; the return below
    // then rejects it. A surface without triangles passes.
    for (int i = 0; i < no_tris * 3 && i < int(tris.size()); ++i)
        if (tris[i] >= no_verts) return false;
    return int(tris.size()) >= no_tris * 3;
}

void TSurface::UpdateVBO() {
    if (vbo_id[0] == 0) glGenBuffersARB(6, vbo_id.data());
    // The value -1 means everything is stale, and it stays -1 when further bits are or-ed in.
    int bits = reset_vbo == -1 ? VBO_ALL : reset_vbo;
    auto upload = [](GLenum target, unsigned id, size_t bytes, const void* data) {
        glBindBufferARB(target, id);
        glBufferDataARB(target, GLsizeiptr(bytes), data, GL_STATIC_DRAW_ARB);
    };
    size_t nv = size_t(no_verts);
    // Sizes are bytes per vertex: 12 for three floats, 8 for two, 16 for four, and 6 per triangle
    // for three 16-bit indices. Only vertices in use are sent, not the spare capacity.
    if (bits & VBO_COORDS) upload(GL_ARRAY_BUFFER_ARB, vbo_id[0], nv * 12, vert_coords.data());
    if (bits & VBO_TEXCOORDS) {
        upload(GL_ARRAY_BUFFER_ARB, vbo_id[1], nv * 8, vert_tex_coords0.data());
        upload(GL_ARRAY_BUFFER_ARB, vbo_id[2], nv * 8, vert_tex_coords1.data());
    }
    if (bits & VBO_NORMALS) upload(GL_ARRAY_BUFFER_ARB, vbo_id[3], nv * 12, vert_norm.data());
    if (bits & VBO_COLORS) upload(GL_ARRAY_BUFFER_ARB, vbo_id[4], nv * 16, vert_col.data());
    if (bits & VBO_TRIS)
        upload(GL_ELEMENT_ARRAY_BUFFER_ARB, vbo_id[5], size_t(no_tris) * 6, tris.data());
    // With a buffer left bound, OpenGL would take later client array pointers as offsets into it.
    glBindBufferARB(GL_ARRAY_BUFFER_ARB, 0);
    glBindBufferARB(GL_ELEMENT_ARRAY_BUFFER_ARB, 0);
    reset_vbo = 0;
}

void TSurface::FreeVBO() {
    if (vbo_id[0] != 0) {
        // The destructor can run after the window has closed, when there is no context to delete
        // from; the names are then just forgotten.
        if (WindowIsOpen() && glDeleteBuffersARB) glDeleteBuffersARB(6, vbo_id.data());
        vbo_id.fill(0);
        reset_vbo = -1;
    }
}

// Later triangles move down by one: removing 1 of 0 to 2 makes the old 2 the new 1. An index out
// of range changes nothing.
void TSurface::RemoveTri(TSurface* s, int t) {
    if (!s || t < 0 || t >= s->no_tris) return;
    // Corners are saved in given order before the clear, since AddTriangle reverses them again.
    std::vector<int> given;
    for (int i = 0; i < s->no_tris; ++i)
        for (int c = 0; c < 3; ++c) given.push_back(s->TriangleVertex(i, c));
    int n = s->no_tris;
    s->ClearSurface(0, 1);
    for (int i = 0; i < n; ++i)
        if (i != t) s->AddTriangle(given[i * 3], given[i * 3 + 1], given[i * 3 + 2]);
}

// Drops vertices that no triangle uses and renumbers the rest in their old order. If triangle (0,
// 2, 3) is the only one among four vertices, newIndex becomes 0, -1, 1, 2 and the triangle becomes
// (0, 1, 2).
void TSurface::RemoveVerts(TSurface* s) {
    if (!s) return;
    struct V {
        float x, y, z, nx, ny, nz, r, g, b, u0, v0, u1, v1;
    };
    std::vector<int> given;
    for (int i = 0; i < s->no_tris; ++i)
        for (int c = 0; c < 3; ++c) given.push_back(s->TriangleVertex(i, c));
    std::vector<int> used(size_t(s->no_verts), 0);
    for (int v : given)
        if (v < s->no_verts) used[size_t(v)] = 1;
    std::vector<V> keep;
    std::vector<int> newIndex(size_t(s->no_verts), -1);
    for (int v = 0; v < s->no_verts; ++v) {
        if (!used[size_t(v)]) continue;
        newIndex[size_t(v)] = int(keep.size());
        keep.push_back({s->VertexX(v), s->VertexY(v), s->VertexZ(v), s->VertexNX(v),
                        s->VertexNY(v), s->VertexNZ(v), s->VertexRed(v), s->VertexGreen(v),
                        s->VertexBlue(v), s->VertexU(v, 0), s->VertexV(v, 0), s->VertexU(v, 1),
                        s->VertexV(v, 1)});
    }
    s->ClearSurface(1, 1);
    for (const V& k : keep) {
        int v = s->AddVertex(k.x, k.y, k.z, k.u0, k.v0);
        s->VertexNormal(v, k.nx, k.ny, k.nz);
        s->VertexColor(v, k.r, k.g, k.b, 1);
        s->VertexTexCoords(v, k.u1, k.v1, 0, 1);
    }
    for (size_t i = 0; i + 2 < given.size(); i += 3) {
        // An index beyond the old vertices maps to -1, and its triangle is left out.
        int a = given[i] < int(newIndex.size()) ? newIndex[size_t(given[i])] : -1;
        int b = given[i + 1] < int(newIndex.size()) ? newIndex[size_t(given[i + 1])] : -1;
        int c = given[i + 2] < int(newIndex.size()) ? newIndex[size_t(given[i + 2])] : -1;
        if (a >= 0 && b >= 0 && c >= 0) s->AddTriangle(a, b, c);
    }
}
