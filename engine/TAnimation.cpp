/*
 * Plays keyframe animation on skinned meshes and manages the frame ranges, called sequences, that
 * it plays. UpdateEntity runs one step: during a transition AnimateMesh2 blends, otherwise
 * AnimateMesh poses at anim_time and the time then advances by mode. Both work out a pose per
 * bone, hand it to ApplyPose for the matrices and end in VertexDeform, which skins the rest
 * vertices into the animation surfaces. The bones' kx to kqz fields hold the pose a blend starts
 * from. posed_at lets AnimateMesh skip a pose already in place, so whatever else changes the pose
 * or the keys must clear it.
 */
#include "engine/TAnimation.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/B3DReader.h"
#include "engine/TBone.h"
#include "engine/TMesh.h"
#include "engine/TQuaternion.h"
#include "engine/TSurface.h"
#include "platform/Files.h"

// For the range 10..20, time 25 gives 15, 40 gives 20, 3 gives 13 and 0 gives 10. An empty or
// inverted range returns the time unchanged, and a time that is not finite gives first.
float TAnimation::WrapTime(float time, int first, int last) {
    if (!std::isfinite(time)) return float(first);
    const double length = double(last) - double(first);
    if (length <= 0) return time;
    // Whole lengths at once: repeated subtraction could run forever on large times.
    if (time > last) {
        double r = std::fmod(double(time) - last, length);
        return float(r == 0 ? last : last - length + r);
    }
    if (time < first) {
        double r = std::fmod(double(first) - time, length);
        return float(r == 0 ? first : first + length - r);
    }
    return time;
}

void TAnimation::SkinVertices(int count, const float* rest, const int* const bones[4],
                              const float* const weights[4], const float* const* matrices,
                              int boneCount, float* out) {
    // Bone numbers start at 1; zero, negative or too large numbers yield null, as does a null
    // matrix.
    auto matrixOf = [&](int boneNo) -> const float* {
        return boneNo >= 1 && boneNo <= boneCount ? matrices[boneNo - 1] : nullptr;
    };
    for (int v = 0; v < count; ++v) {
        const float* m = matrixOf(bones[0][v]);
        if (!m) continue;  // unskinned vertices keep their position
        const float x = rest[v * 3], y = rest[v * 3 + 1], z = rest[v * 3 + 2];
        float ox = 0, oy = 0, oz = 0;
        for (int slot = 0; slot < 4 && m; ++slot) {
            // Weights are applied as they stand. If they do not add up to 1, the vertex is scaled
            // towards or away from the origin.
            const float w = weights[slot][v];
            ox += w * (m[0] * x + m[4] * y + m[8] * z + m[12]);
            oy += w * (m[1] * x + m[5] * y + m[9] * z + m[13]);
            oz += w * (m[2] * x + m[6] * y + m[10] * z + m[14]);
            // The slot test keeps bones[4] from being read after the last slot.
            m = slot < 3 ? matrixOf(bones[slot + 1][v]) : nullptr;
        }
        out[v * 3] = ox;
        out[v * 3 + 1] = oy;
        out[v * 3 + 2] = oz;
    }
}

