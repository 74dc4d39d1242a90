/*
 * Builds, edits, merges, copies and loads triangle meshes, whose geometry sits in a list of
 * surfaces. Edits write straight into the surface arrays, set reset_vbo bits for the buffers that
 * changed and use MarkChanged to make cached bounds, collision tree and pose stale; GetBounds
 * recomputes the bounds when next asked. AddMesh merges surfaces by brush and is the base of
 * CopyMesh and of the collapse that LoadMesh uses to flatten a loaded hierarchy. CopyEntity
 * instead shares the surfaces. Primitives fill new surfaces, and the round ones finish with
 * UpdateNormals.
 */
#include "engine/TMesh.h"

#include <algorithm>
#include <cmath>

#include "engine/B3DReader.h"
#include "engine/SmoothNormals.h"
#include "engine/TColTree.h"
#include "engine/TSurface.h"
#include "platform/Files.h"

using namespace engine_math;

TMesh::~TMesh() = default;

// Only flags are set here, so calling it after each edit is cheap. Code that moves vertices
// without it leaves GetBounds returning the old box.
void TMesh::MarkChanged() {
    reset_bounds = 1;
    if (col_tree) col_tree->reset_col_tree = 1;
    posed_at.valid = false;  // the rest positions the pose was skinned from moved
}

TMesh* TMesh::CreateMesh(TEntity* parent) {
    auto* m = new TMesh();
    m->class_name = u"Mesh";
    m->col_tree = std::make_shared<TColTree>();
    m->AddParent(parent);
    m->EntityListAdd(entity_list);
    m->RebuildMat(false);
    return m;
}

void TMesh::OnFree() {
    anim_surf_list.clear();
    // The list holds plain pointers, so clearing it deletes no bone.
    bones.clear();
}

// ---- surfaces ------------------------------------------------------------------

TSurface* TMesh::CreateSurface(const TBrush* b) {
    auto s = std::make_shared<TSurface>();
    // The brush is copied, so later changes to the caller's brush don't reach this surface.
    if (b) s->brush = b->Copy();
    surf_list->push_back(s);
    no_surfs = int(surf_list->size());
    MarkChanged();
    // The mesh's surface list keeps ownership; the caller must not delete the pointer.
    return s.get();
}

// Surfaces count from 1: GetSurface(1) is the first, and 0 or a number past the end gives null.
TSurface* TMesh::GetSurface(int n) const {
    if (n < 1 || n > int(surf_list->size())) return nullptr;
    return (*surf_list)[size_t(n - 1)].get();
}

TSurface* TMesh::FindSurface(const TBrush* b) const {
    for (auto& s : *surf_list)
        if (TBrush::CompareBrushes(s->brush.get(), b)) return s.get();
    return nullptr;
}

int TMesh::CountVertices() const {
    int n = 0;
    for (auto& s : *surf_list) n += s->no_verts;
    return n;
}

int TMesh::CountTriangles() const {
    int n = 0;
    for (auto& s : *surf_list) n += s->no_tris;
    return n;
}

// ---- bounds and blending -----------------------------------------------------

int TMesh::GetBounds() {
    if (reset_bounds == 1) {
        // Cleared before the scan, so later calls return at once until MarkChanged sets it again.
        reset_bounds = 0;
        min_x = min_y = min_z = 1e9f;
        max_x = max_y = max_z = -1e9f;
        bool any = false;
        for (auto& s : *surf_list)
            for (int v = 0; v < s->no_verts; ++v) {
                float x = s->VertexX(v), y = s->VertexY(v), z = s->VertexZ(v);
                min_x = std::min(min_x, x), max_x = std::max(max_x, x);
                min_y = std::min(min_y, y), max_y = std::max(max_y, y);
                min_z = std::min(min_z, z), max_z = std::max(max_z, z);
                any = true;
            }
        // An empty mesh gets empty bounds (not inverted ones, whose negative
        // radius would pass for a user-set one).
        if (!any) min_x = min_y = min_z = max_x = max_y = max_z = 0;
        // A negative cull_radius was set by the user and is kept. Otherwise half the longest side
        // times the square root of 3 reaches the corners of a cube that encloses the box: a 2 x 2
        // x 2 mesh gets about 1.73, a 4 x 2 x 2 mesh about 3.46.
        if (cull_radius >= 0) {
            float h = std::max({max_x - min_x, max_y - min_y, max_z - min_z}) / 2.0f;
            cull_radius = h * std::sqrt(3.0f);
        }
    }
    return 0;
}

