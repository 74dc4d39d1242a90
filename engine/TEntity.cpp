/*
 * Implements the scene tree: entities with local position, rotation and scale, a world matrix
 * derived from them, and links to parent and children. Setters change the local fields and then
 * rebuild the matrix from the parent's, passing the result down to the children, while global
 * queries mostly read the matrix. Z is stored negated, so it flips sign on the way in and out.
 * Entities also sit in an ordered global list, whose position keys sort the lists of shown meshes
 * and animated entities. Collision and picking code is told of changes through hooks.
 */
#include "engine/TEntity.h"

#include <algorithm>
#include <cmath>

#include "engine/TCamera.h"
#include "engine/TTexture.h"

using namespace engine_math;

TEntity::List TEntity::entity_list;
TFrameList TEntity::shown_meshes;
TFrameList TEntity::animated_list;
// Shared result of the TForm functions; each call overwrites the one before.
float TEntity::tformed_x = 0, TEntity::tformed_y = 0, TEntity::tformed_z = 0;

TEntity::Hooks& TEntity::hooks() {
    // Built on first use, so hooks can be installed during static initialisation in whatever order
    // the files run.
    static Hooks h;
    return h;
}

TEntity::~TEntity() = default;

namespace {
float snap(float v) { return (v >= -0.0001f && v <= 0.0001f) ? 0.0f : v; }
TMatrix identity() {
    TMatrix m;
    m.LoadIdentity();
    return m;
}
}  // namespace

// ---- lifetime --------------------------------------------------------------

void TEntity::FreeEntity() {
    // Both notifications come first, while the entity still has its parent, children and list
    // places for the listeners to look at.
    OnFree();
    if (hooks().onFree) hooks().onFree(this);
    // The frame lists hold plain pointers, so the entity must leave them before it is deleted.
    LeaveFrameLists();
    if (listed) {
        // The stored iterator makes this a direct removal with no search; listed guards it,
        // because the iterator means nothing for an entity that was not added.
        entity_list.erase(link);
        listed = false;
    }
    if (parent) {
        parent->child_list.remove(this);
        parent = nullptr;
    }
    // Each child unlinks itself from child_list while it is freed, so walk a
    // snapshot.
    List children = child_list;
    child_list.clear();
    for (TEntity* c : children) {
        // With the parent cleared, the child does not reach back into this entity's list while it
        // frees itself and its own subtree.
        c->parent = nullptr;
        c->FreeEntity();
    }
    delete this;
}

void TEntity::CopyPlacement(TEntity* copy, TEntity* newParent) const {
    // Children are copied under the copy first, and each copies its own children in turn. The copy
    // has no final matrix yet at that point, which is why UpdateChildren runs once it does.
    for (TEntity* c : child_list) c->CopyEntity(copy);
    copy->AddParent(newParent);
    copy->EntityListAdd(entity_list);
    copy->mat = newParent ? newParent->mat : identity();
    copy->mat.Multiply(mat);
    UpdateChildren(copy);
    copy->px = px, copy->py = py, copy->pz = pz;
    copy->sx = sx, copy->sy = sy, copy->sz = sz;
    copy->rx = rx, copy->ry = ry, copy->rz = rz;
    copy->qw = qw, copy->qx = qx, copy->qy = qy, copy->qz = qz;
    copy->name = name;
    copy->class_name = class_name;
    copy->order = order;
    // A copy's own hide flag starts clear even if the source was hidden.
    copy->hide = 0;
}

void TEntity::CopyBase(TEntity* copy, TEntity* newParent) const {
    CopyPlacement(copy, newParent);
    copy->cull_radius = cull_radius;
    copy->radius_x = radius_x, copy->radius_y = radius_y;
    copy->box_x = box_x, copy->box_y = box_y, copy->box_z = box_z;
    copy->box_w = box_w, copy->box_h = box_h, copy->box_d = box_d;
    copy->collision_type = collision_type;
    copy->pick_mode = pick_mode;
    copy->obscurer = obscurer;
    // The old value is given as 0 because the copy is new to the listener, which can then register
    // it just as if the type had been set by hand.
    if (collision_type && hooks().onType) hooks().onType(copy, 0, collision_type);
    if (pick_mode && hooks().onPickMode) hooks().onPickMode(copy, 0, pick_mode);
}

