// Button strips in the cell layouts the game's toolkit reads, window frame
// pieces and icons.
#pragma once

#include <functional>
#include <string>

#include "DrawKit.h"

enum class TButtonState { Normal, Hover, Pressed, Inactive };

// Draws one icon into the square (x, y, size) in the given ink.
using TIconFn = std::function<void(cairo_t*, double x, double y, double size, const TColor& ink)>;

struct TButtonLook {
    TColor base = pal::honey;
    TColor hover = pal::honeyHover;
    TColor pressed = pal::honeyPressed;
    TColor ink = pal::brown;
    double radius = -1;      // -1: a pill (half the height)
    double fontSize = 20;
    TIconFn icon;            // drawn left of the label, or alone without label
};

// An icon-only button in one base colour: hover a little lighter, pressed darker.
TButtonLook iconLookOn(TIconFn icon, TColor base = pal::honey);

// One button face of cw x ch in the given state, drawn at (ox, oy).
void buttonFace(TPicture& pic, double ox, double oy, int cw, int ch, const std::string& label,
                const TButtonLook& look, TButtonState state);

// FSTEP: 4 cells side by side: normal, hover, pressed, inactive.
TPicture fstepStrip(int cw, int ch, const std::string& label, const TButtonLook& look);
// BLEND: 2 cells side by side: base, highlight.
TPicture blendStrip(int cw, int ch, const std::string& label, const TButtonLook& look);
// SIMPLE: one image.
TPicture simpleButton(int cw, int ch, const std::string& label, const TButtonLook& look);

// Window frame style N (1..6): the whole frame as one small picture, which
// the recipes cut into the nine pieces.
struct TFrameLook {
    TColor paper, edge, rim;
};
TFrameLook frameLook(int n);
constexpr int kFrameCorner = 24;
constexpr int kFrameMiddle = 16;
TPicture frameWhole(int n);
// Piece names in load order: lg g pg l s p ld d pd.
TPicture framePiece(int n, const std::string& piece);

// Icons used by buttons and panels.
namespace icons {
void paw(cairo_t*, double x, double y, double s, const TColor& ink);
void bag(cairo_t*, double x, double y, double s, const TColor& ink);
void cart(cairo_t*, double x, double y, double s, const TColor& ink);
void map(cairo_t*, double x, double y, double s, const TColor& ink);
void calendar(cairo_t*, double x, double y, double s, const TColor& ink);
void camera(cairo_t*, double x, double y, double s, const TColor& ink);
void ball(cairo_t*, double x, double y, double s, const TColor& ink);
void whistle(cairo_t*, double x, double y, double s, const TColor& ink);
void bone(cairo_t*, double x, double y, double s, const TColor& ink);
void pause(cairo_t*, double x, double y, double s, const TColor& ink);
void arrow(cairo_t*, double x, double y, double s, const TColor& ink, int dir);  // 0 left 1 right 2 up 3 down
void minus(cairo_t*, double x, double y, double s, const TColor& ink);
void plus(cairo_t*, double x, double y, double s, const TColor& ink);
void eye(cairo_t*, double x, double y, double s, const TColor& ink, bool open);
void heart(cairo_t*, double x, double y, double s, const TColor& ink);
void star(cairo_t*, double x, double y, double s, const TColor& ink);
}  // namespace icons