// These three refresh the bounds first, and give sizes in the mesh's own units, without the
// entity's scale.
float TMesh::MeshWidth() { GetBounds(); return max_x - min_x; }
float TMesh::MeshHeight() { GetBounds(); return max_y - min_y; }
float TMesh::MeshDepth() { GetBounds(); return max_z - min_z; }

// Decides blending for each surface and returns 1 if the entity's brush or at least one surface
// needs it. A blending entity brush or a nonzero fade_alpha turns it on for all surfaces. The
// answer is also kept in surf_alpha because CopyMeshFields shares surfaces between entities, so
// alpha_enable on a shared surface holds only the answer of the entity that asked last.
int TMesh::Alpha() {
    bool entityNeeds = brush && brush->NeedsBlending();
    int result = entityNeeds ? 1 : 0;
    surf_alpha.assign(surf_list->size(), 0);
    for (size_t i = 0; i < surf_list->size(); ++i) {
        TSurface& s = *(*surf_list)[i];
        bool on = entityNeeds || (s.brush && s.brush->NeedsBlending()) || fade_alpha != 0;
        s.alpha_enable = on ? 1 : 0;
        surf_alpha[i] = s.alpha_enable;
        if (on) result = 1;
    }
    return result;
}

void TMesh::BoundingSphereNew(float& x, float& y, float& z, float& radius) {
    GetBounds();
    // TFormPoint leaves its result in tformed_x, tformed_y and tformed_z, so these are read before
    // another transform can overwrite them.
    TFormPoint((min_x + max_x) / 2, (min_y + max_y) / 2, (min_z + max_z) / 2, this, nullptr);
    x = tformed_x, y = tformed_y, z = tformed_z;
    // The sign of cull_radius only marks a user-set value, so it is dropped here. The largest
    // scale keeps the sphere big enough when the axes are scaled unequally.
    radius = std::fabs(cull_radius) * LargestWorldScale();
}

// ---- vertex edits ------------------------------------------------------------------

int TMesh::ScaleMesh(float x, float y, float z) {
    for (auto& s : *surf_list) {
        for (int v = 0; v < s->no_verts; ++v) {
            s->vert_coords[v * 3] *= x;
            s->vert_coords[v * 3 + 1] *= y;
            s->vert_coords[v * 3 + 2] *= z;
        }
        s->reset_vbo |= TSurface::VBO_COORDS;
    }
    MarkChanged();
    return 0;
}

int TMesh::PositionMesh(float x, float y, float z) {
    for (auto& s : *surf_list) {
        for (int v = 0; v < s->no_verts; ++v) {
            s->vert_coords[v * 3] += x;
            s->vert_coords[v * 3 + 1] += y;
            // Stored z runs opposite to the z callers use, so a move of +3 subtracts 3 from the
            // stored value.
            s->vert_coords[v * 3 + 2] += -z;
        }
        s->reset_vbo |= TSurface::VBO_COORDS;
    }
    MarkChanged();
    return 0;
}

int TMesh::RotateMesh(float pitch, float yaw, float roll) {
    TMatrix m;
    m.LoadIdentity();
    m.Rotate(-pitch, yaw, roll);
    for (auto& s : *surf_list) {
        for (int v = 0; v < s->no_verts; ++v) {
            float* p = &s->vert_coords[v * 3];
            // A rotation about the mesh's origin has no translation, and it keeps normals at their
            // length, so positions and normals can take the same path.
            TVector r = m.TransformDirection({p[0], p[1], p[2]});
            p[0] = r.x, p[1] = r.y, p[2] = r.z;
            float* n = &s->vert_norm[v * 3];
            TVector rn = m.TransformDirection({n[0], n[1], n[2]});
            n[0] = rn.x, n[1] = rn.y, n[2] = rn.z;
        }
        s->reset_vbo |= TSurface::VBO_COORDS | TSurface::VBO_NORMALS;
    }
    MarkChanged();
    return 0;
}

