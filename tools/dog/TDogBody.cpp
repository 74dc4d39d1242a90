#include "tools/dog/TDogBody.h"

namespace dog {

namespace {

// Atlas cells, in 1/8ths of the texture; a small inset keeps filtering from
// bleeding between parts.
TRect cell(int x, int y, int w, int h) {
    const float e = 1.f / 8, inset = 3.f / 512;
    return {x * e + inset, y * e + inset, (x + w) * e - inset, (y + h) * e - inset};
}


struct BodyMaker {
    const TSkeleton& sk;
    const TShape& s;
    std::vector<TPiece> parts;

    V3 j(Bone b) const { return sk.joint(b); }
    // How long and low the trunk is (0 for most dogs, 1 for a dachshund).
    float low() const { return clampf((s.bodyLen / s.legLen - 1.6f) / 1.5f, 0, 1); }
    // A show clip (a clipped coat): loin, hindquarters, legs and tail shorn
    // close, the coat left as a jacket over chest and shoulders.
    bool clipped() const { return s.pompoms > 0; }
    // How high a clipped coat's curls stand out of the wool.
    float curlDepth() const { return 0.03f * s.legLen * s.pompoms; }
    static constexpr float braceletAt = 0.15f;  // of the way from wrist or hock up the lower leg

    void torso() {
        TPiece p(PartTorso, {0, 1, 0}, 16, 22, cell(0, 0, 4, 4));
        float hz = j(Pelvis).z, cz = j(Chest).z;
        float fluff = 1 + 0.06f * s.coat;
        auto yAt = [&](float z, float ry) {
            float t = clampf((z - hz) / (cz - hz), 0, 1);
            return lerpf(j(Pelvis).y, j(Chest).y, t) - ry * 0.3f;
        };
        // Under the middle of the trunk the coat hangs lower (a skirt), and a
        // draped coat falls from there to just above the paws.
        float skirt = 1 + 0.18f * s.coat;
        float low = this->low();
        auto ring = [&](float z, float rx, float ry, bool middle, Weights w) {
            float y = yAt(z, ry), down = ry * 1.15f * fluff, wide = rx * fluff;
            bool shorn = clipped() && z < cz * 0.3f;
            if (shorn) {  // a slim loin and hindquarters behind the jacket
                wide = rx * 0.9f, down = ry * 1.05f, ry *= 0.92f / fluff;
            } else if (!middle) {  // a draped coat falls from the chest and the rump too
                down = lerpf(down, std::max(down, y - s.pawR * 1.2f), 0.85f * s.drape);
            } else {
                // A long, low belly runs straight from chest to hips.
                if (z > hz && z < cz) down *= 1 + 0.22f * low;
                down = lerpf(down * skirt, std::max(down * skirt, y - s.pawR * 0.6f), s.drape);
                wide *= 1 + 0.2f * s.drape;
            }
            p.add({0, y, z}, wide, ry * 0.75f * fluff, down, std::move(w));
        };
        p.add({0, yAt(hz, s.hipH) + s.hipH * 0.05f, hz - s.hipH * 1.05f}, 0, 0, 0, only(Pelvis));
        ring(hz - s.hipH * 0.75f, s.hipW * 0.75f, s.hipH * 0.72f, false, only(Pelvis));
        ring(hz - s.hipH * 0.2f, s.hipW * 0.98f, s.hipH * 0.95f, false, only(Pelvis));
        // A long, low trunk stays full between chest and hips (a waist there
        // turns it into a dumbbell from the side).
        ring(hz * 0.55f, s.hipW * (0.92f + 0.05f * low), s.hipH * (0.85f + 0.12f * low), true,
             blend(Pelvis, Spine, 0.5f));
        ring(0, (s.hipW + s.chestW) * (0.47f + 0.03f * low), (s.hipH + s.chestH) * (0.46f + 0.16f * low), true,
             only(Spine));
        ring(cz * 0.55f, s.chestW * 0.98f, s.chestH * (0.98f + 0.1f * low), true, blend(Spine, Chest, 0.5f));
        ring(cz, s.chestW, s.chestH, true, only(Chest));
        ring(cz + s.chestH * 0.45f, s.chestW * 0.8f, s.chestH * 0.82f, false, only(Chest));
        p.add({0, yAt(cz, s.chestH) + s.chestH * 0.05f, cz + s.chestH * 0.8f}, 0, 0, 0, only(Chest));
        parts.push_back(p);
        if (clipped()) jacket(hz, cz);
    }

