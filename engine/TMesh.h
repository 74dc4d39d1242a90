// The drawable entity: a list of surfaces with bounds, bones for skinning
// and a collision tree. Copies made by CopyEntity share the surfaces.
#pragma once

#include <memory>
#include <vector>

#include "engine/TEntity.h"

class TSurface;
class TBone;
class TColTree;
class TCamera;

class TMesh : public TEntity {
public:
    using SurfaceList = std::vector<std::shared_ptr<TSurface>>;

    float min_x = 0, min_y = 0, min_z = 0, max_x = 0, max_y = 0, max_z = 0;
    int no_surfs = 0;
    std::shared_ptr<SurfaceList> surf_list = std::make_shared<SurfaceList>();
    SurfaceList anim_surf_list;  // skinned positions, paired with surf_list by position
    int no_bones = 0;
    std::vector<TBone*> bones;
    TMatrix mat_sp;
    std::shared_ptr<TColTree> col_tree;
    int reset_bounds = 1;
    bool is_sprite = false;
    // The key frame and range AnimateMesh last posed the bones and skinned
    // positions at: a pose asked for again is already in place, and skinning
    // it again would cost a whole pass over the vertices for nothing.
    struct TPosedAt {
        bool valid = false;
        float frame = 0;
        int first = 0, last = 0;
        bool operator==(const TPosedAt&) const = default;
    } posed_at;
    // How many times the vertices were skinned, for tests of the above.
    unsigned skin_count = 0;

    ~TMesh() override;

    static TMesh* CreateMesh(TEntity* parent = nullptr);
    static TMesh* LoadMesh(const UString& file, TEntity* parent = nullptr);
    static TMesh* LoadAnimMesh(const UString& file, TEntity* parent = nullptr);
    static TMesh* CreateCube(TEntity* parent = nullptr);
    static TMesh* CreateSphere(int segments = 8, TEntity* parent = nullptr);
    static TMesh* CreateCylinder(int segments = 8, int solid = 1, TEntity* parent = nullptr);
    static TMesh* CreateCone(int segments = 8, int solid = 1, TEntity* parent = nullptr);

    TEntity* CopyEntity(TEntity* parent = nullptr) override;
    TMesh* AsMesh() override { return this; }
    int Update() override;  // draws the mesh (GL)
    int EntityBlend(int blend) override;

    TMesh* CopyMesh(TEntity* parent = nullptr);
    int AddMesh(TMesh* target);
    int FlipMesh();
    int PaintMesh(const TBrush* brush);
    int FitMesh(float x, float y, float z, float w, float h, float d, int uniform = 0);
    int ScaleMesh(float x, float y, float z);
    int RotateMesh(float pitch, float yaw, float roll);
    int PositionMesh(float x, float y, float z);
    int UpdateNormals();
    TSurface* CreateSurface(const TBrush* brush = nullptr);
    float MeshWidth();
    float MeshHeight();
    float MeshDepth();
    int CountSurfaces() const { return no_surfs; }
    TSurface* GetSurface(int n) const;  // from 1
    TSurface* FindSurface(const TBrush* brush) const;
    int CountVertices() const;
    int CountTriangles() const;
    static void CopyBonesList(TEntity* entity, std::vector<TBone*>& bones, int& count);
    TMesh* CollapseAnimMesh(TMesh* target = nullptr);
    static void CollapseChildren(TEntity* entity, TMesh* target);
    int TransformMesh(const TMatrix& matrix);
    int GetBounds();
    int Alpha();

    void BoundingSphereNew(float& x, float& y, float& z, float& radius) override;
    // The drawing values of a surface: entity brush e with surface brush s
    // (colour, alpha less the fade, shine, blend and fx; no textures).
    static TBrush CombineBrushes(const TBrush& e, const TBrush* s, float fade);
    // Flags bounds and collision tree for a rebuild after vertex edits.
    void MarkChanged();
    // The alpha_enable decided by the last Alpha() per surface of this mesh
    // (copies share surfaces, so the decision is kept per mesh too).
    std::vector<int> surf_alpha;

protected:
    TMesh() = default;
    friend class TSprite;
    void OnFree() override;
    void CopyMeshFields(TMesh* copy) const;
};
