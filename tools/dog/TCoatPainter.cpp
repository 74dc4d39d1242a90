#include "tools/dog/TCoatPainter.h"

#include <cairo.h>

#include <algorithm>
#include <cstring>

#include "tools/dog/TDogMeshWriter.h"

namespace dog {

namespace {

uint8_t byte(float v) { return uint8_t(std::lround(clampf(v, 0, 1) * 255.f)); }

Rgb lighten(const Rgb& c, float t) { return mix(c, {1, 1, 1}, t); }
Rgb darken(const Rgb& c, float t) { return mix(c, {0, 0, 0}, t); }

float markAmount(const TMark& m, const TSkeleton& sk, const V3& p) {
    const TShape& s = sk.shape();
    if (m.kind != TMark::Blob) {
        float soft = std::max(m.soft * s.legLen, 1.f), level = m.level * s.legLen;
        float t = smooth((p.y - level + soft * 0.5f) / soft);
        return m.kind == TMark::Above ? t : 1 - t;
    }
    V3 anchor;
    float unit;
    switch (m.anchor) {
        case TMark::Skull: anchor = sk.skull(), unit = s.headR; break;
        case TMark::TailTip: anchor = sk.tailTip(), unit = s.tailLen; break;
        default: anchor = {0, s.legLen, (sk.joint(Chest).z + sk.joint(Pelvis).z) * 0.5f}, unit = s.legLen; break;
    }
    V3 c = anchor + m.center * unit;
    V3 q = p - c;
    q = {q.x / (m.radius.x * unit), q.y / (m.radius.y * unit), q.z / (m.radius.z * unit)};
    float d = length(q);
    float edge = std::max(m.soft / ((m.radius.x + m.radius.y + m.radius.z) / 3), 0.02f);
    return 1 - smooth((d - (1 - edge * 0.5f)) / edge);
}

// A repeatable pseudo-random number in 0..1 for a grid cell.
float cellHash(int x, int y, int z, unsigned salt) {
    uint32_t h = uint32_t(x) * 73856093u ^ uint32_t(y) * 19349663u ^ uint32_t(z) * 83492791u ^ salt * 2654435761u;
    h ^= h >> 13;
    h *= 0x5bd1e995u;
    h ^= h >> 15;
    return float(h & 0xffffffu) / float(0xffffff);
}

// How much of a spot covers p: each grid cell holds at most one round spot,
// of its own size and place, so the spots cover every side of the dog.
float spotAmount(const TCoat& coat, const TSkeleton& sk, const V3& p) {
    float cell = coat.spotCell * sk.shape().legLen;
    int cx = int(std::floor(p.x / cell)), cy = int(std::floor(p.y / cell)), cz = int(std::floor(p.z / cell));
    float best = 0;
    for (int dz = -1; dz <= 1; ++dz)
        for (int dy = -1; dy <= 1; ++dy)
            for (int dx = -1; dx <= 1; ++dx) {
                int x = cx + dx, y = cy + dy, z = cz + dz;
                if (cellHash(x, y, z, 1) > 0.8f) continue;  // some cells stay white
                V3 c{(float(x) + 0.2f + 0.6f * cellHash(x, y, z, 2)) * cell,
                     (float(y) + 0.2f + 0.6f * cellHash(x, y, z, 3)) * cell,
                     (float(z) + 0.2f + 0.6f * cellHash(x, y, z, 4)) * cell};
                float r = cell * coat.spotSize * (0.55f + 0.45f * cellHash(x, y, z, 5)) * 0.5f;
                float soft = std::max(r * 0.15f, 0.8f);
                best = std::max(best, 1 - smooth((length(p - c) - r) / soft + 0.5f));
            }
    return best;
}

// Brindle: wavy dark bands running down the flanks, drawn across the legs,
// a few texels wide so that they still read from across a room.
float brindle(const TSkeleton& sk, const V3& p) {
    const float l = sk.shape().legLen;
    float u = p.z / (0.06f * l) + 0.45f * std::sin(p.y / (0.12f * l)) + 0.3f * std::sin((p.x + p.y) / (0.17f * l)) +
              0.25f * std::sin(p.z / (0.05f * l) + p.y / (0.07f * l));
    float broken = 0.5f + 0.5f * std::sin(p.y / (0.06f * l) + p.z / (0.13f * l) + std::sin(p.x / (0.09f * l)));
    return smooth((std::sin(2 * kPi * u) - 0.35f) / 0.4f) * (0.4f + 0.6f * broken);
}

// How much of a show clip's wool covers p: all of it on the jacket, the
// neck, the ears, the topknot and the pompons, little where it is shorn
// close (a plain coat is woolly all over).
float clipWool(const TSkeleton& sk, Part part, const V3& p) {
    const TShape& s = sk.shape();
    if (s.pompoms <= 0) return 1;
    const float shorn = 0.2f;
    auto wool = [&](float t) { return lerpf(shorn, 1, smooth(t)); };
    switch (part) {
        case PartNeck: case PartEarL: case PartEarR: return 1;
        case PartHead: return wool((p.y - sk.skull().y) / (0.3f * s.headR) + 0.5f);  // the topknot, not the face
        case PartTorso: return wool((p.z - sk.joint(Chest).z * 0.1f) / (0.08f * s.bodyLen) + 0.5f);
        case PartTail: return wool((length(p - sk.tailTip()) - 2.8f * s.tailR * s.pompoms) / (-0.6f * s.tailR) + 0.5f);
        case PartLegFL: case PartLegFR: case PartLegHL: case PartLegHR: {
            int leg = part - PartLegFL;
            V3 lo = sk.joint(legBone(leg, 1)), paw = sk.joint(legBone(leg, 2));
            float bracelet = lerpf(paw.y, lo.y, 0.15f) + 1.1f * s.legR * s.pompoms;
            float w = wool((bracelet - p.y) / (0.3f * s.legR) + 0.5f);
            if (isFront(leg)) w = std::max(w, wool((p.y - lo.y) / (0.3f * s.legR) + 0.5f));  // under the jacket
            return w;
        }
        default: return shorn;
    }
}

}  // namespace

void TImage::set(int x, int y, const Rgb& c, float a) {
    at(x, y) = uint32_t(byte(a)) << 24 | uint32_t(byte(c.r)) << 16 | uint32_t(byte(c.g)) << 8 | byte(c.b);
}

Rgb TImage::rgb(int x, int y) const {
    uint32_t v = at(x, y);
    return {float((v >> 16) & 255) / 255.f, float((v >> 8) & 255) / 255.f, float(v & 255) / 255.f};
}

bool TImage::savePng(const std::string& path) const {
    cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w_, h_);
    cairo_surface_flush(s);
    unsigned char* data = cairo_image_surface_get_data(s);
    int stride = cairo_image_surface_get_stride(s);
    for (int y = 0; y < h_; ++y) {
        auto* row = reinterpret_cast<uint32_t*>(data + size_t(y) * size_t(stride));
        for (int x = 0; x < w_; ++x) {
            uint32_t v = at(x, y);
            uint32_t a = v >> 24;
            auto pm = [&](uint32_t c) { return (c * a + 127) / 255; };  // Cairo wants premultiplied
            row[x] = a << 24 | pm((v >> 16) & 255) << 16 | pm((v >> 8) & 255) << 8 | pm(v & 255);
        }
    }
    cairo_surface_mark_dirty(s);
    cairo_status_t st = cairo_surface_write_to_png(s, path.c_str());
    cairo_surface_destroy(s);
    return st == CAIRO_STATUS_SUCCESS;
}

