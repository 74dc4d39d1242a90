// The drawing kit shared by all recipes: colours of the art direction,
// rounded shapes, soft shadows, gradients and text in the game's fonts.
#pragma once

#include <cairo.h>
#include <cstdint>
#include <functional>
#include <string>

#include "TPicture.h"

struct TColor {
    double r = 0, g = 0, b = 0, a = 1;
    TColor withAlpha(double alpha) const { return {r, g, b, alpha}; }
    TColor mix(const TColor& o, double t) const;  // t = 0 this, 1 other
    TColor lighter(double t) const;               // toward white
    TColor darker(double t) const;                // toward black
    TColor grey() const;                          // desaturated
};

TColor hex(uint32_t rgb, double alpha = 1.0);

namespace pal {
inline const TColor cream = hex(0xFFF4E0), creamShade = hex(0xF3E2C2);
inline const TColor honey = hex(0xF2B84B), honeyHover = hex(0xF8CB6A), honeyPressed = hex(0xD99A2B);
inline const TColor brown = hex(0x4E342E), brownSoft = hex(0x7B5E57);
inline const TColor grass = hex(0x7CB342), grassDark = hex(0x558B2F);
inline const TColor sky = hex(0x8ED1FC), skyEvening = hex(0xF6A785), skyNight = hex(0x2E3A59);
inline const TColor wood1 = hex(0xA1887F), wood2 = hex(0x8D6E63), wood3 = hex(0xD7B899);
inline const TColor berry = hex(0xE5677D), teal = hex(0x4DB6AC), plum = hex(0x9575CD);
// The accents' light tones: a band or plate that takes warm-brown text.
inline const TColor berryLight = hex(0xF4A3B0), tealLight = hex(0x80CBC4);
inline const TColor inactiveInk = hex(0xBDB3A6), inactivePaper = hex(0xE8E0D4);
inline const TColor white = hex(0xFFFFFF);
}  // namespace pal

void setColor(cairo_t* cr, const TColor& c);
void roundedRect(cairo_t* cr, double x, double y, double w, double h, double r);
void ellipsePath(cairo_t* cr, double cx, double cy, double rx, double ry);
void fillRounded(cairo_t* cr, double x, double y, double w, double h, double r, const TColor& c);
// Fills the current path and strokes it in `ink` with round joins: the inked
// look of every drawn object. Each recipe file wraps it with its own ink.
void inkFill(cairo_t* cr, const TColor& fill, const TColor& ink, double lineWidth);
void linearFill(cairo_t* cr, double x0, double y0, double x1, double y1,
                const TColor& from, const TColor& to);
// Fills the rows y0..y1 of a picture w wide, shaded from `top` down to `bottom`:
// skies, grounds and plain backdrops.
void gradientBand(cairo_t* cr, double w, double y0, double y1, const TColor& top, const TColor& bottom);
void radialFill(cairo_t* cr, double cx, double cy, double r0, double r1,
                const TColor& inner, const TColor& outer);

// Blurs the whole surface (three box passes approximate a Gaussian).
void blurSurface(cairo_surface_t* surface, int radius);
// Draws the silhouette made by `path` as a blurred shadow under what comes next.
void softShadow(TPicture& pic, const std::function<void(cairo_t*)>& path,
                double dx, double dy, int blur, double alpha);

// The two fonts of the game, as Cairo faces (per thread).
enum class TFontKind { Aklatan, BlueHigh };
void setFontsFolder(const std::string& folder);
void useFont(cairo_t* cr, TFontKind kind, double size);

enum class TAlign { Left, Center, Right };
double textWidth(cairo_t* cr, const std::string& utf8);
// Text with its baseline at y; an outline is stroked under the fill when
// outlineWidth > 0.
void drawText(cairo_t* cr, const std::string& utf8, double x, double y, TAlign align,
              const TColor& fill, const TColor& outline = {}, double outlineWidth = 0);

// A rounded panel in the house style: soft drop shadow, cream paper,
// brown outline at 60%.
void panel(TPicture& pic, double x, double y, double w, double h, double radius,
           const TColor& paper, const TColor& edge);

// A paw print centred on (cx, cy) whose pad is about `size` wide.
void pawPath(cairo_t* cr, double cx, double cy, double size);
// A cartoon bone lying along x, centred on (cx, cy).
void bonePath(cairo_t* cr, double cx, double cy, double len, double thick);
// Fills a shape made of overlapping parts with one outline around the whole:
// the outline is stroked twice as wide first and the fill covers its inner half.
void fillWithOuterOutline(cairo_t* cr, const std::function<void()>& path, const TColor& fill,
                          const TColor& ink, double lineWidth);
// A five-pointed star.
void starPath(cairo_t* cr, double cx, double cy, double rOuter, double rInner, double rotDeg);
// A heart.
void heartPath(cairo_t* cr, double cx, double cy, double size);

// Deterministic pseudo-random numbers so that pictures are the same on every build.
class TRand {
public:
    explicit TRand(uint32_t seed) : s_(seed ? seed : 1) {}
    double next();  // [0, 1)
    double range(double lo, double hi) { return lo + (hi - lo) * next(); }
private:
    uint32_t s_;
};