// ---- matrices ----------------------------------------------------------------

void TEntity::UpdateMat(bool load_identity) {
    // Without the reset, the local transform is applied on top of what mat holds, which callers
    // have set to the parent's matrix. The order translate, rotate, scale means that scale acts
    // first on a point and the move last.
    if (load_identity) mat.LoadIdentity();
    mat.Translate(px, py, pz);
    mat.Rotate(rx, ry, rz);
    mat.Scale(sx, sy, sz);
}

void TEntity::AddParent(TEntity* p) {
    parent = p;
    if (p) {
        // Just the starting point: the caller still has to apply the local transform. The old
        // parent's child list is not touched here, so an entity that has a parent must be unlinked
        // first, as EntityParent does.
        mat = p->mat;
        p->child_list.push_back(this);
    }
    RefreshShown();
}

void TEntity::UpdateChildren(TEntity* e) {
    // Works from the top down, so e's own matrix must be up to date before the call.
    for (TEntity* c : e->child_list) {
        c->mat = e->mat;
        c->UpdateMat(false);
        UpdateChildren(c);
    }
}

void TEntity::RebuildMat(bool children) {
    if (parent) {
        mat = parent->mat;
        UpdateMat(false);
    } else {
        UpdateMat(true);
    }
    if (children && !child_list.empty()) UpdateChildren(this);
}

void TEntity::EntityListAdd(List& list) {
    // Positive orders search from the front and stop at the first entity of equal or lower order,
    // so the newcomer goes ahead of its equals. Adding 3 to 5, 3, 0 puts it between the 5 and the
    // old 3.
    if (order > 0) {
        auto it = list.begin();
        while (it != list.end() && !((*it)->order <= order)) ++it;
        it = list.insert(it, this);
        if (&list == &entity_list) link = it, listed = true;
    } else {
        // Zero and negative orders search from the back, passing lower negative ones, and go
        // behind their equals. Adding -2 to 5, 0, -1, -3 passes -3 and stops after -1. The usual
        // order 0 is thus a quick append when no negative orders exist.
        auto it = list.end();
        while (it != list.begin()) {
            auto prev = std::prev(it);
            if ((*prev)->order >= order || (*prev)->order >= 0) break;
            it = prev;
        }
        it = list.insert(it, this);
        if (&list == &entity_list) link = it, listed = true;
    }
    // Other lists, such as the cameras, borrow the ordering alone; key, link and visibility belong
    // to the global list. The children are not revisited, since their visibility does not depend
    // on whether this entity is listed.
    if (&list == &entity_list) {
        TakeListKey();
        RefreshShownFrom(!parent || !parent->Hidden(), false);
    }
}

// ---- frame lists -------------------------------------------------------------

namespace {
// The wide spacing leaves room for about 32 successive halvings between two neighbours before a
// renumbering is needed.
constexpr uint64_t kKeyGap = uint64_t(1) << 32;
}

// Gives the newly linked entity a key between those of its neighbours, so that comparing keys
// tells list order without walking the list. A lone entity gets one gap. Between one gap and two
// gaps the new key is one and a half, and before a first key of exactly one gap it is half a gap.
// Zero is kept to mean that no key was found.
void TEntity::TakeListKey() {
    const bool first = link == entity_list.begin();
    const bool last = std::next(link) == entity_list.end();
    const uint64_t lo = first ? 0 : (*std::prev(link))->list_key;
    const uint64_t hi = last ? UINT64_MAX : (*std::next(link))->list_key;
    uint64_t key = 0;
    if (last && lo < UINT64_MAX - kKeyGap)
        key = lo + kKeyGap;  // appended: the common case
    else if (first && !last && hi > kKeyGap)
        key = hi - kKeyGap;
    else if (hi - lo >= 2)
        key = lo + (hi - lo) / 2;
    if (key != 0) {
        list_key = key;
        return;
    }
    // No room between the neighbours: number the whole list afresh. The
    // order stays, so the frame lists stay sorted.
    uint64_t k = 0;
    for (TEntity* e : entity_list) e->list_key = (k += kKeyGap);
}

