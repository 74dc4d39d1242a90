/*
 * Builds poses and lays movement over them. sit and lie start from stand and place the whole body,
 * while look, tail, ears and breathe multiply their rotations onto what the pose already holds, so
 * they can be stacked. gait replaces the toe targets and paw pitches instead. The skeleton's solve
 * turns a pose into a frame of bone transforms, and the mouth is found from the head's world
 * transform.
 */
#include "tools/dog/TPoser.h"

#include "tools/dog/TDogBody.h"

namespace dog {

Frame blendFrames(const Frame& a, const Frame& b, float t) {
    Frame r;
    for (size_t i = 0; i < r.size(); ++i) r[i] = {nlerp(a[i].rot, b[i].rot, t), lerp(a[i].pos, b[i].pos, t)};
    return r;
}

TPoser::TPoser(const TSkeleton& sk) : sk_(sk), mouthLocal_(mouthInHead(sk)) {
    // The sitting pitch that lets the front paws stand where they stood.
    float best = 1e9f, bestPitch = 30;
    // sit() reads sitPitch_, so each candidate is stored there before its trial pose is built. The
    // best one leaves the shoulder closest to 0.97 of the leg's full length from the wrist, almost
    // straight; only the left front leg is measured.
    for (float pitch = 10; pitch <= 70; pitch += 1) {
        sitPitch_ = pitch;
        TPose p = sit();
        Frame f = sk_.solve(p);
        Frame w = sk_.world(f);
        V3 shoulder = w[FLUpper].pos;
        V3 wrist = p.toe[FL] - (sk_.toeRest(FL) - sk_.joint(FLPaw));
        float reach = length(sk_.joint(FLLower) - sk_.joint(FLUpper)) +
                      length(sk_.joint(FLPaw) - sk_.joint(FLLower));
        float err = std::fabs(length(wrist - shoulder) - 0.97f * reach);
        if (err < best) {
            best = err;
            bestPitch = pitch;
        }
    }
    sitPitch_ = bestPitch;
}

// The shares add up to the whole turn: a yaw of 40 puts 18 degrees in the neck and 22 in the head.
void TPoser::look(TPose& p, float pitch, float yaw, float roll) const {
    p.rot[Neck] = p.rot[Neck] * euler(pitch * 0.45f, yaw * 0.45f, roll * 0.3f);
    p.rot[Head] = p.rot[Head] * euler(pitch * 0.55f, yaw * 0.55f, roll * 0.7f);
}

void TPoser::tail(TPose& p, float raise, float wag, float phase) const {
    Bone bones[3] = {Tail1, Tail2, Tail3};
    for (int i = 0; i < 3; ++i) {
        float w = wag * (0.6f + 0.25f * float(i)) * std::sin(phase - 0.7f * float(i));
        p.rot[bones[i]] = p.rot[bones[i]] * rotY(w) * rotX(raise * (i == 0 ? 0.6f : 0.2f));
    }
}

void TPoser::ears(TPose& p, float back, float flap) const {
    bool hanging = sk_.shape().ears == EarKind::Floppy || sk_.shape().ears == EarKind::Long;
    for (int side = 0; side < 2; ++side) {
        float sx = side == 0 ? -1.f : 1.f;
        Bone e = side == 0 ? EarL : EarR;
        p.rot[e] = p.rot[e] * (hanging ? rotX(back) * rotZ(sx * flap) : rotX(-back) * rotZ(-sx * flap));
    }
}

void TPoser::breathe(TPose& p, float phase, float amount) const {
    float s = std::sin(phase);
    p.rot[Chest] = p.rot[Chest] * rotX(-1.2f * amount * s);
    p.rot[Spine] = p.rot[Spine] * rotX(0.6f * amount * s);
    p.pelvisOffset += V3{0, 2.5f * amount * s, 0};
}

// Stride, lift and bob are given per unit of leg length, so that every breed
// steps in proportion to its legs.
TGait TPoser::scaledGait(TGait perLeg) const {
    perLeg.stride *= legLen();
    perLeg.lift *= legLen();
    perLeg.bob *= legLen();
    return perLeg;
}

TGait TPoser::walk() const {
    return scaledGait({.stride = 0.7f, .lift = 0.14f, .duty = 0.62f, .bob = 0.02f, .phase = {0.25f, 0.75f, 0.f, 0.5f}});
}

// With a duty of 0.4 and these phases, all four paws are off the ground from t = 0.40 to 0.45; in
// the walk two or three are always down.
TGait TPoser::run() const {
    return scaledGait({.stride = 0.9f, .lift = 0.24f, .duty = 0.4f, .bob = 0.06f, .phase = {0.45f, 0.55f, 0.f, 0.1f}});
}

void TPoser::gait(TPose& p, float t, const TGait& g) const {
    for (int leg = 0; leg < 4; ++leg) {
        float ph = t + g.phase[size_t(leg)];
        ph -= std::floor(ph);
        V3 toe = sk_.toeRest(leg);
        float dz, dy = 0, paw = 0;
        if (ph < g.duty) {
            // On the ground the paw slides back evenly from half a stride ahead to half a stride
            // behind; at a duty of 0.62, a phase of 0.31 is level with the rest position.
            dz = g.stride * (0.5f - ph / g.duty);
        } else {
            float s = (ph - g.duty) / (1 - g.duty);
            dz = g.stride * (-0.5f + smooth(s));
            dy = g.lift * std::sin(kPi * s);
            paw = (isFront(leg) ? 45.f : -15.f) * std::sin(kPi * s);
        }
        p.toe[size_t(leg)] = toe + V3{0, dy, dz};
        p.pawPitch[size_t(leg)] = paw;
    }
    // Two dips per cycle: the pelvis is lowest, by the full bob, at t = 0 and 0.5, and not lowered
    // at 0.25 and 0.75.
    float c = std::cos(4 * kPi * t);
    p.pelvisOffset += V3{0, -g.bob * (0.5f + 0.5f * c), 0};
}

TPose TPoser::sit() const {
    const TShape& s = sk_.shape();
    TPose p = stand();
    float drop = sk_.joint(Pelvis).y - 1.15f * s.hipH;
    p.pelvisOffset = {0, -drop, -s.bodyLen * 0.06f};
    p.rot[Pelvis] = rotX(-sitPitch_);
    // Neck and head together undo the pelvis pitch: at 30 degrees they take 16.5 and 13.5.
    p.rot[Neck] = rotX(sitPitch_ * 0.55f);
    p.rot[Head] = rotX(sitPitch_ * 0.45f);
    for (int leg = HL; leg <= HR; ++leg) {
        p.toe[size_t(leg)] = sk_.toeRest(leg) + V3{legSide(leg) * s.hipW * 0.15f, 0, s.legLen * 0.22f};
        p.pawPitch[size_t(leg)] = -60;
    }
    for (int leg = FL; leg <= FR; ++leg) p.toe[size_t(leg)] = sk_.toeRest(leg) + V3{0, 0, -s.legLen * 0.05f};
    p.rot[Tail1] = rotX(-25) * rotY(25);
    return p;
}

TPose TPoser::lie() const {
    const TShape& s = sk_.shape();
    TPose p = stand();
    float pelvisY = 1.3f * s.hipH + s.coat * 8, chestY = 1.25f * s.chestH + s.coat * 8;
    float drop = sk_.joint(Pelvis).y - pelvisY;
    float chestAfter = sk_.joint(Chest).y - drop;
    // Lowering the pelvis leaves the chest off its own target height, and tilting the trunk makes
    // up the difference: 6 units too high over a body of 30 gives asin 0.2, about 11.5 degrees.
    // The clamp holds the tilt within about 37.
    float pitch = std::asin(clampf((chestAfter - chestY) / s.bodyLen, -0.6f, 0.6f)) * 180.f / kPi;
    p.pelvisOffset = {0, -drop, -s.legLen * 0.1f};
    p.rot[Pelvis] = rotX(pitch);
    p.rot[Neck] = rotX(-pitch * 0.6f - 10);
    p.rot[Head] = rotX(-pitch * 0.4f + 12);
    for (int leg = HL; leg <= HR; ++leg) {
        p.toe[size_t(leg)] = V3{legSide(leg) * s.hipW * 1.0f, s.pawR * 0.7f,
                                sk_.joint(Pelvis).z + s.legLen * 0.3f};
        p.pawPitch[size_t(leg)] = -75;
    }
    for (int leg = FL; leg <= FR; ++leg) {
        p.toe[size_t(leg)] = sk_.toeRest(leg) + V3{0, 0, s.legLen * 0.55f};
        p.pawPitch[size_t(leg)] = 0;
    }
    p.rot[Tail1] = rotX(-30) * rotY(35);
    p.rot[Tail2] = rotY(20);
    return p;
}

Xf TPoser::headWorld(const Frame& f) const { return sk_.world(f)[Head]; }

V3 TPoser::mouthWorld(const Frame& f) const { return headWorld(f).apply(mouthLocal_); }

V3 TPoser::mouth(const TPose& p) const {
    TPose copy = p;
    return mouthWorld(sk_.solve(copy));
}

// Solves the pose once, then tries pitches on copies of that frame, so no try repeats the solve.
// They go on top of the pose's own rotations. A target out of reach gives no signal, just the
// nearest pose found.
void TPoser::reachMouth(TPose& p, const V3& target) const {
    // Neck and head pitch only: the spine chain is fixed, so a coarse grid
    // then a fine one finds the nearest reach.
    Frame f = sk_.solve(p);
    Q neck0 = p.rot[Neck], head0 = p.rot[Head];
    auto err = [&](float a, float b) {
        Frame g = f;
        g[Neck].rot = neck0 * rotX(a);
        g[Head].rot = head0 * rotX(b);
        return length(mouthWorld(g) - target);
    };
    float ba = 0, bb = 0, be = err(0, 0);
    for (float a = -40; a <= 100; a += 5)
        for (float b = -40; b <= 70; b += 5)
            if (float e = err(a, b); e < be) be = e, ba = a, bb = b;
    // The centre is fixed here because ba and bb move while the fine search runs.
    float ca = ba, cb = bb;
    for (float a = ca - 5; a <= ca + 5; a += 0.5f)
        for (float b = cb - 5; b <= cb + 5; b += 0.5f)
            if (float e = err(a, b); e < be) be = e, ba = a, bb = b;
    p.rot[Neck] = neck0 * rotX(ba);
    p.rot[Head] = head0 * rotX(bb);
}

}  // namespace dog
