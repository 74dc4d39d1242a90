/*
 * Draws shapes, fills, shadows and text through Cairo. The path functions append to the context's
 * current path and paint nothing, so a fill or stroke has to follow; linearFill and radialFill
 * likewise just set the source for it. softShadow blurs a layer of its own and paints it at once,
 * which is why panel calls it first. Text needs useFont on the same context beforehand, and the
 * faces are cached per thread.
 */
#include "DrawKit.h"

#include <algorithm>
#include <cairo-ft.h>
#include <cmath>
#include <ft2build.h>
#include FT_FREETYPE_H
#include <map>
#include <stdexcept>
#include <vector>

// Takes 0xRRGGBB and ignores higher bits: 0xF2B84B gives r = 242 / 255, g = 184 / 255 and b = 75 /
// 255.
TColor hex(uint32_t rgb, double alpha) {
    return {((rgb >> 16) & 0xFF) / 255.0, ((rgb >> 8) & 0xFF) / 255.0, (rgb & 0xFF) / 255.0, alpha};
}

TColor TColor::mix(const TColor& o, double t) const {
    return {r + (o.r - r) * t, g + (o.g - g) * t, b + (o.b - b) * t, a + (o.a - a) * t};
}
TColor TColor::lighter(double t) const { return mix({1, 1, 1, a}, t); }
TColor TColor::darker(double t) const { return mix({0, 0, 0, a}, t); }
TColor TColor::grey() const {
    double l = 0.3 * r + 0.59 * g + 0.11 * b;
    return TColor{l, l, l, a}.mix(pal::inactivePaper.withAlpha(a), 0.35);
}

void setColor(cairo_t* cr, const TColor& c) { cairo_set_source_rgba(cr, c.r, c.g, c.b, c.a); }

void roundedRect(cairo_t* cr, double x, double y, double w, double h, double r) {
    // A radius above half the shorter side would make the arcs overlap; w = 10, h = 40, r = 8
    // gives 5, a pill shape.
    r = std::min({r, w / 2, h / 2});
    cairo_new_sub_path(cr);
    cairo_arc(cr, x + w - r, y + r, r, -M_PI / 2, 0);
    cairo_arc(cr, x + w - r, y + h - r, r, 0, M_PI / 2);
    cairo_arc(cr, x + r, y + h - r, r, M_PI / 2, M_PI);
    cairo_arc(cr, x + r, y + r, r, M_PI, 3 * M_PI / 2);
    cairo_close_path(cr);
}

void ellipsePath(cairo_t* cr, double cx, double cy, double rx, double ry) {
    // The scale is undone before anyone strokes, so the line keeps an even width. rx and ry must
    // not be 0, which Cairo rejects as a matrix.
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_scale(cr, rx, ry);
    cairo_new_sub_path(cr);
    cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
    cairo_restore(cr);
}

void fillRounded(cairo_t* cr, double x, double y, double w, double h, double r, const TColor& c) {
    roundedRect(cr, x, y, w, h, r);
    setColor(cr, c);
    cairo_fill(cr);
}

void inkFill(cairo_t* cr, const TColor& fill, const TColor& ink, double lineWidth) {
    setColor(cr, fill);
    cairo_fill_preserve(cr);
    setColor(cr, ink);
    cairo_set_line_width(cr, lineWidth);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_stroke(cr);
}

void linearFill(cairo_t* cr, double x0, double y0, double x1, double y1,
                const TColor& from, const TColor& to) {
    cairo_pattern_t* p = cairo_pattern_create_linear(x0, y0, x1, y1);
    cairo_pattern_add_color_stop_rgba(p, 0, from.r, from.g, from.b, from.a);
    cairo_pattern_add_color_stop_rgba(p, 1, to.r, to.g, to.b, to.a);
    cairo_set_source(cr, p);
    // The context holds its own reference, so the pattern lives on as its source.
    cairo_pattern_destroy(p);
}

void gradientBand(cairo_t* cr, double w, double y0, double y1, const TColor& top, const TColor& bottom) {
    cairo_rectangle(cr, 0, y0, w, y1 - y0);
    linearFill(cr, 0, y0, 0, y1, top, bottom);
    cairo_fill(cr);
}

void radialFill(cairo_t* cr, double cx, double cy, double r0, double r1,
                const TColor& inner, const TColor& outer) {
    cairo_pattern_t* p = cairo_pattern_create_radial(cx, cy, r0, cx, cy, r1);
    cairo_pattern_add_color_stop_rgba(p, 0, inner.r, inner.g, inner.b, inner.a);
    cairo_pattern_add_color_stop_rgba(p, 1, outer.r, outer.g, outer.b, outer.a);
    cairo_set_source(cr, p);
    cairo_pattern_destroy(p);
}

