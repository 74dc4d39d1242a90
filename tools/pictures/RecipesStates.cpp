// The dog-state icons (about 36 px, drawn over the round badge
// gfx/gui/stany/back.png): flat shapes, brown outline, one highlight.
#include <array>
#include <cmath>

#include "TRecipeBook.h"
#include "WidgetKit.h"

namespace {

// The shapes below use fixed coordinates on a 36 px grid, so changing this alone would crop them
// or leave a margin instead of scaling them.
constexpr int kSize = 36;

// Works on the path already on the context, so build the shape first and then call this.
void inked(cairo_t* cr, const TColor& fill) {
    inkFill(cr, fill, pal::brown, 2);
}

void bowl(cairo_t* cr, const TColor& c, bool full) {
    if (full) {
        // The food goes down first so that the bowl covers its lower part. The ellipse spans y 11
        // to 21 and the bowl starts at 17, which leaves a mound of about 6 px showing.
        ellipsePath(cr, 18, 16, 12, 5);
        inked(cr, hex(0xB07A4A));
    }
    cairo_move_to(cr, 4, 17);
    cairo_line_to(cr, 32, 17);
    cairo_line_to(cr, 27, 29);
    cairo_line_to(cr, 9, 29);
    cairo_close_path(cr);
    inked(cr, c);
}

void face(cairo_t* cr, const TColor& c, int mood) {  // -1 sad, 0 bored, 1 happy, 2 laughing
    cairo_arc(cr, 18, 18, 14, 0, 2 * M_PI);
    inked(cr, c);
    // The eyes sit 5 px either side of the face's centre at x 18.
    for (double ex : {13.0, 23.0}) {
        if (mood == 0) {
            cairo_move_to(cr, ex - 3, 15);
            cairo_line_to(cr, ex + 3, 15);
            setColor(cr, pal::brown);
            cairo_set_line_width(cr, 2);
            cairo_stroke(cr);
        } else {
            cairo_arc(cr, ex, 15, 2, 0, 2 * M_PI);
            setColor(cr, pal::brown);
            cairo_fill(cr);
        }
    }
    setColor(cr, pal::brown);
    cairo_set_line_width(cr, 2);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    // Cairo's angles run clockwise because y points down. From 1.15 to 1.85 pi is therefore the
    // top of a circle, a frown peaking at y 22, while 0.15 to 0.85 pi is the bottom, a smile
    // reaching y 26. Moods 1 and 2 give the same face; icon() sets them apart by colour and a
    // star.
    if (mood < 0) cairo_arc(cr, 18, 28, 6, 1.15 * M_PI, 1.85 * M_PI);
    else if (mood == 0) { cairo_move_to(cr, 13, 24); cairo_line_to(cr, 23, 24); }
    else cairo_arc(cr, 18, 19, 7, 0.15 * M_PI, 0.85 * M_PI);
    cairo_stroke(cr);
    if (mood < 0) {  // a tear
        cairo_arc(cr, 11, 21, 2, 0, 2 * M_PI);
        setColor(cr, pal::sky);
        cairo_fill(cr);
    }
}

void drop(cairo_t* cr, const TColor& c, bool empty) {
    cairo_move_to(cr, 18, 4);
    // One closed outline: the right side ends at (28, 22), where the half circle of radius 10
    // around (18, 22) starts. That arc ends at (8, 22), and the left side climbs back to the tip.
    cairo_curve_to(cr, 22, 12, 28, 16, 28, 22);
    cairo_arc(cr, 18, 22, 10, 0, M_PI);
    cairo_curve_to(cr, 8, 16, 14, 12, 18, 4);
    cairo_close_path(cr);
    // When empty is set, the colour passed in is ignored in favour of cream, and a slash is added.
    inked(cr, empty ? pal::cream : c);
    if (empty) {
        cairo_move_to(cr, 12, 26);
        cairo_line_to(cr, 24, 14);
        setColor(cr, pal::berry);
        cairo_set_line_width(cr, 2.5);
        cairo_stroke(cr);
    }
}

TPicture icon(const std::string& id) {
    TPicture pic(kSize, kSize);
    cairo_t* cr = pic.cr();
    // An id that matches no branch raises no error and yields a picture with just the highlight.
    // The ids here must match the registrar's list letter for letter.
    if (id == "glod") bowl(cr, pal::berry, false);
    else if (id == "najedzony") { bowl(cr, pal::berry, true); heartPath(cr, 27, 8, 10); inked(cr, pal::berry.lighter(0.2)); }
    else if (id == "pragnienie") drop(cr, pal::sky, true);
    else if (id == "napojony") drop(cr, hex(0x4FC3F7), false);
    else if (id == "zmeczenie") {
        // A battery whose charge bar is 6 px wide in a body of 24, so it reads as nearly empty.
        roundedRect(cr, 4, 11, 24, 14, 3);
        inked(cr, pal::cream);
        cairo_rectangle(cr, 28, 15, 4, 6);
        inked(cr, pal::cream);
        cairo_rectangle(cr, 7, 14, 6, 8);
        setColor(cr, pal::berry);
        cairo_fill(cr);
    } else if (id == "pelnyEnergii") {
        cairo_move_to(cr, 21, 3);
        cairo_line_to(cr, 9, 20);
        cairo_line_to(cr, 17, 20);
        cairo_line_to(cr, 14, 33);
        cairo_line_to(cr, 27, 15);
        cairo_line_to(cr, 19, 15);
        cairo_close_path(cr);
        inked(cr, hex(0xFFD54F));
    } else if (id == "smutek") face(cr, pal::sky.lighter(0.2), -1);
    else if (id == "radosc") face(cr, hex(0xFFD54F), 1);
    else if (id == "znudzony") face(cr, pal::inactiveInk, 0);
    else if (id == "ubawiony") { face(cr, pal::honeyHover, 2); starPath(cr, 30, 6, 5, 2.2, 0); inked(cr, pal::white); }
    else if (id == "brudny") {
        // The four blobs form one path, so they are outlined together as a single patch. The
        // bubbles in the next branch are inked one by one to keep their own rims.
        fillWithOuterOutline(cr, [&] {
            for (auto& b : {std::array<double, 3>{14, 18, 9}, {23, 14, 7}, {22, 24, 7}, {10, 26, 5}})
                ellipsePath(cr, b[0], b[1], b[2], b[2] * 0.85);
        }, hex(0x8D6E63), pal::brown, 2);
    } else if (id == "czysty") {
        for (auto& b : {std::array<double, 3>{13, 20, 8}, {24, 14, 6}, {25, 26, 5}}) {
            cairo_arc(cr, b[0], b[1], b[2], 0, 2 * M_PI);
            inked(cr, hex(0xE1F5FE));
        }
    } else if (id == "niewyszczotkowana") {
        cairo_move_to(cr, 6, 24);
        // Each curve ends at (12 + 4i, 18), where the next begins, so the line stays unbroken up
        // to x 36. The control points at y 6 and 32 pull it up and then down, which makes the
        // tangle.
        for (int i = 0; i < 7; ++i) cairo_curve_to(cr, 8 + i * 4, 6, 12 + i * 4, 32, 12 + i * 4, 18);
        setColor(cr, pal::wood2);
        cairo_set_line_width(cr, 3);
        cairo_stroke(cr);
    } else if (id == "blyszczaca") { starPath(cr, 18, 19, 15, 6.5, 0); inked(cr, hex(0xFFE082)); }
    else if (id == "chory") {
        roundedRect(cr, 14, 3, 8, 24, 4);
        inked(cr, pal::white);
        cairo_arc(cr, 18, 28, 6, 0, 2 * M_PI);
        inked(cr, pal::berry);
        // The red column is drawn last and reaches y 26, past the bulb's top at 22, so it covers
        // the outline there and joins the two.
        cairo_rectangle(cr, 16.5, 12, 3, 14);
        setColor(cr, pal::berry);
        cairo_fill(cr);
    } else if (id == "sennosc") {
        cairo_arc(cr, 18, 18, 13, 0.35 * M_PI, 1.65 * M_PI);
        // The inner arc runs back the other way, which leaves a crescent open to the right. At its
        // left side it is about 8 px thick, from x 5 to 13.
        cairo_arc_negative(cr, 24, 16, 11, 1.5 * M_PI, 0.55 * M_PI);
        cairo_close_path(cr);
        inked(cr, hex(0xFFF3B0));
    }
    // One highlight, light from the upper left.
    cairo_arc(cr, 11, 10, 2.2, 0, 2 * M_PI);
    setColor(cr, TColor{1, 1, 1, 0.55});
    cairo_fill(cr);
    pic.liftPureBlack();
    return pic;
}

TRecipeRegistrar registrar([](TRecipeBook& book) {
    for (const char* id : {"glod", "najedzony", "pragnienie", "napojony", "zmeczenie", "pelnyEnergii", "smutek",
                           "radosc", "brudny", "czysty", "niewyszczotkowana", "blyszczaca", "chory", "znudzony",
                           "ubawiony", "sennosc"}) {
        // Each lambda keeps its own copy of the id, which is both the file name and the key icon()
        // looks up. A new id needs a branch there too.
        std::string name = id;
        book.add("gfx/stany/" + name + ".png", [name] { return icon(name); });
    }
});

}  // namespace
