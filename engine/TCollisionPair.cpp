/*
 * Keeps the rules for which entity types collide, moves entities out of what they hit, and answers
 * queries about the impacts. UpdateCollisions takes the entities type by type, sweeps each from
 * its old position to its current one, and then stores the resulting position as the start of the
 * next sweep. Impacts are recorded on the entity that moved, and the TEntity queries read them
 * until its next update. The type lists and impacts hold plain entity pointers, so
 * ForgetCollisions has to run before an entity goes away.
 */
#include "engine/TCollisionPair.h"

#include <algorithm>

#include "engine/ColUnit.h"
#include "engine/TColTree.h"
#include "engine/TEntity.h"
#include "engine/TMesh.h"
#include "engine/TPick.h"

std::list<std::shared_ptr<TCollisionPair>> TCollisionPair::pair_list;
std::array<std::unique_ptr<std::list<TEntity*>>, TCollisionPair::kTypes> TCollisionPair::type_lists;

void TCollisionPair::Collisions(int src_type, int des_type, int col_method, int response) {
    for (auto& p : pair_list)
        if (p->src_type == src_type && p->des_type == des_type) {
            // A pair of types has one rule at most: repeating it changes method and response in
            // place and keeps its position in the list.
            p->col_method = col_method;
            p->response = response;
            return;
        }
    auto p = std::make_shared<TCollisionPair>();
    p->src_type = src_type;
    p->des_type = des_type;
    p->col_method = col_method;
    p->response = response;
    pair_list.push_back(p);
}

// Returns null both for a type outside 1 to kTypes - 1 and for one that has had no members, so
// callers check before use. Type 0 therefore never takes part.
std::list<TEntity*>* TCollisionPair::TypeList(int type) {
    if (type < 1 || type >= kTypes) return nullptr;
    return type_lists[type].get();
}

// Moves the entity between lists only; the collision_type field is not written here.
void ChangeCollisionType(TEntity* e, int oldType, int newType) {
    if (oldType == newType) return;
    if (auto* list = TCollisionPair::TypeList(oldType)) list->remove(e);
    if (newType >= 1 && newType < TCollisionPair::kTypes) {
        auto& slot = TCollisionPair::type_lists[newType];
        if (!slot) slot = std::make_unique<std::list<TEntity*>>();
        slot->push_back(e);
    }
}

// Removes the entity from its type list and from the impacts of all others. It finds the list
// through collision_type, so that field must still hold the listed type.
void ForgetCollisions(TEntity* e) {
    if (auto* list = TCollisionPair::TypeList(e->collision_type)) list->remove(e);
    for (TEntity* other : TEntity::entity_list) {
        auto& c = other->collision;
        auto end = std::remove_if(c.begin(), c.end(), [e](const auto& i) { return i->ent == e; });
        if (end != c.end()) {
            c.erase(end, c.end());
            // Impact queries check this count, so it has to follow the shortened vector.
            other->no_collisions = int(c.size());
        }
    }
}

void TCollisionPair::ClearCollisions() {
    TCollisionPair::pair_list.clear();
    for (auto& list : TCollisionPair::type_lists) list.reset();
}