    // The clip's jacket: full coat from the chest over the shoulders to a
    // clean edge behind the ribs, wider and deeper than the shorn loin.
    void jacket(float hz, float cz) {
        float m = s.pompoms, w = s.chestW * (1 + 0.2f * m), up = s.chestH * (0.95f + 0.12f * m),
              down = s.chestH * (0.9f + 0.1f * m);
        auto y = [&](float z) { return lerpf(j(Pelvis).y, j(Chest).y, clampf((z - hz) / (cz - hz), 0, 1)); };
        TPiece p(PartTorso, {0, 1, 0}, 16, 12, cell(0, 0, 4, 4));
        p.add({0, y(cz), cz + s.chestH * 1.05f}, 0, only(Chest));
        p.add({0, y(cz), cz + s.chestH * 0.6f}, w * 0.85f, up * 0.85f, down * 0.9f, only(Chest));
        p.add({0, y(cz), cz}, w, up, down, only(Chest));
        p.add({0, y(cz * 0.45f), cz * 0.45f}, w * 0.98f, up * 0.97f, down * 0.95f, blend(Spine, Chest, 0.7f));
        p.add({0, y(cz * 0.1f), cz * 0.1f}, w * 0.92f, up * 0.9f, down * 0.85f, blend(Spine, Chest, 0.5f));
        p.add({0, y(0), -cz * 0.02f}, 0, only(Spine));
        p.setCurls(curlDepth());
        parts.push_back(p);
    }

    void neck() {
        V3 base = sk.neckBase(), head = j(Head);
        V3 dir = normalize(head - base);
        float r = s.neckR * (1 + 0.25f * s.coat);
        TPiece p(PartNeck, {0, 0, -1}, 14, 8, cell(4, 2, 2, 2));
        p.add(base - dir * (s.neckLen * 0.45f), r * 1.25f, only(Chest));
        p.add(base, r * 1.15f, blend(Chest, Neck, 0.6f));
        p.add(lerp(base, head, 0.5f), r, only(Neck));
        p.add(head + dir * (s.headR * 0.1f), r * 0.85f, blend(Neck, Head, 0.8f));
        p.add(head + dir * (s.headR * 0.35f), r * 0.6f, only(Head));
        if (clipped()) p.setCurls(curlDepth());
        parts.push_back(p);
        if (s.mane > 0) mane(base, head, r);
    }

    // The ruff: a collar of coat from behind the ears round the throat,
    // framing the face from the front, and falling to a frill hanging down
    // the chest. Little wider than the chest it grows from, or the dog
    // turns into a ball of coat behind its head.
    void mane(const V3& base, const V3& head, float r) {
        float m = s.mane;
        V3 dir = normalize(head - base);
        TPiece p(PartNeck, {0, 0, -1}, 14, 8, cell(4, 2, 2, 2));
        p.add(base - dir * (s.neckLen * 0.3f) + V3{0, -s.chestH * 0.45f, s.chestH * 0.3f}, 0, only(Chest));
        p.add(base - dir * (s.neckLen * 0.15f) + V3{0, -s.chestH * 0.3f, s.chestH * 0.3f},
              r * (0.9f + 0.15f * m), r * (0.8f + 0.1f * m), r * (1.1f + 0.7f * m), only(Chest));
        p.add(lerp(base, head, 0.2f), r * (1.0f + 0.25f * m), r * (0.95f + 0.15f * m), r * (1.05f + 0.5f * m),
              blend(Chest, Neck, 0.5f));
        p.add(lerp(base, head, 0.65f), r * (1.0f + 0.25f * m), r * (0.9f + 0.15f * m), r * (1.0f + 0.3f * m),
              only(Neck));
        p.add(head - dir * (s.headR * 0.05f), r * (0.85f + 0.15f * m), blend(Neck, Head, 0.6f));
        p.add(head + dir * (s.headR * 0.2f), 0, only(Head));
        parts.push_back(p);
    }

