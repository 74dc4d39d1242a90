// A developer aid: pages of text about the world and one entity over the
// rendered frame, and in-scene indicators of the chosen entity. Call once per
// frame after rendering, with 2D drawing on.
#pragma once

#include <functional>

#include "platform/Text.h"

class TEntity;
class TCamera;
class TMesh;
class TSurface;

class TDebug {
   public:
    static void DebugWorld();
    // Number-pad keys pick the entity (+ -), the surface (/ *), the
    // indicators (0) and the page (1-5). Returns the chosen entity.
    static TEntity* DebugEntity(TEntity* entity, TCamera* camera);

    static void UpdateBoundingSphere(TEntity* entity);
    static void UpdateSurface(TEntity* entity, TSurface* surface);
    static void UpdateMarker(TEntity* entity, TCamera* camera);
    static void EntityInfo1(TEntity* entity);
    static void EntityInfo2(TEntity* entity, TSurface* surface);
    static void EntityInfo3(TEntity* entity, TSurface* surface);
    static void EntityInfo4(TEntity* entity, TCamera* camera);

    static int entity_index, surface_index, page, indicators;
    // The indicators are scene meshes: a cleared world takes them along.
    static void Forget(TEntity* entity);
    static TMesh* sphere;        // bounding-sphere indicator, made on first use
    static TMesh* surface_mesh;  // selected-surface indicator
    // Where the text goes: the engine's debug text unless a test listens.
    static std::function<void(int x, int y, const UString& text)>& textOut();
};
