// The dog's skeleton: 25 bones with their rest joints (the standing dog),
// forward kinematics and a two-bone leg solver for poses that put paws on
// given points.
#pragma once

#include <array>
#include <string>

#include "tools/dog/DogMath.h"
#include "tools/dog/TBreed.h"

namespace dog {

enum Bone {
    Pelvis, Spine, Chest, Neck, Head, Jaw, EarL, EarR, Tail1, Tail2, Tail3,
    FLUpper, FLLower, FLPaw, FRUpper, FRLower, FRPaw,
    HLUpper, HLLower, HLPaw, HRUpper, HRLower, HRPaw,
    EyelidL, EyelidR,
    BoneCount
};

// Legs in the order front left, front right, hind left, hind right; left is -x.
enum Leg { FL, FR, HL, HR };
inline Bone legBone(int leg, int segment) { return Bone(FLUpper + leg * 3 + segment); }
inline bool isFront(int leg) { return leg < 2; }
inline float legSide(int leg) { return (leg % 2 == 0) ? -1.f : 1.f; }

const char* boneName(Bone b);
Bone boneParent(Bone b);  // BoneCount for the root bone

// One pose of every bone: local rotations (from the rest orientation) plus
// the pelvis' offset from its rest position. Legs marked `ik` ignore their
// rotations and reach `toe` (model space) with their paw pitched by `pawPitch`
// degrees from its rest direction, in model space.
struct TPose {
    std::array<Q, BoneCount> rot{};
    V3 pelvisOffset;
    std::array<bool, 4> ik{true, true, true, true};
    std::array<V3, 4> toe{};
    std::array<float, 4> pawPitch{};
};

class TSkeleton {
public:
    explicit TSkeleton(const TShape& shape);

    const TShape& shape() const { return shape_; }
    V3 joint(Bone b) const { return joint_[b]; }       // rest, model space
    V3 restLocal(Bone b) const;                        // offset from the parent joint
    V3 toeRest(int leg) const { return toe_[leg]; }    // end of the paw bone
    V3 earTip(int side) const { return earTip_[side]; }
    V3 tailTip() const { return tailTip_; }
    V3 skull() const { return skull_; }
    float eyeRadius() const { return shape_.headR * 0.22f * shape_.eyeSize; }
    // The face's outward direction at each eye (0 left, 1 right). A lid is
    // a thin shell over the eyeball, its pole on that direction when shut,
    // hinged level across it: it slides over the eye as it shuts and turns
    // half a circle back into the head when open.
    V3 eyeFacing(int side) const { return eyeFacing_[side]; }
    float lidRadius() const { return eyeRadius() * 1.1f; }  // clear of the eyeball, yet close
    Q lidTurn(int side, float closed) const {
        return axisAngle(cross(V3{0, 1, 0}, eyeFacing_[side]), 180 * clampf(closed, 0, 1));
    }
    V3 neckBase() const { return neckBase_; }
    // Sets the eye centres (the eyelids pivot there) and the face's
    // direction at each, once the head's surface is known.
    void setEyes(const std::array<V3, 2>& centre, const std::array<V3, 2>& facing) {
        joint_[EyelidL] = centre[0], joint_[EyelidR] = centre[1], eyeFacing_ = facing;
    }

    // A pose whose legs stand on their rest points.
    TPose standing() const;

    // Solves the leg targets into rotations and returns the local transforms
    // of every bone (rotation and local position) for the key frames.
    std::array<Xf, BoneCount> solve(TPose& pose) const;

    // Model-space transforms of the bones for given locals.
    std::array<Xf, BoneCount> world(const std::array<Xf, BoneCount>& local) const;

private:
    TShape shape_;
    std::array<V3, BoneCount> joint_{};
    std::array<V3, 4> toe_{};
    std::array<V3, 2> earTip_{};
    std::array<V3, 2> eyeFacing_{V3{-0.6f, 0.5f, 0.6f}, V3{0.6f, 0.5f, 0.6f}};
    V3 tailTip_, skull_, neckBase_;

    void solveLeg(int leg, TPose& pose, const Xf& parentWorld) const;
};

}  // namespace dog