namespace {
// Averages each pixel with `radius` neighbours on both sides along one axis, each byte by itself.
// src and dst must differ, as the window still reads pixels whose result is already written.
void boxBlurPass(std::vector<uint32_t>& src, std::vector<uint32_t>& dst, int w, int h,
                 int radius, bool horizontal) {
    int n = horizontal ? w : h, lines = horizontal ? h : w;
    for (int l = 0; l < lines; ++l) {
        auto at = [&](int i) -> uint32_t& {
            i = std::clamp(i, 0, n - 1);
            return horizontal ? src[size_t(l) * w + i] : src[size_t(i) * w + l];
        };
        int sum[4] = {0, 0, 0, 0};
        for (int i = -radius; i <= radius; ++i)
            for (int c = 0; c < 4; ++c) sum[c] += (at(i) >> (c * 8)) & 0xFF;
        int span = 2 * radius + 1;
        for (int i = 0; i < n; ++i) {
            uint32_t out = 0;
            for (int c = 0; c < 4; ++c) out |= uint32_t(sum[c] / span) << (c * 8);
            (horizontal ? dst[size_t(l) * w + i] : dst[size_t(i) * w + l]) = out;
            // Slides the window instead of summing it again: with radius 2, going from pixel 0 to
            // 1 adds pixel 3 and drops pixel -2, which clamps to 0.
            uint32_t add = at(i + radius + 1), sub = at(i - radius);
            for (int c = 0; c < 4; ++c)
                sum[c] += int((add >> (c * 8)) & 0xFF) - int((sub >> (c * 8)) & 0xFF);
        }
    }
}
}  // namespace

// Expects an image surface with 4-byte pixels. Radius 6 gives three passes of 3, so colour spreads
// up to 9 pixels each way; radius 1 still gets passes of 1.
void blurSurface(cairo_surface_t* surface, int radius) {
    if (radius <= 0) return;
    cairo_surface_flush(surface);
    int w = cairo_image_surface_get_width(surface), h = cairo_image_surface_get_height(surface);
    int stride = cairo_image_surface_get_stride(surface);
    unsigned char* data = cairo_image_surface_get_data(surface);
    std::vector<uint32_t> a(size_t(w) * h), b(size_t(w) * h);
    for (int y = 0; y < h; ++y)
        std::copy_n(reinterpret_cast<uint32_t*>(data + y * stride), w, &a[size_t(y) * w]);
    int r = std::max(1, radius / 2);
    // Across into b, then down back into a, so the result ends in a.
    for (int pass = 0; pass < 3; ++pass) {
        boxBlurPass(a, b, w, h, r, true);
        boxBlurPass(b, a, w, h, r, false);
    }
    for (int y = 0; y < h; ++y)
        std::copy_n(&a[size_t(y) * w], w, reinterpret_cast<uint32_t*>(data + y * stride));
    cairo_surface_mark_dirty(surface);
}

// `path` must draw on the context it is handed, and its coordinates count as picture pixels, since
// the layer does not inherit pic's transform.
void softShadow(TPicture& pic, const std::function<void(cairo_t*)>& path,
                double dx, double dy, int blur, double alpha) {
    TPicture layer(pic.width(), pic.height());
    cairo_translate(layer.cr(), dx, dy);
    path(layer.cr());
    cairo_set_source_rgba(layer.cr(), 0.12, 0.07, 0.05, alpha);
    cairo_fill(layer.cr());
    blurSurface(layer.surface(), blur);
    cairo_save(pic.cr());
    cairo_identity_matrix(pic.cr());
    cairo_set_source_surface(pic.cr(), layer.surface(), 0, 0);
    cairo_paint(pic.cr());
    cairo_restore(pic.cr());
}

namespace {
// Read when a thread first loads a kind of font; faces already cached stay as they are.
std::string gFontsFolder = "fonts";

struct TThreadFonts {
    FT_Library lib = nullptr;
    std::map<TFontKind, cairo_font_face_t*> faces;
    ~TThreadFonts() {
        for (auto& [k, f] : faces) cairo_font_face_destroy(f);
        // The FT faces live as long as their Cairo faces; the library is
        // released with the thread.
    }
    // The cache keeps ownership of the returned face. A failed load throws before a face is
    // stored, so the next call tries again.
    cairo_font_face_t* get(TFontKind kind) {
        auto it = faces.find(kind);
        if (it != faces.end()) return it->second;
        if (!lib && FT_Init_FreeType(&lib) != 0) throw std::runtime_error("FreeType failed");
        std::string file = gFontsFolder + (kind == TFontKind::Aklatan ? "/aklatan.ttf" : "/bluehigh.ttf");
        FT_Face face = nullptr;
        if (FT_New_Face(lib, file.c_str(), 0, &face) != 0)
            throw std::runtime_error("cannot load font " + file);
        cairo_font_face_t* cf = cairo_ft_font_face_create_for_ft_face(face, 0);
        static const cairo_user_data_key_t key{};
        // Cairo may still use the FT face after the cache lets go, so it is freed with the last
        // reference to the Cairo face.
        cairo_font_face_set_user_data(cf, &key, face, [](void* f) { FT_Done_Face(static_cast<FT_Face>(f)); });
        faces[kind] = cf;
        return cf;
    }
};
thread_local TThreadFonts tFonts;
}  // namespace

