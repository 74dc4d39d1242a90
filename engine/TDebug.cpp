/*
 * Draws pages of debug text about the world and a chosen entity, and marks that entity with two
 * see-through red meshes in the scene. DebugEntity drives most of it: it turns key hits into the
 * shared static indexes, page and indicator flag, resolves them to an entity and a surface, and
 * hands these to the Update and EntityInfo methods. Text goes through the replaceable function
 * that textOut returns. Indicators makes the two meshes on demand, and Forget clears their
 * pointers when they leave the world, so the next use makes new ones.
 */
#include "engine/TDebug.h"

#include <algorithm>
#include <cmath>

#include "engine/TBone.h"
#include "engine/TBrush.h"
#include "engine/TCamera.h"
#include "engine/TFlint2D.h"
#include "engine/TLight.h"
#include "engine/TMesh.h"
#include "engine/TSprite.h"
#include "engine/TSurface.h"
#include "engine/TTexture.h"
#include "platform/Input.h"

int TDebug::entity_index = 0;
int TDebug::surface_index = 1;
// Page 0 matches no case in DebugEntity, so until a page key is hit only the heading line is
// drawn.
int TDebug::page = 0;
int TDebug::indicators = 0;
TMesh* TDebug::sphere = nullptr;
TMesh* TDebug::surface_mesh = nullptr;

void TDebug::Forget(TEntity* entity) {
    // Compares addresses only, so it can be called for an entity that is neither indicator. A
    // pointer left set would make Indicators skip the rebuild and the next update use a dead mesh.
    if (entity == sphere) sphere = nullptr;
    if (entity == surface_mesh) surface_mesh = nullptr;
}

std::function<void(int, int, const UString&)>& TDebug::textOut() {
    // A function-local static is built on the first call, and returning it by reference lets a
    // caller assign another sink that later Put calls use.
    static std::function<void(int, int, const UString&)> out = [](int x, int y, const UString& t) {
        TFlint2D::Text(x, y, toUtf8(t));
    };
    return out;
}

namespace {

void Put(int x, int y, const UString& t) { TDebug::textOut()(x, y, t); }
UString Num(int v) { return IntToText(v); }
UString Num(float v) { return FloatToText(v); }
// Values this close to zero are shown as 0.
UString Snapped(float v) { return v > -0.0001f && v < 0.0001f ? u"0" : FloatToText(v); }

void Indicators() {
    // The two meshes are tested separately because Forget may have cleared just one of them.
    if (!TDebug::sphere) {
        TDebug::sphere = TMesh::CreateSphere(16);
        TDebug::sphere->EntityColor(255, 0, 0);
        TDebug::sphere->EntityAlpha(0.25f);
    }
    if (!TDebug::surface_mesh) {
        TDebug::surface_mesh = TMesh::CreateMesh();
        // UpdateSurface fetches surface 1 and refills it, so that surface has to exist from the
        // start.
        TDebug::surface_mesh->CreateSurface();
        TDebug::surface_mesh->EntityColor(255, 0, 0);
        TDebug::surface_mesh->EntityAlpha(0.5f);
        TDebug::surface_mesh->EntityOrder(-99);
    }
}

void BrushRows(int x, const TBrush& b) {
    Put(x, 100, u"Name: " + b.name);
    Put(x, 120, u"Red: " + Num(b.red));
    Put(x, 140, u"Green: " + Num(b.green));
    Put(x, 160, u"Blue: " + Num(b.blue));
    Put(x, 180, u"Alpha: " + Num(b.alpha));
    Put(x, 200, u"Blend: " + Num(b.blend));
    Put(x, 220, u"FX: " + Num(b.fx));
    // Each texture slot owns 60 pixels, three rows of 20: slot 1 fills y 300, 320 and 340. Empty
    // slots leave their gap, so a slot keeps its place on screen.
    for (int i = 0; i < 4; ++i) {
        const TTexture* t = b.tex[i].get();
        if (!t) continue;
        const UString n = u"Tex" + Num(i);
        Put(x, 240 + i * 60, n + u" Name: " + t->file);
        Put(x, 260 + i * 60, n + u" Flags: " + Num(t->flags));
        Put(x, 280 + i * 60, n + u" Blend: " + Num(t->blend));
    }
}

}  // namespace

void TDebug::DebugWorld() {
    int all = 0, cameras = 0, lights = 0, pivots = 0, meshes = 0, sprites = 0, bones = 0;
    for (TEntity* e : TEntity::entity_list) {
        ++all;
        // The casts are independent tests, not a choice of one class. An entity counts under every
        // listed class it derives from, so the counts need not add up to the total.
        cameras += dynamic_cast<TCamera*>(e) != nullptr;
        lights += dynamic_cast<TLight*>(e) != nullptr;
        pivots += dynamic_cast<TPivot*>(e) != nullptr;
        meshes += dynamic_cast<TMesh*>(e) != nullptr;
        sprites += dynamic_cast<TSprite*>(e) != nullptr;
        bones += dynamic_cast<TBone*>(e) != nullptr;
    }
    Put(0, 120, u"Entities: " + Num(all));
    Put(0, 140, u"Cameras: " + Num(cameras));
    Put(0, 160, u"Lights: " + Num(lights));
    Put(0, 180, u"Pivots: " + Num(pivots));
    Put(0, 200, u"Meshes: " + Num(meshes));
    Put(0, 220, u"Sprites: " + Num(sprites));
    Put(0, 240, u"Bones: " + Num(bones));
}

