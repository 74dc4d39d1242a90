// The vet's treatment buttons (gfx/gui/przyciski/i_*.png): one glyph per
// treatment on a mint button, so that no two treatments look alike.
#include <cmath>

#include "TRecipeBook.h"
#include "WidgetKit.h"

namespace {

// Fills and outlines the current path, so the caller must build the shape first. The outline goes
// on last because half its width lies inside the shape and the fill would cover it. On return the
// path is empty, and the ink colour and line width stay set for later strokes.
void inkStroke(cairo_t* cr, const TColor& fill, const TColor& ink, double lw) {
    setColor(cr, fill);
    cairo_fill_preserve(cr);
    setColor(cr, ink);
    cairo_set_line_width(cr, lw);
    cairo_stroke(cr);
}

// Laid out along the x axis and then turned by -45 degrees, which points the needle, on the
// positive side, to the upper right. The restore at the end undoes the turn.
void syringe(cairo_t* cr, double x, double y, double s, const TColor& ink) {
    cairo_save(cr);
    cairo_translate(cr, x + s / 2, y + s / 2);
    cairo_rotate(cr, -M_PI / 4);
    const double lw = s * 0.055;
    roundedRect(cr, -s * 0.22, -s * 0.11, s * 0.44, s * 0.22, s * 0.04);
    inkStroke(cr, hex(0xE1F5FE), ink, lw);
    // The liquid is inset by 0.03 of s above and below, a little more than the half outline of
    // 0.0275 that reaches into the barrel, so the long edges stay inked. It ends at 0.04, leaving
    // the front of the barrel empty.
    cairo_rectangle(cr, -s * 0.2, -s * 0.08, s * 0.24, s * 0.16);
    setColor(cr, pal::teal);
    cairo_fill(cr);
    // Needle, plunger rod and the crossbar at its end are separate segments of one path, so a
    // single stroke gives them the same ink, width and round ends.
    cairo_move_to(cr, s * 0.22, 0);
    cairo_line_to(cr, s * 0.42, 0);
    cairo_move_to(cr, -s * 0.22, 0);
    cairo_line_to(cr, -s * 0.34, 0);
    cairo_move_to(cr, -s * 0.34, -s * 0.12);
    cairo_line_to(cr, -s * 0.34, s * 0.12);
    setColor(cr, ink);
    cairo_set_line_width(cr, lw);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_stroke(cr);
    cairo_restore(cr);
}

// Both upper tubes end at (0.58, 0.36) of s, where they join. Each move starts a new piece of the
// path, so no line links the end of one tube to the start of the next.
void stethoscope(cairo_t* cr, double x, double y, double s, const TColor& ink) {
    const double lw = s * 0.06;
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_move_to(cr, x + s * 0.3, y + s * 0.16);
    cairo_curve_to(cr, x + s * 0.22, y + s * 0.55, x + s * 0.6, y + s * 0.6, x + s * 0.58, y + s * 0.36);
    cairo_move_to(cr, x + s * 0.6, y + s * 0.16);
    cairo_curve_to(cr, x + s * 0.66, y + s * 0.3, x + s * 0.62, y + s * 0.34, x + s * 0.58, y + s * 0.36);
    cairo_move_to(cr, x + s * 0.42, y + s * 0.52);
    cairo_curve_to(cr, x + s * 0.42, y + s * 0.78, x + s * 0.62, y + s * 0.82, x + s * 0.68, y + s * 0.68);
    setColor(cr, ink);
    cairo_set_line_width(cr, lw);
    cairo_stroke(cr);
    // The disc is drawn after the tubes to cover the end of the lower one. That end, (0.68, 0.68),
    // lies about 0.06 of s from the disc's centre, well inside its radius of 0.1.
    cairo_arc(cr, x + s * 0.7, y + s * 0.62, s * 0.1, 0, 2 * M_PI);
    inkStroke(cr, pal::teal, ink, lw);
}

// The tube narrows from 0.28 of s at the left end to 0.2 at the right, where the cap begins at the
// same x of 0.18. The closing step matters for the outline: a fill closes an open path by itself,
// but a stroke would leave the left end without ink.
void creamTube(cairo_t* cr, double x, double y, double s, const TColor& ink) {
    cairo_save(cr);
    cairo_translate(cr, x + s / 2, y + s / 2);
    cairo_rotate(cr, -M_PI / 5);
    const double lw = s * 0.055;
    cairo_move_to(cr, -s * 0.3, -s * 0.14);
    cairo_line_to(cr, s * 0.18, -s * 0.1);
    cairo_line_to(cr, s * 0.18, s * 0.1);
    cairo_line_to(cr, -s * 0.3, s * 0.14);
    cairo_close_path(cr);
    inkStroke(cr, pal::cream, ink, lw);
    roundedRect(cr, s * 0.18, -s * 0.07, s * 0.14, s * 0.14, s * 0.03);
    inkStroke(cr, pal::berry, ink, lw);
    cairo_move_to(cr, -s * 0.14, -s * 0.04);
    cairo_line_to(cr, s * 0.06, -s * 0.03);
    setColor(cr, pal::teal);
    cairo_set_line_width(cr, s * 0.08);
    cairo_stroke(cr);
    cairo_restore(cr);
}

// The two colours come from filling the same capsule twice, each time clipped to one half, which
// keeps the ends round and the seam straight. For s = 100 the capsule is 62 by 28 and the clips
// cover x from -31 to 0 and from 0 to 31.
void pill(cairo_t* cr, double x, double y, double s, const TColor& ink) {
    cairo_save(cr);
    cairo_translate(cr, x + s / 2, y + s / 2);
    cairo_rotate(cr, -M_PI / 4);
    const double lw = s * 0.055, w = s * 0.62, h = s * 0.28;
    cairo_save(cr);
    cairo_rectangle(cr, -w / 2, -h / 2, w / 2, h);
    cairo_clip(cr);
    roundedRect(cr, -w / 2, -h / 2, w, h, h / 2);
    setColor(cr, pal::berry);
    cairo_fill(cr);
    cairo_restore(cr);
    // A clip can only shrink within one saved state. Without the restore before this save, the
    // right half would be intersected with the left one and nothing would be painted.
    cairo_save(cr);
    cairo_rectangle(cr, 0, -h / 2, w / 2, h);
    cairo_clip(cr);
    roundedRect(cr, -w / 2, -h / 2, w, h, h / 2);
    setColor(cr, pal::white);
    cairo_fill(cr);
    cairo_restore(cr);
    // The outline is traced outside both clips, because either of them would cut the stroke at the
    // seam and along the capsule's edge.
    roundedRect(cr, -w / 2, -h / 2, w, h, h / 2);
    setColor(cr, ink);
    cairo_set_line_width(cr, lw);
    cairo_stroke(cr);
    cairo_move_to(cr, 0, -h / 2);
    cairo_line_to(cr, 0, h / 2);
    cairo_stroke(cr);
    cairo_restore(cr);
}

// The strip goes over the finished paw, tilted by about 20 degrees around a point slightly below
// the middle of the box.
void bandagedPaw(cairo_t* cr, double x, double y, double s, const TColor& ink) {
    icons::paw(cr, x, y, s, ink);
    cairo_save(cr);
    cairo_translate(cr, x + s * 0.5, y + s * 0.62);
    cairo_rotate(cr, -0.35);
    roundedRect(cr, -s * 0.26, -s * 0.07, s * 0.52, s * 0.14, s * 0.04);
    inkStroke(cr, pal::cream, ink, s * 0.04);
    cairo_restore(cr);
}

void syrup(cairo_t* cr, double x, double y, double s, const TColor& ink) {
    const double lw = s * 0.055;
    roundedRect(cr, x + s * 0.2, y + s * 0.34, s * 0.34, s * 0.5, s * 0.1);
    inkStroke(cr, pal::honey, ink, lw);
    roundedRect(cr, x + s * 0.28, y + s * 0.18, s * 0.18, s * 0.18, s * 0.04);
    inkStroke(cr, pal::wood2, ink, lw);
    // The spoon's handle ends at (0.74, 0.52) of s, inside the bowl of the spoon drawn next, so
    // the bowl hides the joint.
    cairo_move_to(cr, x + s * 0.62, y + s * 0.86);
    cairo_line_to(cr, x + s * 0.74, y + s * 0.52);
    setColor(cr, ink);
    cairo_set_line_width(cr, lw);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_stroke(cr);
    ellipsePath(cr, x + s * 0.77, y + s * 0.44, s * 0.09, s * 0.11);
    inkStroke(cr, pal::berry.lighter(0.3), ink, lw);
}

void medicine(cairo_t* cr, double x, double y, double s, const TColor& ink) {
    const double lw = s * 0.055;
    roundedRect(cr, x + s * 0.26, y + s * 0.3, s * 0.48, s * 0.56, s * 0.1);
    inkStroke(cr, pal::white, ink, lw);
    roundedRect(cr, x + s * 0.32, y + s * 0.14, s * 0.36, s * 0.16, s * 0.04);
    inkStroke(cr, pal::teal, ink, lw);
    // The cross is centred on the body, as 0.3 plus half of 0.56 is 0.58. Its two bars overlap in
    // one path; they run in the same direction, so Cairo's default winding rule fills the crossing
    // too.
    const double cx = x + s * 0.5, cy = y + s * 0.58, a = s * 0.15, b = s * 0.05;
    cairo_rectangle(cr, cx - b, cy - a, 2 * b, 2 * a);
    cairo_rectangle(cr, cx - a, cy - b, 2 * a, 2 * b);
    setColor(cr, pal::berry);
    cairo_fill(cr);
}

TRecipeRegistrar registrar([](TRecipeBook& book) {
    struct Icon {
        const char* name;
        TIconFn glyph;
        double zoom;  // the slim glyphs fill the button as the round ones do
    };
    const Icon clinic[] = {
        {"szczepienie", syringe, 1.45}, {"badanie", stethoscope, 1.3}, {"masc", creamTube, 1.4},
        {"tabletka", pill, 1.3},        {"bandaz", bandagedPaw, 1.0},  {"syrop", syrup, 1.15},
        {"lek", medicine, 1.1},
    };
    // The whole entry is captured by value, because the table is gone once the callback returns.
    // These paths share the i_ prefix with the other icon buttons, so a name used there would
    // produce the same path here.
    for (const Icon& ic : clinic) {
        TIconFn glyph = [ic](cairo_t* c, double x, double y, double s, const TColor& ink) {
            // Enlarges the glyph around the centre of its box by moving the corner back half of
            // the growth. With s = 40 and zoom 1.45 the glyph is 58 wide and starts 9 to the left
            // and 9 higher. A zoom of 1.0 changes nothing.
            const double big = s * ic.zoom;
            ic.glyph(c, x - (big - s) / 2, y - (big - s) / 2, big, ink);
        };
        TButtonLook look = iconLookOn(glyph, pal::teal.lighter(0.55));
        book.add(std::string("gfx/gui/przyciski/i_") + ic.name + ".png",
                 [look] { return fstepStrip(56, 56, "", look); });
    }
});

}  // namespace