    void head() {
        V3 c = sk.skull();
        float r = s.headR;
        TPiece p(PartHead, {0, 1, 0}, 16, 12, cell(4, 0, 2, 2));
        p.add(c - V3{0, r * 0.05f, r * 0.95f}, 0, only(Head));
        float dome = s.dome;
        p.add(c - V3{0, 0, r * 0.7f}, r * 0.78f, r * 0.72f * dome, r * 0.62f, only(Head));
        p.add(c, r, r * 0.92f * dome, r * 0.8f, only(Head));
        p.add(c + V3{0, -r * 0.05f, r * 0.6f}, r * 0.82f, r * 0.72f * dome, r * 0.62f, only(Head));
        p.add(c + V3{0, -r * 0.12f, r * 0.92f}, 0, only(Head));
        parts.push_back(p);
        if (float knot = std::max(s.pompoms, s.topknot); knot > 0) {  // the topknot: a puff of coat over the crown
            // Narrower than the skull, so that it stands as a puff of its own
            // above the ears and the shorn face.
            float k = r * 0.62f * knot;
            TPiece top(PartHead, {0, 1, 0}, 12, 8, cell(4, 0, 2, 2));
            // A tied tuft stands over the forehead, in front of the ears.
            V3 tc = c + V3{0, r * (0.85f + 0.92f * (dome - 1)), s.pompoms > 0 ? -r * 0.15f : r * 0.15f};
            top.add(tc - V3{0, 0, k * 1.1f}, 0, only(Head));
            top.add(tc - V3{0, 0, k * 0.5f}, k * 1.05f, k * 0.9f, k * 0.9f, only(Head));
            top.add(tc + V3{0, 0, k * 0.3f}, k * 1.1f, k * 0.95f, k * 0.9f, only(Head));
            top.add(tc + V3{0, -k * 0.1f, k * 1.05f}, 0, only(Head));
            top.setCurls(curlDepth());
            parts.push_back(top);
        }

        // Muzzle: upper half on the head, lower jaw on its own bone.
        V3 m0 = c + V3{0, -r * 0.28f, r * 0.45f};
        V3 tip = m0 + V3{0, -s.muzzleLen * 0.12f, s.muzzleLen + r * 0.25f};
        float mr = s.muzzleR;
        // A very short muzzle is a broad, flat pad on the face, not a ball.
        float flat = clampf(1 - s.muzzleLen / (0.6f * r), 0, 1), wide = 1 + 0.2f * flat, low = 1 - 0.35f * flat;
        TPiece m(PartMuzzle, {0, 1, 0}, 14, 8, cell(6, 0, 2, 2));
        m.add(m0, mr * 1.25f * wide, mr * 1.0f * low, mr * 0.6f * low, only(Head));
        m.add(lerp(m0, tip, 0.45f), mr * wide, mr * 0.8f * low, mr * 0.55f * low, only(Head));
        m.add(lerp(m0, tip, 0.85f), mr * 0.85f * wide, mr * 0.7f * low, mr * 0.5f * low, only(Head));
        m.add(tip + V3{0, mr * 0.05f, 0}, 0, only(Head));
        parts.push_back(m);

        V3 j0 = j(Jaw) + V3{0, -mr * 0.1f, 0};
        V3 jtip = tip + V3{0, -mr * 0.45f, -mr * 0.25f};
        TPiece jaw(PartJaw, {0, 1, 0}, 10, 7, cell(6, 2, 1, 1));
        jaw.add(j0 - V3{0, 0, mr * 0.3f}, 0, only(Jaw));
        jaw.add(j0 + V3{0, 0, mr * 0.3f}, mr * 0.8f, mr * 0.25f, mr * 0.45f, only(Jaw));
        jaw.add(lerp(j0, jtip, 0.6f), mr * 0.72f, mr * 0.22f, mr * 0.38f, only(Jaw));
        jaw.add(jtip, 0, only(Jaw));
        parts.push_back(jaw);
        if (s.tongueOut) {
            // Flat and wide, over the front of the lower lip and down clear of
            // the chin; kept low, or the soft union joins it to the upper lip.
            TPiece t(PartTongue, {1, 0, 0}, 10, 8, cell(6, 2, 1, 1));
            float th = mr * 0.13f, w = mr * 0.46f;
            t.add(jtip + V3{0, -mr * 0.45f, 0}, 0, only(Jaw));
            t.add(jtip + V3{0, -mr * 0.4f, mr * 0.35f}, th, w * 1.05f, w * 1.05f, only(Jaw));
            t.add(jtip + V3{0, -mr * 0.68f, mr * 0.62f}, th, w, w, only(Jaw));
            t.add(jtip + V3{0, -mr * 1.0f, mr * 0.66f}, 0, only(Jaw));
            parts.push_back(t);
        }

        TPiece nose(PartNose, {0, 1, 0}, 10, 6, cell(6, 3, 1, 1));
        // Big and at the very front: the blended muzzle swells a little, and a
        // button nose must stay on top of it. A wrinkled flat face stands it
        // further out, or the broad pad swallows it from the front.
        float fold = s.wrinkles;
        V3 nc = tip + V3{0, mr * 0.42f, mr * (0.12f + 0.3f * fold)};
        float nr = mr * 0.55f * (1 + 0.2f * fold);
        nose.add(nc - V3{0, 0, nr * 0.8f}, 0, only(Head));
        nose.add(nc, nr * 1.1f, nr * 0.8f, nr * 0.7f, only(Head));
        nose.add(nc + V3{0, 0, nr * 0.55f}, 0, only(Head));
        parts.push_back(nose);
        if (fold > 0) noseRoll(nc, nr, mr * wide);
        if (s.furnish > 0) furnishings(c, tip, jtip);

        for (int side = 0; side < 2; ++side) {
            Bone lid = side == 0 ? EyelidL : EyelidR;
            V3 ec = j(lid);
            float er = sk.eyeRadius();
            TPiece eye(side == 0 ? PartEyeL : PartEyeR, {0, 1, 0}, 10, 6, cell(7, 3, 1, 1));
            eye.add(ec - V3{0, 0, er}, 0, only(Head));
            eye.add(ec, er, only(Head));
            eye.add(ec + V3{0, 0, er * 0.9f}, 0, only(Head));
            parts.push_back(eye);

            // The lid: a half shell over the eyeball, so its rim lies under
            // the face when shut; laid out shut and turned back open.
            Q open = sk.lidTurn(side, 1).conj();
            V3 pole = open.rotate(sk.eyeFacing(side));
            float lr = sk.lidRadius();
            TPiece cap(side == 0 ? PartLidL : PartLidR, cross(V3{0, 1, 0}, sk.eyeFacing(side)), 12, 4, cell(7, 2, 1, 1));
            for (float deg : {0.f, 25.f, 50.f, 70.f, 90.f})
                cap.add(ec + pole * (lr * std::cos(rad(deg))), lr * std::sin(rad(deg)), only(lid));
            parts.push_back(cap);
        }
    }