// For changes that affect the whole subtree, such as hiding or a new parent; the parent's state is
// worked out once and then handed down.
void TEntity::RefreshShown() { RefreshShownFrom(!parent || !parent->Hidden(), true); }

void TEntity::RefreshShownFrom(bool parentVisible, bool subtree) {
    const bool visible = parentVisible && hide != 1;
    // Visibility passes to the children without regard to listed, but the entity itself counts as
    // shown only when both hold.
    const bool now = listed && visible;
    // Only a real change touches the lists, so repeated refreshes cost little.
    if (now != shown) {
        shown = now;
        if (AsMesh()) {
            if (now)
                shown_meshes.Insert(this);
            else
                shown_meshes.Erase(this);
        }
        RefreshAnimated();
    }
    if (subtree)
        for (TEntity* c : child_list) c->RefreshShownFrom(visible, true);
}

void TEntity::RefreshAnimated() {
    // Reads anim_update only when called, so a change to that field has no effect on the list
    // until the next call.
    if (shown && anim_update == 1)
        animated_list.Insert(this);
    else
        animated_list.Erase(this);
}

void TEntity::LeaveFrameLists() {
    shown = false;
    shown_meshes.Erase(this);
    animated_list.Erase(this);
}

// ---- transforms ------------------------------------------------------------

int TEntity::PositionEntity(float x, float y, float z, int glob) {
    px = x, py = y, pz = -z;
    // The world offset from the parent's origin is turned into local units by undoing the parent's
    // scale, roll, pitch and yaw. In z, a parent at 10 and a target of 15 give -15 + 10 = -5,
    // which is local 5 in stored form. The parent's scale must not be zero on any axis.
    if (glob == 1 && parent) {
        px = x - parent->EntityX(1);
        py = y - parent->EntityY(1);
        pz = -z + parent->EntityZ(1);
        TMatrix m = identity();
        m.Scale(1 / parent->EntityScaleX(1), 1 / parent->EntityScaleY(1),
                1 / parent->EntityScaleZ(1));
        m.RotateRoll(-parent->EntityRoll(1));
        m.RotatePitch(parent->EntityPitch(1));
        m.RotateYaw(-parent->EntityYaw(1));
        m.Translate(px, py, pz);
        px = m.grid[3][0], py = m.grid[3][1], pz = m.grid[3][2];
    }
    RebuildMat();
    return 0;
}

int TEntity::MoveEntity(float x, float y, float z) {
    // The step is turned by the entity's own rotation and then added to the local position. Its
    // scale is left out, so a larger entity does not move further.
    TMatrix m = identity();
    m.RotateYaw(ry);
    m.RotatePitch(rx);
    m.RotateRoll(rz);
    m.Translate(x, y, -z);
    px += m.grid[3][0], py += m.grid[3][1], pz += m.grid[3][2];
    RebuildMat(false);
    UpdateChildren(this);
    return 0;
}

int TEntity::TranslateEntity(float x, float y, float z, int glob) {
    // Turns a world direction into the parent's axes by undoing its roll, pitch and yaw in that
    // order, the reverse of how they are applied.
    if (glob == 1 && parent) {
        TMatrix m = identity();
        m.RotateRoll(-parent->EntityRoll(1));
        m.RotatePitch(parent->EntityPitch(1));
        m.RotateYaw(-parent->EntityYaw(1));
        m.Translate(x, y, -z);
        px += m.grid[3][0], py += m.grid[3][1], pz += m.grid[3][2];
    } else {
        px += x, py += y, pz += -z;
    }
    RebuildMat();
    return 0;
}

int TEntity::ScaleEntity(float x, float y, float z, int glob) {
    sx = x, sy = y, sz = z;
    // Divides out each ancestor's scale in turn: a wanted 12 under a parent of 2 and a grandparent
    // of 3 is stored as 2. Ancestor scales must not be zero.
    if (glob == 1)
        for (TEntity* a = parent; a; a = a->parent) sx /= a->sx, sy /= a->sy, sz /= a->sz;
    RebuildMat();
    return 0;
}