Rgb coatColor(const TBreed& breed, const TSkeleton& sk, Part part, const V3& p, const V3& n) {
    const TCoat& coat = breed.coat;
    if (part == PartNose) {
        float hi = smooth((dot(n, normalize(V3{0.3f, 0.8f, 0.5f})) - 0.75f) / 0.2f);
        return lighten(coat.nose, 0.35f * hi);
    }
    if (part == PartTongue) {
        float lit = smooth((dot(n, normalize(V3{0, 0.5f, 0.85f})) - 0.2f) / 0.6f);
        return mix(darken(coat.tongue, 0.15f), lighten(coat.tongue, 0.12f), lit);
    }
    if (part == PartEyeL || part == PartEyeR) {
        // A big dark eye looking ahead and a little outward, its iris showing
        // at the rim, with one bright highlight up and to the left.
        float sx = part == PartEyeL ? -1.f : 1.f;
        float front = dot(n, normalize(V3{sx * 0.35f, 0.05f, 1}));
        Rgb c = mix(darken(coat.eye, 0.25f), coat.eye, smooth((0.8f - front) / 0.25f));
        c = mix(c, hex(0x120c0a), smooth((front - 0.62f) / 0.08f));  // pupil
        float hi = smooth((dot(n, normalize(V3{-0.35f, 0.55f, 0.75f})) - 0.93f) / 0.025f);
        float lo = smooth((dot(n, normalize(V3{0.3f, -0.25f, 0.92f})) - 0.975f) / 0.01f);
        return lighten(c, std::max(0.95f * hi, 0.6f * lo));
    }
    Rgb c = coat.base;
    float under = smooth((-n.y + 0.15f) / 0.7f) * coat.bellyAmount;
    if (part == PartTorso || part == PartNeck || part == PartJaw) c = mix(c, coat.belly, under);
    // A paler muzzle, as on the drawn puppy (markings may paint over it).
    if (part == PartMuzzle || part == PartJaw) c = mix(c, lighten(coat.belly, 0.3f), 0.45f);
    if (part == PartLidL || part == PartLidR) part = PartHead;  // lids wear the face's colours
    // Under the markings, so a white chest or toes stay clean.
    if (coat.stripes > 0 && part != PartMuzzle && part != PartJaw && part != PartHead)
        c = mix(c, coat.stripe, coat.stripes * brindle(sk, p));
    for (const TMark& m : coat.marks) {
        if (m.parts && !(m.parts & (1u << part))) continue;
        float a = markAmount(m, sk, p);
        if (a > 0) c = mix(c, m.color, a);
    }
    if (coat.spotCell > 0 && part != PartJaw) c = mix(c, coat.spot, spotAmount(coat, sk, p));
    if (coat.curls > 0) {
        // Lit on the lumps of the curls, shaded in their hollows.
        float w = curlField(p, sk.shape().legLen) * coat.curls * clipWool(sk, part, p);
        c = w > 0 ? lighten(c, 0.15f * w) : darken(c, -0.2f * w);
    }
    if (coat.strands > 0) {
        // Long silky hair in fine streaks, lit and shaded in turn across its
        // fall; on the hanging sides, not the top it parts from.
        const float l = sk.shape().legLen;
        float st = std::sin(p.x / (0.018f * l) + 2 * std::sin(p.z / (0.06f * l))) *
                   std::sin(p.z / (0.02f * l) + 1.5f * std::sin(p.x / (0.05f * l)));
        float w = st * coat.strands * (1 - std::fabs(n.y));
        c = w > 0 ? lighten(c, 0.14f * w) : darken(c, -0.16f * w);
    }
    if (part == PartJaw && breed.shape.pant > 0)  // the mouth, where a panting jaw shows it
        c = mix(c, darken(coat.tongue, 0.08f), smooth((n.y - 0.2f) / 0.3f));
    if (part >= PartPawFL && part <= PartPawHR) c = mix(c, hex(0x3b2b27), smooth((-n.y - 0.6f) / 0.2f));
    // Soft light from above and a gentle darkening underneath.
    c = lighten(c, coat.shine * 0.3f * smooth((n.y - 0.5f) / 0.5f));
    c = darken(c, 0.12f * smooth(-n.y));
    return c;
}