    // The fold of skin over a flat face's nose: a roll across the muzzle
    // just above and behind the nose, which the mask darkens.
    void noseRoll(const V3& nc, float nr, float halfWidth) {
        float k = nr * 0.45f * s.wrinkles, w = halfWidth * 0.8f;
        V3 c = nc + V3{0, nr * 0.95f, -nr * 0.55f};
        TPiece p(PartMuzzle, {0, 1, 0}, 10, 8, cell(6, 0, 2, 2));
        p.add(c + V3{-w - k, -k * 0.6f, -k * 0.8f}, 0, only(Head));
        p.add(c + V3{-w * 0.6f, -k * 0.3f, -k * 0.4f}, k * 0.9f, only(Head));
        p.add(c, k, only(Head));
        p.add(c + V3{w * 0.6f, -k * 0.3f, -k * 0.4f}, k * 0.9f, only(Head));
        p.add(c + V3{w + k, -k * 0.6f, -k * 0.8f}, 0, only(Head));
        parts.push_back(p);
    }

    // Long facial hair: a beard hanging from the chin and the lips, over the
    // sides of the mouth as a moustache, and a fall down each cheek to the
    // throat, so the head wears the same long silky coat as the body.
    void furnishings(const V3& c, const V3& tip, const V3& jtip) {
        float f = s.furnish, r = s.headR, mr = s.muzzleR, hang = mr * (0.8f + 1.4f * f);
        V3 j0 = j(Jaw);
        // Drawn to a point under the chin, no further forward than the nose.
        TPiece beard(PartJaw, {0, 1, 0}, 12, 8, cell(6, 2, 1, 1));
        beard.add(j0 + V3{0, -mr * 0.2f, -mr * 0.4f}, 0, only(Jaw));
        beard.add(lerp(j0, jtip, 0.2f) + V3{0, -mr * 0.3f, 0}, mr * 1.1f, mr * 0.3f, hang * 0.7f, only(Jaw));
        beard.add(lerp(j0, jtip, 0.65f) + V3{0, -mr * 0.35f, 0}, mr * 1.0f, mr * 0.3f, hang, only(Jaw));
        beard.add(jtip + V3{0, -mr * 0.4f, mr * 0.1f}, mr * 0.65f, mr * 0.25f, hang * 0.85f, only(Jaw));
        beard.add(jtip + V3{0, -mr * 0.5f, mr * 0.3f}, 0, only(Jaw));
        parts.push_back(beard);
        for (float sx : {-1.f, 1.f}) {
            // The moustache: from beside the nose back over the lips.
            TPiece m(PartMuzzle, {0, 1, 0}, 10, 8, cell(6, 0, 2, 2));
            V3 front = tip + V3{sx * mr * 0.55f, -mr * 0.2f, -mr * 0.1f};
            V3 back = lerp(c + V3{0, -r * 0.28f, r * 0.45f}, tip, 0.3f) + V3{sx * mr * 1.0f, -mr * 0.3f, 0};
            m.add(front + V3{0, 0, mr * 0.3f}, 0, only(Head));
            m.add(front, mr * 0.38f, mr * 0.3f, mr * (0.7f + 0.6f * f), only(Head));
            m.add(lerp(front, back, 0.6f), mr * 0.42f, mr * 0.3f, mr * (0.8f + 0.7f * f), only(Head));
            m.add(back - V3{0, 0, mr * 0.4f}, 0, only(Head));
            parts.push_back(m);
            // The fall: from the cheek behind the eye, framing the face down
            // past the jaw to the chest.
            TPiece fall(PartHead, {0, 0, 1}, 10, 10, cell(4, 0, 2, 2));
            V3 top = c + V3{sx * r * 0.6f, -r * 0.05f, r * 0.1f};
            fall.add(top + V3{-sx * r * 0.1f, r * 0.25f, 0}, 0, only(Head));
            fall.add(top, r * 0.22f, r * 0.35f, r * 0.35f, only(Head));
            fall.add(top + V3{sx * r * 0.1f, -r * 0.5f * f, r * 0.1f}, r * 0.2f, r * 0.42f, r * 0.35f, only(Head));
            fall.add(top + V3{sx * r * 0.12f, -r * 0.95f * f, r * 0.15f}, r * 0.16f, r * 0.36f, r * 0.3f, only(Head));
            fall.add(top + V3{sx * r * 0.08f, -r * 1.3f * f, r * 0.18f}, r * 0.1f, r * 0.25f, r * 0.2f, only(Head));
            fall.add(top + V3{sx * r * 0.05f, -r * (1.3f * f + 0.2f), r * 0.18f}, 0, only(Head));
            parts.push_back(fall);
        }
    }