// Applies m directly to the stored coordinates, with no sign change on z. Normals go through
// TransformDirection, so a translation in m doesn't bend them, though a scale in m changes their
// length.
int TMesh::TransformMesh(const TMatrix& m) {
    for (auto& s : *surf_list)
        for (int v = 0; v < s->no_verts; ++v) {
            float* p = &s->vert_coords[v * 3];
            TVector r = m.TransformPoint({p[0], p[1], p[2]});
            p[0] = r.x, p[1] = r.y, p[2] = r.z;
            float* n = &s->vert_norm[v * 3];
            TVector rn = m.TransformDirection({n[0], n[1], n[2]});
            n[0] = rn.x, n[1] = rn.y, n[2] = rn.z;
        }
    return 0;
}

// Moves and stretches the mesh into the box that starts at (x, y, z) with size w, h, d. With
// uniform set to 1 the proportions are kept and the result is centred in the box.
int TMesh::FitMesh(float x, float y, float z, float w, float h, float d, int uniform) {
    GetBounds();
    float width = max_x - min_x, height = max_y - min_y, depth = max_z - min_z;
    if (uniform == 1) {
        float rw = width / w, rh = height / h, rd = depth / d;
        // The axis with the largest mesh-to-box ratio limits the size; the others shrink by the
        // same ratio and share the spare room on both sides. A 4 x 2 x 2 mesh in a 2 x 2 x 2 box
        // has ratios 2, 1 and 1, so it becomes 2 x 1 x 1 with y and z moved by 0.5.
        if (rw >= rh && rw >= rd) {
            float nh = height / rw, nd = depth / rw;
            y += (h - nh) / 2, z += (d - nd) / 2;
            h = nh, d = nd;
        } else if (rh > rd) {
            float nw = width / rh, nd = depth / rh;
            x += (w - nw) / 2, z += (d - nd) / 2;
            w = nw, d = nd;
        } else {
            float nw = width / rd, nh = height / rd;
            x += (w - nw) / 2, y += (h - nh) / 2;
            w = nw, h = nh;
        }
    }
    float mnx = 1410065408.f, mny = 1410065408.f, mnz = 1410065408.f;
    float mxx = -1410065408.f, mxy = -1410065408.f, mxz = -1410065408.f;
    for (auto& s : *surf_list)
        for (int v = 0; v < s->no_verts; ++v) {
            mnx = std::min(mnx, s->VertexX(v)), mxx = std::max(mxx, s->VertexX(v));
            mny = std::min(mny, s->VertexY(v)), mxy = std::max(mxy, s->VertexY(v));
            mnz = std::min(mnz, s->VertexZ(v)), mxz = std::max(mxz, s->VertexZ(v));
        }
    auto rel = [](float p, float mn, float mx) {
        float e = mx - mn;
        // Gives the position within the extent as 0 to 1. A flat extent gives 0 instead of
        // dividing by almost nothing, so a flat mesh lies at the start of the box on that axis.
        return (e > -0.0001f && e < 0.0001f) ? 0.0f : (p - mn) / e;
    };
    for (auto& s : *surf_list) {
        for (int v = 0; v < s->no_verts; ++v) {
            float vx = s->VertexX(v), vy = s->VertexY(v), vz = s->VertexZ(v);
            float nxv = x + w * rel(vx, mnx, mxx);
            float nyv = y + h * rel(vy, mny, mxy);
            float nzv = z + d * rel(vz, mnz, mxz);
            s->vert_coords[v * 3] = nxv;
            s->vert_coords[v * 3 + 1] = nyv;
            s->vert_coords[v * 3 + 2] = -nzv;
            // Normals scale by the inverse of the position factor, which keeps them perpendicular
            // to stretched faces: doubling the width halves their x.
            s->vert_norm[v * 3] *= width / w;
            s->vert_norm[v * 3 + 1] *= height / h;
            s->vert_norm[v * 3 + 2] *= depth / d;
        }
        s->reset_vbo |= TSurface::VBO_COORDS | TSurface::VBO_NORMALS;
    }
    MarkChanged();
    return 0;
}