namespace {

struct Pose {
    float px, py, pz, qw, qx, qy, qz;
};

// Flips w and z of the rotation to match the sign convention of the stored keys, so rest values
// can stand in for a missing key. The position already has its z negated.
Pose RestPose(const TBone* b) {
    return {b->n_px, b->n_py, b->n_pz, -b->n_qw, b->n_qx, b->n_qy, -b->n_qz};
}

// Matrices, angles and position of one bone from its pose, then those of the
// entities hanging from it. Parents come before their children in `bones`.
void ApplyPose(TBone* b, const Pose& p) {
    TMatrix m;
    TQuaternion::QuatToMat(p.qw, p.qx, p.qy, p.qz, m);
    m.grid[3][0] = p.px;
    m.grid[3][1] = p.py;
    m.grid[3][2] = p.pz;
    float pitch, yaw, roll;
    TQuaternion::QuatToEuler(p.qw, p.qx, p.qy, p.qz, pitch, yaw, roll);
    b->rx = -pitch;
    b->ry = yaw;
    b->rz = roll;
    b->px = p.px;
    b->py = p.py;
    b->pz = p.pz;
    b->mat2 = m;
    // mat takes in the whole parent chain, whatever kind of entity the parent is, while mat2 below
    // chains through bones only and so stays relative to the mesh.
    if (b->parent) {
        TMatrix world = b->parent->mat;
        world.Multiply(m);
        b->mat = world;
    } else {
        b->mat = m;
    }
    if (auto* pb = dynamic_cast<TBone*>(b->parent)) {
        TMatrix chained = pb->mat2;
        chained.Multiply(b->mat2);
        b->mat2 = chained;
    }
    // With the bone in its bind pose, mat2 and inv_mat cancel out and the vertices stay where they
    // are.
    b->tform_mat = b->mat2;
    b->tform_mat.Multiply(b->inv_mat);
    // Child bones are posed after this one and overwrite what this would
    // give them, so only other children (props attached to a bone) follow.
    for (TEntity* child : b->child_list) {
        if (dynamic_cast<TBone*>(child)) continue;
        child->mat = b->mat;
        child->UpdateMat(false);
        TEntity::UpdateChildren(child);
    }
}

// Null for a null entity, for one that is not a mesh and for a mesh without animation.
TMesh* AnimatedMesh(TEntity* entity) {
    auto* mesh = dynamic_cast<TMesh*>(entity);
    return mesh && mesh->anim ? mesh : nullptr;
}

// Sequences are numbered 0 to no_seqs inclusive, so seq == no_seqs is valid. On failure first and
// last are left unset, and callers must return before using them.
bool SequenceRange(const TEntity* e, int seq, int& first, int& last) {
    if (seq < 0 || seq > e->no_seqs || seq >= int(e->anim_seqs_first.size()) ||
        seq >= int(e->anim_seqs_last.size()))
        return false;
    first = e->anim_seqs_first[seq];
    last = e->anim_seqs_last[seq];
    return true;
}

}  // namespace

int TAnimation::AnimateMesh(TEntity* entity, float frame, int first, int last) {
    TMesh* mesh = AnimatedMesh(entity);
    if (!mesh) return 0;
    mesh->anim_render = 1;
    if (!std::isfinite(frame)) frame = float(first);
    // The lower clamp comes last, so an inverted range ends at first: with 5..3, frame 4 becomes 3
    // and then 5.
    if (frame > last) frame = float(last);
    if (frame < first) frame = float(first);
    const TMesh::TPosedAt pose{true, frame, first, last};
    if (mesh->posed_at == pose) return 0;
    mesh->posed_at = pose;
    for (TBone* b : mesh->bones) {
        if (!b) continue;
        // Starting from the rest pose means a bone with no position or no rotation key in the
        // range keeps its rest value for that part.
        Pose p = RestPose(b);
        const TAnimationKeys* k = b->keys.get();
        TAnimationKeys::Pair pair;
        if (k && k->FindPair(TAnimationKeys::POSITION, frame, first, last, pair)) {
            const float *a = pair.prevValue, *n = pair.nextValue;
            const float span = pair.tp + pair.tn;
            // Both distances are zero when the range is a single keyed frame, or when frame 10 of
            // 0..10 is posed with keys on 0 and 10: the wrap makes those two coincide. The key is
            // then taken as it is, which avoids dividing by zero.
            if (span == 0) {
                p.px = a[0], p.py = a[1], p.pz = a[2];
            } else {
                // Keys 0 at frame 4 and 10 at frame 8, posed at frame 5, have tp 1 and tn 3 and
                // give 10 / 4 * 1 = 2.5.
                p.px = a[0] + (n[0] - a[0]) / span * pair.tp;
                p.py = a[1] + (n[1] - a[1]) / span * pair.tp;
                p.pz = a[2] + (n[2] - a[2]) / span * pair.tp;
            }
        }
        if (k && k->FindPair(TAnimationKeys::ROTATION, frame, first, last, pair)) {
            const float *a = pair.prevValue, *n = pair.nextValue;
            const float span = pair.tp + pair.tn;
            if (span == 0) {
                p.qw = a[0], p.qx = a[1], p.qy = a[2], p.qz = a[3];
            } else {
                TQuaternion::Slerp(a[0], a[1], a[2], a[3], n[0], n[1], n[2], n[3], p.qw, p.qx,
                                   p.qy, p.qz, pair.tp * (1 / span));
            }
        }
        // Stored before the matrices are built, as the starting point for a later AnimateMesh2.
        b->kx = p.px, b->ky = p.py, b->kz = p.pz;
        b->kqw = p.qw, b->kqx = p.qx, b->kqy = p.qy, b->kqz = p.qz;
        ApplyPose(b, p);
    }
    return VertexDeform(mesh);
}