int TEntity::RotateEntity(float pitch, float yaw, float roll, int glob) {
    // Pitch is stored negated, which is why the parent's pitch is added below while its yaw and
    // roll are subtracted.
    rx = -pitch, ry = yaw, rz = roll;
    if (glob == 1 && parent) {
        rx += parent->EntityPitch(1);
        ry -= parent->EntityYaw(1);
        rz -= parent->EntityRoll(1);
    }
    RebuildMat();
    return 0;
}

int TEntity::TurnEntity(float pitch, float yaw, float roll, int) {
    rx -= pitch, ry += yaw, rz += roll;
    RebuildMat();
    return 0;
}

int TEntity::PointEntity(TEntity* target, float roll) {
    if (!target) return 0;
    float dx = target->EntityX(1) - EntityX(1);
    float dy = target->EntityY(1) - EntityY(1);
    float dz = target->EntityZ(1) - EntityZ(1);
    // A target below gives a positive pitch, so positive means looking down. Using the horizontal
    // distance keeps the pitch independent of the heading.
    float pitch = ATan2(-dy, std::sqrt(dx * dx + dz * dz));
    float yaw = ATan2(-dx, dz);
    return RotateEntity(pitch, yaw, roll, 1);
}

// ---- appearance -------------------------------------------------------------

int TEntity::EntityColor(float r, float g, float b) {
    brush->BrushColor(r, g, b);
    return 0;
}
int TEntity::EntityAlpha(float a) {
    brush->alpha = a;
    return 0;
}
int TEntity::EntityShininess(float s) {
    brush->shine = s;
    return 0;
}
int TEntity::EntityTexture(TTexture* texture, int frame, int index) {
    brush->BrushTexture(texture, frame, index);
    return 0;
}
int TEntity::EntityBlend(int blend) {
    brush->blend = blend;
    return 0;
}
int TEntity::EntityFX(int fx) {
    brush->fx = fx;
    return 0;
}
int TEntity::EntityAutoFade(float n, float f) {
    auto_fade = 1, fade_near = n, fade_far = f;
    return 0;
}
int TEntity::PaintEntity(const TBrush* b) {
    // A null brush leaves the current look unchanged.
    if (b) brush->PaintFrom(*b);
    return 0;
}

int TEntity::EntityOrder(int o) {
    // Set before the camera is put back, because EntityListAdd places it by this value. The camera
    // is taken out first so that it does not appear twice. Other entities keep their place in the
    // global list.
    order = o;
    if (auto* cam = dynamic_cast<TCamera*>(this)) {
        auto& cams = TCamera::camera_list;
        cams.remove(cam);
        EntityListAdd(cams);
    }
    return 0;
}

int TEntity::ShowEntity() {
    // Acts only on a change, which avoids walking the subtree when callers repeat the request each
    // frame.
    if (hide != 0) {
        hide = 0;
        RefreshShown();
    }
    return 0;
}

int TEntity::HideEntity() {
    if (hide != 1) {
        hide = 1;
        RefreshShown();
    }
    return 0;
}

int TEntity::Hidden() const {
    // One hidden ancestor is enough, so showing a child of a hidden parent does not make it
    // visible.
    for (const TEntity* e = this; e; e = e->parent)
        if (e->hide == 1) return 1;
    return 0;
}

// ---- hierarchy ---------------------------------------------------------------

int TEntity::EntityParent(TEntity* newParent, int glob) {
    // The world placement is read before the link is cut, since the scale queries walk the
    // parents.
    float x = EntityX(1), y = EntityY(1), z = EntityZ(1);
    float pitch = EntityPitch(1), yaw = EntityYaw(1), roll = EntityRoll(1);
    float wsx = EntityScaleX(1), wsy = EntityScaleY(1), wsz = EntityScaleZ(1);
    if (parent) {
        parent->child_list.remove(this);
        parent = nullptr;
    }
    // World values become the local ones, which is already right for an entity without a parent.
    // Under a new parent they stay as local values unless glob is 1, when the setters below
    // convert them so the entity keeps its place in the world.
    px = x, py = y, pz = -z;
    rx = -pitch, ry = yaw, rz = roll;
    sx = wsx, sy = wsy, sz = wsz;
    if (!newParent) {
        UpdateMat(true);
        RefreshShown();
        return 0;
    }
    AddParent(newParent);
    if (glob == 1) {
        PositionEntity(x, y, z, 1);
        RotateEntity(pitch, yaw, roll, 1);
        ScaleEntity(wsx, wsy, wsz, 1);
    } else {
        UpdateMat(false);
    }
    return 0;
}

