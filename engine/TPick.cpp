/*
 * Sweeps a line or sphere through the pickable entities and leaves the hit in static fields. The
 * camera, entity and line variants work out two world points and hand them to Pick, which walks
 * pick_list and fills in those fields. Entities enter and leave the list through hooks installed
 * during static initialisation, together with those for collisions. A new pick replaces the last
 * result, except in EntityVisible, which puts the earlier one back.
 */
#include "engine/TPick.h"

#include <GL/glu.h>

#include <algorithm>
#include <cmath>

#include "engine/TCamera.h"
#include "engine/TColTree.h"
#include "engine/TCollisionPair.h"
#include "engine/TDebug.h"
#include "engine/TEntity.h"
#include "engine/TGlobal.h"
#include "engine/TMesh.h"

std::list<TEntity*> TPick::pick_list;
TEntity* TPick::picked_entity = nullptr;
float TPick::picked_x = 0, TPick::picked_y = 0, TPick::picked_z = 0;
float TPick::picked_nx = 0, TPick::picked_ny = 0, TPick::picked_nz = 0;
float TPick::picked_time = 1;
TSurface* TPick::picked_surface = nullptr;
int TPick::picked_triangle = 0;

// Changes the sign of Z on both sides of the matrix: entries with one index on Z flip, while
// g[2][2] flips twice and stays. A position of (1, 2, 3) becomes (1, 2, -3).
ColTransform EntityTransform(const TEntity* e) {
    const auto& g = e->mat.grid;
    ColTransform tf;
    tf.matrix.row[0] = {g[0][0], g[0][1], -g[0][2]};
    tf.matrix.row[1] = {g[1][0], g[1][1], -g[1][2]};
    tf.matrix.row[2] = {-g[2][0], -g[2][1], g[2][2]};
    tf.translation = {g[3][0], g[3][1], -g[3][2]};
    return tf;
}

namespace {
// Entities take part in picks from the moment they get a pick mode.
void ChangePickMode(TEntity* e, int oldMode, int newMode) {
    // Only a change to or from 0 touches the list, so going from mode 1 to 2 adds no duplicate.
    if (oldMode == 0 && newMode != 0) TPick::pick_list.push_back(e);
    if (oldMode != 0 && newMode == 0) TPick::pick_list.remove(e);
}

// Collisions and picks keep their lists through the scene's hooks; one
// place installs them all, so whichever part is linked brings the rest.
const bool kHooked = [] {
    TEntity::hooks().onPickMode = ChangePickMode;
    TEntity::hooks().onType = ChangeCollisionType;
    // The lists hold raw pointers, so a freed entity has to leave them all before its memory goes.
    TEntity::hooks().onFree = [](TEntity* e) {
        ForgetCollisions(e);
        TPick::Forget(e);
        TDebug::Forget(e);
    };
    TGlobal::hooks().updateCollisions = [](float) { UpdateCollisions(); };
    TGlobal::hooks().clearCollisions = TCollisionPair::ClearCollisions;
    TGlobal::hooks().clearPicks = [] {
        TPick::pick_list.clear();
        TPick::picked_entity = nullptr;
        TPick::picked_surface = nullptr;
    };
    return true;
}();

// Null for anything but a mesh with a collision tree. The tree pointer is read after TreeCheck, so
// a tree replaced by that call is the one returned. The mesh keeps ownership.
const ColTree* UpToDateTree(TEntity* e) {
    auto* mesh = dynamic_cast<TMesh*>(e);
    if (!mesh || !mesh->col_tree) return nullptr;
    mesh->col_tree->TreeCheck(mesh);
    return mesh->col_tree->c_col_tree.get();
}
}  // namespace