int TMesh::FlipMesh() {
    for (auto& s : *surf_list) {
        // Swapping the first and last corner reverses the winding, so the other side of the
        // triangle becomes the front; the normals are negated to match.
        for (int t = 0; t < s->no_tris; ++t) std::swap(s->tris[t * 3], s->tris[t * 3 + 2]);
        for (int v = 0; v < s->no_verts * 3; ++v) s->vert_norm[v] = -s->vert_norm[v];
        s->reset_vbo |= TSurface::VBO_NORMALS | TSurface::VBO_TRIS;
    }
    // Positions don't move, so bounds and pose stay valid and only the collision tree is marked.
    if (col_tree) col_tree->reset_col_tree = 1;
    return 0;
}

int TMesh::PaintMesh(const TBrush* b) {
    for (auto& s : *surf_list) s->PaintSurface(b);
    return 0;
}

// Recomputes normals from triangles and positions, so both must be complete first. Each surface is
// handled alone, so shading isn't smoothed across the border between two surfaces.
int TMesh::UpdateNormals() {
    for (auto& s : *surf_list) {
        SmoothNormals(s->no_tris, s->no_verts, s->tris.data(), s->vert_coords.data(),
                      s->vert_norm.data());
        s->reset_vbo |= TSurface::VBO_NORMALS;
    }
    return 0;
}

int TMesh::EntityBlend(int blend) {
    brush->blend = blend;
    for (auto& s : *surf_list)
        if (s->brush) s->brush->blend = blend;
    return 0;
}

// ---- merging and copies ----------------------------------------------------------

namespace {
// Appends src's vertices and triangles (stored values) to dst.
void appendSurface(const TSurface& src, TSurface& dst) {
    // Triangle indices in src count from its own first vertex, so they are shifted by the vertices
    // dst already has: with 24 there, triangle 0, 1, 2 becomes 24, 25, 26.
    int base = dst.no_verts;
    for (int v = 0; v < src.no_verts; ++v) {
        int n = dst.AddVertex(src.VertexX(v), src.VertexY(v), src.VertexZ(v), src.VertexU(v, 0),
                              src.VertexV(v, 0));
        if (n < 0) break;
        for (int k = 0; k < 4; ++k) dst.vert_col[n * 4 + k] = src.vert_col[v * 4 + k];
        for (int k = 0; k < 3; ++k) dst.vert_norm[n * 3 + k] = src.vert_norm[v * 3 + k];
        dst.vert_tex_coords1[n * 2] = src.vert_tex_coords1[v * 2];
        dst.vert_tex_coords1[n * 2 + 1] = src.vert_tex_coords1[v * 2 + 1];
    }
    for (int t = 0; t < src.no_tris; ++t)
        dst.AddTriangle(base + src.TriangleVertex(t, 0), base + src.TriangleVertex(t, 1),
                        base + src.TriangleVertex(t, 2));
    // -1 sets all the bits, so each buffer of dst is marked for upload.
    dst.reset_vbo = -1;
}
}  // namespace

// Adds this mesh's geometry to target and leaves this mesh unchanged. Surfaces with equal brushes
// are joined, so target gets a new surface only for a brush it doesn't have yet. Entity transforms
// are ignored; callers that need them run TransformMesh first.
int TMesh::AddMesh(TMesh* target) {
    if (!target) return 0;
    for (auto& s : *surf_list) {
        if (s->no_verts == 0 && s->no_tris == 0) continue;
        TSurface* dst = nullptr;
        for (auto& t : *target->surf_list)
            if (TBrush::CompareBrushes(t->brush.get(), s->brush.get())) {
                dst = t.get();
                break;
            }
        if (!dst) dst = target->CreateSurface(s->brush.get());
        appendSurface(*s, *dst);
    }
    target->MarkChanged();
    return 0;
}

// Gives the new mesh surfaces of its own, unlike CopyEntity, so editing one doesn't change the
// other. Surfaces with equal brushes end up merged.
TMesh* TMesh::CopyMesh(TEntity* parent) {
    TMesh* m = CreateMesh(parent);
    AddMesh(m);
    return m;
}