TEntity* TEntity::GetChild(int n) const {
    // Children are numbered from 1; a number out of range gives null.
    if (n < 1 || n > int(child_list.size())) return nullptr;
    auto it = child_list.begin();
    std::advance(it, n - 1);
    return *it;
}

TEntity* TEntity::FindChild(const UString& n) const {
    for (TEntity* c : child_list) {
        // A child is tested before its descendants, and its whole branch before the next sibling,
        // so with duplicate names the first in that order wins. The entity itself is not tested.
        if (c->EntityName() == n) return c;
        if (TEntity* f = c->FindChild(n)) return f;
    }
    return nullptr;
}

int TEntity::CountAllChildren(const TEntity* e, int n) {
    if (!e) return n;
    // n is a running total carried through the recursion. Started at 0, it ends as the number of
    // descendants, without e.
    for (TEntity* c : e->child_list) n = CountAllChildren(c, n + 1);
    return n;
}

TEntity* TEntity::GetChildFromAll(int child_no, int& no, const TEntity* e) const {
    if (!e) e = this;
    for (TEntity* c : e->child_list) {
        // The counter is shared by the whole recursion and must start at 0. With children A and B,
        // where A has a child C, the numbers are A 1, C 2 and B 3, the same visiting order that
        // CountAllChildren counts.
        ++no;
        if (no == child_no) return c;
        if (TEntity* f = GetChildFromAll(child_no, no, c)) return f;
    }
    return nullptr;
}

// ---- queries -----------------------------------------------------------------

float TEntity::EntityX(int glob) const { return glob == 1 ? mat.grid[3][0] : px; }
float TEntity::EntityY(int glob) const { return glob == 1 ? mat.grid[3][1] : py; }
float TEntity::EntityZ(int glob) const { return glob == 1 ? -mat.grid[3][2] : -pz; }

float TEntity::EntityPitch(int glob) const {
    if (glob != 1) return -rx;
    const auto& g = mat.grid;
    // The angle of the matrix's z axis above the horizontal plane. Snapping removes rounding
    // noise, so a level entity reports exactly 0.
    return snap(ATan2(g[2][1], std::sqrt(g[2][0] * g[2][0] + g[2][2] * g[2][2])));
}

float TEntity::EntityYaw(int glob) const {
    if (glob != 1) return ry;
    // The inputs are snapped rather than the result: facing backwards, a tiny x of either sign
    // would otherwise make the angle jump between plus and minus half a turn.
    return ATan2(snap(mat.grid[2][0]), snap(mat.grid[2][2]));
}

float TEntity::EntityRoll(int glob) const {
    if (glob != 1) return rz;
    return ATan2(snap(mat.grid[0][1]), snap(mat.grid[1][1]));
}

float TEntity::EntityScaleX(int glob) const {
    // The world scale is the product of the scales up the chain rather than a length taken from
    // the matrix, so a negative, mirroring scale keeps its sign.
    float s = sx;
    if (glob == 1)
        for (const TEntity* a = parent; a; a = a->parent) s *= a->sx;
    return s;
}
float TEntity::EntityScaleY(int glob) const {
    float s = sy;
    if (glob == 1)
        for (const TEntity* a = parent; a; a = a->parent) s *= a->sy;
    return s;
}
float TEntity::EntityScaleZ(int glob) const {
    float s = sz;
    if (glob == 1)
        for (const TEntity* a = parent; a; a = a->parent) s *= a->sz;
    return s;
}

