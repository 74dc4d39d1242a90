// Poses of the dog built on its skeleton: standing, gaits, sitting, lying,
// head and tail motions. A frame is the solved local transform of every bone.
#pragma once

#include <array>

#include "tools/dog/TSkeleton.h"

namespace dog {

using Frame = std::array<Xf, BoneCount>;

Frame blendFrames(const Frame& a, const Frame& b, float t);

struct TGait {
    float stride = 0, lift = 0, duty = 0.6f, bob = 0;
    std::array<float, 4> phase{};  // FL, FR, HL, HR
};

class TPoser {
public:
    explicit TPoser(const TSkeleton& sk);

    const TSkeleton& skeleton() const { return sk_; }
    TPose stand() const { return sk_.standing(); }
    Frame solve(TPose p) const { return sk_.solve(p); }

    // Building blocks, applied on top of a pose.
    void look(TPose& p, float pitch, float yaw, float roll = 0) const;
    void tail(TPose& p, float raise, float wag, float phase) const;
    void ears(TPose& p, float back, float flap) const;
    void jaw(TPose& p, float open) const { p.rot[Jaw] = rotX(open); }
    // The idle mouth: as far open as this breed hangs it (shut for some).
    void pant(TPose& p, float open) const { jaw(p, open * sk_.shape().pant); }
    // 0 open, 1 closed.
    void lids(TPose& p, float closed) const {
        p.rot[EyelidL] = sk_.lidTurn(0, closed);
        p.rot[EyelidR] = sk_.lidTurn(1, closed);
    }
    void breathe(TPose& p, float phase, float amount) const;
    void gait(TPose& p, float t, const TGait& g) const;

    TGait walk() const;
    TGait run() const;

    TPose sit() const;
    TPose lie() const;
    // Pitches neck and head so the mouth comes closest to `target` (model
    // space), keeping the rest of the pose.
    void reachMouth(TPose& p, const V3& target) const;
    V3 mouth(const TPose& p) const;       // mouth point of a pose
    V3 mouthWorld(const Frame& f) const;  // the same for a solved frame
    Xf headWorld(const Frame& f) const;

    float legLen() const { return sk_.shape().legLen; }

private:
    TGait scaledGait(TGait perLeg) const;

    const TSkeleton& sk_;
    V3 mouthLocal_;
    float sitPitch_ = 30;
};

}  // namespace dog