// Walks the tree depth first, a bone before its children, and goes on through nodes that aren't
// bones, so bones below them are found too.
void TMesh::CopyBonesList(TEntity* e, std::vector<TBone*>& list, int& count) {
    for (TEntity* c : e->child_list) {
        if (TBone* b = c->AsBone()) {
            list.push_back(b);
            ++count;
        }
        CopyBonesList(c, list, count);
    }
}

void TMesh::CopyMeshFields(TMesh* copy) const {
    copy->auto_fade = auto_fade;
    copy->fade_near = fade_near, copy->fade_far = fade_far, copy->fade_alpha = fade_alpha;
    // The brush is a separate copy, so the two entities can be painted differently.
    copy->brush = brush->Copy();
    copy->min_x = min_x, copy->min_y = min_y, copy->min_z = min_z;
    copy->max_x = max_x, copy->max_y = max_y, copy->max_z = max_z;
    copy->reset_bounds = reset_bounds;
    copy->no_surfs = no_surfs;
    // Surfaces and collision tree are shared, not duplicated: a vertex edit through either entity
    // shows in both.
    copy->surf_list = surf_list;
    copy->col_tree = col_tree;
    copy->mat_sp = mat_sp;
    copy->is_sprite = is_sprite;
}

TEntity* TMesh::CopyEntity(TEntity* parent) {
    auto* m = new TMesh();
    CopyBase(m, parent);
    CopyMeshFields(m);
    m->anim = anim, m->anim_render = anim_render, m->anim_mode = anim_mode;
    m->anim_time = anim_time, m->anim_speed = anim_speed;
    m->anim_seq = anim_seq, m->anim_trans = anim_trans, m->anim_dir = anim_dir;
    m->anim_seqs_first = anim_seqs_first, m->anim_seqs_last = anim_seqs_last;
    m->no_seqs = no_seqs, m->anim_update = anim_update;
    m->RefreshAnimated();
    for (auto& a : anim_surf_list) {
        // Animated surfaces are made anew, since each entity has its own pose. Only positions,
        // bone numbers, weights and sizes are carried over.
        auto s = std::make_shared<TSurface>();
        s->vert_coords = a->vert_coords;
        s->no_verts = a->no_verts;
        s->vert_array_size = a->vert_array_size;
        s->tri_array_size = a->tri_array_size;
        s->vmin = a->vmin, s->vmax = a->vmax;
        s->vert_bone1_no = a->vert_bone1_no, s->vert_bone2_no = a->vert_bone2_no;
        s->vert_bone3_no = a->vert_bone3_no, s->vert_bone4_no = a->vert_bone4_no;
        s->vert_weight1 = a->vert_weight1, s->vert_weight2 = a->vert_weight2;
        s->vert_weight3 = a->vert_weight3, s->vert_weight4 = a->vert_weight4;
        s->reset_vbo = -1;
        m->anim_surf_list.push_back(s);
    }
    int count = 0;
    // Collected from the copy's own children, so the list doesn't point at the source's bones.
    // This has to follow CopyBase, which receives the parent and the new entity.
    CopyBonesList(m, m->bones, count);
    m->no_bones = no_bones;
    return m;
}

// Bakes this mesh and the meshes below it into one. The source vertices are transformed in place,
// so the source is no longer usable as it was; LoadMesh frees it right after. A target made here
// has no parent and isn't in the entity list, which is left to the caller.
TMesh* TMesh::CollapseAnimMesh(TMesh* target) {
    if (!target) {
        target = new TMesh();  // not listed in the scene
        target->class_name = u"Mesh";
        target->col_tree = std::make_shared<TColTree>();
    }
    TransformMesh(mat);
    AddMesh(target);
    CollapseChildren(this, target);
    return target;
}

void TMesh::CollapseChildren(TEntity* e, TMesh* target) {
    for (TEntity* c : e->child_list) {
        if (auto* m = dynamic_cast<TMesh*>(c)) {
            // Each mesh is baked with its own mat alone; no parent matrix is passed down the
            // recursion.
            m->TransformMesh(m->mat);
            m->AddMesh(target);
        }
        // Runs for nodes that aren't meshes as well, so a mesh below a plain pivot or bone is
        // included.
        CollapseChildren(c, target);
    }
}