float TEntity::EntityDistanceSquared0(const TEntity* o) const {
    float dx = o->EntityX(1) - EntityX(1), dy = o->EntityY(1) - EntityY(1),
          dz = o->EntityZ(1) - EntityZ(1);
    return dx * dx + dy * dy + dz * dz;
}

float TEntity::EntityDistanceSquared(const TEntity* o) const {
    // Reads the matrices directly. The stored z is negated on both sides, which cancels in the
    // square, so the result equals that of EntityDistanceSquared0.
    float dx = o->mat.grid[3][0] - mat.grid[3][0], dy = o->mat.grid[3][1] - mat.grid[3][1],
          dz = o->mat.grid[3][2] - mat.grid[3][2];
    return dx * dx + dy * dy + dz * dz;
}

float TEntity::EntityDistance(const TEntity* o) const { return std::sqrt(EntityDistanceSquared(o)); }

float TEntity::DeltaYaw(const TEntity* o) const {
    float dx = o->EntityX(1) - EntityX(1), dz = o->EntityZ(1) - EntityZ(1);
    // A world heading towards the other entity, with the sign PointEntity uses; the entity's own
    // yaw is not subtracted.
    return -ATan2(dx, dz);
}

float TEntity::DeltaPitch(const TEntity* o) const {
    float dx = o->EntityX(1) - EntityX(1), dy = o->EntityY(1) - EntityY(1),
          dz = o->EntityZ(1) - EntityZ(1);
    return -ATan2(dy, std::sqrt(dx * dx + dz * dz));
}

// ---- transform functions -----------------------------------------------------

namespace {
// World to the destination's local space, built from its local fields.
TMatrix destChain(const TEntity* dest, bool translate) {
    TMatrix m = identity();
    // Going from dest outwards, each level undoes its scale, then roll, pitch and yaw, then its
    // position: the exact reverse of UpdateMat. No level may have a zero scale. Directions skip
    // the translation.
    for (const TEntity* e = dest; e; e = e->parent) {
        m.Scale(1 / e->sx, 1 / e->sy, 1 / e->sz);
        m.RotateRoll(-e->rz);
        m.RotatePitch(-e->rx);
        m.RotateYaw(-e->ry);
        if (translate) m.Translate(-e->px, -e->py, -e->pz);
    }
    return m;
}
}  // namespace

int TEntity::TFormPoint(float x, float y, float z, const TEntity* source, const TEntity* dest) {
    // A null source or dest stands for world space. Translating the matrix by the point leaves the
    // transformed point in its last row: for an unrotated, unscaled source at z 10, a point at z 5
    // gives -15 there, reported as 15.
    TMatrix m = source ? source->mat : identity();
    m.Translate(x, y, -z);
    float wx = m.grid[3][0], wy = m.grid[3][1], wz = m.grid[3][2];
    if (dest) {
        m = destChain(dest, true);
        m.Translate(wx, wy, wz);
        wx = m.grid[3][0], wy = m.grid[3][1], wz = m.grid[3][2];
    }
    tformed_x = wx, tformed_y = wy, tformed_z = -wz;
    return 0;
}

int TEntity::TFormVector(float x, float y, float z, const TEntity* source, const TEntity* dest) {
    TMatrix m = source ? source->mat : identity();
    // A direction has no position, so the translation is removed. Scale stays in, so the length of
    // the vector can change.
    m.grid[3][0] = m.grid[3][1] = m.grid[3][2] = 0;
    m.grid[0][3] = m.grid[1][3] = m.grid[2][3] = 0;
    m.grid[3][3] = 1;
    TVector w = m.TransformDirection({x, y, -z});
    if (dest) w = destChain(dest, false).TransformDirection(w);
    tformed_x = w.x, tformed_y = w.y, tformed_z = -w.z;
    return 0;
}

int TEntity::TFormNormal(float x, float y, float z, const TEntity* source, const TEntity* dest) {
    TFormVector(x, y, z, source, dest);
    float len = std::sqrt(tformed_x * tformed_x + tformed_y * tformed_y + tformed_z * tformed_z);
    // A zero vector has no direction and is left as zero rather than divided by its length.
    if (len > 0) tformed_x /= len, tformed_y /= len, tformed_z /= len;
    return 0;
}

