// A bone of a skinned mesh: its rest pose, key track and the matrices that
// skin the mesh's vertices.
#pragma once

#include <memory>

#include "engine/TAnimationKeys.h"
#include "engine/TEntity.h"

class TBone : public TEntity {
   public:
    float n_px = 0, n_py = 0, n_pz = 0;  // rest position (z already negated)
    float n_sx = 0, n_sy = 0, n_sz = 0;
    float n_rx = 0, n_ry = 0, n_rz = 0;
    float n_qw = 0, n_qx = 0, n_qy = 0, n_qz = 0;  // rest rotation as in the file
    std::shared_ptr<TAnimationKeys> keys;  // shared by copies: replace, never change in place
    TMatrix mat2;                  // transform relative to the mesh, chained through bone parents
    TMatrix inv_mat;               // inverse bind pose relative to the mesh
    TMatrix tform_mat;             // skinning matrix: mat2 * inv_mat
    float kx = 0, ky = 0, kz = 0;  // current pose
    float kqw = 0, kqx = 0, kqy = 0, kqz = 0;

    TBone() { class_name = u"Bone"; }

    // Bones take neither collision nor pick settings of their source.
    TEntity* CopyEntity(TEntity* parent = nullptr) override;
    TBone* AsBone() override { return this; }
    int Update() override { return 0; }
    static int UpdateBoneChildren(TEntity*) { return 0; }

    // The current pose becomes the rest pose, rotation converted like keys,
    // so a blend from a never-posed mesh starts where it stands.
    void SetPoseToRest();
};