namespace {
TEntity* Descendant(TEntity* entity, int index) {
    int no = 0;
    // Index 0 is the entity itself and 1 upwards are its descendants in depth-first order. The
    // counter has to start at 0 for that numbering, and a number that is not found falls back to
    // the root.
    TEntity* e = index > 0 ? entity->GetChildFromAll(index, no, entity) : nullptr;
    return e ? e : entity;
}
}  // namespace

TEntity* TDebug::DebugEntity(TEntity* entity, TCamera* camera) {
    if (!entity) return nullptr;
    const int count = TEntity::CountAllChildren(entity, 0);
    // The index is clamped before use because the tree may have shrunk since the last call. This
    // resolves the old choice first, before the keys below move the index.
    TEntity* previous = Descendant(entity, std::clamp(entity_index, 0, count));
    previous->EntityColor(255, 255, 255);

    // Hits are counted, not just detected: three of plus and one of minus in a frame move the
    // choice two entities on. The clamp then stops it at either end instead of wrapping round.
    entity_index += KeyHitCount(VK_ADD) - KeyHitCount(VK_SUBTRACT);
    entity_index = std::clamp(entity_index, 0, count);
    surface_index += KeyHitCount(VK_MULTIPLY) - KeyHitCount(VK_DIVIDE);
    auto* previousMesh = dynamic_cast<TMesh*>(previous);
    // A mesh without surfaces would give an upper bound of 0, below the lower bound 1, which
    // std::clamp does not allow; the inner max keeps the range valid.
    surface_index =
        previousMesh ? std::clamp(surface_index, 1, std::max(1, previousMesh->CountSurfaces())) : 0;
    // Any number of hits within one frame toggles once.
    if (KeyHitCount(VK_NUMPAD0)) indicators = !indicators;
    // The number-pad key codes are consecutive, so adding p gives the page's key. If several were
    // hit in a frame, the highest page wins.
    for (int p = 1; p <= 5; ++p)
        if (KeyHitCount(VK_NUMPAD0 + p)) page = p;

    TEntity* selected = Descendant(entity, entity_index);
    auto* mesh = dynamic_cast<TMesh*>(selected);
    TSurface* surface = mesh ? mesh->GetSurface(surface_index) : nullptr;

    UpdateBoundingSphere(selected);
    UpdateSurface(selected, surface);
    UpdateMarker(selected, camera);
    Put(0, 0,
        u"Entity: " + Num(entity_index) + u"/" + Num(count) + u". Name: " + selected->EntityName() +
            u". Class: " + selected->EntityClass());
    switch (page) {
        case 1:
            EntityInfo1(selected);
            break;
        case 2:
            EntityInfo2(selected, surface);
            break;
        case 3:
            EntityInfo3(selected, surface);
            break;
        case 4:
        case 5:
            EntityInfo4(selected, camera);
            break;
    }
    return selected;
}

void TDebug::UpdateBoundingSphere(TEntity* entity) {
    // Runs before the early return as well, because hiding the sphere also needs it to exist.
    Indicators();
    if (!indicators || !dynamic_cast<TMesh*>(entity)) {
        sphere->HideEntity();
        return;
    }
    float x, y, z, r;
    entity->BoundingSphereNew(x, y, z, r);
    sphere->ShowEntity();
    sphere->PositionEntity(x, y, z);
    sphere->ScaleEntity(r, r, r);
}

void TDebug::UpdateSurface(TEntity* entity, TSurface* surface) {
    Indicators();
    if (!indicators || !surface) {
        surface_mesh->HideEntity();
        return;
    }
    surface_mesh->ShowEntity();
    TSurface* out = surface_mesh->GetSurface(1);
    // The copy is rebuilt from nothing on each call, so it follows a surface whose vertices move
    // or whose entity is transformed.
    out->ClearSurface(1, 1);
    for (int t = 0; t < surface->CountTriangles(); ++t) {
        int v[3];
        for (int k = 0; k < 3; ++k) {
            int src = surface->TriangleVertex(t, k);
            // Vertices are taken to world space, since the indicator mesh is not attached to the
            // entity. The result sits in shared statics, so it must be read before the next
            // transform. Each triangle gets three vertices of its own, even where the source
            // shares them.
            TEntity::TFormPoint(surface->VertexX(src), surface->VertexY(src), surface->VertexZ(src),
                                entity, nullptr);
            v[k] = out->AddVertex(TEntity::TFormedX(), TEntity::TFormedY(), TEntity::TFormedZ());
        }
        // A triangle is dropped when one of its vertices got a negative index, as it would refer
        // to a vertex that is not there.
        if (v[0] >= 0 && v[1] >= 0 && v[2] >= 0) out->AddTriangle(v[0], v[1], v[2]);
    }
    surface_mesh->MarkChanged();
}

