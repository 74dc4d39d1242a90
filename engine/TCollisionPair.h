// Collision rules, recorded impacts and the collision step of the world
// update: moved entities are swept as ellipsoids against their rules'
// targets and answered by stop or slide responses.
#pragma once

#include <array>
#include <list>
#include <memory>

class TEntity;
class TSurface;

class TCollisionPair {
   public:
    int src_type = 0, des_type = 0;
    int col_method = 0;  // 1 ellipsoid-sphere, 2 ellipsoid-polygons, 3 ellipsoid-box
    int response = 0;    // 1 stop, 2 slide, 3 slide without sliding down

    static constexpr int kTypes = 100;
    static std::list<std::shared_ptr<TCollisionPair>> pair_list;
    // The entities of each collision type, in the order they took it;
    // types outside 1..99 have no list and never collide.
    static std::array<std::unique_ptr<std::list<TEntity*>>, kTypes> type_lists;

    // Replaces the method and response of the rule for the same two types,
    // or appends a new rule.
    static void Collisions(int src_type, int des_type, int col_method, int response);
    static std::list<TEntity*>* TypeList(int type);  // null when none
    // Empties the rules and the type lists.
    static void ClearCollisions();
};

class TCollisionImpact {
   public:
    float x = 0, y = 0, z = 0;
    float nx = 0, ny = 0, nz = 0;
    float time = 0;
    TEntity* ent = nullptr;
    TSurface* surf = nullptr;
    int tri = 0;
};

// Keeps the type lists in step with EntityType.
void ChangeCollisionType(TEntity* entity, int oldType, int newType);
// Drops a freed entity from its type list and from every impact naming it.
void ForgetCollisions(TEntity* entity);
// The collision step of UpdateWorld.
void UpdateCollisions();
// Whether the entity's world position differs from old_x, old_y, old_z.
bool EntityMoved(const TEntity* entity);