void setFontsFolder(const std::string& folder) { gFontsFolder = folder; }

void useFont(cairo_t* cr, TFontKind kind, double size) {
    cairo_set_font_face(cr, tFonts.get(kind));
    cairo_set_font_size(cr, size);
}

double textWidth(cairo_t* cr, const std::string& utf8) {
    cairo_text_extents_t e;
    cairo_text_extents(cr, utf8.c_str(), &e);
    return e.x_advance;
}

void drawText(cairo_t* cr, const std::string& utf8, double x, double y, TAlign align,
              const TColor& fill, const TColor& outline, double outlineWidth) {
    double w = textWidth(cr, utf8);
    if (align == TAlign::Center) x -= w / 2;
    if (align == TAlign::Right) x -= w;
    cairo_move_to(cr, x, y);
    cairo_text_path(cr, utf8.c_str());
    if (outlineWidth > 0) {
        setColor(cr, outline);
        // The fill covers the inner half: width 3 is stroked at 6 and leaves 3 showing.
        cairo_set_line_width(cr, outlineWidth * 2);
        cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
        cairo_stroke_preserve(cr);
    }
    setColor(cr, fill);
    cairo_fill(cr);
}

void panel(TPicture& pic, double x, double y, double w, double h, double radius,
           const TColor& paper, const TColor& edge) {
    cairo_t* cr = pic.cr();
    // Offset 4 plus a spread of up to 9 needs about 13 free pixels below, or the picture's edge
    // cuts the shadow.
    softShadow(pic, [&](cairo_t* c) { roundedRect(c, x, y, w, h, radius); }, 0, 4, 6, 0.25);
    roundedRect(cr, x, y, w, h, radius);
    linearFill(cr, x, y, x, y + h, paper.lighter(0.15), paper);
    cairo_fill_preserve(cr);
    setColor(cr, edge.withAlpha(0.6 * edge.a));
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
}

void pawPath(cairo_t* cr, double cx, double cy, double s) {
    ellipsePath(cr, cx, cy + s * 0.18, s * 0.42, s * 0.34);
    const double toes[4][2] = {{-0.46, -0.22}, {-0.17, -0.48}, {0.17, -0.48}, {0.46, -0.22}};
    for (auto& t : toes) ellipsePath(cr, cx + t[0] * s, cy + t[1] * s, s * 0.15, s * 0.19);
}

void bonePath(cairo_t* cr, double cx, double cy, double len, double th) {
    // Pulls the knobs in so that the bone stays within len: 46 by 13 gives hl = 13.9 and a reach
    // of 13.9 + 7.15 = 21.05 from the centre. len must exceed 1.4 * th.
    double hl = len / 2 - th * 0.7;
    roundedRect(cr, cx - hl, cy - th / 2, hl * 2, th, th * 0.3);
    for (int sx : {-1, 1})
        for (int sy : {-1, 1}) ellipsePath(cr, cx + sx * hl, cy + sy * th * 0.45, th * 0.55, th * 0.55);
}

// `path` runs twice because cairo_stroke clears the current path, so it must build the same shape
// both times. An opaque fill also hides the ink where parts overlap.
void fillWithOuterOutline(cairo_t* cr, const std::function<void()>& path, const TColor& fill,
                          const TColor& ink, double lineWidth) {
    path();
    setColor(cr, ink);
    cairo_set_line_width(cr, lineWidth * 2);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_stroke(cr);
    path();
    setColor(cr, fill);
    cairo_fill(cr);
}

void starPath(cairo_t* cr, double cx, double cy, double ro, double ri, double rot) {
    cairo_new_sub_path(cr);
    for (int i = 0; i < 10; ++i) {
        // Subtracting 90 points the first tip up, and 36 degrees separate each tip from the next
        // notch.
        double a = (rot - 90 + i * 36) * M_PI / 180;
        double r = (i % 2) ? ri : ro;
        cairo_line_to(cr, cx + r * std::cos(a), cy + r * std::sin(a));
    }
    cairo_close_path(cr);
}

void heartPath(cairo_t* cr, double cx, double cy, double s) {
    cairo_new_sub_path(cr);
    cairo_move_to(cr, cx, cy + s * 0.45);
    cairo_curve_to(cr, cx - s * 0.9, cy - s * 0.1, cx - s * 0.45, cy - s * 0.75, cx, cy - s * 0.3);
    cairo_curve_to(cr, cx + s * 0.45, cy - s * 0.75, cx + s * 0.9, cy - s * 0.1, cx, cy + s * 0.45);
    cairo_close_path(cr);
}

// An xorshift step, which would stay at 0 from a zero state; hence the constructor's 1. The low 24
// bits divided by 2^24 stay below 1.
double TRand::next() {
    s_ ^= s_ << 13;
    s_ ^= s_ >> 17;
    s_ ^= s_ << 5;
    return (s_ & 0xFFFFFF) / double(0x1000000);
}