namespace {

struct TFace {
    std::vector<size_t> eyes, nose, joined;
    V3 eyeCentre[2];
};

bool nearFace(const PartShare& s) {
    for (auto& [p, w] : s)
        if (p == PartHead || p == PartMuzzle || p == PartJaw || p == PartNose || p == PartEyeL || p == PartEyeR)
            return true;
    return false;
}

float minDistance(const TBodyField& f, const std::vector<size_t>& pieces, const V3& p) {
    float d = 1e9f;
    for (size_t i : pieces) d = std::min(d, f.pieceDistance(i, p));
    return d;
}

// A lid wears the face's colours where it lies when shut (tucked into the
// head it would take the brow's, a pale disc on some faces), a shade darker,
// with a dark line of lashes curving across it, so a shut eye reads as one.
Rgb lidTexel(const TBreed& breed, const TSkeleton& sk, const TFace& face, Part part, const V3& p, const V3& n) {
    int side = part == PartLidL ? 0 : 1;
    const V3& ec = face.eyeCentre[side];
    Q shut = sk.lidTurn(side, 1);
    V3 q = shut.rotate(p - ec), facing = shut.rotate(n);
    Rgb c = darken(coatColor(breed, sk, part, ec + q, facing), 0.05f);
    // Across, up and out in the eye's own frame.
    V3 look = sk.eyeFacing(side), across = normalize(cross(V3{0, 1, 0}, look)), up = cross(look, across);
    float r = sk.lidRadius(), x = dot(q, across) / r, y = dot(q, up) / r;
    float line = std::fabs(y - (-0.18f + 0.45f * x * x)) / 0.09f;
    float lash = (1 - smooth(line - 0.5f)) * smooth(dot(q, look) / r / 0.3f);
    return mix(c, hex(0x2a1d18), lash);
}

// One texel: the parts it belongs to, sharpened where the eyes and the nose
// need a crisp edge, and the mouth where the slit opens.
Rgb skinTexel(const TBreed& breed, const TBodyField& field, const TFace& face, const V3& p, const V3& n,
              PartShare shares) {
    const TSkeleton& sk = field.skeleton();
    bool lid = shares.size() == 1 && (shares[0].first == PartLidL || shares[0].first == PartLidR);
    if (lid) return lidTexel(breed, sk, face, shares[0].first, p, n);
    float eye = 0, nose = 0, mouth = 0;
    int side = 0;
    if (nearFace(shares)) {
        // Which surface is on top here: an eye, the nose, or the rest.
        float de = minDistance(field, face.eyes, p), dn = minDistance(field, face.nose, p);
        double all = 0, noNose = 0;
        for (size_t i : face.joined) {
            double e = std::exp(-double(field.pieceDistance(i, p)) / field.blend());
            all += e;
            if (field.pieces()[i].part() != PartNose) noNose += e;
        }
        float rest = all > 1e-30 ? float(-field.blend() * std::log(all)) : 1e9f;
        float restNoNose = noNose > 1e-30 ? float(-field.blend() * std::log(noNose)) : 1e9f;
        eye = smooth((rest - de) / 1.5f + 0.5f);
        nose = smooth((restNoNose - dn) / 3.f + 0.3f);
        mouth = 1 - smooth((field.slit(p) - 0.4f) / 1.6f);
        side = length(p - face.eyeCentre[0]) < length(p - face.eyeCentre[1]) ? 0 : 1;
    }
    // A crisp edge where the tongue leaves the lip, not a pink blush on the chin.
    for (auto& [part, w] : shares)
        if (part == PartTongue) w = smooth((w - 0.35f) / 0.3f);
    Rgb c{0, 0, 0};
    float sum = 0;
    for (auto& [part, w] : shares)
        if (part != PartEyeL && part != PartEyeR && part != PartNose) sum += w;
    if (sum <= 0) shares = {{PartHead, 1.f}}, sum = 1;
    for (auto& [part, w] : shares) {
        if (part == PartEyeL || part == PartEyeR || part == PartNose) continue;
        Rgb k = coatColor(breed, sk, part, p, n);
        c = {c.r + k.r * w / sum, c.g + k.g * w / sum, c.b + k.b * w / sum};
    }
    if (mouth > 0) {
        // Dark inside the upper lip, a pink tongue on the jaw's top. A mouth
        // shut at rest shows a dark lip line only: the slit is seen deep
        // into from the front, so it keeps no tongue at all.
        float tongue = breed.shape.pant > 0 ? 1.f : 0.f;
        Rgb inside = mix(hex(0x4A2626), breed.coat.tongue, tongue * smooth((n.y + 0.2f) / 0.6f));
        c = mix(c, inside, mouth);
    }
    if (nose > 0) c = mix(c, coatColor(breed, sk, PartNose, p, n), nose);
    if (eye > 0) c = mix(c, coatColor(breed, sk, side == 0 ? PartEyeL : PartEyeR, p,
                                      normalize(p - face.eyeCentre[side])), eye);
    return c;
}

}  // namespace