int TAnimation::AnimateMesh2(TEntity* entity, float blend, int first, int last) {
    TMesh* mesh = AnimatedMesh(entity);
    if (!mesh) return 0;
    mesh->anim_render = 1;
    mesh->posed_at.valid = false;  // a blend is no key frame's pose
    const float tn = 1 - blend;
    // Normally 1, so blend itself is the factor: 0 is the stored pose and 1 the first key. Only a
    // blend so large that 1 - blend rounds to -blend makes it 0.
    const float span = blend + tn;
    for (TBone* b : mesh->bones) {
        if (!b) continue;
        Pose p = RestPose(b);
        const TAnimationKeys* k = b->keys.get();
        int f;
        const float* key = nullptr;
        if (k && k->FindFirst(TAnimationKeys::POSITION, first, last, f, &key)) {
            if (span == 0) {
                p.px = b->kx, p.py = b->ky, p.pz = b->kz;
            } else {
                p.px = b->kx + (key[0] - b->kx) / span * blend;
                p.py = b->ky + (key[1] - b->ky) / span * blend;
                p.pz = b->kz + (key[2] - b->kz) / span * blend;
            }
        }
        if (k && k->FindFirst(TAnimationKeys::ROTATION, first, last, f, &key)) {
            if (span == 0) {
                p.qw = b->kqw, p.qx = b->kqx, p.qy = b->kqy, p.qz = b->kqz;
            } else {
                TQuaternion::Slerp(b->kqw, b->kqx, b->kqy, b->kqz, key[0], key[1], key[2], key[3],
                                   p.qw, p.qx, p.qy, p.qz, (1 / span) * blend);
            }
        }
        ApplyPose(b, p);  // the current pose stays: every step blends from where it began
    }
    return VertexDeform(mesh);
}

// Reads rest positions from surf_list and writes to anim_surf_list, so deformation never builds up
// from call to call. Call it after ApplyPose has refreshed the tform_mat of the bones.
int TAnimation::VertexDeform(TMesh* mesh) {
    if (!mesh || !mesh->anim) return 0;
    ++mesh->skin_count;
    static thread_local std::vector<const float*> matrices;
    matrices.clear();
    // A missing bone still takes a place, or the numbers of the bones after it would point at the
    // wrong matrices.
    for (TBone* b : mesh->bones) matrices.push_back(b ? b->tform_mat.Data() : nullptr);
    const auto& surfs = *mesh->surf_list;
    const size_t pairs = std::min(surfs.size(), mesh->anim_surf_list.size());
    for (size_t k = 0; k < pairs; ++k) {
        TSurface& rest = *surfs[k];
        TSurface& anim = *mesh->anim_surf_list[k];
        // A value of -1 already has every bit set.
        if (anim.reset_vbo != -1) anim.reset_vbo |= TSurface::VBO_COORDS;
        // The shortest array sets the count, so surfaces with partly filled bone or weight data
        // are skinned only as far as all of them reach.
        size_t count = std::min(
            {size_t(std::max(anim.no_verts, 0)), rest.vert_coords.size() / 3,
             anim.vert_coords.size() / 3, anim.vert_bone1_no.size(), anim.vert_bone2_no.size(),
             anim.vert_bone3_no.size(), anim.vert_bone4_no.size(), anim.vert_weight1.size(),
             anim.vert_weight2.size(), anim.vert_weight3.size(), anim.vert_weight4.size()});
        const int* bones[4] = {anim.vert_bone1_no.data(), anim.vert_bone2_no.data(),
                               anim.vert_bone3_no.data(), anim.vert_bone4_no.data()};
        const float* weights[4] = {anim.vert_weight1.data(), anim.vert_weight2.data(),
                                   anim.vert_weight3.data(), anim.vert_weight4.data()};
        SkinVertices(int(count), rest.vert_coords.data(), bones, weights, matrices.data(),
                     int(matrices.size()), anim.vert_coords.data());
    }
    return 0;
}

