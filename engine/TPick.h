// Picking: the nearest pickable entity along a line or a swept sphere.
#pragma once

#include <list>

#include "engine/ColUnit.h"

class TEntity;
class TCamera;
class TSurface;
class TMesh;

class TPick {
   public:
    static std::list<TEntity*> pick_list;
    static TEntity* picked_entity;
    static float picked_x, picked_y, picked_z;
    static float picked_nx, picked_ny, picked_nz;
    static float picked_time;
    static TSurface* picked_surface;
    static int picked_triangle;

    static TEntity* Pick(float x1, float y1, float z1, float x2, float y2, float z2, float radius);
    static TEntity* CameraPick(TCamera* camera, float x, float y);
    // Whether the camera's line under (x, y) passes through the mesh's
    // bounds: a cheap test before picking its triangles, whose pick can only
    // hit inside them. False before the camera's first render.
    static bool CameraLineMeetsBounds(TCamera* camera, float x, float y, TMesh* mesh);
    static TEntity* EntityPick(TEntity* entity, float range);
    static TEntity* LinePick(float x, float y, float z, float dx, float dy, float dz, float radius);
    static int EntityVisible(TEntity* source, TEntity* target);

    static float PickedX() { return picked_x; }
    static float PickedY() { return picked_y; }
    static float PickedZ() { return picked_z; }
    static float PickedNX() { return picked_nx; }
    static float PickedNY() { return picked_ny; }
    static float PickedNZ() { return picked_nz; }
    static float PickedTime() { return picked_time; }
    static TEntity* PickedEntity() { return picked_entity; }
    static TSurface* PickedSurface() { return picked_surface; }
    static int PickedTriangle() { return picked_triangle; }

    // Clears results that name an entity being freed.
    static void Forget(TEntity* entity);
};

// An entity's matrix as a collision-unit transform in interface coordinates.
ColTransform EntityTransform(const TEntity* entity);