// ---- loading ----------------------------------------------------------------

TMesh* TMesh::LoadAnimMesh(const UString& fileIn, TEntity* parent) {
    UString file = fileIn;
    // A .3ds name is redirected to the .b3d file of the same name, so "a.3ds" loads "a.b3d".
    if (EndsWith(file, u".3ds")) file = Replace(file, u".3ds", u".b3d");
    if (FileKind(file) == 1) return TModel::LoadAnimB3D(file, parent);
    // Other file kinds give a cube, not null, so a non-null result doesn't prove that the file was
    // read.
    return CreateCube(nullptr);
}

TMesh* TMesh::LoadMesh(const UString& file, TEntity* parent) {
    TMesh* loaded = LoadAnimMesh(file, nullptr);
    if (!loaded) return nullptr;
    loaded->HideEntity();
    TMesh* m = loaded->CollapseAnimMesh(nullptr);
    // Freed only after the collapse, which has copied the geometry into surfaces owned by m.
    loaded->FreeEntity();
    m->class_name = u"Mesh";
    m->AddParent(parent);
    m->EntityListAdd(entity_list);
    m->RebuildMat(false);
    return m;
}

// ---- primitives ------------------------------------------------------------------

TMesh* TMesh::CreateCube(TEntity* parent) {
    TMesh* m = CreateMesh(parent);
    TSurface* s = m->CreateSurface(nullptr);
    static const float corners[8][3] = {{-1, -1, -1}, {-1, 1, -1}, {1, 1, -1}, {1, -1, -1},
                                        {-1, -1, 1},  {-1, 1, 1},  {1, 1, 1},  {1, -1, 1}};
    static const float uv[24][2] = {{0, 1}, {0, 0}, {1, 0}, {1, 1}, {1, 1}, {1, 0}, {0, 0}, {0, 1},
                                    {0, 1}, {0, 0}, {1, 0}, {1, 1}, {0, 0}, {0, 1}, {1, 1}, {1, 0},
                                    {0, 1}, {0, 0}, {1, 0}, {1, 1}, {1, 1}, {1, 0}, {0, 0}, {0, 1}};
    static const float normals[24][3] = {
        {0, 0, -1}, {0, 0, -1}, {0, 0, -1}, {0, 0, -1}, {0, 0, 1},  {0, 0, 1},  {0, 0, 1},  {0, 0, 1},
        {0, -1, 0}, {0, 1, 0},  {0, 1, 0},  {0, -1, 0}, {0, -1, 0}, {0, 1, 0},  {0, 1, 0},  {0, -1, 0},
        {-1, 0, 0}, {-1, 0, 0}, {1, 0, 0},  {1, 0, 0},  {-1, 0, 0}, {-1, 0, 0}, {1, 0, 0},  {1, 0, 0}};
    for (int v = 0; v < 24; ++v) {
        // Vertex 14 uses corner 14 % 8 = 6, which is (1, 1, 1), with the upward normal, and so
        // belongs to the top face. The order of uv, normals and tris depends on this numbering.
        const float* c = corners[v % 8];
        s->AddVertex(c[0], c[1], c[2], uv[v][0], uv[v][1], 0);
        s->VertexTexCoords(v, uv[v][0], uv[v][1], 0, 1);
        s->VertexNormal(v, normals[v][0], normals[v][1], normals[v][2]);
    }
    // The top, bottom and side faces are wound like the front and back ones
    // (outwards), so that none of them is culled away.
    static const int tris[12][3] = {{0, 1, 2},    {0, 2, 3},    {6, 5, 4},    {7, 6, 4},
                                    {9, 13, 14},  {9, 14, 10},  {15, 12, 8},  {11, 15, 8},
                                    {19, 18, 22}, {19, 22, 23}, {21, 17, 16}, {20, 21, 16}};
    for (auto& t : tris) s->AddTriangle(t[0], t[1], t[2]);
    return m;
}

