// Trick icons: round badges of one size (48 px; the trick bar draws them at
// 0.7 with a pitch of 40), each with a pictogram of its trick.
#include <cmath>
#include <utility>

#include "TRecipeBook.h"
#include "WidgetKit.h"

namespace {

// Paints the trick badges in code and hands the recipe book one picture-making function for each.
// The registrar at the end pairs each id with a badge colour; trick() draws the disc in that
// colour and picks the pictogram by comparing the id, so the ids in both places have to match. The
// helpers each finish by stroking or filling, which empties the cairo path for the next shape.
constexpr int kSize = 48;

// Besides using up the path, this leaves brown as the source colour, so a later fill in another
// colour has to set it again.
void stroke(cairo_t* cr, double w) {
    setColor(cr, pal::brown);
    cairo_set_line_width(cr, w);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_stroke(cr);
}

void paw(cairo_t* cr, double x, double y, double s, const TColor& c) {
    pawPath(cr, x, y, s);
    setColor(cr, c);
    cairo_fill(cr);
}

void arrow(cairo_t* cr, double x0, double y0, double x1, double y1) {
    cairo_move_to(cr, x0, y0);
    cairo_line_to(cr, x1, y1);
    stroke(cr, 3);
    // Each barb reaches 7 px from the tip, turned 2.5 rad from the direction of travel, so it
    // points back. For (24, 10) to (24, 28) the angle is pi/2 and the barbs end near (19.8, 22.4)
    // and (28.2, 22.4).
    double a = std::atan2(y1 - y0, x1 - x0);
    cairo_move_to(cr, x1 + 7 * std::cos(a + 2.5), y1 + 7 * std::sin(a + 2.5));
    cairo_line_to(cr, x1, y1);
    cairo_line_to(cr, x1 + 7 * std::cos(a - 2.5), y1 + 7 * std::sin(a - 2.5));
    stroke(cr, 3);
}

TPicture trick(const std::string& id, const TColor& badge) {
    TPicture pic(kSize, kSize);
    cairo_t* cr = pic.cr();
    cairo_arc(cr, 24, 24, 21, 0, 2 * M_PI);
    radialFill(cr, 18, 16, 2, 26, badge.lighter(0.45), badge);
    // The preserving fill keeps the circle for the outline, which ends 22 px from the centre and
    // so fits the 24 px half width. An id without a branch below still gets this plain badge.
    cairo_fill_preserve(cr);
    stroke(cr, 2);
    const TColor ink = pal::brown;
    if (id == "dajGlos") {
        roundedRect(cr, 9, 11, 30, 20, 8);
        setColor(cr, pal::white);
        cairo_fill_preserve(cr);
        stroke(cr, 2);
        useFont(cr, TFontKind::Aklatan, 11);
        drawText(cr, "Woof", 24, 25, TAlign::Center, ink);
        cairo_move_to(cr, 16, 31);
        cairo_line_to(cr, 14, 38);
        cairo_line_to(cr, 22, 31);
        stroke(cr, 2);
    } else if (id == "siad") {
        arrow(cr, 24, 10, 24, 28);
        cairo_move_to(cr, 12, 36);
        cairo_line_to(cr, 36, 36);
        stroke(cr, 3);
    } else if (id == "podajLewa" || id == "podajPrawa") {
        bool left = id == "podajLewa";
        paw(cr, left ? 18 : 30, 22, 16, pal::cream);
        useFont(cr, TFontKind::Aklatan, 12);
        drawText(cr, left ? "L" : "R", left ? 34 : 14, 38, TAlign::Center, ink);
    } else if (id == "sluzyc") {
        paw(cr, 17, 18, 11, pal::cream);
        paw(cr, 31, 18, 11, pal::cream);
        arrow(cr, 24, 40, 24, 30);
    } else if (id == "waruj") {
        roundedRect(cr, 10, 28, 28, 8, 4);
        setColor(cr, pal::cream);
        cairo_fill_preserve(cr);
        stroke(cr, 2);
        arrow(cr, 24, 8, 24, 22);
    } else if (id == "dwieLapy") {
        paw(cr, 17, 24, 13, pal::cream);
        paw(cr, 31, 24, 13, pal::cream);
    } else if (id == "chowajSie") {
        cairo_arc(cr, 24, 26, 10, 0, 2 * M_PI);
        setColor(cr, pal::white);
        cairo_fill_preserve(cr);
        stroke(cr, 2);
        paw(cr, 24, 22, 16, pal::cream);
    } else if (id == "cofaj") {
        arrow(cr, 36, 24, 12, 24);
        paw(cr, 34, 35, 8, pal::cream);
    } else if (id == "zdechlPies") {
        for (double ex : {17.0, 31.0}) {
            cairo_move_to(cr, ex - 4, 16);
            cairo_line_to(cr, ex + 4, 24);
            cairo_move_to(cr, ex + 4, 16);
            cairo_line_to(cr, ex - 4, 24);
        }
        stroke(cr, 2.5);
        // With y growing downward, pi to 2 pi passes over the top, from (19, 36) through (24, 31)
        // to (29, 36): a downturned mouth.
        cairo_arc(cr, 24, 36, 5, M_PI, 2 * M_PI);
        stroke(cr, 2.5);
    } else if (id == "czolganie") {
        cairo_move_to(cr, 8, 34);
        cairo_line_to(cr, 40, 34);
        stroke(cr, 2);
        roundedRect(cr, 12, 24, 22, 8, 4);
        setColor(cr, pal::cream);
        cairo_fill_preserve(cr);
        stroke(cr, 2);
        arrow(cr, 30, 16, 40, 16);
    }
    cairo_arc(cr, 16, 13, 3, 0, 2 * M_PI);
    setColor(cr, TColor{1, 1, 1, 0.5});
    cairo_fill(cr);
    pic.liftPureBlack();
    return pic;
}

TRecipeRegistrar registrar([](TRecipeBook& book) {
    const std::pair<const char*, TColor> tricks[] = {
        {"dajGlos", pal::honey}, {"siad", pal::teal}, {"podajLewa", pal::berry}, {"podajPrawa", pal::berry},
        {"sluzyc", pal::plum}, {"waruj", pal::teal}, {"dwieLapy", pal::plum}, {"chowajSie", pal::sky},
        {"cofaj", pal::grass}, {"zdechlPies", pal::inactiveInk}, {"czolganie", pal::grass},
    };
    for (auto& [id, c] : tricks) {
        // The bindings refer to a local array that is gone once this callback returns, so the
        // recipe captures its own copies.
        std::string name = id;
        TColor badge = c;
        book.add("gfx/sztuczki/" + name + ".png", [name, badge] { return trick(name, badge); });
    }
});

}  // namespace