    void ears() {
        for (int side = 0; side < 2; ++side) {
            Bone ear = side == 0 ? EarL : EarR;
            V3 a = j(ear), tip = sk.earTip(side);
            bool hanging = s.ears == EarKind::Floppy || s.ears == EarKind::Long;
            V3 up = hanging ? V3{1, 0, 0} : V3{0, 0, 1};
            float w = s.earW * 0.5f, th = s.earW * (0.12f + 0.05f * s.coat);
            TPiece p(side == 0 ? PartEarL : PartEarR, up, 10, 7, cell(4 + side, 4, 1, 2));
            p.add(a - normalize(tip - a) * (s.earW * 0.25f), w * 0.7f, th * 1.5f, th * 1.5f, only(Head));
            p.add(a, w * 0.9f, th, th, blend(Head, ear, 0.7f));
            p.add(lerp(a, tip, 0.45f), w * (hanging ? 1.05f : 0.85f), th, th, only(ear));
            p.add(lerp(a, tip, 0.85f), w * (hanging ? 0.9f : 0.4f), th * 0.8f, th * 0.8f, only(ear));
            p.add(tip, 0, only(ear));
            if (clipped()) p.setCurls(curlDepth());
            parts.push_back(p);
        }
    }

    void tail() {
        V3 t1 = j(Tail1), t2 = j(Tail2), t3 = j(Tail3), tip = sk.tailTip();
        float r = s.tailR, fl = clipped() ? 1 : 1 + 0.45f * s.coat + (s.tail == TailKind::Plume ? 0.8f : 0);
        // Width, depth above and below of the sections along it: a coat
        // hangs in a flag under most tails; an otter tail is round, as thick
        // as the rump where it leaves it and thinning evenly to its point.
        const bool otter = s.tail == TailKind::Otter;
        using Sec = std::array<float, 3>;
        const std::array<Sec, 5> flag{Sec{0.9f, 1, 1.2f}, {0.9f, 1, 1.3f}, {0.8f, 0.9f, 1.2f}, {0.7f, 0.8f, 1}, {0.5f, 0.5f, 0.5f}};
        const std::array<Sec, 5> round{Sec{1.3f, 1.3f, 1.3f}, {1.05f, 1.05f, 1.05f}, {0.8f, 0.8f, 0.8f}, {0.6f, 0.6f, 0.6f}, {0.4f, 0.4f, 0.4f}};
        const std::array<Sec, 5>& k = otter ? round : flag;
        const float root = otter ? 1.3f : 1;
        TPiece p(PartTail, {1, 0, 0}, 10, 14, cell(6, 4, 2, 2));
        auto add = [&](const V3& at, const Sec& q, Weights w) { p.add(at, r * fl * q[0], r * fl * q[1], r * fl * q[2], std::move(w)); };
        p.add(t1 + normalize(t1 - t2) * (r * 1.5f), r * 1.3f * root, only(Pelvis));
        p.add(t1, r * 1.1f * root, blend(Pelvis, Tail1, 0.7f));
        add(lerp(t1, t2, 0.5f), k[0], only(Tail1));
        add(t2, k[1], blend(Tail1, Tail2, 0.5f));
        add(lerp(t2, t3, 0.5f), k[2], only(Tail2));
        add(t3, k[3], blend(Tail2, Tail3, 0.5f));
        add(lerp(t3, tip, 0.6f), k[4], only(Tail3));
        p.add(tip, 0, only(Tail3));
        parts.push_back(p);
        if (s.pompoms > 0) {  // a round pompom at the tip of a clipped tail
            float k = r * 2.6f * s.pompoms;
            V3 d = normalize(tip - t3), c = lerp(t3, tip, 0.75f);
            TPiece pom(PartTail, {1, 0, 0}, 10, 8, cell(6, 4, 2, 2));
            pom.add(c - d * k, 0, only(Tail3));
            pom.add(c - d * (k * 0.45f), k * 0.9f, only(Tail3));
            pom.add(c + d * (k * 0.3f), k * 0.95f, only(Tail3));
            pom.add(c + d * k, 0, only(Tail3));
            pom.setCurls(curlDepth());
            parts.push_back(pom);
        }
    }