int TAnimation::NormaliseWeights(TMesh* mesh) {
    if (!mesh) return 0;
    for (const auto& s : mesh->anim_surf_list) {
        size_t n = std::min({s->vert_weight1.size(), s->vert_weight2.size(), s->vert_weight3.size(),
                             s->vert_weight4.size()});
        for (size_t v = 0; v < n; ++v) {
            float sum =
                s->vert_weight1[v] + s->vert_weight2[v] + s->vert_weight3[v] + s->vert_weight4[v];
            // Sums within one percent of 1 are left alone. Weights 1, 1, 0, 0 sum to 2 and become
            // 0.5, 0.5, 0, 0; a zero sum uses factor 1 to avoid a division by zero.
            if (sum >= 0.99f && sum <= 1.01f) continue;
            float f = sum == 0 ? 1 : 1 / sum;
            s->vert_weight1[v] *= f;
            s->vert_weight2[v] *= f;
            s->vert_weight3[v] *= f;
            s->vert_weight4[v] *= f;
        }
    }
    return 0;
}

void TAnimation::UpdateEntity(TEntity* e, float speed) {
    if (!e->anim || e->anim_update != 1) return;
    int first, last;
    if (!SequenceRange(e, e->anim_seq, first, last)) return;
    bool endsNow = false;
    // During a transition anim_time is the blend factor, not a frame. With anim_trans 4 the steps
    // count down to 3, 2, 1 and blend by 1/3, 2/3 and 1; the last of them resets anim_time to
    // first, where normal playback starts on the next step.
    if (e->anim_trans > 0) {
        --e->anim_trans;
        endsNow = e->anim_trans == 1;
    }
    if (e->anim_trans >= 1) {
        e->anim_time += (1 - e->anim_time) / e->anim_trans;
        AnimateMesh2(e, e->anim_time, first, last);
        if (endsNow) e->anim_time = float(first);
        return;
    }
    // The pose is set before the time advances, so the starting frame is shown too.
    AnimateMesh(e, e->anim_time, first, last);
    const float step = e->anim_speed * speed;
    switch (e->anim_mode) {
        // Mode 0 poses once and then switches updates off.
        case 0:
            e->anim_update = 0;
            break;
        case 1:
            e->anim_time += step;
            // The overshoot carries over: in 0..10, time 9.5 with step 1 reaches 10.5 and
            // continues at 0.5.
            if (e->anim_time > last) e->anim_time = e->anim_time - last + first;
            break;
        case 2:
            // At the top the step is undone and the direction turned, and the next block then
            // steps back at once: in 0..10, 9.5 with step 1 goes to 8.5. At the bottom the time
            // stays put for one step before rising again.
            if (e->anim_dir == 1) {
                e->anim_time += step;
                if (e->anim_time > last) {
                    e->anim_time -= step;
                    e->anim_dir = -1;
                }
            }
            if (e->anim_dir == -1) {
                e->anim_time -= step;
                if (e->anim_time < first) {
                    e->anim_time += step;
                    e->anim_dir = 1;
                }
            }
            break;
        case 3:
            e->anim_time += step;
            if (e->anim_time > last) {
                e->anim_time = float(last);
                // The switch to mode 0 lets the next step pose the last frame and then stop.
                e->anim_mode = 0;
            }
            break;
    }
}

