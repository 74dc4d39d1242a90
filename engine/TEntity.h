// The scene-graph node. The interface is left-handed (z forward) while the
// stored values are right-handed OpenGL ones: every z crossing the interface
// is negated, and so is pitch (rx holds -pitch). Angles are degrees.
//
// Entities are owned by TEntity::entity_list and released by FreeEntity();
// game code keeps plain pointers and never touches a freed entity.
//
// The frame walks only the lists kept for it (shown_meshes, animated_list),
// which follow creation, freeing, ShowEntity/HideEntity and parent changes:
// change `hide` and `parent` through those operations, never directly. A
// hidden entity, or one under a hidden ancestor, costs a frame nothing.
#pragma once

#include <cstdint>
#include <functional>
#include <list>
#include <memory>
#include <vector>

#include "engine/TBrush.h"
#include "engine/TFrameList.h"
#include "engine/TMatrix.h"
#include "platform/Text.h"

class TTexture;
class TSurface;
class TBone;
class TMesh;
class TCollisionImpact;

class TEntity {
public:
    using List = std::list<TEntity*>;

    List child_list;
    TEntity* parent = nullptr;
    TMatrix mat;
    float px = 0, py = 0, pz = 0;
    float sx = 1, sy = 1, sz = 1;
    float rx = 0, ry = 0, rz = 0;
    float qw = 0, qx = 0, qy = 0, qz = 0;
    UString name;
    UString class_name;  // "Camera", "Light", "Pivot", "Mesh", "Sprite", "Bone"
    int hide = 0;
    int order = 0;
    float alpha_order = 0;
    int auto_fade = 0;
    float fade_near = 0, fade_far = 0;
    float fade_alpha = 0;
    std::shared_ptr<TBrush> brush = std::make_shared<TBrush>();
    float cull_radius = 0;
    float radius_x = 1, radius_y = 1;
    float box_x = -1, box_y = -1, box_z = -1, box_w = 2, box_h = 2, box_d = 2;
    int collision_type = 0;
    int no_collisions = 0;
    std::vector<std::shared_ptr<TCollisionImpact>> collision;
    int pick_mode = 0;
    int obscurer = 0;
    // Animation state (skinned keyframe animation).
    int anim = 0, anim_render = 0, anim_mode = 0;
    float anim_time = 0, anim_speed = 0;
    int anim_seq = 0, anim_trans = 0;
    int anim_dir = 1;
    std::vector<int> anim_seqs_first{0}, anim_seqs_last{0};
    int no_seqs = 0, anim_update = 0;
    float old_x = 0, old_y = 0, old_z = 0;
    bool listed = false;  // in entity_list (link is valid)
    List::iterator link;  // its place in entity_list
    uint64_t list_key = 0;  // rises along entity_list: the frame lists' order
    bool shown = false;     // listed, and neither it nor an ancestor hidden

    static List entity_list;
    // Shown meshes (sprites too), for RenderCamera.
    static TFrameList shown_meshes;
    // Shown entities that Animate set going (anim_update 1 when they joined;
    // UpdateWorld drops those it no longer steps).
    static TFrameList animated_list;
    static float tformed_x, tformed_y, tformed_z;

    // Lists kept by collisions and picking hear of entities through these,
    // so the scene graph needs no knowledge of them.
    struct Hooks {
        std::function<void(TEntity*)> onFree;                         // before release
        std::function<void(TEntity*, int oldType, int newType)> onType;
        std::function<void(TEntity*, int oldMode, int newMode)> onPickMode;
    };
    static Hooks& hooks();

    virtual ~TEntity();
    TEntity(const TEntity&) = delete;
    TEntity& operator=(const TEntity&) = delete;

    virtual TEntity* CopyEntity(TEntity* parent = nullptr) = 0;
    // Non-null for bones (TBone overrides it), so the scene graph can collect
    // them without knowing the class.
    virtual TBone* AsBone() { return nullptr; }
    virtual TMesh* AsMesh() { return nullptr; }
    virtual int Update() = 0;
    // Unlinks the entity from every list and its parent, frees its children
    // and deletes it.
    void FreeEntity();

    // Transforms
    int PositionEntity(float x, float y, float z, int glob = 0);
    int MoveEntity(float x, float y, float z);
    int TranslateEntity(float x, float y, float z, int glob = 0);
    int ScaleEntity(float x, float y, float z, int glob = 0);
    int RotateEntity(float pitch, float yaw, float roll, int glob = 0);
    int TurnEntity(float pitch, float yaw, float roll, int glob = 0);
    int PointEntity(TEntity* target, float roll = 0);

    // Appearance
    int EntityColor(float r, float g, float b);
    int EntityAlpha(float a);
    int EntityShininess(float s);
    int EntityTexture(TTexture* texture, int frame = 0, int index = 0);
    virtual int EntityBlend(int blend);
    int EntityFX(int fx);
    int EntityAutoFade(float near_, float far_);
    int PaintEntity(const TBrush* brush);
    int EntityOrder(int order);
    int ShowEntity();
    int HideEntity();
    int Hidden() const;