TEntity* TPick::Pick(float x1, float y1, float z1, float x2, float y2, float z2, float radius) {
    picked_entity = nullptr;
    picked_time = 1;
    // Held as origin and full offset, so a time is a fraction of the line: from z 0 to z 10, time
    // 0.25 is z 2.5.
    ColLine line{{x1, y1, z1}, {x2 - x1, y2 - y1, z2 - z1}};
    // Shared by all the tests below. The last entity to test true is kept, so the test must
    // succeed only for a hit that beats the one already in result.
    ColResult result;
    ColSweep sweep;
    for (TEntity* e : pick_list) {
        if (e->pick_mode == 0 || e->Hidden()) continue;
        ColTransform tf = EntityTransform(e);
        // Mode 2 tests the mesh's triangles and needs no sphere or box. The box is stored as
        // corner and size: box_x -1 with box_w 2 spans -1 to 1.
        if (e->pick_mode != 2)
            ColSweepSetTarget(sweep, e->radius_x,
                              {{e->box_x, e->box_y, e->box_z},
                               {e->box_x + e->box_w, e->box_y + e->box_h, e->box_z + e->box_d}});
        const ColTree* tree = e->pick_mode == 2 ? UpToDateTree(e) : nullptr;
        if (ColSweepTest(line, radius, tf, tree, e->pick_mode, result, sweep)) picked_entity = e;
    }
    if (picked_entity) {
        // The time places the sphere's centre; stepping back along the normal by the radius gives
        // the contact point. A sphere of radius 1 stopped at y 1 above a floor touches it at y 0.
        ColVector p = line.origin + line.direction * result.time - result.normal * radius;
        picked_x = p.x;
        picked_y = p.y;
        picked_z = p.z;
        picked_nx = result.normal.x;
        picked_ny = result.normal.y;
        picked_nz = result.normal.z;
        picked_time = result.time;
        auto* mesh = dynamic_cast<TMesh*>(picked_entity);
        // Surfaces count from 1, so 0 means the hit has none.
        picked_surface = mesh && result.surface > 0 ? mesh->GetSurface(result.surface) : nullptr;
        picked_triangle = result.triangle;
    }
    return picked_entity;
}

namespace {
// The line under screen point (x, y) from the camera's near plane to its
// far one, in world coordinates; false before the camera's first render
// (it has no matrices yet) or for a point the matrices cannot place.
bool CameraLine(const TCamera* camera, float x, float y, float near[3], float far[3]) {
    if (!camera || camera->viewport[2] <= 0 || camera->viewport[3] <= 0) return false;
    // Screen y counts down from the top and GL's window y up from the bottom: with height 600, y
    // 100 becomes 500.
    const double yy = double(TGlobal::height) - y;
    double nx, ny, nz, fx, fy, fz;
    if (gluUnProject(x, yy, 0, camera->mod_mat, camera->proj_mat, camera->viewport, &nx, &ny,
                     &nz) != GL_TRUE ||
        gluUnProject(x, yy, 1, camera->mod_mat, camera->proj_mat, camera->viewport, &fx, &fy,
                     &fz) != GL_TRUE)
        return false;
    // One infinite or NaN term makes the whole sum non-finite, so a single test covers all six.
    if (!std::isfinite(nx + ny + nz + fx + fy + fz)) return false;
    // Z changes sign here to match the coordinates used by EntityTransform.
    near[0] = float(nx), near[1] = float(ny), near[2] = float(-nz);
    far[0] = float(fx), far[1] = float(fy), far[2] = float(-fz);
    return true;
}

// Whether the segment a..b meets the box lo..hi (slab by slab).
bool SegmentMeetsBox(const float a[3], const float b[3], const float lo[3], const float hi[3]) {
    // The part of the segment inside all slabs so far, as fractions. Starting at 0 and 1 rules out
    // hits beyond either end.
    float enter = 0, leave = 1;
    for (int i = 0; i < 3; ++i) {
        const float d = b[i] - a[i];
        // Parallel to this slab: dividing by d would be meaningless, so the start point alone
        // decides.
        if (std::fabs(d) < 1e-12f) {
            if (a[i] < lo[i] || a[i] > hi[i]) return false;
            continue;
        }
        // From -2 to 2 against a slab of -1 to 1 gives 0.25 and 0.75. A segment running the other
        // way yields them reversed, hence the swap.
        float t1 = (lo[i] - a[i]) / d, t2 = (hi[i] - a[i]) / d;
        if (t1 > t2) std::swap(t1, t2);
        enter = std::max(enter, t1);
        leave = std::min(leave, t2);
        if (enter > leave) return false;
    }
    return true;
}
}  // namespace

