// The puppy that sits beside the main menu and wags its tail: an animation
// strip of five cells side by side (four tail positions, one blink).
#include <cmath>

#include "TRecipeBook.h"
#include "WidgetKit.h"

namespace {

const TColor kCoat = hex(0xE0A458), kCoatDark = hex(0xB9773A), kChest = hex(0xFFF1DC);
const TColor kInk = pal::brown;

// Paints the current path with the dog's shared brown outline, so the caller builds a path first.
// The next shape starts without clearing anything, which relies on the path being used up here.
void inked(cairo_t* cr, const TColor& fill, double lw = 2.2) {
    inkFill(cr, fill, kInk.withAlpha(0.8), lw);
}

// Works from the back forwards, each part covering the joints of the ones before it. Only the tail
// reads tailDeg and only the eyes read blink, so the rest stays still from cell to cell.
void puppy(cairo_t* cr, double cx, double cy, double tailDeg, bool blink) {
    // Shadow on the grass.
    ellipsePath(cr, cx + 4, cy + 86, 62, 9);
    setColor(cr, TColor{0.15, 0.25, 0.05, 0.28});
    cairo_fill(cr);
    // Tail, behind everything, swinging from the rump.
    cairo_save(cr);
    // The origin moves to the tail's root before the turn, making the root the pivot. At -35
    // degrees the tip lands near (cx - 89, cy + 41); with cx at 100 the ink stops about 3.5 px
    // inside the cell.
    cairo_translate(cr, cx - 38, cy + 62);
    cairo_rotate(cr, tailDeg * M_PI / 180);
    cairo_move_to(cr, 0, 0);
    cairo_curve_to(cr, -22, -6, -34, -24, -30, -46);
    setColor(cr, kInk.withAlpha(0.8));
    // The same curve is stroked twice, 15 wide in ink and 10.5 in coat colour, which leaves a rim
    // of 2.25 px on both sides.
    cairo_set_line_width(cr, 15);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_stroke_preserve(cr);
    setColor(cr, kCoat);
    cairo_set_line_width(cr, 10.5);
    cairo_stroke(cr);
    cairo_arc(cr, -30, -46, 5, 0, 2 * M_PI);
    setColor(cr, kChest);
    cairo_fill(cr);
    cairo_restore(cr);
    // Body and haunch.
    ellipsePath(cr, cx - 6, cy + 44, 44, 46);
    inked(cr, kCoat);
    ellipsePath(cr, cx - 26, cy + 68, 26, 19);
    inked(cr, kCoat.darker(0.05));
    ellipsePath(cr, cx + 10, cy + 40, 20, 32);
    setColor(cr, kChest);
    cairo_fill(cr);
    // Front legs and paws.
    for (double lx : {cx - 2, cx + 22}) {
        roundedRect(cr, lx - 8, cy + 44, 16, 40, 8);
        inked(cr, kCoat);
        ellipsePath(cr, lx + 1, cy + 84, 11, 6);
        inked(cr, kChest, 1.8);
    }
    // Ears behind the head.
    for (int side : {-1, 1}) {
        cairo_save(cr);
        // Multiplying each x and the angle by side mirrors one ear into the other about cx + 10,
        // the head's centre line.
        cairo_translate(cr, cx + 10 + side * 30, cy - 40);
        cairo_rotate(cr, side * 0.35);
        cairo_move_to(cr, 0, -8);
        cairo_curve_to(cr, side * 22, -4, side * 20, 40, side * 6, 44);
        cairo_curve_to(cr, side * -6, 46, side * -8, 10, 0, -8);
        inked(cr, kCoatDark);
        cairo_restore(cr);
    }
    // Head.
    ellipsePath(cr, cx + 10, cy - 26, 37, 34);
    inked(cr, kCoat);
    ellipsePath(cr, cx + 14, cy - 6, 22, 15);
    inked(cr, kChest, 1.8);
    // Tongue, nose, mouth.
    cairo_move_to(cr, cx + 8, cy + 4);
    cairo_curve_to(cr, cx + 8, cy + 18, cx + 22, cy + 18, cx + 22, cy + 4);
    inked(cr, pal::berry.lighter(0.2), 1.6);
    ellipsePath(cr, cx + 15, cy - 14, 8, 5.5);
    setColor(cr, hex(0x3E2723));
    cairo_fill(cr);
    ellipsePath(cr, cx + 12, cy - 16, 2.5, 1.5);
    setColor(cr, TColor{1, 1, 1, 0.8});
    cairo_fill(cr);
    cairo_move_to(cr, cx + 15, cy - 9);
    cairo_line_to(cr, cx + 15, cy - 3);
    cairo_move_to(cr, cx + 5, cy - 3);
    cairo_curve_to(cr, cx + 9, cy + 1, cx + 13, cy + 1, cx + 15, cy - 3);
    cairo_curve_to(cr, cx + 17, cy + 1, cx + 21, cy + 1, cx + 25, cy - 3);
    setColor(cr, kInk);
    cairo_set_line_width(cr, 1.8);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_stroke(cr);
    // Eyes.
    for (double ex : {cx - 4, cx + 26}) {
        if (blink) {
            // With y growing downwards, this span of angles is the bottom of the circle, so the
            // shut lid curves down.
            cairo_arc(cr, ex, cy - 33, 6, 0.15 * M_PI, 0.85 * M_PI);
            setColor(cr, kInk);
            cairo_set_line_width(cr, 2.4);
            cairo_stroke(cr);
        } else {
            ellipsePath(cr, ex, cy - 33, 6, 7);
            setColor(cr, hex(0x3E2723));
            cairo_fill(cr);
            cairo_arc(cr, ex - 2, cy - 36, 2.2, 0, 2 * M_PI);
            setColor(cr, pal::white);
            cairo_fill(cr);
        }
    }
    // Cheeks and collar with its tag.
    for (double ex : {cx - 10, cx + 34}) {
        ellipsePath(cr, ex, cy - 14, 6, 3.5);
        setColor(cr, pal::berry.withAlpha(0.35));
        cairo_fill(cr);
    }
    cairo_move_to(cr, cx - 22, cy + 10);
    cairo_curve_to(cr, cx - 8, cy + 20, cx + 22, cy + 22, cx + 38, cy + 10);
    setColor(cr, kInk.withAlpha(0.8));
    cairo_set_line_width(cr, 9);
    cairo_stroke_preserve(cr);
    setColor(cr, pal::teal);
    cairo_set_line_width(cr, 6);
    cairo_stroke(cr);
    cairo_arc(cr, cx + 10, cy + 24, 6, 0, 2 * M_PI);
    inked(cr, pal::honey, 1.6);
}

TPicture puppyStrip() {
    const int cell = 180;
    // The blink cell repeats the -12 degrees of cell 1, so between those two only the eyes differ.
    const double tails[5] = {-35, -12, 12, 35, -12};
    TPicture pic(cell * 5, cell);
    // Each dog stands 100 px into its own cell, so cell 2 is centred on x 460. From y 78 the
    // head's top is at 18 and the shadow ends at 173, inside the 180 px height.
    for (int i = 0; i < 5; ++i) puppy(pic.cr(), i * cell + 100, 78, tails[i], i == 4);
    pic.liftPureBlack();
    return pic;
}

TRecipeRegistrar registrar([](TRecipeBook& book) {
    // Passes the function itself, not a picture: nothing is drawn at this point.
    book.add("gfx/gui/mainmenu/piesek.png", puppyStrip);
});

}  // namespace