// ---- collision and pick settings ------------------------------------------

int TEntity::EntityRadius(float rx_, float ry_) {
    radius_x = rx_;
    // A second radius of 0 means a round shape with the first radius on both axes.
    radius_y = ry_ != 0 ? ry_ : rx_;
    return 0;
}

int TEntity::EntityBox(float x, float y, float z, float w, float h, float d) {
    box_x = x, box_y = y, box_z = z, box_w = w, box_h = h, box_d = d;
    return 0;
}

int TEntity::EntityType(int type, int recursive) {
    // Called while the old type is still stored, and skipped when the type stays the same, so the
    // entity keeps its place in its type list.
    if (type != collision_type && hooks().onType) hooks().onType(this, collision_type, type);
    collision_type = type;
    // Movement is measured from this point on; without it, the way covered before the type was set
    // would count as a move to be swept.
    old_x = EntityX(1), old_y = EntityY(1), old_z = EntityZ(1);
    if (recursive == 1)
        for (TEntity* c : child_list) c->EntityType(type, 1);
    return 0;
}

int TEntity::EntityPickMode(int mode, int obscurer_) {
    // Only switching picking on or off is reported. Going from mode 2 to 3 just stores the new
    // mode, and the obscurer setting is stored either way.
    if (mode != pick_mode && (mode == 0 || pick_mode == 0) && hooks().onPickMode)
        hooks().onPickMode(this, pick_mode, mode);
    pick_mode = mode;
    obscurer = obscurer_;
    return 0;
}

int TEntity::ResetEntity() {
    // Forgets the impacts and takes the current place as the old one, so that after a jump the
    // next collision step does not sweep the path between.
    no_collisions = 0;
    collision.clear();
    old_x = EntityX(1), old_y = EntityY(1), old_z = EntityZ(1);
    return 0;
}

// ---- animation queries -----------------------------------------------------

int TEntity::AnimLength() const {
    // Both tables are checked because the subtraction below reads the same index in each.
    if (anim_seq < 0 || anim_seq >= int(anim_seqs_first.size()) ||
        anim_seq >= int(anim_seqs_last.size()))
        return 0;
    return anim_seqs_last[anim_seq] - anim_seqs_first[anim_seq];
}

float TEntity::AnimTime() const {
    // Time counts from the start of the sequence: at frame 35 of one starting at 30 the answer is
    // 5. It is 0 during a transition or in a mode that is neither positive nor -1, and an unknown
    // sequence counts from frame 0.
    if (anim_trans > 0) return 0;
    if (anim_mode > 0 || anim_mode == -1) {
        int first = anim_seq >= 0 && anim_seq < int(anim_seqs_first.size()) ? anim_seqs_first[anim_seq] : 0;
        return anim_time - first;
    }
    return 0;
}

// ---- bounds ------------------------------------------------------------------

float TEntity::LargestWorldScale() const {
    // Absolute values, so a mirrored axis counts by its size.
    return std::max({std::fabs(EntityScaleX(1)), std::fabs(EntityScaleY(1)),
                     std::fabs(EntityScaleZ(1))});
}

void TEntity::BoundingSphereNew(float& x, float& y, float& z, float& radius) {
    x = EntityX(1), y = EntityY(1), z = EntityZ(1);
    // The centre is the entity's world origin, and the sign of cull_radius is dropped because a
    // radius cannot be negative.
    radius = std::fabs(cull_radius);
}

// ---- pivots ------------------------------------------------------------------

TPivot* TPivot::CreatePivot(TEntity* parent) {
    auto* p = new TPivot();
    p->class_name = u"Pivot";
    // The parent comes before the list, because joining the list works out visibility from the
    // parent. The matrix is completed last, and a new pivot has no children to update.
    p->AddParent(parent);
    p->EntityListAdd(entity_list);
    p->RebuildMat(false);
    return p;
}

TEntity* TPivot::CopyEntity(TEntity* parent) {
    auto* p = new TPivot();
    CopyBase(p, parent);
    return p;
}