TEntity* TPick::CameraPick(TCamera* camera, float x, float y) {
    // Cleared before the line is worked out, so a failure there does not leave an earlier entity
    // as picked.
    picked_entity = nullptr;
    picked_time = 1;
    float n[3], f[3];
    if (!CameraLine(camera, x, y, n, f)) return nullptr;
    return Pick(n[0], n[1], n[2], f[0], f[1], f[2], 0);
}

bool TPick::CameraLineMeetsBounds(TCamera* camera, float x, float y, TMesh* mesh) {
    float n[3], f[3];
    if (!mesh || !CameraLine(camera, x, y, n, f)) return false;
    // Into the mesh's own space, where its bounds are a box on the axes.
    float a[3], b[3];
    TEntity::TFormPoint(n[0], n[1], n[2], nullptr, mesh);
    // TFormPoint returns its result in shared statics, so each point is copied out before the next
    // call.
    a[0] = TEntity::tformed_x, a[1] = TEntity::tformed_y, a[2] = TEntity::tformed_z;
    TEntity::TFormPoint(f[0], f[1], f[2], nullptr, mesh);
    b[0] = TEntity::tformed_x, b[1] = TEntity::tformed_y, b[2] = TEntity::tformed_z;
    // Must come before the min and max fields are read, as they may be out of date after vertex
    // edits.
    mesh->GetBounds();
    // A hair's margin: a pick along a face must not be turned away.
    const float margin = 1e-3f * std::max({mesh->max_x - mesh->min_x, mesh->max_y - mesh->min_y,
                                           mesh->max_z - mesh->min_z, 1.0f});
    const float lo[3] = {mesh->min_x - margin, mesh->min_y - margin, mesh->min_z - margin};
    const float hi[3] = {mesh->max_x + margin, mesh->max_y + margin, mesh->max_z + margin};
    return SegmentMeetsBox(a, b, lo, hi);
}

TEntity* TPick::EntityPick(TEntity* entity, float range) {
    TEntity::TFormPoint(0, 0, 0, entity, nullptr);
    float x1 = TEntity::tformed_x, y1 = TEntity::tformed_y, z1 = TEntity::tformed_z;
    TEntity::TFormPoint(0, 0, range, entity, nullptr);
    return Pick(x1, y1, z1, TEntity::tformed_x, TEntity::tformed_y, TEntity::tformed_z, 0);
}

TEntity* TPick::LinePick(float x, float y, float z, float dx, float dy, float dz, float radius) {
    // dx, dy and dz are offsets, not an end point: x 5 with dx 10 ends at 15.
    return Pick(x, y, z, x + dx, y + dy, z + dz, radius);
}

int TPick::EntityVisible(TEntity* source, TEntity* target) {
    // The member initialisers copy the current pick as the object is created, so it must be
    // declared before the call to Pick.
    struct Saved {
        TEntity* e = TPick::picked_entity;
        float x = picked_x, y = picked_y, z = picked_z, nx = picked_nx, ny = picked_ny,
              nz = picked_nz, t = picked_time;
        TSurface* s = picked_surface;
        int tri = picked_triangle;
    } saved;
    TEntity* hit = Pick(source->EntityX(1), source->EntityY(1), source->EntityZ(1),
                        target->EntityX(1), target->EntityY(1), target->EntityZ(1), 0);
    picked_entity = saved.e;
    picked_x = saved.x, picked_y = saved.y, picked_z = saved.z;
    picked_nx = saved.nx, picked_ny = saved.ny, picked_nz = saved.nz;
    picked_time = saved.t;
    picked_surface = saved.s;
    picked_triangle = saved.tri;
    // Only pickable entities can block the view. The target may be pickable itself, so hitting it
    // first also counts as visible.
    return !hit || hit == target ? 1 : 0;
}

TEntity* TEntity::EntityPick(float range) { return TPick::EntityPick(this, range); }
TEntity* TEntity::LinePick(float x, float y, float z, float dx, float dy, float dz, float radius) {
    return TPick::LinePick(x, y, z, dx, dy, dz, radius);
}
int TEntity::EntityVisible(TEntity* source, TEntity* dest) {
    return TPick::EntityVisible(source, dest);
}

// The surface is cleared along with its entity, since it was taken from that entity's mesh.
void TPick::Forget(TEntity* entity) {
    pick_list.remove(entity);
    if (picked_entity == entity) {
        picked_entity = nullptr;
        picked_surface = nullptr;
    }
}