void TDebug::UpdateMarker(TEntity* entity, TCamera* camera) {
    if (!camera) return;
    float x = entity->EntityX(1), y = entity->EntityY(1), z = entity->EntityZ(1);
    if (auto* mesh = dynamic_cast<TMesh*>(entity)) {
        // Refreshes min and max before their midpoint is used. X marks the centre of the bounds
        // and O the entity's origin; for an entity that is not a mesh the two coincide.
        mesh->GetBounds();
        TEntity::TFormPoint((mesh->min_x + mesh->max_x) / 2, (mesh->min_y + mesh->max_y) / 2,
                            (mesh->min_z + mesh->max_z) / 2, mesh, nullptr);
        x = TEntity::TFormedX(), y = TEntity::TFormedY(), z = TEntity::TFormedZ();
    }
    camera->CameraProject(x, y, z);
    // The projection is left in camera statics, so X must be drawn before the second projection
    // overwrites it.
    Put(int(TCamera::projected_x), int(TCamera::projected_y), u"X");
    camera->CameraProject(entity->EntityX(1), entity->EntityY(1), entity->EntityZ(1));
    Put(int(TCamera::projected_x), int(TCamera::projected_y), u"O");
}

void TDebug::EntityInfo1(TEntity* e) {
    Put(0, 40, u"1. Entity Position Info");
    const char16_t* labels[6] = {u"X: ", u"Y: ", u"Z: ", u"Pitch: ", u"Yaw: ", u"Roll: "};
    // The global block starts at y 80 and the local one at 240; six rows of 20 after the title end
    // at 200 and 360, clear of the matrix at 400.
    for (int glob = 1; glob >= 0; --glob) {
        const int top = glob ? 80 : 240;
        Put(0, top, glob ? u"Global:" : u"Local:");
        const float values[6] = {e->EntityX(glob),     e->EntityY(glob),   e->EntityZ(glob),
                                 e->EntityPitch(glob), e->EntityYaw(glob), e->EntityRoll(glob)};
        for (int i = 0; i < 6; ++i) Put(0, top + 20 + i * 20, labels[i] + Snapped(values[i]));
    }
    // The first index of grid picks the screen column, so the translation in grid[3] shows at x
    // 300. Its z has the opposite sign to the global Z above, because EntityZ negates it.
    for (int row = 0; row < 4; ++row)
        for (int col = 0; col < 4; ++col)
            Put(col * 100, 400 + row * 20, Snapped(e->mat.grid[col][row]));
}

void TDebug::EntityInfo2(TEntity* e, TSurface* surface) {
    auto* mesh = dynamic_cast<TMesh*>(e);
    if (!mesh) {
        Put(0, 80, u"Entity is not a mesh!");
        return;
    }
    Put(0, 40, u"2. Surface Info");
    if (!surface) {
        Put(0, 80, u"No surface");
        return;
    }
    Put(0, 80, u"Surface " + Num(surface_index) + u"/" + Num(mesh->CountSurfaces()));
    Put(0, 100, u"Vertices: " + Num(surface->CountVertices()) + u"/" + Num(mesh->CountVertices()));
    Put(0, 120,
        u"Triangles: " + Num(surface->CountTriangles()) + u"/" + Num(mesh->CountTriangles()));
    Put(0, 160, u"Alpha Enabled: " + Num(surface->alpha_enable));
    Put(0, 200, u"Surf Vmin: " + Num(surface->vmin));
    Put(0, 220, u"Surf Vmax: " + Num(surface->vmax));
}

void TDebug::EntityInfo3(TEntity* e, TSurface* surface) {
    Put(0, 40, u"3. Brush Info");
    if (!surface) {
        Put(0, 100, u"No surface");
    } else {
        auto* mesh = dynamic_cast<TMesh*>(e);
        Put(0, 80,
            u"Surface " + Num(surface_index) + u"/" + Num(mesh ? mesh->CountSurfaces() : 0) +
                u" Brush:");
        if (surface->brush)
            BrushRows(0, *surface->brush);
        else
            Put(0, 100, u"No brush");
    }
    // The entity's own brush is shown beside the surface's, even when there is no surface.
    Put(200, 80, u"Entity Brush:");
    if (e->brush)
        BrushRows(200, *e->brush);
    else
        Put(200, 100, u"No brush");
}

void TDebug::EntityInfo4(TEntity* e, TCamera* camera) {
    Put(0, 40, u"3. Camera Info");
    if (!camera) {
        Put(0, 80, u"Camera entity not specified!");
        return;
    }
    Put(0, 80, u"EntityInView: " + Num(camera->EntityInView(e)));
}