TImage paintSkin(const TBreed& breed, const TBodyField& field, const TSkin& skin, int size) {
    TImage img(size, size);
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) img.set(x, y, breed.coat.base);
    TFace face;
    for (size_t i = 0; i < field.pieces().size(); ++i) {
        Part p = field.pieces()[i].part();
        if (p == PartEyeL || p == PartEyeR) face.eyes.push_back(i);
        if (p == PartNose) face.nose.push_back(i);
        if (field.joined(i) && (p == PartHead || p == PartMuzzle || p == PartJaw || p == PartNose || p == PartNeck ||
                                p == PartEarL || p == PartEarR))
            face.joined.push_back(i);
    }
    face.eyeCentre[0] = field.skeleton().joint(EyelidL);
    face.eyeCentre[1] = field.skeleton().joint(EyelidR);
    size_t count = skin.tris.size();
    for (size_t t = 0; t < count; ++t) {
        auto uv = atlasCorners(t, count);
        const TSkinVertex* v[3];
        for (int c = 0; c < 3; ++c) v[c] = &skin.verts[size_t(skin.tris[t][size_t(c)])];
        // Every texel of the triangle's square: those off the triangle take
        // the colour of the triangle's point nearest them, so the square's
        // mip levels average this triangle's coat only.
        TAtlasSquare q = atlasSquare(t, count);
        float ax = uv[0][0], ay = uv[0][1];
        float bx = uv[1][0] - ax, by = uv[1][1] - ay, cx = uv[2][0] - ax, cy = uv[2][1] - ay;
        float det = bx * cy - by * cx;
        if (std::fabs(det) < 1e-12f) continue;
        int x0 = int(std::lround(q.x0 * float(size))), y0 = int(std::lround(q.y0 * float(size)));
        int n = int(std::lround(q.side * float(size)));
        for (int y = y0; y < std::min(size, y0 + n); ++y)
            for (int x = x0; x < std::min(size, x0 + n); ++x) {
                float px = (float(x) + 0.5f) / float(size), py = (float(y) + 0.5f) / float(size);
                float l1 = ((px - ax) * cy - (py - ay) * cx) / det, l2 = (bx * (py - ay) - by * (px - ax)) / det;
                float l[3] = {1 - l1 - l2, l1, l2};
                float s = 0;
                for (float& w : l) s += (w = std::max(w, 0.f));
                for (float& w : l) w /= s;
                V3 pos = v[0]->pos * l[0] + v[1]->pos * l[1] + v[2]->pos * l[2];
                V3 nrm = normalize(v[0]->normal * l[0] + v[1]->normal * l[1] + v[2]->normal * l[2]);
                PartShare shares;
                for (int c = 0; c < 3; ++c)
                    for (auto& [part, w] : v[c]->parts) {
                        float add = w * std::max(l[c], 0.f);
                        auto it = std::find_if(shares.begin(), shares.end(), [&](auto& e) { return e.first == part; });
                        if (it == shares.end()) shares.push_back({part, add});
                        else it->second += add;
                    }
                img.set(x, y, skinTexel(breed, field, face, pos, nrm, std::move(shares)));
            }
    }
    return img;
}

TImage paintCoat(const TBreed& breed, const TSkeleton& sk, const std::vector<TPiece>& pieces, int size) {
    TImage img(size, size);
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) img.set(x, y, breed.coat.base);
    for (const TPiece& piece : pieces) {
        const TRect& r = piece.uv();
        // Paint a little past the part's cell so filtering finds coat colour.
        int x0 = std::max(0, int(r.u0 * float(size)) - 2), x1 = std::min(size, int(r.u1 * float(size)) + 2);
        int y0 = std::max(0, int(r.v0 * float(size)) - 2), y1 = std::min(size, int(r.v1 * float(size)) + 2);
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x) {
                float u = clampf(((float(x) + 0.5f) / float(size) - r.u0) / (r.u1 - r.u0), 0, 1);
                float v = clampf(((float(y) + 0.5f) / float(size) - r.v0) / (r.v1 - r.v0), 0, 1);
                TSurfacePoint pt = piece.at(u, v);
                img.set(x, y, coatColor(breed, sk, piece.part(), pt.pos, pt.outward));
            }
    }
    return img;
}

}  // namespace dog
