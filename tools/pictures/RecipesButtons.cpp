// The shared button set of the activity screens (gfx/gui/przyciski/): word
// buttons and icon buttons, all four-step strips.
#include <cmath>

#include "TRecipeBook.h"
#include "WidgetKit.h"

namespace {

void brush(cairo_t* cr, double x, double y, double s, const TColor& ink, const TColor& body) {
    cairo_save(cr);
    cairo_translate(cr, x + s / 2, y + s / 2);
    cairo_rotate(cr, -0.7);
    roundedRect(cr, -s * 0.42, -s * 0.12, s * 0.5, s * 0.24, s * 0.1);
    setColor(cr, body);
    // The preserving fill keeps the path for the outline that follows; a plain fill would clear it
    // and leave nothing to stroke.
    cairo_fill_preserve(cr);
    setColor(cr, ink);
    cairo_set_line_width(cr, s * 0.06);
    cairo_stroke(cr);
    roundedRect(cr, s * 0.04, -s * 0.2, s * 0.36, s * 0.3, s * 0.06);
    setColor(cr, pal::wood2);
    cairo_fill_preserve(cr);
    setColor(cr, ink);
    cairo_stroke(cr);
    // The five bristles sit at 0.08, 0.155, 0.23, 0.305 and 0.38 of s, inside the head's span of
    // 0.04 to 0.40, and start at its lower edge, 0.1. They are collected into one path and stroked
    // together after the loop.
    for (int i = 0; i < 5; ++i) {
        cairo_move_to(cr, s * (0.08 + i * 0.075), s * 0.1);
        cairo_line_to(cr, s * (0.08 + i * 0.075), s * 0.26);
    }
    cairo_set_line_width(cr, s * 0.045);
    cairo_stroke(cr);
    cairo_restore(cr);
}

// The body colour is a parameter so that one drawing serves several soap buttons. That extra
// argument does not fit TIconFn, so the icon table wraps the call in small lambdas that choose the
// colour.
void soap(cairo_t* cr, double x, double y, double s, const TColor& ink, const TColor& body) {
    roundedRect(cr, x + s * 0.15, y + s * 0.35, s * 0.7, s * 0.42, s * 0.14);
    setColor(cr, body);
    cairo_fill_preserve(cr);
    setColor(cr, ink);
    cairo_set_line_width(cr, s * 0.06);
    cairo_stroke(cr);
    for (int i = 0; i < 3; ++i) {
        // The odd bubble is raised by 0.08 of s: the centres are (0.3, 0.26), (0.5, 0.18) and
        // (0.7, 0.26). With radius 0.08 the lowest point is 0.34, just above the bar's top at
        // 0.35.
        cairo_arc(cr, x + s * (0.3 + i * 0.2), y + s * (0.26 - (i % 2) * 0.08), s * 0.08, 0, 2 * M_PI);
        setColor(cr, hex(0xE1F5FE));
        cairo_fill_preserve(cr);
        setColor(cr, ink.withAlpha(0.6));
        cairo_set_line_width(cr, s * 0.03);
        cairo_stroke(cr);
    }
}

void bottle(cairo_t* cr, double x, double y, double s, const TColor& ink) {
    roundedRect(cr, x + s * 0.28, y + s * 0.32, s * 0.44, s * 0.56, s * 0.14);
    setColor(cr, pal::plum.lighter(0.3));
    cairo_fill_preserve(cr);
    setColor(cr, ink);
    cairo_set_line_width(cr, s * 0.06);
    cairo_stroke(cr);
    // The stopper reaches down to 0.34 of s while the body starts at 0.32, so the two overlap and
    // no gap shows at the neck. Its outline reuses the line width set for the body.
    roundedRect(cr, x + s * 0.4, y + s * 0.14, s * 0.2, s * 0.2, s * 0.04);
    setColor(cr, pal::honey);
    cairo_fill_preserve(cr);
    setColor(cr, ink);
    cairo_stroke(cr);
    heartPath(cr, x + s * 0.5, y + s * 0.6, s * 0.22);
    setColor(cr, pal::white);
    cairo_fill(cr);
}

void shower(cairo_t* cr, double x, double y, double s, const TColor& ink) {
    // Cairo's y axis points down, so the arc from pi to two pi is the upper half of the circle.
    // Closing the path adds the flat underside.
    cairo_arc(cr, x + s * 0.5, y + s * 0.42, s * 0.28, M_PI, 2 * M_PI);
    cairo_close_path(cr);
    setColor(cr, hex(0xB0BEC5));
    cairo_fill_preserve(cr);
    setColor(cr, ink);
    cairo_set_line_width(cr, s * 0.06);
    cairo_stroke(cr);
    // The jets fan out: they start 0.13 of s apart, from 0.30 to 0.69, and end 0.16 apart, from
    // 0.26 to 0.74.
    for (int i = 0; i < 4; ++i) {
        cairo_move_to(cr, x + s * (0.3 + i * 0.13), y + s * 0.55);
        cairo_line_to(cr, x + s * (0.26 + i * 0.16), y + s * 0.82);
    }
    setColor(cr, hex(0x4FC3F7));
    cairo_set_line_width(cr, s * 0.06);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_stroke(cr);
}

void question(cairo_t* cr, double x, double y, double s, const TColor& ink) {
    useFont(cr, TFontKind::Aklatan, s * 0.9);
    drawText(cr, "?", x + s / 2, y + s * 0.82, TAlign::Center, ink);
}

// The direction is captured by value because the returned function is called after this one has
// ended. The table below uses 0 to 3 for lewo, prawo, gora and dol.
TIconFn arrowIcon(int dir) {
    return [dir](cairo_t* c, double x, double y, double s, const TColor& i) { icons::arrow(c, x, y, s, i, dir); };
}

// The callback only registers recipes. Each entry pairs an output path with a function that draws
// the strip, so no button is painted while the tables are being read.
TRecipeRegistrar registrar([](TRecipeBook& book) {
    struct Word { const char* name; const char* label; int w; };
    const Word words[] = {
        {"ok", "OK", 130}, {"anuluj", "Cancel", 130}, {"kup", "Buy", 130}, {"sprzedaj", "Sell", 130},
        {"wyjscie", "Leave", 130}, {"uzyj", "Use", 130}, {"zamknij", "Close", 130}, {"powrot", "Back", 130},
        {"nowy", "New dog", 150}, {"wybierz", "Play", 130}, {"usun", "Delete", 130}, {"graj", "Start", 140},
        {"album", "Album", 130}, {"poziomy", "Levels", 130}, {"wybieram", "Choose", 140}, {"start", "Go!", 130},
        {"zakupy", "Shop", 120}, {"dalej", "Next", 130},
    };
    // Label and width are copied into the recipe, since the table is local to this callback. The
    // entry for nowy, for example, gives gfx/gui/przyciski/nowy.png from a call with width 150,
    // height 48 and the text "New dog".
    for (const Word& w : words) {
        std::string label = w.label;
        int width = w.w;
        book.add(std::string("gfx/gui/przyciski/") + w.name + ".png",
                 [label, width] { return fstepStrip(width, 48, label, TButtonLook{}); });
    }
    struct Icon { const char* name; TIconFn icon; TColor base; };
    const Icon iconsList[] = {
        {"lewo", arrowIcon(0), pal::honey}, {"prawo", arrowIcon(1), pal::honey},
        {"gora", arrowIcon(2), pal::honey}, {"dol", arrowIcon(3), pal::honey},
        {"zamknij_x", [](cairo_t* c, double x, double y, double s, const TColor& i) {
             // A plus turned by 45 degrees makes the cross. The origin moves to the box centre
             // before the turn, and the plus is drawn from -s/2, so it spins in place instead of
             // swinging around the corner of the button.
             cairo_save(c);
             cairo_translate(c, x + s / 2, y + s / 2);
             cairo_rotate(c, M_PI / 4);
             icons::plus(c, -s / 2, -s / 2, s, i);
             cairo_restore(c);
         }, pal::berry.lighter(0.35)},
        {"pomoc", question, pal::teal.lighter(0.35)},
        {"kosc", icons::bone, pal::berry.lighter(0.2)},
        {"zywnosc", icons::bone, pal::honey}, {"inne", icons::camera, pal::honey},
        {"sprzet", icons::map, pal::honey}, {"kosmetyki", [](cairo_t* c, double x, double y, double s, const TColor& i) { soap(c, x, y, s, i, pal::berry.lighter(0.4)); }, pal::honey},
        {"zabawki", icons::ball, pal::honey},
        {"woda", shower, pal::sky.lighter(0.3)},
        {"mydlo1", [](cairo_t* c, double x, double y, double s, const TColor& i) { soap(c, x, y, s, i, pal::cream); }, pal::sky.lighter(0.3)},
        {"mydlo2", [](cairo_t* c, double x, double y, double s, const TColor& i) { soap(c, x, y, s, i, pal::berry.lighter(0.4)); }, pal::sky.lighter(0.3)},
        {"mydlo3", [](cairo_t* c, double x, double y, double s, const TColor& i) { soap(c, x, y, s, i, pal::honey.lighter(0.2)); }, pal::sky.lighter(0.3)},
        {"perfumy", bottle, pal::sky.lighter(0.3)},
        {"foto", icons::camera, pal::honey}, {"serce", icons::heart, pal::honey}, {"gwiazda", icons::star, pal::honey},
        {"lapa", icons::paw, pal::honey}, {"pilka", icons::ball, pal::honey}, {"gwizdek", icons::whistle, pal::honey},
        {"buld", [](cairo_t* c, double x, double y, double s, const TColor& i) {
             // The origin is the middle of the head, and after the 45 degree turn the local x axis
             // runs toward the lower right. The handle is drawn first so that the head covers its
             // start.
             cairo_save(c);
             cairo_translate(c, x + s * 0.2, y + s * 0.2);
             cairo_rotate(c, M_PI / 4);
             roundedRect(c, 0, -s * 0.06, s * 0.75, s * 0.12, s * 0.05);
             setColor(c, pal::wood3);
             cairo_fill(c);
             roundedRect(c, -s * 0.14, -s * 0.28, s * 0.28, s * 0.56, s * 0.08);
             setColor(c, pal::berry);
             cairo_fill_preserve(c);
             setColor(c, i);
             cairo_set_line_width(c, s * 0.06);
             cairo_stroke(c);
             cairo_restore(c);
         }, pal::honey},
    };
    // The empty label leaves the glyph alone on a 56 by 56 button. The look is captured by value,
    // as the table entry does not outlive the callback.
    for (const Icon& ic : iconsList) {
        TButtonLook look = iconLookOn(ic.icon, ic.base);
        book.add(std::string("gfx/gui/przyciski/i_") + ic.name + ".png", [look] { return fstepStrip(56, 56, "", look); });
    }
    const TColor brushColors[6] = {pal::berry, pal::teal, pal::honey, pal::plum, pal::sky, pal::grass};
    // File numbers start at 1 while the colours are indexed from 0, so i_szczotka1.png takes the
    // first colour, berry. The loop bound has to match the size of the colour array.
    for (int i = 0; i < 6; ++i) {
        TColor body = brushColors[i].lighter(0.2);
        TButtonLook look = iconLookOn([body](cairo_t* c, double x, double y, double s, const TColor& ink) { brush(c, x, y, s, ink, body); },
                                      pal::cream);
        book.add("gfx/gui/przyciski/i_szczotka" + std::to_string(i + 1) + ".png", [look] { return fstepStrip(56, 56, "", look); });
    }
});

}  // namespace
