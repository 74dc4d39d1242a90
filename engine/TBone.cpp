/*
 * Copies a bone with its rest pose, current pose and skinning matrices, and can make the rest pose
 * the start of a blend.
 */
#include "engine/TBone.h"

TEntity* TBone::CopyEntity(TEntity* newParent) {
    auto* copy = new TBone();
    CopyPlacement(copy, newParent);
    copy->n_px = n_px, copy->n_py = n_py, copy->n_pz = n_pz;
    copy->n_sx = n_sx, copy->n_sy = n_sy, copy->n_sz = n_sz;
    copy->n_rx = n_rx, copy->n_ry = n_ry, copy->n_rz = n_rz;
    copy->n_qw = n_qw, copy->n_qx = n_qx, copy->n_qy = n_qy, copy->n_qz = n_qz;
    copy->keys = keys;  // tracks are shared; a change copies first
    copy->kx = kx, copy->ky = ky, copy->kz = kz;
    copy->kqw = kqw, copy->kqx = kqx, copy->kqy = kqy, copy->kqz = kqz;
    copy->mat2 = mat2;
    copy->inv_mat = inv_mat;
    copy->tform_mat = tform_mat;
    return copy;
}

void TBone::SetPoseToRest() {
    kx = n_px;
    ky = n_py;
    kz = n_pz;
    // The same sign flips as in RestPose, so AnimateMesh2 blends between rotations of one
    // convention.
    kqw = -n_qw;
    kqx = n_qx;
    kqy = n_qy;
    kqz = -n_qz;
}
