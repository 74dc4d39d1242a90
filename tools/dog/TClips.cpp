/*
 * Defines the dog's motions as functions of a local time t in 0..1 and lays them end to end on two
 * key-frame tracks. A motion usually takes a pose from TPoser, adds rotations, offsets and foot
 * targets, and has the poser solve it into a Frame; transitions blend frames that are already
 * solved. Many motions begin and end on the frame from standing(p, 0), so they can follow one
 * another without a jump. layout() gives the clips their frame ranges in list order, and
 * TTrack::at() turns a track frame back into a clip and its t. Both tracks are built on first use
 * and shared from then on.
 */
#include "tools/dog/TClips.h"

namespace dog {

namespace {

// One full turn in radians. Phases that are whole multiples of k2Pi * t come back to their start
// at t = 1, which lets a clip loop.
constexpr float k2Pi = 2 * kPi;

// Eased progress of t from a to b. The callers rely on smooth() staying at 0 before a and at 1
// after b, so they pass t without clamping it. a and b must differ, or this divides by zero.
float seg(float t, float a, float b) { return smooth((t - a) / (b - a)); }

// Up and back: 0 at the ends, 1 between `in` and `out`.
float hold(float t, float in, float out) { return seg(t, 0, in) * (1 - seg(t, out, 1)); }

// 0 before a, 1 at peak, 0 again from b.
float bump(float t, float a, float peak, float b) {
    return t < peak ? seg(t, a, peak) : 1 - seg(t, peak, b);
}

// With t = 0 this is the common seam frame of the transitions, so a change to its defaults or to
// the pant and tail values moves the start or end of many clips at once.
Frame standing(const TPoser& p, float t, float breath = 0.6f, float wag = 6) {
    TPose s = p.stand();
    p.breathe(s, k2Pi * t, breath);
    p.pant(s, 6);
    p.tail(s, 8, wag, k2Pi * t);
    return p.solve(s);
}

Frame walkFrame(const TPoser& p, float t, float headPitch = 0, float bodyDrop = 0, TGait g = {}) {
    TPose s = p.stand();
    // A stride of 0 means that no gait was given, so the breed's own walk is used. A caller that
    // wants a changed walk must start from p.walk() and scale it, as rampa2 and tunel do.
    if (g.stride == 0) g = p.walk();
    p.gait(s, t, g);
    // Added to the offset rather than assigned, so whatever gait() put there is kept.
    s.pelvisOffset += V3{0, -bodyDrop, 0};
    // Spine and chest turn by equal and opposite angles, so the sway of one is countered by the
    // other. The head nods twice per cycle, once for each half of the stride.
    s.rot[Spine] = rotY(3 * std::sin(k2Pi * t));
    s.rot[Chest] = rotY(-3 * std::sin(k2Pi * t));
    p.look(s, headPitch + 3 * std::sin(2 * k2Pi * t), -2 * std::sin(k2Pi * t));
    p.tail(s, 12, 14, 2 * k2Pi * t);
    p.ears(s, 4, 3 * std::sin(2 * k2Pi * t));
    return p.solve(s);
}

Frame runFrame(const TPoser& p, float t, float jaw = 8) {
    TPose s = p.stand();
    p.gait(s, t, p.run());
    float c = std::sin(k2Pi * t);
    s.rot[Pelvis] = rotX(5 * c);
    // The spine runs 0.8 radians ahead of the pelvis and chest, about an eighth of a cycle, so the
    // bend travels along the back instead of the whole trunk rocking as one.
    s.rot[Spine] = rotX(-6 * std::sin(k2Pi * t + 0.8f));
    s.rot[Chest] = rotX(-4 * c);
    p.look(s, 8 - 4 * c, 0);
    p.tail(s, -5, 6, k2Pi * t);
    p.ears(s, 25, 6 * c);
    p.pant(s, jaw);
    return p.solve(s);
}

TPose bowlPose(const TPoser& p) {
    const TSkeleton& sk = p.skeleton();
    TPose s = p.stand();
    s.rot[Spine] = rotX(6);
    s.rot[Pelvis] = rotX(3);
    // The height is a fixed 55 units for every breed, while the distance ahead of the front toes
    // grows with leg length. Later head motion must be multiplied onto s.rot[Head], as eat does,
    // to keep the reach.
    V3 target{0, 55, sk.toeRest(FL).z + sk.shape().legLen * 0.45f};
    p.reachMouth(s, target);
    p.tail(s, 10, 0, 0);
    return s;
}

// Callers vary only `open`, so the reach stays the same while the jaw opens or closes.
TPose groundMouthPose(const TPoser& p, float open) {
    const TSkeleton& sk = p.skeleton();
    TPose s = p.stand();
    s.rot[Spine] = rotX(8);
    s.rot[Pelvis] = rotX(4);
    V3 target{0, 38, sk.toeRest(FL).z + sk.shape().legLen * 0.5f};
    p.reachMouth(s, target);
    p.jaw(s, open);
    return s;
}

// The jaw angle of 8 matches the one podnies closes to and opusc starts from, so the mouth doesn't
// move between holding something at the ground and carrying it.
TPose carryPose(const TPoser& p) {
    TPose s = p.stand();
    p.look(s, 6, 0);
    p.jaw(s, 8);
    return s;
}

Frame sitFrame(const TPoser& p, float t, float wag = 10) {
    TPose s = p.sit();
    p.breathe(s, k2Pi * t, 0.6f);
    p.tail(s, 0, wag, 2 * k2Pi * t);
    return p.solve(s);
}

Frame lieFrame(const TPoser& p, float t) {
    TPose s = p.lie();
    p.breathe(s, k2Pi * t, 0.8f);
    p.tail(s, 0, 4, k2Pi * t);
    return p.solve(s);
}

// Stand -> sit -> lie over 0..1.
Frame lieDown(const TPoser& p, float t) {
    Frame st = standing(p, 0), si = sitFrame(p, 0, 0), li = lieFrame(p, 0);
    // Both halves meet on the sitting frame: at 0.45 the first blend has reached it and the second
    // has not yet left it. Since t = 0 gives exactly the standing frame and t = 1 the lying one,
    // tricks can run this on a rescaled t as their opening part.
    if (t < 0.45f) return blendFrames(st, si, seg(t, 0, 0.45f));
    return blendFrames(si, li, seg(t, 0.45f, 1));
}

// Ends on the frame lieDown() starts from and starts on the one it ends with, so the two can be
// joined through a lying pose.
Frame getUp(const TPoser& p, float t) {
    Frame st = standing(p, 0), si = sitFrame(p, 0, 0), li = lieFrame(p, 0);
    if (t < 0.5f) return blendFrames(li, si, seg(t, 0, 0.5f));
    return blendFrames(si, st, seg(t, 0.5f, 1));
}

Frame barkPose(const TPoser& p, TPose s, float t, int barks) {
    float b = 0;
    for (int i = 0; i < barks; ++i) {
        // Spreads the bark centres evenly over 0.25..0.75: two barks fall at 0.25 and 0.75, three
        // at 0.25, 0.5 and 0.75. The max() avoids 0 / 0 for a single bark, which falls at 0.25.
        float c = 0.25f + 0.5f * float(i) / float(std::max(1, barks - 1)) * (barks > 1 ? 1.f : 0.f);
        // Each bark is a parabola reaching 0.12 either side of its centre. With a centre at 0.25
        // and t = 0.31, d is 0.5 and b is 0.75, so the jaw opens to 21. Three barks stand 0.25
        // apart, so they just fail to overlap.
        float d = std::fabs(t - c) / 0.12f;
        b = std::max(b, d < 1 ? 1 - d * d : 0.f);
    }
    p.look(s, -12 * b, 0);
    p.jaw(s, 28 * b);
    p.ears(s, -8 * b, 0);
    s.pelvisOffset += V3{0, 0, -8 * b};
    p.tail(s, 18, 20, 3 * k2Pi * t);
    return p.solve(s);
}

Frame jumpFrame(const TPoser& p, float t, float height, float stretch) {
    const TShape& sh = p.skeleton().shape();
    TPose s = p.stand();
    // Crouch, take off, fly, land and absorb.
    float crouch = bump(t, 0.02f, 0.2f, 0.3f) + bump(t, 0.8f, 0.87f, 1);
    // Flight is half a sine wave, 0 at t = 0.3 and 0.8 and 1 at t = 0.55. The crouches end at 0.3
    // and begin again at 0.8, so the body is never pushed down and lifted at once.
    float fly = t > 0.3f && t < 0.8f ? std::sin(kPi * (t - 0.3f) / 0.5f) : 0;
    s.pelvisOffset = {0, -crouch * sh.legLen * 0.18f + fly * height, 0};
    float pitch = t < 0.55f ? -18 * fly : 14 * fly;
    s.rot[Pelvis] = rotX(pitch);
    for (int leg = 0; leg < 4; ++leg) {
        if (fly > 0.05f) {
            // Takes the foot off its target and leaves the leg to the three rotations below. Near
            // the ground, with fly at 0.05 or less, the feet stay on their targets, so the crouch
            // bends the legs instead of sinking the paws.
            s.ik[size_t(leg)] = false;
            if (isFront(leg)) {
                s.rot[legBone(leg, 0)] = rotX(-55 * fly * stretch);
                s.rot[legBone(leg, 1)] = rotX(70 * fly);
                s.rot[legBone(leg, 2)] = rotX(40 * fly);
            } else {
                s.rot[legBone(leg, 0)] = rotX(40 * fly * stretch);
                s.rot[legBone(leg, 1)] = rotX(-20 * fly);
                s.rot[legBone(leg, 2)] = rotX(-30 * fly);
            }
        }
    }
    // The head turns back by 60% of the body's pitch, so it stays closer to level than the trunk.
    p.look(s, -pitch * 0.6f, 0);
    p.ears(s, 20 * fly, 0);
    p.tail(s, -10 * fly, 5, k2Pi * t);
    return p.solve(s);
}

Frame pawRaise(const TPoser& p, float t, int leg) {
    const TSkeleton& sk = p.skeleton();
    Frame st = standing(p, 0), si = sitFrame(p, 0, 0);
    if (t < 0.25f) return blendFrames(st, si, seg(t, 0, 0.25f));
    if (t > 0.8f) return blendFrames(si, st, seg(t, 0.8f, 1));
    TPose s = p.sit();
    // The middle part is rescaled to 0..1 before hold() sees it, so the paw is down at both seams,
    // t = 0.25 and 0.8, and fully up from about 0.39 to 0.69.
    float up = hold((t - 0.25f) / 0.55f, 0.25f, 0.8f);
    float shake = std::sin(3 * k2Pi * t) * up;
    // legSide() flips the sideways shift, which lets one function serve both front paws. The paw
    // rises to half a leg length and shakes by a twentieth either way; the shake is itself scaled
    // by `up`, so it fades out as the paw goes down.
    s.toe[size_t(leg)] = sk.toeRest(leg) +
                         V3{-legSide(leg) * 15 * up, sk.shape().legLen * (0.5f + 0.05f * shake) * up,
                            sk.shape().legLen * 0.3f * up};
    s.pawPitch[size_t(leg)] = -20 * up;
    s.rot[Chest] = rotZ(legSide(leg) * 6 * up);
    p.look(s, -6 * up, -legSide(leg) * 8 * up, legSide(leg) * 8 * up);
    p.tail(s, 0, 14 * up, 2 * k2Pi * t);
    return p.solve(s);
}

// The order and lengths here fix every clip's frames on the track. Inserting a clip or changing a
// length moves all the clips after it, so frame data made from the old layout no longer fits.
std::vector<TClip> everyday() {
    std::vector<TClip> c;
    c.push_back({"nic", 20, 0.5f, [](const TPoser& p, float t) { return standing(p, t, 0.5f, 0); }});
    c.push_back({"oddychanie", 40, 0.5f, [](const TPoser& p, float t) {
        TPose s = p.stand();
        p.breathe(s, 2 * k2Pi * t, 1.6f);
        p.pant(s, 7 + 3 * std::sin(4 * k2Pi * t));
        // A short blink: the value is above 0 only for t between 0.64 and 0.76 and reaches 1 at
        // 0.7. Elsewhere it is far below 0, about -10.7 at t = 0.
        p.lids(s, 1 - std::fabs(t - 0.7f) / 0.06f);
        p.tail(s, 6, 6, k2Pi * t);
        return p.solve(s);
    }});
    c.push_back({"ogon", 30, 1, [](const TPoser& p, float t) {
        TPose s = p.stand();
        p.tail(s, 25, 38, 3 * k2Pi * t);
        // The hips follow the tail 1.2 radians late, about a fifth of a wag, so the tail seems to
        // drag them along.
        s.rot[Pelvis] = rotY(4 * std::sin(3 * k2Pi * t - 1.2f));
        p.look(s, -4, 0, 6 * std::sin(k2Pi * t));
        p.ears(s, -4, 0);
        p.breathe(s, k2Pi * t, 0.6f);
        return p.solve(s);
    }});
    c.push_back({"startChodzenia", 10, 1, [](const TPoser& p, float t) {
        return blendFrames(standing(p, 0), walkFrame(p, 0.25f * t), seg(t, 0, 1));
    }});
    c.push_back({"chod", 32, 1.25f, [](const TPoser& p, float t) { return walkFrame(p, t); }});
    // Starts at phase 0, the point of the cycle where chod ends, and goes on stepping for a
    // quarter of a cycle while the stand fades in.
    c.push_back({"stopChodzenia", 10, 1, [](const TPoser& p, float t) {
        return blendFrames(walkFrame(p, 0.25f * t), standing(p, 0), seg(t, 0, 1));
    }});
    c.push_back({"bieg", 20, 1, [](const TPoser& p, float t) { return runFrame(p, t); }});
    c.push_back({"doJedzenia", 15, 1, [](const TPoser& p, float t) {
        return blendFrames(standing(p, 0), p.solve(bowlPose(p)), seg(t, 0, 1));
    }});
    c.push_back({"eat", 30, 1, [](const TPoser& p, float t) {
        TPose s = bowlPose(p);
        // Only the upper half of each sine wave opens the jaw, which gives three bites with the
        // mouth shut between them.
        p.jaw(s, 14 * std::max(0.f, std::sin(3 * k2Pi * t)));
        p.lids(s, 0.3f);
        s.rot[Head] = s.rot[Head] * rotX(3 * std::sin(3 * k2Pi * t));
        p.tail(s, 0, 10, k2Pi * t);
        return p.solve(s);
    }});
    c.push_back({"lebWGore", 15, 1, [](const TPoser& p, float t) {
        return blendFrames(p.solve(bowlPose(p)), standing(p, 0), seg(t, 0, 1));
    }});
    c.push_back({"kladzSie", 36, 1, [](const TPoser& p, float t) { return lieDown(p, t); }});
    c.push_back({"wstan", 30, 1, [](const TPoser& p, float t) { return getUp(p, t); }});
    // At speed 0.5 the 80 frames last 160 ticks of 60 Hz, about 2.7 seconds, which is one slow
    // breath.
    c.push_back({"spij", 80, 0.5f, [](const TPoser& p, float t) {
        TPose s = p.lie();
        // Multiplied onto the turns that p.lie() set, so the head sinks from the lying pose. The
        // tail bones below are assigned outright and lose theirs.
        s.rot[Neck] = s.rot[Neck] * rotX(38) * rotY(-12);
        s.rot[Head] = s.rot[Head] * rotX(22) * rotZ(-10);
        p.ears(s, 10, -5);
        s.rot[Tail1] = rotX(-30) * rotY(55);
        s.rot[Tail2] = rotY(45);
        s.rot[Tail3] = rotY(35);
        p.lids(s, 1);
        p.breathe(s, k2Pi * t, 1.4f);
        return p.solve(s);
    }});
    c.push_back({"szczotkowanie", 40, 1, [](const TPoser& p, float t) {
        TPose s = p.stand();
        float e = hold(t, 0.15f, 0.85f);
        p.look(s, -14 * e, 6 * e, 12 * e * std::sin(k2Pi * t));
        p.ears(s, 22 * e, 0);
        p.lids(s, 0.55f * e);
        p.tail(s, 20, 30, 4 * k2Pi * t);
        s.rot[Pelvis] = rotZ(4 * e * std::sin(k2Pi * t));
        p.breathe(s, k2Pi * t, 1);
        return p.solve(s);
    }});
    c.push_back({"podnies", 24, 1, [](const TPoser& p, float t) {
        Frame st = standing(p, 0);
        if (t < 0.45f) {
            // The jaw starts to open at 0.2, while the head is already on its way down, and
            // reaches 26 at 0.45, where the closing step takes over from the same angle.
            float open = 26 * seg(t, 0.2f, 0.45f);
            return blendFrames(st, p.solve(groundMouthPose(p, open)), seg(t, 0, 0.45f));
        }
        if (t < 0.6f) return p.solve(groundMouthPose(p, lerpf(26, 8, seg(t, 0.45f, 0.6f))));
        return blendFrames(p.solve(groundMouthPose(p, 8)), p.solve(carryPose(p)), seg(t, 0.6f, 1));
    }});
    c.push_back({"opusc", 20, 1, [](const TPoser& p, float t) {
        if (t < 0.45f) return blendFrames(p.solve(carryPose(p)), p.solve(groundMouthPose(p, 8)), seg(t, 0, 0.45f));
        if (t < 0.6f) return p.solve(groundMouthPose(p, lerpf(8, 26, seg(t, 0.45f, 0.6f))));
        return blendFrames(p.solve(groundMouthPose(p, 26)), standing(p, 0), seg(t, 0.6f, 1));
    }});
    c.push_back({"ruchNudy1", 60, 1, [](const TPoser& p, float t) {
        TPose s = p.stand();
        // The first turn doesn't end at 0.45: it fades from there to t = 1 while the second rises,
        // is full from about 0.62 to 0.84 and fades too. The yaw is their weighted sum, so the
        // head crosses from one side to the other without a stop in the middle.
        float l = hold(t, 0.15f, 0.45f), r = t > 0.45f ? hold((t - 0.45f) / 0.55f, 0.3f, 0.7f) : 0;
        p.look(s, 8 * (l + r), -35 * l + 30 * r);
        s.pelvisOffset += V3{6 * std::sin(k2Pi * t), 0, 0};
        s.rot[Pelvis] = rotZ(2 * std::sin(k2Pi * t));
        p.tail(s, -5, 6, k2Pi * t);
        p.breathe(s, 2 * k2Pi * t, 1);
        return p.solve(s);
    }});
    c.push_back({"ruchGlowa2", 40, 1, [](const TPoser& p, float t) {
        TPose s = p.stand();
        float e = hold(t, 0.25f, 0.75f);
        p.look(s, -6 * e, 8 * e, 24 * e);
        p.ears(s, -10 * e, 6 * e);
        p.tail(s, 10, 8, k2Pi * t);
        return p.solve(s);
    }});
    c.push_back({"lebWDol", 30, 1, [](const TPoser& p, float t) {
        TPose s = p.stand();
        float e = hold(t, 0.35f, 0.65f);
        p.look(s, 45 * e, 0);
        p.ears(s, 6 * e, 0);
        p.tail(s, 5, 5, k2Pi * t);
        return p.solve(s);
    }});
    c.push_back({"ruchglowa", 40, 1, [](const TPoser& p, float t) {
        TPose s = p.stand();
        float e = hold(t, 0.1f, 0.9f);
        p.look(s, 0, 40 * e * std::sin(k2Pi * t));
        p.ears(s, -5 * e, 0);
        p.tail(s, 8, 6, k2Pi * t);
        return p.solve(s);
    }});
    c.push_back({"mrugniecie", 12, 1, [](const TPoser& p, float t) {
        TPose s = p.stand();
        float b = std::sin(kPi * t);
        p.look(s, 4 * b, 0);
        p.ears(s, 6 * b, -4 * b);
        p.lids(s, 1 - std::fabs(t - 0.5f) / 0.3f);
        return p.solve(s);
    }});
    c.push_back({"weszenie", 50, 1, [](const TPoser& p, float t) {
        const TSkeleton& sk = p.skeleton();
        float e = hold(t, 0.2f, 0.8f);
        TPose s = p.stand();
        s.rot[Spine] = rotX(6 * e);
        // Taken from an unbent stand, so with e = 0 the target is where the mouth already is and
        // the clip leaves and rejoins the stand without a jerk.
        V3 rest = p.mouth(p.stand());
        V3 ground{28 * std::sin(2 * k2Pi * t), 45, sk.toeRest(FL).z + sk.shape().legLen * 0.55f};
        p.reachMouth(s, lerp(rest, ground, e));
        s.rot[Head] = s.rot[Head] * rotY(12 * e * std::sin(2 * k2Pi * t));
        p.jaw(s, 3 * e * std::max(0.f, std::sin(8 * k2Pi * t)));
        p.tail(s, 5, 12, 2 * k2Pi * t);
        return p.solve(s);
    }});
    c.push_back({"szczekaj", 24, 1, [](const TPoser& p, float t) { return barkPose(p, p.stand(), t, 2); }});
    c.push_back({"przeciaganie", 40, 1, [](const TPoser& p, float t) {
        const TShape& sh = p.skeleton().shape();
        TPose s = p.stand();
        // Swings between 0 and 1 but is 0.5 at both ends, so this clip closes on itself and
        // doesn't pass through the standing pose.
        float pull = 0.5f + 0.5f * std::sin(k2Pi * t);
        s.pelvisOffset = {0, -sh.legLen * (0.12f + 0.05f * pull), -sh.legLen * (0.12f + 0.08f * pull)};
        s.rot[Pelvis] = rotX(-4);
        s.rot[Spine] = rotX(10);
        s.rot[Chest] = rotX(6);
        // The rope is keyed once for all breeds: aim the mouth at one place.
        V3 rest = p.mouth(p.stand());
        // At full pull, t = 0.25, the mouth aims 85 below and 70 behind its resting place; at no
        // pull, 70 and 40. The head shake is multiplied on afterwards so that it adds to the
        // reach.
        p.reachMouth(s, rest + V3{0, -70 - 15 * pull, -40 - 30 * pull});
        s.rot[Head] = s.rot[Head] * rotY(16 * std::sin(2 * k2Pi * t)) * rotZ(10 * std::sin(2 * k2Pi * t));
        p.jaw(s, 10);
        p.ears(s, 18, 4 * std::sin(2 * k2Pi * t));
        p.tail(s, 20, 25, 3 * k2Pi * t);
        return p.solve(s);
    }});
    c.push_back({"kapiel", 40, 1, [](const TPoser& p, float t) {
        TPose s = p.stand();
        // Five shakes under one envelope. Chest and spine take opposite signs of w, as do spine
        // and pelvis, so the body twists along its length instead of rolling as a block.
        float e = hold(t, 0.15f, 0.85f), w = std::sin(5 * k2Pi * t) * e;
        s.rot[Chest] = rotZ(14 * w);
        s.rot[Spine] = rotZ(-8 * w);
        s.rot[Pelvis] = rotZ(5 * w);
        p.look(s, 0, 0, -24 * w);
        p.ears(s, 0, 30 * w);
        p.lids(s, 0.7f * e);
        p.tail(s, 0, 20 * e, 5 * k2Pi * t);
        return p.solve(s);
    }});
    c.push_back({"nieCzaje", 40, 1, [](const TPoser& p, float t) {
        TPose s = p.stand();
        float a = hold(t, 0.1f, 0.4f), b = t > 0.5f ? hold((t - 0.5f) / 0.5f, 0.2f, 0.8f) : 0;
        p.look(s, -5 * (a + b), 6 * (a - b), 26 * a - 26 * b);
        p.ears(s, -12 * (a + b), 8 * (a - b));
        p.tail(s, 5, 4, k2Pi * t);
        return p.solve(s);
    }});
    c.push_back({"skok", 30, 1, [](const TPoser& p, float t) {
        return jumpFrame(p, t, p.legLen() * 0.6f, 1);
    }});
    c.push_back({"obrecz", 30, 1, [](const TPoser& p, float t) {
        // Lower than skok but with the upper legs swung 1.3 times as far: at the top the front
        // ones turn by -71.5 instead of -55.
        return jumpFrame(p, t, p.legLen() * 0.45f, 1.3f);
    }});
    c.push_back({"rampa2", 32, 1, [](const TPoser& p, float t) {
        TGait g = p.walk();
        g.stride *= 0.6f;
        return walkFrame(p, t, 18, 0, g);
    }});
    c.push_back({"tunel", 24, 1, [](const TPoser& p, float t) {
        TGait g = p.walk();
        g.stride *= 0.8f;
        g.lift *= 0.6f;
        // The body drops by 0.3 of a leg length, and the gait's lift is cut to 0.6 to go with the
        // lower body.
        return walkFrame(p, t, 12, p.legLen() * 0.3f, g);
    }});
    return c;
}

std::vector<TClip> tricks() {
    std::vector<TClip> c;
    c.push_back({"gotowy", 12, 1, [](const TPoser& p, float t) {
        TPose s = p.stand();
        p.look(s, -6 * std::sin(kPi * t), 0);
        p.ears(s, -8 * std::sin(kPi * t), 0);
        p.tail(s, 15, 20, 2 * k2Pi * t);
        return p.solve(s);
    }});
    c.push_back({"wstan", 30, 1, [](const TPoser& p, float t) { return getUp(p, t); }});
    c.push_back({"siad", 50, 1, [](const TPoser& p, float t) {
        Frame st = standing(p, 0);
        if (t < 0.3f) return blendFrames(st, sitFrame(p, 0, 0), seg(t, 0, 0.3f));
        if (t > 0.8f) return blendFrames(sitFrame(p, 0, 0), st, seg(t, 0.8f, 1));
        // Rescaled so that this part runs through one whole cycle of breath between the two
        // transitions and its phases are back at a full turn when the dog gets up.
        return sitFrame(p, (t - 0.3f) / 0.5f, 12);
    }});
    c.push_back({"dajGlos", 40, 1, [](const TPoser& p, float t) { return barkPose(p, p.stand(), t, 3); }});
    c.push_back({"podajLewa", 60, 1, [](const TPoser& p, float t) { return pawRaise(p, t, FL); }});
    c.push_back({"podajPrawa", 60, 1, [](const TPoser& p, float t) { return pawRaise(p, t, FR); }});
    c.push_back({"sluzyc", 60, 1, [](const TPoser& p, float t) {
        Frame st = standing(p, 0), si = sitFrame(p, 0, 0);
        if (t < 0.2f) return blendFrames(st, si, seg(t, 0, 0.2f));
        if (t > 0.85f) return blendFrames(si, st, seg(t, 0.85f, 1));
        float e = hold((t - 0.2f) / 0.65f, 0.25f, 0.8f);
        TPose s = p.sit();
        // Sitting up on the haunches, forepaws folded before the chest.
        s.rot[Pelvis] = s.rot[Pelvis] * rotX(-30 * e);
        s.pelvisOffset += V3{0, p.skeleton().shape().hipH * 0.1f * e, 0};
        for (int leg = FL; leg <= FR; ++leg) {
            // With the foot target off, the foreleg hangs on these rotations alone, and at e = 0
            // they are zero turns rather than the sitting leg. The blend at the end of this clip
            // hides that difference.
            s.ik[size_t(leg)] = false;
            s.rot[legBone(leg, 0)] = rotX(-45 * e);
            s.rot[legBone(leg, 1)] = rotX(115 * e);
            s.rot[legBone(leg, 2)] = rotX(70 * e);
        }
        s.rot[Neck] = s.rot[Neck] * rotX(22 * e);
        p.look(s, -4 * e, 0, 10 * e * std::sin(2 * k2Pi * t));
        p.ears(s, -8 * e, 0);
        p.tail(s, 0, 16, 2 * k2Pi * t);
        Frame solved = p.solve(s);
        // The weight is 0 at t = 0.2 and from 0.85, so both seams show the plain sitting frame
        // whatever the solved pose does there.
        return blendFrames(si, solved, seg(t, 0.2f, 0.35f) * (1 - seg(t, 0.75f, 0.85f)));
    }});
    c.push_back({"waruj", 50, 1, [](const TPoser& p, float t) {
        // lieDown() and getUp() expect a full 0..1, so the outer parts of the clip are rescaled
        // for them: t = 0.225 is halfway through lying down.
        if (t < 0.45f) return lieDown(p, t / 0.45f);
        if (t > 0.75f) return getUp(p, (t - 0.75f) / 0.25f);
        return lieFrame(p, (t - 0.45f) / 0.3f);
    }});
    c.push_back({"dwieLapy", 60, 1, [](const TPoser& p, float t) {
        const TShape& sh = p.skeleton().shape();
        float e = hold(t, 0.25f, 0.8f);
        TPose s = p.stand();
        s.rot[Pelvis] = rotX(-62 * e);
        // Standing tall on the hind legs, front legs reaching up and waving.
        float hop = std::fabs(std::sin(3 * k2Pi * t)) * 12 * e;
        // The pelvis moves back by a fifth of the body length as the trunk tips up, to bring the
        // weight over the hind feet, which step slightly forward. The hop is added to the height.
        s.pelvisOffset = {0, sh.legLen * 0.05f * e + hop, -sh.bodyLen * 0.2f * e};
        for (int leg = HL; leg <= HR; ++leg) s.toe[size_t(leg)] = p.skeleton().toeRest(leg) + V3{0, 0, sh.legLen * 0.1f * e};
        for (int leg = FL; leg <= FR; ++leg) {
            // The right paw is 1.5 radians out of step with the left, so they wave in turn. The
            // upper leg swings between -110 and -80 at full height.
            float wave = std::sin(3 * k2Pi * t + (leg == FR ? 1.5f : 0)) * 15 * e;
            s.ik[size_t(leg)] = false;
            s.rot[legBone(leg, 0)] = rotX(-95 * e + wave);
            s.rot[legBone(leg, 1)] = rotX(25 * e);
            s.rot[legBone(leg, 2)] = rotX(35 * e);
        }
        s.rot[Neck] = rotX(45 * e);
        s.rot[Head] = rotX(12 * e);
        p.tail(s, -20 * e, 20, 3 * k2Pi * t);
        Frame up = p.solve(s);
        // This weight has the same timing as e. It is needed as well because the front legs leave
        // their foot targets from the first frame, even while e is 0.
        return blendFrames(standing(p, 0), up, seg(t, 0, 0.25f) * (1 - seg(t, 0.8f, 1)));
    }});
    c.push_back({"chowajSie", 70, 1, [](const TPoser& p, float t) {
        if (t < 0.35f) return lieDown(p, t / 0.35f);
        if (t > 0.8f) return getUp(p, (t - 0.8f) / 0.2f);
        float e = hold((t - 0.35f) / 0.45f, 0.3f, 0.8f);
        TPose s = p.lie();
        s.rot[Neck] = s.rot[Neck] * rotX(30 * e);
        s.rot[Head] = s.rot[Head] * rotX(25 * e) * rotY(-15 * e);
        V3 toe = s.toe[FR];
        // Measured after the neck and head have been turned, so the paw goes to where the lowered
        // nose really is. Moving this above those turns would send it to the raised head.
        V3 nose = p.mouth(s);
        s.toe[FR] = lerp(toe, nose + V3{0, p.skeleton().shape().muzzleR * 1.2f, -10}, e);
        s.pawPitch[FR] = 50 * e;
        p.ears(s, 15 * e, 0);
        p.lids(s, 0.9f * e);
        return p.solve(s);
    }});
    c.push_back({"cofaj", 36, 1, [](const TPoser& p, float t) {
        // The game backs the dog off between local frames 5 and 30.
        float a = 5.f / 36, b = 30.f / 36;
        float w = hold(t, a, b);
        // Runs the walk backwards through one and a half cycles, from 1 down to -0.5; the floor
        // below wraps it into 0..1. At frame 20 it is 1 - 0.6 * 1.5 = 0.1. The clamp freezes the
        // phase outside frames 5 to 30, so the feet don't step while the stand blends in or out.
        float ph = 1 - std::clamp((t - a) / (b - a), 0.f, 1.f) * 1.5f;
        Frame back = walkFrame(p, ph - std::floor(ph), -5);
        return blendFrames(standing(p, 0), back, w);
    }});
    c.push_back({"zdechlPies", 70, 1, [](const TPoser& p, float t) {
        const TShape& sh = p.skeleton().shape();
        if (t < 0.3f) return lieDown(p, t / 0.3f);
        if (t > 0.85f) return getUp(p, (t - 0.85f) / 0.15f);
        float e = hold((t - 0.3f) / 0.55f, 0.25f, 0.85f);
        TPose s = p.lie();
        s.rot[Pelvis] = s.rot[Pelvis] * rotZ(-85 * e);
        // Rolled on its side the dog rests on its width and not its legs, so the pelvis comes down
        // by 0.9 of the difference between hip height and hip width.
        s.pelvisOffset += V3{-sh.hipW * 0.2f * e, (sh.hipW - sh.hipH) * 0.9f * e, 0};
        for (int leg = 0; leg < 4; ++leg) {
            s.ik[size_t(leg)] = false;
            s.rot[legBone(leg, 0)] = rotX((isFront(leg) ? -25.f : 20.f) * e);
            // A zero turn replaces whatever bend p.lie() left in this bone.
            s.rot[legBone(leg, 1)] = rotX(0);
            s.rot[legBone(leg, 2)] = rotX(10 * e);
        }
        s.rot[Neck] = s.rot[Neck] * rotZ(20 * e);
        s.rot[Head] = s.rot[Head] * rotZ(25 * e) * rotX(-10 * e);
        p.jaw(s, 12 * e);
        p.lids(s, e);
        p.tail(s, 0, 0, 0);
        Frame dead = p.solve(s);
        return blendFrames(lieFrame(p, 0), dead, seg(t, 0.3f, 0.45f) * (1 - seg(t, 0.75f, 0.85f)));
    }});
    c.push_back({"czolganie", 60, 1, [](const TPoser& p, float t) {
        const TSkeleton& sk = p.skeleton();
        const TShape& sh = sk.shape();
        if (t < 0.25f) return lieDown(p, t / 0.25f);
        if (t > 0.85f) return getUp(p, (t - 0.85f) / 0.15f);
        float e = hold((t - 0.25f) / 0.6f, 0.15f, 0.85f);
        // Three crawl cycles between t = 0.25 and 0.85.
        float ph = (t - 0.25f) / 0.6f * 3;
        TPose s = p.lie();
        for (int leg = FL; leg <= FR; ++leg) {
            float c = std::sin(k2Pi * (ph + (leg == FR ? 0.5f : 0)));
            // The paw is lifted only while c is positive and moves forward and back with c itself.
            // The other paw is half a cycle away, so one is raised while the other stays down.
            s.toe[size_t(leg)] = s.toe[size_t(leg)] + V3{0, std::max(0.f, c) * 25 * e, c * sh.legLen * 0.2f * e};
        }
        // The body surges twice per cycle, once for each paw.
        s.pelvisOffset += V3{0, 0, std::sin(k2Pi * ph * 2) * 8 * e};
        s.rot[Spine] = s.rot[Spine] * rotY(6 * e * std::sin(k2Pi * ph));
        p.look(s, 5, 8 * e * std::sin(k2Pi * ph));
        p.tail(s, 0, 10, k2Pi * ph);
        Frame crawl = p.solve(s);
        return blendFrames(lieFrame(p, 0), crawl, seg(t, 0.25f, 0.35f) * (1 - seg(t, 0.75f, 0.85f)));
    }});
    return c;
}

// `placed` keeps pointers into track.clips, so the clips are moved in before any address is taken
// and the vector must not grow afterwards. Moving the track keeps them valid; a copied TTrack
// would still point into the original.
TTrack layout(std::vector<TClip> clips) {
    TTrack track;
    track.clips = std::move(clips);
    int frame = 0;
    for (const TClip& c : track.clips) {
        track.placed.push_back({&c, frame, frame + c.frames});
        // Both ends belong to the clip, so a length of 20 takes 21 frames and the next clip starts
        // one later: nic covers 0..20 and oddychanie 21..61.
        frame += c.frames + 1;
    }
    track.lastFrame = frame - 1;
    return track;
}

}  // namespace

void TTrack::at(int frame, const TClip*& clip, float& t) const {
    for (const TPlaced& p : placed)
        if (frame >= p.start && frame <= p.end) {
            clip = p.clip;
            // Frame 41 of the normal track lies in oddychanie, 21..61, and gives t = 0.5. A clip
            // needs at least one frame of length, or this divides by zero.
            t = float(frame - p.start) / float(p.end - p.start);
            return;
        }
    // A frame outside the track, negative ones included, gets the end of the last clip. The track
    // must hold at least one clip.
    clip = placed.back().clip;
    t = 1;
}

const TTrack& normalTrack() {
    // Built on the first call and kept until the program ends, so clip pointers handed out by at()
    // stay valid. trickTrack() works the same way.
    static const TTrack t = layout(everyday());
    return t;
}

const TTrack& trickTrack() {
    static const TTrack t = layout(tricks());
    return t;
}

}  // namespace dog
