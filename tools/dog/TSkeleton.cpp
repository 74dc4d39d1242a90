/*
 * Places the joints of a standing dog from its shape's measures, then turns poses into bone
 * transforms. The constructor fills the rest joints, toes and tips once, and the later methods
 * read them as offsets between a joint and its parent. Solving a pose first chains the body's
 * transforms from the root down, then fits each leg marked for it to its toe target inside the
 * frame of the chest or pelvis that carries it. The solved angles go back into the caller's pose
 * as well as into the returned locals.
 */
#include "tools/dog/TSkeleton.h"

#include <algorithm>

namespace dog {

namespace {

const char* const kNames[BoneCount] = {
    "pelvis", "spine", "chest", "neck", "head", "jaw", "ear_l", "ear_r", "tail1", "tail2", "tail3",
    "front_l_upper", "front_l_lower", "front_l_paw", "front_r_upper", "front_r_lower", "front_r_paw",
    "hind_l_upper", "hind_l_lower", "hind_l_paw", "hind_r_upper", "hind_r_lower", "hind_r_paw",
    "eyelid_l", "eyelid_r"};

// Indexed by Bone, so the order must match the enum. A parent must stand at a lower index than its
// child, because world() fills its result in a single pass.
const Bone kParents[BoneCount] = {
    BoneCount, Pelvis, Spine, Chest, Neck, Head, Head, Head, Pelvis, Tail1, Tail2,
    Chest, FLUpper, FLLower, Chest, FRUpper, FRLower,
    Pelvis, HLUpper, HLLower, Pelvis, HRUpper, HRLower, Head, Head};

// Signed angle of the rotation about x that turns p into q, both taken in the
// y-z plane.
float angleX(const V3& p, const V3& q) {
    // The x part of the cross product over the dot product, so the lengths of p and q do not
    // matter. From +y to +z gives atan2(1, 0), which is 90 degrees.
    return std::atan2(p.y * q.z - p.z * q.y, p.y * q.y + p.z * q.z) * 180.f / kPi;
}

V3 turnX(const V3& v, float deg) { return rotX(deg).rotate(v); }

}  // namespace

// b must be below BoneCount; the value boneParent() gives for the root is no valid index here.
const char* boneName(Bone b) { return kNames[b]; }
Bone boneParent(Bone b) { return kParents[b]; }

// Positions build on one another: trunk, neck, head, then ears, tail and legs. Up is +y, forward
// is +z and the trunk is centred on z = 0 until the final shift.
TSkeleton::TSkeleton(const TShape& s) : shape_(s) {
    float shoulderY = s.legLen, hipY = s.legLen * 0.97f;
    float chestZ = s.bodyLen * 0.5f, hipZ = -s.bodyLen * 0.5f;
    joint_[Pelvis] = {0, hipY + s.hipH * 0.3f, hipZ};
    joint_[Spine] = {0, (hipY + shoulderY) * 0.5f + s.chestH * 0.3f, 0};
    joint_[Chest] = {0, shoulderY + s.chestH * 0.3f, chestZ};
    neckBase_ = joint_[Chest] + V3{0, s.chestH * 0.35f, s.chestH * 0.35f};
    joint_[Neck] = neckBase_;
    // The neck's angle is measured up from straight ahead: 0 puts the head level in front of the
    // neck's base, 90 right above it.
    float na = rad(s.neckAngle);
    joint_[Head] = neckBase_ + V3{0, std::sin(na), std::cos(na)} * s.neckLen;
    skull_ = joint_[Head] + V3{0, s.headR * 0.2f, s.headR * 0.3f};
    joint_[Jaw] = joint_[Head] + V3{0, -s.headR * 0.3f, s.headR * 0.45f};
    // Eyelids pivot on the eye centres.
    joint_[EyelidL] = skull_ + V3{-s.headR * 0.45f, s.headR * 0.2f, s.headR * 0.72f};
    joint_[EyelidR] = skull_ + V3{s.headR * 0.45f, s.headR * 0.2f, s.headR * 0.72f};
    for (int side = 0; side < 2; ++side) {
        float sx = side == 0 ? -1.f : 1.f;
        Bone ear = side == 0 ? EarL : EarR;
        V3 dir;
        switch (s.ears) {
            case EarKind::Erect: {
                // Ears set wider sit lower on the skull's side, under its dome.
                float out = s.earSpread - 0.3f;
                // At a spread of 0.3 the ear sits half a head radius out. At 0.5, out is 0.2, so
                // it moves to 0.6 of the radius and drops by 0.07 of it.
                joint_[ear] = skull_ + V3{sx * s.headR * (0.5f + 0.5f * out), s.headR * (0.7f * s.dome - 0.35f * out),
                                          -s.headR * 0.15f};
                dir = normalize(V3{sx * s.earSpread, 1, -0.05f});
                break;
            }
            case EarKind::Rose:
                joint_[ear] = skull_ + V3{sx * s.headR * 0.6f, s.headR * 0.62f, -s.headR * 0.2f};
                dir = normalize(V3{sx * 0.9f, 0.5f, -0.3f});
                break;
            case EarKind::Floppy:
                joint_[ear] = skull_ + V3{sx * s.headR * 0.78f, s.headR * 0.5f, -s.headR * 0.1f};
                dir = normalize(V3{sx * 0.55f, -0.85f, 0.1f});
                break;
            case EarKind::Long:
                joint_[ear] = skull_ + V3{sx * s.headR * 0.85f, s.headR * 0.4f, -s.headR * 0.1f};
                dir = normalize(V3{sx * 0.3f, -1, 0.05f});
                break;
        }
        earTip_[side] = joint_[ear] + dir * s.earLen;
    }
    // The tail chain bends by kind; rest rotations stay identity, so the
    // curve lives in the joint positions.
    joint_[Tail1] = joint_[Pelvis] + V3{0, s.hipH * 0.35f, -s.hipH * 0.9f};
    float seg = s.tailLen / 3.f;
    std::array<float, 3> ang{};  // degrees above the backward horizontal
    // One angle for each third of the tail. Past 90 degrees the segment runs forward again, so the
    // last 170 of a curled tail brings it back over the rump.
    switch (s.tail) {
        case TailKind::Straight: ang = {30, 35, 40}; break;
        case TailKind::Curled: ang = {70, 120, 170}; break;
        case TailKind::Low: ang = {-35, -55, -65}; break;
        case TailKind::Stub: ang = {40, 40, 40}; break;
        case TailKind::Plume: ang = {40, 60, 80}; break;
        case TailKind::Otter: ang = {5, 0, -5}; break;
    }
    V3 p = joint_[Tail1];
    Bone tails[3] = {Tail1, Tail2, Tail3};
    for (int i = 0; i < 3; ++i) {
        // Tail1 is already placed. Each pass stores where its segment starts before stepping on,
        // so after the third step p is the free end, which has no joint of its own.
        if (i > 0) joint_[tails[i]] = p;
        float a = rad(ang[size_t(i)]);
        p = p + V3{0, std::sin(a), -std::cos(a)} * seg;
    }
    tailTip_ = p;
    for (int leg = 0; leg < 4; ++leg) {
        float sx = legSide(leg);
        if (isFront(leg)) {
            V3 sh{sx * s.chestW * 0.62f, shoulderY, chestZ + 10};
            // For a shoulder height of 100 the elbow lies 50 below the shoulder and 7 behind it.
            // These rest offsets also fix which way solveLeg() bends the leg.
            V3 elbow = sh + V3{0, -0.5f * shoulderY, -0.07f * shoulderY};
            V3 wrist{sh.x, s.pawR * 0.7f + 0.12f * shoulderY, chestZ + 0.02f * shoulderY};
            joint_[legBone(leg, 0)] = sh;
            joint_[legBone(leg, 1)] = elbow;
            joint_[legBone(leg, 2)] = wrist;
            toe_[leg] = {sh.x, s.pawR * 0.7f, wrist.z + s.pawR * 1.1f};
        } else {
            V3 hip{sx * s.hipW * 0.6f, hipY, hipZ};
            V3 knee = hip + V3{0, -0.42f * hipY, 0.15f * hipY};
            V3 hock{hip.x, s.pawR * 0.7f + 0.27f * hipY, hipZ - 0.1f * hipY};
            joint_[legBone(leg, 0)] = hip;
            joint_[legBone(leg, 1)] = knee;
            joint_[legBone(leg, 2)] = hock;
            toe_[leg] = {hip.x, s.pawR * 0.7f, hock.z + 0.06f * hipY + s.pawR * 0.9f};
        }
    }
    // Moves every stored point at the end, since the positions above derive from unshifted ones.
    // Any new stored point must be shifted here too; the eye directions are not points and stay.
    V3 shift{0, 0, s.shiftZ};
    for (V3& j : joint_) j += shift;
    for (V3& t : toe_) t += shift;
    for (V3& t : earTip_) t += shift;
    tailTip_ += shift;
    skull_ += shift;
    neckBase_ += shift;
}

// A plain difference is enough because no bone is rotated at rest. The root has no parent and
// gives its model-space position.
V3 TSkeleton::restLocal(Bone b) const {
    Bone p = kParents[b];
    return p == BoneCount ? joint_[b] : joint_[b] - joint_[p];
}

TPose TSkeleton::standing() const {
    TPose pose;
    for (int leg = 0; leg < 4; ++leg) pose.toe[size_t(leg)] = toe_[size_t(leg)];
    return pose;
}

std::array<Xf, BoneCount> TSkeleton::world(const std::array<Xf, BoneCount>& local) const {
    std::array<Xf, BoneCount> w{};
    for (int b = 0; b < BoneCount; ++b) {  // parents precede children
        Bone p = kParents[b];
        w[size_t(b)] = p == BoneCount ? local[size_t(b)] : w[p] * local[size_t(b)];
    }
    return w;
}

// Solves one leg as a triangle in its parent's frame, turning about x only. parentWorld must
// already include the pose's body rotations and pelvis offset.
void TSkeleton::solveLeg(int leg, TPose& pose, const Xf& parentWorld) const {
    Bone up = legBone(leg, 0), lo = legBone(leg, 1), paw = legBone(leg, 2);
    V3 u0 = joint_[lo] - joint_[up], l0 = joint_[paw] - joint_[lo], p0 = toe_[leg] - joint_[paw];
    Xf inv = parentWorld.inverse();
    V3 target = inv.apply(pose.toe[size_t(leg)]) - restLocal(up);
    // The pitch is given in model space, so it is applied first and the parent's rotation is
    // undone afterwards.
    V3 pawDir = inv.rot.rotate(rotX(pose.pawPitch[size_t(leg)]).rotate(p0));
    V3 w = target - pawDir;  // where the wrist or hock must go
    // Rotations about x cannot move the paw sideways, so that part of the target is dropped.
    w.x = 0;
    float a = std::hypot(u0.y, u0.z), b = std::hypot(l0.y, l0.z);
    // Keeps the triangle from collapsing: bones of 50 and 40 allow distances from 11.5 to 89.91. A
    // target out of reach leaves the leg nearly straight, pointing towards it.
    float d = clampf(length(w), std::fabs(a - b) * 1.05f + 1, (a + b) * 0.999f);
    V3 wd = normalize(w);
    // Law of cosines for the angle between the upper bone and the line to the wrist or hock. With
    // a = 50, b = 40 and d = 70 the cosine is 5800 / 7000, about 34 degrees. The clamp catches
    // rounding beyond 1.
    float alpha = std::acos(clampf((a * a + d * d - b * b) / (2 * a * d), -1, 1)) * 180.f / kPi;
    float bend = u0.y * l0.z - u0.z * l0.y;
    V3 best;
    // Two mirrored triangles fit. The one whose joint bends to the same side as at rest is taken,
    // so a knee does not flip over.
    for (float sgn : {1.f, -1.f}) {
        V3 u = turnX(wd, sgn * alpha) * a;
        V3 l = wd * d - u;
        if ((u.y * l.z - u.z * l.y) * bend >= 0) {
            best = u;
            break;
        }
    }
    V3 lw = wd * d - best;
    float t1 = angleX(u0, best);
    // The lower bone inherits t1, so only the rest is its own: 20 above and -10 wanted in all
    // gives -30.
    float t2 = angleX(l0, lw) - t1;
    // Undoes both turns above the paw to get its direction in the lower bone's frame.
    V3 pawLocal = turnX(pawDir, -(t1 + t2));
    float t3 = angleX(p0, pawLocal);
    pose.rot[up] = rotX(t1);
    pose.rot[lo] = rotX(t2);
    pose.rot[paw] = rotX(t3);
}

std::array<Xf, BoneCount> TSkeleton::solve(TPose& pose) const {
    std::array<Xf, BoneCount> local{};
    for (int b = 0; b < BoneCount; ++b) local[size_t(b)] = {pose.rot[size_t(b)], restLocal(Bone(b))};
    // Must come before world(), so that the legs are solved against the moved body and the paws
    // stay on their targets.
    local[Pelvis].pos += pose.pelvisOffset;
    std::array<Xf, BoneCount> w = world(local);
    for (int leg = 0; leg < 4; ++leg) {
        if (!pose.ik[size_t(leg)]) continue;
        // w still holds the old leg rotations, but only the chest's or pelvis' entry is read, and
        // no leg changes those.
        solveLeg(leg, pose, w[kParents[legBone(leg, 0)]]);
        for (int s = 0; s < 3; ++s) local[legBone(leg, s)].rot = pose.rot[legBone(leg, s)];
    }
    return local;
}

}  // namespace dog