namespace {

ColVector WorldPosition(const TEntity* e) { return {e->EntityX(1), e->EntityY(1), e->EntityZ(1)}; }

// Gives null for anything but a mesh with a collider; otherwise the tree is built or refreshed
// before it is handed out.
const ColTree* TreeOf(TEntity* e) {
    auto* mesh = dynamic_cast<TMesh*>(e);
    if (!mesh || !mesh->col_tree) return nullptr;
    mesh->col_tree->TreeCheck(mesh);
    return mesh->col_tree->c_col_tree.get();
}

void CollideEntity(TEntity* e, int type) {
    // Cleared before the hidden test, so a hidden entity does not keep reporting old impacts.
    e->no_collisions = 0;
    e->collision.clear();
    if (e->Hidden()) return;
    // The radii are for x, y and z; radius_x serves for both horizontal axes.
    ColSweep sweep = ColSweepCreate(WorldPosition(e), {e->old_x, e->old_y, e->old_z},
                                    {e->radius_x, e->radius_y, e->radius_x});
    const bool moved = EntityMoved(e);
    // Each pass looks through all rules and targets for one contact, records it, and lets the
    // response redirect the remaining movement. The next pass sweeps what is left, so sliding off
    // a wall into another gives two impacts.
    for (;;) {
        ColResult result;
        TEntity* hit = nullptr;
        int response = 0;
        for (const auto& rule : TCollisionPair::pair_list) {
            // An entity that has not moved finds no target, so the first pass ends the loop.
            if (!moved || rule->src_type != type) continue;
            auto* targets = TCollisionPair::TypeList(rule->des_type);
            if (!targets) continue;
            for (TEntity* t : *targets) {
                if (t == e || t->Hidden()) continue;
                ColTransform tf = EntityTransform(t);
                // Method 2 works on the target's triangles; the other methods need its radius and
                // box. The box is stored as corner and size: box_x = -1 with box_w = 2 spans -1 to
                // 1.
                if (rule->col_method != 2)
                    ColSweepSetTarget(
                        sweep, t->radius_x,
                        {{t->box_x, t->box_y, t->box_z},
                         {t->box_x + t->box_w, t->box_y + t->box_h, t->box_z + t->box_d}});
                const ColTree* tree = rule->col_method == 2 ? TreeOf(t) : nullptr;
                if (ColSweepDetect(sweep, result, tf, tree, rule->col_method)) {
                    // The same result is offered to each target in turn, so the last one accepted
                    // is the one it describes.
                    hit = t;
                    response = rule->response;
                }
            }
        }
        if (!hit) break;
        auto impact = std::make_shared<TCollisionImpact>();
        ColVector p = ColSweepImpactPoint(sweep, result);
        impact->x = p.x, impact->y = p.y, impact->z = p.z;
        impact->nx = result.normal.x, impact->ny = result.normal.y, impact->nz = result.normal.z;
        impact->time = result.time;
        impact->ent = hit;
        auto* mesh = dynamic_cast<TMesh*>(hit);
        // Surfaces count from 1; 0 means that the contact was not on a mesh triangle.
        impact->surf = mesh && result.surface > 0 ? mesh->GetSurface(result.surface) : nullptr;
        impact->tri = result.triangle;
        e->collision.push_back(impact);
        e->no_collisions = int(e->collision.size());
        if (!ColSweepRespond(sweep, result, response)) break;
    }
    if (ColSweepFinish(sweep)) e->PositionEntity(ColFinalX(), ColFinalY(), ColFinalZ(), 1);
}

}  // namespace

bool EntityMoved(const TEntity* e) {
    return e->EntityX(1) != e->old_x || e->EntityY(1) != e->old_y || e->EntityZ(1) != e->old_z;
}

void UpdateCollisions() {
    for (int type = 0; type < TCollisionPair::kTypes; ++type) {
        auto* list = TCollisionPair::TypeList(type);
        if (!list) continue;
        // Walks a copy, so a change to the type list during the loop cannot invalidate the
        // iterator. Positions are written at once, so later entities meet earlier ones where they
        // ended up.
        for (TEntity* e : std::list<TEntity*>(*list)) {
            CollideEntity(e, type);
            if (e->Hidden()) continue;  // sweeps from where it was hidden once shown
            ColVector now = WorldPosition(e);
            e->old_x = now.x, e->old_y = now.y, e->old_z = now.z;
        }
    }
}

// Impact queries of TEntity, counting from 1.
namespace {
const TCollisionImpact* Impact(const TEntity* e, int i) {
    // Tests the vector's size as well as the count, so the index stays in range even if the two
    // differ. Invalid numbers give null, which the queries below turn into 0 or null.
    return i >= 1 && i <= e->no_collisions && i <= int(e->collision.size())
               ? e->collision[i - 1].get()
               : nullptr;
}
}  // namespace

float TEntity::CollisionX(int i) const {
    auto* c = Impact(this, i);
    return c ? c->x : 0;
}
float TEntity::CollisionY(int i) const {
    auto* c = Impact(this, i);
    return c ? c->y : 0;
}
float TEntity::CollisionZ(int i) const {
    auto* c = Impact(this, i);
    return c ? c->z : 0;
}
float TEntity::CollisionNX(int i) const {
    auto* c = Impact(this, i);
    return c ? c->nx : 0;
}
float TEntity::CollisionNY(int i) const {
    auto* c = Impact(this, i);
    return c ? c->ny : 0;
}
float TEntity::CollisionNZ(int i) const {
    auto* c = Impact(this, i);
    return c ? c->nz : 0;
}
float TEntity::CollisionTime(int i) const {
    auto* c = Impact(this, i);
    return c ? c->time : 0;
}
TEntity* TEntity::CollisionEntity(int i) const {
    auto* c = Impact(this, i);
    return c ? c->ent : nullptr;
}
TSurface* TEntity::CollisionSurface(int i) const {
    auto* c = Impact(this, i);
    return c ? c->surf : nullptr;
}
int TEntity::CollisionTriangle(int i) const {
    auto* c = Impact(this, i);
    return c ? c->tri : 0;
}

TEntity* TEntity::EntityCollided(int type) const {
    for (const auto& c : collision)
        if (c->ent && c->ent->collision_type == type) return c->ent;
    // A contact is stored only on the side that moved, so when this entity has no matching impact,
    // the members of the type are searched for one that hit it.
    if (auto* list = TCollisionPair::TypeList(type))
        for (TEntity* other : *list)
            for (const auto& c : other->collision)
                if (c->ent == this) return other;
    return nullptr;
}
