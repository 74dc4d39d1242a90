// Item pictures for the shop and the belongings (about 72 px, within the
// 80 x 80 detail box), the pouring cans, and the trophies.
#include <cmath>

#include "TRecipeBook.h"
#include "WidgetKit.h"

namespace {

// Sets the canvas size only. The drawings below use fixed pixel coordinates made for 72, so
// another value would crop them or add empty space, not scale them.
constexpr int kItem = 72;

// Paints the current path, so the shape has to be built before the call. The outline is brown, and
// small details pass a thinner width than the default.
void inked(cairo_t* cr, const TColor& fill, double lw = 2.2) {
    inkFill(cr, fill, pal::brown, lw);
}

// The corner radius is half the shorter side, which gives a bar with round ends: 5 by 26 gets a
// radius of 2.5. It is half transparent and has to come after the surface it lies on.
void shine(cairo_t* cr, double x, double y, double w, double h) {
    roundedRect(cr, x, y, w, h, std::min(w, h) / 2);
    setColor(cr, TColor{1, 1, 1, 0.5});
    cairo_fill(cr);
}

// The text is centred on cx, so callers pass the middle of the object and need not know how wide
// the word is.
void label(cairo_t* cr, const std::string& text, double cx, double y, double size, const TColor& ink) {
    useFont(cr, TFontKind::Aklatan, size);
    drawText(cr, text, cx, y, TAlign::Center, ink);
}

// A sack of food, a tin, a bottle...
TPicture foodSack(const TColor& c, const std::string& word) {
    TPicture pic(kItem, kItem);
    cairo_t* cr = pic.cr();
    cairo_move_to(cr, 16, 14);
    cairo_line_to(cr, 56, 14);
    cairo_curve_to(cr, 62, 30, 62, 56, 58, 66);
    cairo_line_to(cr, 14, 66);
    cairo_curve_to(cr, 10, 56, 10, 30, 16, 14);
    cairo_close_path(cr);
    inked(cr, c);
    // The folded top starts and ends on the corners of the sack and is left open between them,
    // since the body already has an edge at y 14.
    cairo_move_to(cr, 16, 14);
    cairo_line_to(cr, 24, 6);
    cairo_line_to(cr, 48, 6);
    cairo_line_to(cr, 56, 14);
    inked(cr, c.darker(0.15));
    pawPath(cr, 36, 38, 20);
    setColor(cr, pal::cream);
    cairo_fill(cr);
    // The size of 9 is shared by the words of the various sacks, from "FOOD" to "PREMIUM", and a
    // new word has to fit the same width.
    label(cr, word, 36, 60, 9, pal::cream);
    shine(cr, 18, 18, 5, 26);
    pic.liftPureBlack();
    return pic;
}

TPicture tin(const TColor& c) {
    TPicture pic(kItem, kItem);
    cairo_t* cr = pic.cr();
    roundedRect(cr, 12, 20, 48, 44, 8);
    inked(cr, c);
    // The lid is centred on the top edge of the body, with a half width of 24 to match the body's
    // 48. It is drawn second so that it hides the straight edge and makes the tin look round.
    ellipsePath(cr, 36, 20, 24, 7);
    inked(cr, hex(0xCFD8DC));
    roundedRect(cr, 14, 32, 44, 18, 3);
    setColor(cr, pal::cream);
    cairo_fill(cr);
    // The helper takes a function that traces the bone instead of using the current path. The bone
    // sits at y 41, the middle of the label band from 32 to 50.
    fillWithOuterOutline(cr, [&] { bonePath(cr, 36, 41, 30, 9); }, pal::wood3, pal::brown, 1.5);
    shine(cr, 15, 24, 4, 30);
    pic.liftPureBlack();
    return pic;
}

// The flag picks the cap colour and the word, while the liquid colour is passed separately, so
// callers must keep the two in step: white goes with true for milk, pale blue with false for
// water.
TPicture bottle(const TColor& liquid, bool milk) {
    TPicture pic(kItem, kItem);
    cairo_t* cr = pic.cr();
    cairo_move_to(cr, 28, 4);
    cairo_line_to(cr, 44, 4);
    cairo_line_to(cr, 44, 16);
    cairo_curve_to(cr, 56, 22, 56, 30, 56, 36);
    cairo_line_to(cr, 56, 64);
    cairo_curve_to(cr, 56, 68, 16, 68, 16, 64);
    cairo_line_to(cr, 16, 36);
    cairo_curve_to(cr, 16, 30, 16, 22, 28, 16);
    cairo_close_path(cr);
    inked(cr, liquid);
    // The cap spans y 0 to 8 and is wider than the neck by 2 pixels on each side, so it hides the
    // neck's top edge at y 4.
    roundedRect(cr, 26, 0, 20, 8, 3);
    inked(cr, milk ? pal::berry : pal::teal);
    roundedRect(cr, 18, 38, 36, 16, 3);
    setColor(cr, pal::white.withAlpha(0.85));
    cairo_fill(cr);
    label(cr, milk ? "MILK" : "H2O", 36, 51, 11, pal::brown);
    shine(cr, 20, 24, 5, 34);
    pic.liftPureBlack();
    return pic;
}

// The can the game tilts over a bowl while it pours.
TPicture pouringCan(const TColor& c) {
    // This canvas is 56 pixels, not kItem. The body takes the left part and leaves the right side
    // to the spout.
    TPicture pic(56, 56);
    cairo_t* cr = pic.cr();
    roundedRect(cr, 8, 14, 34, 38, 6);
    inked(cr, c);
    // The spout begins on the body's right edge, x 42, and rises to the right, so that is the side
    // the can pours from.
    cairo_move_to(cr, 42, 18);
    cairo_line_to(cr, 54, 10);
    cairo_line_to(cr, 54, 16);
    cairo_line_to(cr, 42, 26);
    cairo_close_path(cr);
    inked(cr, c.darker(0.1));
    // The handle is the upper half of a circle around the body's centre line, x 25. Its top is at
    // y 2, and with a 3 pixel stroke it still stays inside the canvas.
    cairo_arc(cr, 25, 14, 12, M_PI, 2 * M_PI);
    setColor(cr, pal::brown);
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
    pawPath(cr, 25, 34, 14);
    setColor(cr, pal::cream);
    cairo_fill(cr);
    pic.liftPureBlack();
    return pic;
}

TPicture filmRoll() {
    TPicture pic(kItem, kItem);
    cairo_t* cr = pic.cr();
    roundedRect(cr, 14, 14, 32, 48, 6);
    inked(cr, pal::honey);
    roundedRect(cr, 20, 8, 20, 8, 2);
    inked(cr, hex(0x90A4AE));
    // The strip is left open on the side where it leaves the roll, whose right edge is also at x
    // 46.
    cairo_move_to(cr, 46, 24);
    cairo_line_to(cr, 64, 24);
    cairo_line_to(cr, 64, 52);
    cairo_line_to(cr, 46, 52);
    inked(cr, hex(0x6D4C41));
    // Two rows of three holes, at x 50, 55 and 60. The last one ends at 63, inside the strip's
    // edge at 64. All six are gathered in one path and filled after the loop.
    for (int i = 0; i < 3; ++i) {
        cairo_rectangle(cr, 50 + i * 5, 27, 3, 3);
        cairo_rectangle(cr, 50 + i * 5, 46, 3, 3);
    }
    setColor(cr, pal::cream);
    cairo_fill(cr);
    // The photos one film gives: "porcje" of the shop's FILM (data/inne.dat).
    label(cr, "10", 30, 44, 14, pal::brown);
    pic.liftPureBlack();
    return pic;
}

// Starts from a finished sack and adds a tilted bone over its upper right corner, so changes to
// foodSack also show here.
TPicture treatBag() {
    TPicture pic = foodSack(pal::berry, "TREATS");
    cairo_t* cr = pic.cr();
    cairo_save(cr);
    cairo_translate(cr, 54, 14);
    cairo_rotate(cr, -0.6);
    fillWithOuterOutline(cr, [&] { bonePath(cr, 0, 0, 26, 8); }, pal::cream, pal::brown, 1.5);
    cairo_restore(cr);
    return pic;
}

TPicture soapBar(const TColor& c, int bubbles) {
    TPicture pic(kItem, kItem);
    cairo_t* cr = pic.cr();
    roundedRect(cr, 10, 30, 52, 30, 12);
    inked(cr, c);
    shine(cr, 16, 34, 22, 5);
    // Bubbles step 14 pixels to the right, and the odd ones are higher and larger: (20, 20) with
    // radius 6, (34, 12) with radius 8, (48, 20) with radius 6. The recipes ask for one to three.
    // A fourth would reach x 70 and still fit; a fifth would leave the canvas.
    for (int i = 0; i < bubbles; ++i) {
        cairo_arc(cr, 20 + i * 14, 20 - (i % 2) * 8, 6 + (i % 2) * 2, 0, 2 * M_PI);
        inked(cr, hex(0xE1F5FE), 1.5);
    }
    pic.liftPureBlack();
    return pic;
}

TPicture perfume() {
    TPicture pic(kItem, kItem);
    cairo_t* cr = pic.cr();
    // Built from the bottom up with overlaps: the neck reaches 2 pixels into the body and the ball
    // 3 pixels into the neck, so each later part covers the edge of the one below.
    roundedRect(cr, 16, 26, 40, 40, 12);
    inked(cr, pal::plum.lighter(0.35));
    roundedRect(cr, 28, 12, 16, 16, 3);
    inked(cr, pal::honey);
    cairo_arc(cr, 36, 9, 6, 0, 2 * M_PI);
    inked(cr, pal::berry);
    heartPath(cr, 36, 48, 18);
    setColor(cr, pal::white);
    cairo_fill(cr);
    shine(cr, 20, 30, 5, 22);
    pic.liftPureBlack();
    return pic;
}

// Brush n (1..6): from a plain comb to a luxury brush.
TPicture brush(int n) {
    // The number n is used as n - 1 to pick a colour, so it must stay between 1 and 6.
    const TColor bodies[6] = {pal::wood3, pal::teal, pal::berry, pal::plum, pal::honey, pal::sky};
    TPicture pic(kItem, kItem);
    cairo_t* cr = pic.cr();
    cairo_save(cr);
    cairo_translate(cr, 36, 36);
    cairo_rotate(cr, -0.6);
    roundedRect(cr, -32, -6, 30, 12, 6);
    inked(cr, bodies[n - 1].lighter(0.15));
    // The head grows upward with n while its lower edge stays at y 8, where the bristles start: n
    // = 1 spans -15 to 8, n = 6 spans -20 to 8.
    roundedRect(cr, -4, -14 - n, 34, 22 + n, 6);
    inked(cr, bodies[n - 1]);
    setColor(cr, pal::brown);
    cairo_set_line_width(cr, 1.6);
    int bristles = 4 + n;
    for (int i = 0; i < bristles; ++i) {
        // Spreads the bristles evenly from x 0 to 28 whatever their number: 5 of them stand 7
        // apart for n = 1, and 10 stand about 3.1 apart for n = 6. The factor is written as 28.0
        // to keep the division from being an integer one.
        double x = 0 + i * 28.0 / (bristles - 1);
        cairo_move_to(cr, x, 8);
        cairo_line_to(cr, x, 16);
    }
    cairo_stroke(cr);
    // Brushes 5 and 6 also carry a star on the head. It is drawn before the restore so that it
    // tilts with the brush.
    if (n >= 5) {
        starPath(cr, 13, -4, 6, 2.5, 0);
        inked(cr, pal::white, 1.2);
    }
    cairo_restore(cr);
    pic.liftPureBlack();
    return pic;
}

// Trophies, drawn at scale 0.3 to 1.0 by level, handle centred.
TPicture rosette() {
    TPicture pic(90, 120);
    cairo_t* cr = pic.cr();
    // The sign mirrors one tail around the centre line x 45, giving outer tips at 21 and 69. The
    // tails come first so that the flower covers their upper ends.
    for (int s : {-1, 1}) {
        cairo_move_to(cr, 45 + s * 6, 60);
        cairo_line_to(cr, 45 + s * 24, 114);
        cairo_line_to(cr, 45 + s * 12, 104);
        cairo_line_to(cr, 45 + s * 4, 116);
        cairo_close_path(cr);
        inked(cr, pal::teal);
    }
    // Fourteen circles, pi/7 apart, make one full turn at radius 30 and are painted as one shape.
    // They reach inward to radius 18, and the cream disc of radius 24 drawn next hides their inner
    // edges.
    for (int p = 0; p < 14; ++p) {
        double a = p * M_PI / 7;
        cairo_arc(cr, 45 + std::cos(a) * 30, 48 + std::sin(a) * 30, 12, 0, 2 * M_PI);
    }
    inked(cr, pal::teal.lighter(0.2));
    cairo_arc(cr, 45, 48, 24, 0, 2 * M_PI);
    inked(cr, pal::cream);
    pawPath(cr, 45, 50, 24);
    setColor(cr, pal::teal);
    cairo_fill(cr);
    pic.liftPureBlack();
    return pic;
}

TPicture ribbon() {
    TPicture pic(80, 120);
    cairo_t* cr = pic.cr();
    cairo_move_to(cr, 14, 6);
    cairo_line_to(cr, 66, 6);
    cairo_line_to(cr, 66, 112);
    cairo_line_to(cr, 40, 96);
    cairo_line_to(cr, 14, 112);
    cairo_close_path(cr);
    inked(cr, pal::berry);
    // The stripes run 8 pixels inside each edge and stop at y 100. The slanted lower edge is at
    // about y 107 there, so they do not stick out below the ribbon.
    cairo_move_to(cr, 22, 6);
    cairo_line_to(cr, 22, 100);
    cairo_move_to(cr, 58, 6);
    cairo_line_to(cr, 58, 100);
    setColor(cr, hex(0xFFD54F));
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
    starPath(cr, 40, 40, 16, 7, 0);
    inked(cr, hex(0xFFD54F), 1.8);
    pic.liftPureBlack();
    return pic;
}

TPicture statuette() {
    TPicture pic(90, 120);
    cairo_t* cr = pic.cr();
    roundedRect(cr, 16, 96, 58, 20, 4);
    inked(cr, pal::wood2);
    cairo_move_to(cr, 22, 14);
    cairo_line_to(cr, 68, 14);
    cairo_curve_to(cr, 68, 56, 56, 66, 45, 66);
    cairo_curve_to(cr, 34, 66, 22, 56, 22, 14);
    cairo_close_path(cr);
    inked(cr, hex(0xFFD54F));
    // Each handle is a half circle open toward the cup. The left one goes from 0.5 pi to 1.5 pi
    // through the leftmost point, the right one from -0.5 pi to 0.5 pi through the rightmost.
    for (int s : {-1, 1}) {
        cairo_arc(cr, 45 + s * 26, 30, 10, s < 0 ? 0.5 * M_PI : -0.5 * M_PI, s < 0 ? 1.5 * M_PI : 0.5 * M_PI);
        setColor(cr, pal::brown);
        cairo_set_line_width(cr, 5);
        cairo_stroke(cr);
    }
    // The stem is drawn after cup and base and overlaps each by 2 pixels, which hides both joints.
    roundedRect(cr, 39, 64, 12, 34, 3);
    inked(cr, hex(0xFFC107));
    bonePath(cr, 45, 36, 26, 8);
    setColor(cr, pal::cream);
    cairo_fill(cr);
    shine(cr, 28, 18, 5, 30);
    pic.liftPureBlack();
    return pic;
}

// Toys, as the shop and the toy chooser show them.
TPicture toy(int kind) {
    TPicture pic(kItem, kItem);
    cairo_t* cr = pic.cr();
    // The shadow is common to all kinds and comes first, so the toy lies on top of it.
    ellipsePath(cr, 38, 64, 24, 4);
    setColor(cr, TColor{0.2, 0.1, 0.05, 0.2});
    cairo_fill(cr);
    if (kind == 0 || kind == 1) {  // rubber ball, tennis ball
        cairo_arc(cr, 36, 36, 24, 0, 2 * M_PI);
        inked(cr, kind ? hex(0xD4E157) : pal::berry);
        // For the tennis ball the seam is an arc around a point outside the ball, (8, 36), bulging
        // to x 34. At 0.9 radians its ends lie about 23.6 from the ball's centre, just within the
        // radius of 24. The rubber ball instead gets a streak along its own rim.
        cairo_arc(cr, kind ? 8 : 36, 36, kind ? 26 : 24, kind ? -0.9 : -0.3, kind ? 0.9 : 1.2);
        setColor(cr, kind ? pal::white : pal::cream);
        cairo_set_line_width(cr, 4);
        cairo_stroke(cr);
        if (kind) {
            // The second seam mirrors the first around x 36, and colour and line width carry over
            // from the stroke before.
            cairo_arc(cr, 64, 36, 26, M_PI - 0.9, M_PI + 0.9);
            cairo_stroke(cr);
        }
        shine(cr, 22, 20, 10, 6);
    } else if (kind == 2) {  // chew bone
        cairo_save(cr);
        cairo_translate(cr, 36, 36);
        cairo_rotate(cr, -0.5);
        fillWithOuterOutline(cr, [&] { bonePath(cr, 0, 0, 56, 16); }, pal::cream, pal::brown, 2.2);
        cairo_restore(cr);
    } else if (kind == 3) {  // throwing ring
        // A wide brown stroke with a narrower teal one on the same path leaves a rim of 2.5 pixels
        // on both sides. The first stroke must preserve the path for the second. The rope below
        // uses the same method with widths 12 and 8.
        cairo_arc(cr, 36, 36, 20, 0, 2 * M_PI);
        setColor(cr, pal::brown);
        cairo_set_line_width(cr, 15);
        cairo_stroke_preserve(cr);
        setColor(cr, pal::teal);
        cairo_set_line_width(cr, 10);
        cairo_stroke(cr);
    } else {  // tug rope
        cairo_move_to(cr, 10, 50);
        cairo_curve_to(cr, 24, 14, 48, 58, 62, 22);
        setColor(cr, pal::brown);
        cairo_set_line_width(cr, 12);
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        cairo_stroke_preserve(cr);
        setColor(cr, pal::honey.lighter(0.2));
        cairo_set_line_width(cr, 8);
        cairo_stroke(cr);
        for (double kx : {10.0, 62.0}) {
            // The knots sit on the two ends of the curve, so the y value is chosen from x: 50 for
            // the left end and 22 for the right. Moving an end of the rope means changing these
            // numbers as well.
            cairo_arc(cr, kx, kx < 30 ? 50 : 22, 8, 0, 2 * M_PI);
            inked(cr, pal::berry);
        }
    }
    pic.liftPureBlack();
    return pic;
}

TRecipeRegistrar registrar([](TRecipeBook& book) {
    const char* toys[5] = {"pilka_gum", "pilka_tenis", "kosc", "ringo", "sznor"};
    // The position in the list is the kind given to toy, so the order of names has to follow the
    // branches there: 0 and 1 are the balls, 2 the bone, 3 the ring and 4 the rope. The index is
    // captured by value, since the loop variable is gone when the picture is drawn.
    for (int k = 0; k < 5; ++k) book.add(std::string("gfx/zabawki/") + toys[k] + ".png", [k] { return toy(k); });
    book.add("gfx/przedmioty/karma.png", [] { return foodSack(pal::teal, "FOOD"); });
    book.add("gfx/przedmioty/karma_tania.png", [] { return foodSack(pal::inactiveInk.darker(0.2), "BUDGET"); });
    book.add("gfx/przedmioty/karma_premium.png", [] { return foodSack(pal::plum, "PREMIUM"); });
    book.add("gfx/przedmioty/puszka.png", [] { return tin(pal::berry); });
    book.add("gfx/przedmioty/woda.png", [] { return bottle(hex(0x81D4FA), false); });
    book.add("gfx/przedmioty/mleko.png", [] { return bottle(pal::white, true); });
    book.add("gfx/przedmioty/puszka_jedzenie.png", [] { return pouringCan(pal::berry); });
    book.add("gfx/przedmioty/puszka_woda.png", [] { return pouringCan(pal::teal); });
    // Drawings without parameters are registered directly; the others need a lambda to fix their
    // colours, words or counts.
    book.add("gfx/przedmioty/film.png", filmRoll);
    book.add("gfx/przedmioty/kosci.png", treatBag);
    book.add("gfx/przedmioty/mydlo.png", [] { return soapBar(pal::cream, 1); });
    book.add("gfx/przedmioty/mydlo_zapachowe.png", [] { return soapBar(pal::berry.lighter(0.4), 2); });
    book.add("gfx/przedmioty/mydlo_luksusowe.png", [] { return soapBar(pal::honey.lighter(0.2), 3); });
    book.add("gfx/przedmioty/perfumy.png", perfume);
    // Counts from 1, so the same n serves as the file number and as the argument brush expects.
    for (int n = 1; n <= 6; ++n)
        book.add("gfx/przedmioty/szczotka" + std::to_string(n) + ".png", [n] { return brush(n); });
    book.add("gfx/trofea/kokarda.png", rosette);
    book.add("gfx/trofea/wstega.png", ribbon);
    book.add("gfx/trofea/statuetka.png", statuette);
});

}  // namespace
