#include "tools/dog/TCoatPainter.h"

#include <cairo.h>

#include <algorithm>
#include <cstring>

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
    if (part == PartEyeL || part == PartEyeR) {
        float front = n.z;
        Rgb c = mix(darken(coat.eye, 0.2f), coat.eye, smooth((0.95f - front) / 0.2f));
        c = mix(c, hex(0x120c0a), smooth((front - 0.88f) / 0.06f));  // pupil
        float hi = smooth((dot(n, normalize(V3{0.4f, 0.6f, 0.7f})) - 0.9f) / 0.05f);
        return lighten(c, 0.9f * hi);
    }
    Rgb c = coat.base;
    float under = smooth((-n.y + 0.15f) / 0.7f) * coat.bellyAmount;
    if (part == PartTorso || part == PartNeck || part == PartJaw) c = mix(c, coat.belly, under);
    if (part == PartLidL || part == PartLidR) part = PartHead;  // lids wear the face's colours
    for (const TMark& m : coat.marks) {
        if (m.parts && !(m.parts & (1u << part))) continue;
        float a = markAmount(m, sk, p);
        if (a > 0) c = mix(c, m.color, a);
    }
    if (part == PartJaw) c = mix(c, hex(0xC65F6B), smooth((n.y - 0.2f) / 0.3f));  // mouth
    if (part >= PartPawFL && part <= PartPawHR) c = mix(c, hex(0x3b2b27), smooth((-n.y - 0.6f) / 0.2f));
    // Soft light from above and a gentle darkening underneath.
    c = lighten(c, coat.shine * 0.3f * smooth((n.y - 0.5f) / 0.5f));
    c = darken(c, 0.12f * smooth(-n.y));
    return c;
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