// The animation operations of TEntity.

int TEntity::Animate(int mode, float speed, int seq, int trans) {
    int first, last;
    if (!SequenceRange(this, seq, first, last)) return 0;
    anim_mode = mode;
    anim_speed = speed;
    anim_seq = seq;
    anim_trans = trans;
    anim_time = float(first);
    anim_update = 1;
    // The blend factor starts at 0; UpdateEntity raises it to 1.
    if (trans > 0) anim_time = 0;
    RefreshAnimated();
    return 0;
}

int TEntity::SetAnimTime(float time, int seq) {
    int first, last;
    if (!SequenceRange(this, seq, first, last)) return 0;
    anim_mode = -1;
    anim_speed = 0;
    anim_seq = seq;
    anim_trans = 0;
    anim_update = 0;
    RefreshAnimated();
    // The time counts from the start of the sequence: 5 in the sequence 10..20 poses frame 15.
    // anim_update is off by now, so UpdateEntity leaves this pose alone.
    float t = TAnimation::WrapTime(time + float(first), first, last);
    TAnimation::AnimateMesh(this, t, first, last);
    anim_time = t;
    return 0;
}

// The range is relative to the start of seq: 5..10 inside a sequence 20..40 becomes 25..30. For
// sequence 0 the frames are taken as absolute. Returns the new sequence's number, or 0 if seq does
// not exist.
int TEntity::ExtractAnimSeq(int first, int last, int seq) {
    int base, unused;
    if (!SequenceRange(this, seq, base, unused)) return 0;
    if (seq == 0) base = 0;
    ++no_seqs;
    anim_seqs_first.resize(size_t(no_seqs) + 1, 0);
    anim_seqs_last.resize(size_t(no_seqs) + 1, 0);
    anim_seqs_first[no_seqs] = first + base;
    anim_seqs_last[no_seqs] = last + base;
    return no_seqs;
}


int TEntity::LoadAnimSeq(const UString& file) {
    if (FileKind(file) == 0) return 0;
    TEntity* root = TModel::LoadB3DRoot(file, nullptr);
    auto* other = dynamic_cast<TMesh*>(root);
    if (!anim || !other || !other->anim) {
        if (root) root->FreeEntity();  // a file that makes no animated model adds nothing
        return 0;
    }
    ++no_seqs;
    anim_seqs_first.resize(size_t(no_seqs) + 1, 0);
    anim_seqs_last.resize(size_t(no_seqs) + 1, 0);
    // Sequence 0 spans all frames. If it ends at 20 and the file's at 10, the new sequence is
    // 20..30 and sequence 0 now ends at 30.
    const int t = anim_seqs_last[0];
    const int u = other->anim_seqs_last[0];
    anim_seqs_first[no_seqs] = t;
    anim_seqs_last[no_seqs] = t + u;
    anim_seqs_last[0] = t + u;
    if (auto* mesh = dynamic_cast<TMesh*>(this)) {
        for (TBone* b : mesh->bones) {
            if (!b) continue;
            // Copies of a model share their bones' tracks until one changes.
            b->keys = b->keys ? b->keys->Copy() : std::make_shared<TAnimationKeys>();
            // Tracks are matched by bone name. A bone without a counterpart still has its track
            // lengthened, so frame numbers agree across the skeleton.
            auto* namesake = dynamic_cast<TBone*>(other->FindChild(b->name));
            b->keys->Append(namesake ? namesake->keys.get() : nullptr, t, u);
        }
    }
    // Append has copied the key values, so the loaded model can go.
    other->FreeEntity();
    if (auto* mesh = dynamic_cast<TMesh*>(this)) mesh->posed_at.valid = false;  // new keys
    return no_seqs;
}