namespace {
// Longitude a, polar angle p.
TVector spherePoint(float a, float p) {
    // Angles are in degrees. p = 0 is the top pole, 90 the equator and 180 the bottom pole.
    return {-Cos(a) * Sin(p), Cos(p), Sin(a) * Sin(p)};
}
int addV(TSurface* s, const TVector& p, float u, float v, bool set1) {
    int i = s->AddVertex(p.x, p.y, p.z, u, v, 0);
    if (set1) s->VertexTexCoords(i, u, v, 0, 1);
    return i;
}
}  // namespace

// Builds a sphere of radius 1 from 2 * segments slices around the axis and segments bands from
// pole to pole. With 8 segments a step is 22.5 degrees: 16 slices give 32 cap triangles and 6
// middle bands give 192, 224 in total. Null is returned outside 2 to 100, before an entity is
// made.
TMesh* TMesh::CreateSphere(int segments, TEntity* parent) {
    if (segments < 2 || segments > 100) return nullptr;
    TMesh* m = CreateMesh(parent);
    TSurface* s = m->CreateSurface(nullptr);
    float sg = float(segments);
    float div = 360.0f / (2 * sg), udiv = 1.0f / (2 * sg), vdiv = 1.0f / sg;
    float a = 90, u = 1;
    // With two segments a step is 90 degrees, so both caps meet at the equator and there are no
    // middle bands. Each slice needs just one pair of equator points for its two triangles, 8 in
    // all.
    if (segments == 2) {
        for (int k = 0; k < 4; ++k) {
            int top = addV(s, {0, 1, 0}, u - udiv / 2, 0, false);
            int bottom = addV(s, {0, -1, 0}, u - udiv / 2, 1, false);
            int e1 = addV(s, spherePoint(a, 90), u, 0.5f, false);
            a += div;
            if (a >= 360) a -= 360;
            u -= udiv;
            int e2 = addV(s, spherePoint(a, 90), u, 0.5f, false);
            s->AddTriangle(top, e1, e2);
            s->AddTriangle(e2, e1, bottom);
        }
    } else {
        for (int k = 0; k < 2 * segments; ++k) {
            // Each slice has its own pole vertices with u in the middle of the slice, as a single
            // pole vertex could hold only one u.
            int top = addV(s, {0, 1, 0}, u - udiv / 2, 0, false);
            int bottom = addV(s, {0, -1, 0}, u - udiv / 2, 1, false);
            TVector r = spherePoint(a, div);
            int up1 = addV(s, {r.x, Cos(div), r.z}, u, vdiv, false);
            int lo1 = addV(s, {r.x, -Cos(div), r.z}, u, 1 - vdiv, false);
            a += div;
            u -= udiv;
            r = spherePoint(a, div);
            int up2 = addV(s, {r.x, Cos(div), r.z}, u, vdiv, false);
            int lo2 = addV(s, {r.x, -Cos(div), r.z}, u, 1 - vdiv, false);
            s->AddTriangle(top, up1, up2);
            s->AddTriangle(lo2, lo1, bottom);
        }
        // Back to the starting longitude, so the bands line up with the caps.
        a = 90, u = 1;
        for (int k = 0; k < 2 * segments; ++k) {
            float v = vdiv;
            // Bands run from one step below the top pole to one step above the bottom pole. With 3
            // segments only j = 1 is left, from 60 to 120 degrees.
            for (int j = 1; j <= segments - 2; ++j) {
                int A = addV(s, spherePoint(a, j * div), u, v, true);
                int B = addV(s, spherePoint(a, (j + 1) * div), u, v + vdiv, true);
                int C = addV(s, spherePoint(a + div, j * div), u - udiv, v, true);
                int D = addV(s, spherePoint(a + div, (j + 1) * div), u - udiv, v + vdiv, true);
                s->AddTriangle(C, A, B);
                s->AddTriangle(D, C, B);
                v += vdiv;
            }
            u -= udiv;
            a += div;
        }
    }
    // addV sets no normals, so they are worked out here, once all triangles exist.
    m->UpdateNormals();
    return m;
}

namespace {
// Cap vertex at angle a and height y: uv from the position.
int capVertex(TSurface* s, float a, float y) {
    // Maps the unit circle into the 0 to 1 texture square: the centre would be at (0.5, 0.5), and
    // x = -1 gives u = 0.
    float x = -Cos(a), z = Sin(a);
    return addV(s, {x, y, z}, x / 2 + 0.5f, z / 2 + 0.5f, true);
}
}  // namespace