    void legs() {
        for (int leg = 0; leg < 4; ++leg) {
            Bone up = legBone(leg, 0), lo = legBone(leg, 1), paw = legBone(leg, 2);
            Bone body = isFront(leg) ? Chest : Pelvis;
            V3 a = j(up), b = j(lo), c = j(paw), toe = sk.toeRest(leg);
            float coated = s.legR * (1 + 0.12f * s.coat) * (1 - 0.2f * low());
            float r = clipped() ? s.legR * 0.85f : coated;
            float fringe = clipped() ? 1 : 1 + 0.22f * s.coat;  // long coats feather behind the legs
            // On a long, low trunk big shoulders and thighs bulge out of it
            // like beads on a string.
            float top = 1 - 0.45f * low();
            TPiece p(Part(PartLegFL + leg), {0, 0, 1}, 10, 12, cell(leg, 4, 1, 4));
            if (isFront(leg)) {
                p.add(a + V3{0, r * 1.6f, r * 0.2f}, r * 1.1f * top, only(body));
                p.add(a, r * 1.35f * top, r * 1.35f * top, r * 1.35f * fringe * top, blend(body, up, 0.8f));
                p.add(lerp(a, b, 0.55f), r * 1.05f, r * 1.05f, r * 1.05f * fringe, only(up));
                p.add(b, r * 0.85f, r * 0.85f, r * 0.85f * fringe, blend(up, lo, 0.5f));
                p.add(lerp(b, c, 0.6f), r * 0.68f, r * 0.68f, r * 0.68f * fringe, only(lo));
                p.add(c, r * 0.64f, blend(lo, paw, 0.5f));
                p.add(lerp(c, toe, 0.5f) + V3{0, s.pawR * 0.1f, 0}, r * 0.6f, only(paw));
                p.add(toe + V3{0, s.pawR * 0.2f, 0}, 0, only(paw));
            } else {
                p.add(a + V3{0, r * 1.2f, -r * 0.3f}, r * 1.2f * top, only(body));
                p.add(a, r * 1.6f * top, r * 1.6f * top, r * 1.6f * fringe * top, blend(body, up, 0.7f));
                p.add(lerp(a, b, 0.5f), r * 1.35f * top, r * 1.35f * top, r * 1.35f * fringe * top, only(up));
                p.add(b, r * 0.9f, blend(up, lo, 0.5f));
                p.add(lerp(b, c, 0.55f), r * 0.62f, only(lo));
                p.add(c, r * 0.55f, blend(lo, paw, 0.5f));
                p.add(lerp(c, toe, 0.55f), r * 0.55f, only(paw));
                p.add(toe + V3{0, s.pawR * 0.2f, 0}, 0, only(paw));
            }
            parts.push_back(p);
            if (s.pompoms > 0) {  // a clipped leg keeps a bracelet of coat above the paw
                V3 d = normalize(b - c), bc = lerp(c, b, braceletAt);
                float k = coated * 0.8f * s.pompoms;
                TPiece br(Part(PartLegFL + leg), {0, 0, 1}, 10, 6, cell(leg, 4, 1, 4));
                br.add(bc - d * k, 0, only(lo));
                br.add(bc - d * (k * 0.4f), k * 1.05f, only(lo));
                br.add(bc + d * (k * 0.4f), k, only(lo));
                br.add(bc + d * k, 0, only(lo));
                br.setCurls(curlDepth());
                parts.push_back(br);
            }

            // The paw pad: a rounded oval sitting on the ground.
            float pr = s.pawR * (1.12f + 0.1f * s.coat);
            V3 pc = toe + V3{0, (pr - s.pawR) * 0.7f, -s.pawR * 0.15f};  // its sole on the ground
            TPiece pd(Part(PartPawFL + leg), {0, 1, 0}, 8, 7, cell(4 + (leg % 2) * 2, 6 + leg / 2, 2, 1));
            pd.add(pc - V3{0, 0, pr * 1.3f}, 0, only(paw));
            pd.add(pc - V3{0, 0, pr * 0.6f}, pr * 0.85f, pr * 0.75f, pr * 0.7f, only(paw));
            pd.add(pc + V3{0, 0, pr * 0.3f}, pr, pr * 0.7f, pr * 0.7f, only(paw));
            pd.add(pc + V3{0, -pr * 0.1f, pr * 1.1f}, 0, only(paw));
            parts.push_back(pd);
        }
    }
};

}  // namespace

std::vector<TPiece> buildBody(const TSkeleton& skeleton) {
    BodyMaker m{skeleton, skeleton.shape(), {}};
    m.torso();
    m.neck();
    m.head();
    m.ears();
    m.tail();
    m.legs();
    return m.parts;
}

V3 mouthInHead(const TSkeleton& sk) {
    const TShape& s = sk.shape();
    V3 c = sk.skull();
    V3 m0 = c + V3{0, -s.headR * 0.28f, s.headR * 0.45f};
    V3 tip = m0 + V3{0, -s.muzzleLen * 0.12f, s.muzzleLen + s.headR * 0.25f};
    // Just behind the front teeth and low, so a held ball shows in front.
    V3 mouth = tip + V3{0, -s.muzzleR * 0.55f, -s.muzzleR * 0.1f};
    return mouth - sk.joint(Head);
}

}  // namespace dog