    // Hierarchy and naming
    int NameEntity(const UString& n) { name = n; return 0; }
    const UString& EntityName() const { return name; }
    const UString& EntityClass() const { return class_name; }
    TEntity* GetParent() const { return parent; }
    int EntityParent(TEntity* parent, int glob = 1);
    int CountChildren() const { return int(child_list.size()); }
    TEntity* GetChild(int n) const;  // from 1
    TEntity* FindChild(const UString& n) const;
    static int CountAllChildren(const TEntity* entity, int n = 0);
    TEntity* GetChildFromAll(int child_no, int& no, const TEntity* entity = nullptr) const;

    // Queries
    float EntityX(int glob = 0) const;
    float EntityY(int glob = 0) const;
    float EntityZ(int glob = 0) const;
    float EntityPitch(int glob = 0) const;
    float EntityYaw(int glob = 0) const;
    float EntityRoll(int glob = 0) const;
    float EntityScaleX(int glob = 0) const;
    float EntityScaleY(int glob = 0) const;
    float EntityScaleZ(int glob = 0) const;
    float GetMatElement(int row, int col) const { return mat.grid[row][col]; }
    float EntityDistance(const TEntity* other) const;
    float EntityDistanceSquared0(const TEntity* other) const;
    float EntityDistanceSquared(const TEntity* other) const;
    float DeltaYaw(const TEntity* other) const;
    float DeltaPitch(const TEntity* other) const;

    static int TFormPoint(float x, float y, float z, const TEntity* source, const TEntity* dest);
    static int TFormVector(float x, float y, float z, const TEntity* source, const TEntity* dest);
    static int TFormNormal(float x, float y, float z, const TEntity* source, const TEntity* dest);
    static float TFormedX() { return tformed_x; }
    static float TFormedY() { return tformed_y; }
    static float TFormedZ() { return tformed_z; }

    // Collision and pick settings (the lists are kept through hooks()).
    int EntityRadius(float rx_, float ry_ = 0);
    int EntityBox(float x, float y, float z, float w, float h, float d);
    int EntityType(int type, int recursive = 0);
    int GetEntityType() const { return collision_type; }
    int EntityPickMode(int mode, int obscurer_ = 1);
    int ResetEntity();

    // Animation queries
    int AnimSeq() const { return anim_seq; }
    int AnimLength() const;
    float AnimTime() const;
    int Animating() const { return (anim_trans > 0 || anim_mode > 0) ? 1 : 0; }

    // Animation, collision impacts and picks (defined with TAnimation,
    // TCollisionPair and TPick).
    int LoadAnimSeq(const UString& file);
    int ExtractAnimSeq(int first, int last, int seq = 0);
    int Animate(int mode = 1, float speed = 1, int seq = 0, int trans = 0);
    int SetAnimTime(float time, int seq = 0);
    TEntity* EntityCollided(int type) const;
    int CountCollisions() const { return no_collisions; }
    // Impact i counts from 1; outside 1..CountCollisions() they give 0 or null.
    float CollisionX(int i) const;
    float CollisionY(int i) const;
    float CollisionZ(int i) const;
    float CollisionNX(int i) const;
    float CollisionNY(int i) const;
    float CollisionNZ(int i) const;
    float CollisionTime(int i) const;
    TEntity* CollisionEntity(int i) const;
    TSurface* CollisionSurface(int i) const;
    int CollisionTriangle(int i) const;
    TEntity* EntityPick(float range);
    TEntity* LinePick(float x, float y, float z, float dx, float dy, float dz, float radius = 0);
    int EntityVisible(TEntity* source, TEntity* dest);

    // Bounds
    int MeshCullRadius(float r) { cull_radius = -r; return 0; }
    virtual void BoundingSphereNew(float& x, float& y, float& z, float& radius);
    float LargestWorldScale() const;

    // Matrix maintenance
    void UpdateMat(bool load_identity = false);
    void AddParent(TEntity* parent);
    static void UpdateChildren(TEntity* entity);
    // Ordered insertion (positive orders first, negative last); link records
    // the place only for entity_list.
    void EntityListAdd(List& list);
    // Rebuilds mat from the parent (or identity) and then the children.
    void RebuildMat(bool children = true);
    // Brings the entity and its descendants into or out of the frame lists
    // after a change of visibility, parent or listing.
    void RefreshShown();
    // Joins animated_list when shown and set going, leaves it otherwise.
    void RefreshAnimated();

protected:
    TEntity() = default;
    // Subclasses leave their own lists here (before the base unlinking).
    virtual void OnFree() {}
    // The common steps of a copy: children, parenting, listing, matrix,
    // placement and name (all a bone takes).
    void CopyPlacement(TEntity* copy, TEntity* parent) const;
    // CopyPlacement, then the bounds, collision and picking fields.
    void CopyBase(TEntity* copy, TEntity* parent) const;

private:
    void RefreshShownFrom(bool parentVisible, bool subtree);
    void LeaveFrameLists();
    // A list_key between the neighbours of a new link in entity_list.
    void TakeListKey();
};

class TPivot : public TEntity {
public:
    static TPivot* CreatePivot(TEntity* parent = nullptr);
    TEntity* CopyEntity(TEntity* parent = nullptr) override;
    int Update() override { return 0; }
};