TMesh* TMesh::CreateCylinder(int segments, int solid, TEntity* parent) {
    if (segments < 3 || segments > 100) return nullptr;
    TMesh* m = CreateMesh(parent);
    TSurface* side = m->CreateSurface(nullptr);
    // The caps get a surface of their own, so the smoothing in UpdateNormals doesn't round off the
    // rim.
    TSurface* cap = solid == 1 ? m->CreateSurface(nullptr) : nullptr;
    float div = 360.0f / segments, udiv = 1.0f / segments;
    if (cap) {
        float a = 90;
        int top0 = capVertex(cap, a, 1), bottom0 = capVertex(cap, a, -1);
        a += div;
        int topPrev = capVertex(cap, a, 1), bottomPrev = capVertex(cap, a, -1);
        // A fan from the first rim point needs segments - 2 triangles: 8 segments give 8 rim
        // points and 6 triangles for each cap. The bottom fan lists its corners in reverse so that
        // it faces down.
        for (int k = 0; k < segments - 2; ++k) {
            a += div;
            int topNew = capVertex(cap, a, 1), bottomNew = capVertex(cap, a, -1);
            cap->AddTriangle(top0, topPrev, topNew);
            cap->AddTriangle(bottomNew, bottomPrev, bottom0);
            topPrev = topNew, bottomPrev = bottomNew;
        }
    }
    // One column more than there are segments: the last lies on the first but needs u = 0 where
    // the first has u = 1, or the texture would run backwards across the seam.
    for (int k = 0; k <= segments; ++k) {
        float a = 90 + k * div;
        addV(side, {-Cos(a), 1, Sin(a)}, 1 - k * udiv, 0, true);
    }
    for (int k = 0; k <= segments; ++k) {
        float a = 90 + k * div;
        addV(side, {-Cos(a), -1, Sin(a)}, 1 - k * udiv, 1, true);
    }
    // With 8 segments the top row is 0 to 8 and the bottom row 9 to 17, so the first side panel is
    // made of (1, 0, 9) and (10, 1, 9).
    int b = segments + 1;  // first bottom vertex
    for (int k = 1; k <= segments; ++k) {
        side->AddTriangle(k, k - 1, b + k - 1);
        side->AddTriangle(b + k, k, b + k - 1);
    }
    m->UpdateNormals();
    return m;
}

TMesh* TMesh::CreateCone(int segments, int solid, TEntity* parent) {
    if (segments < 3 || segments > 100) return nullptr;
    TMesh* m = CreateMesh(parent);
    TSurface* side = m->CreateSurface(nullptr);
    TSurface* cap = solid == 1 ? m->CreateSurface(nullptr) : nullptr;
    float div = 360.0f / segments, udiv = 1.0f / segments;
    float a = 90, u = 1;
    // Reads the current a by reference, so a must be advanced before the call.
    auto base = [&](float uu) { return addV(side, {-Cos(a), -1, Sin(a)}, uu, 1, true); };
    // The tip is stored once per side triangle with u halfway between its base points. With 4
    // segments the first tip has u = 0.875 between 1 and 0.75, the next 0.625.
    int tip = addV(side, {0, 1, 0}, u - udiv / 2, 0, true);
    int basePrev = base(u);
    int c0 = cap ? capVertex(cap, a, -1) : -1;
    a += div;
    int baseNew = base(u - udiv);
    int capPrev = cap ? capVertex(cap, a, -1) : -1;
    // The first side is built before the loop, which adds the other segments - 1.
    side->AddTriangle(baseNew, tip, basePrev);
    basePrev = baseNew;
    for (int k = 0; k < segments - 1; ++k) {
        u -= udiv;
        tip = addV(side, {0, 1, 0}, u - udiv / 2, 0, true);
        a += div;
        baseNew = base(u - udiv);
        side->AddTriangle(baseNew, tip, basePrev);
        if (cap) {
            int capNew = capVertex(cap, a, -1);
            cap->AddTriangle(capNew, capPrev, c0);
            capPrev = capNew;
        }
        basePrev = baseNew;
    }
    m->UpdateNormals();
    return m;
}
