// Window frames, cursors, progress dots and particles.
#include <cmath>

#include "TRecipeBook.h"
#include "WidgetKit.h"

namespace {

void outlineFill(cairo_t* cr, const TColor& fill, double lw = 2) {
    inkFill(cr, fill, pal::brown, lw);
}

TPicture cursorArrow() {
    TPicture pic(32, 32);
    cairo_t* cr = pic.cr();
    // The outline is a lambda because it is needed twice: softShadow draws it for the shadow, then
    // path(cr) lays it on the picture itself. Changing the points here keeps the two in step. The
    // tip sits at (1.5, 1.5), which leaves room for half of the 1.6 wide stroke inside the
    // picture.
    auto path = [](cairo_t* c) {
        cairo_move_to(c, 1.5, 1.5);
        cairo_line_to(c, 1.5, 23);
        cairo_line_to(c, 7, 18);
        cairo_line_to(c, 11, 27);
        cairo_line_to(c, 15.5, 25);
        cairo_line_to(c, 11.5, 16.5);
        cairo_line_to(c, 18.5, 16.5);
        cairo_close_path(c);
    };
    softShadow(pic, path, 1.5, 2, 2, 0.35);
    path(cr);
    linearFill(cr, 0, 0, 16, 26, pal::honeyHover.lighter(0.3), pal::honey);
    // The path has to survive the fill, since the stroke below runs along the same outline.
    // cairo_stroke then clears it, so the paw starts from an empty path.
    cairo_fill_preserve(cr);
    setColor(cr, pal::brown);
    cairo_set_line_width(cr, 1.6);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_stroke(cr);
    pawPath(cr, 7.2, 12.5, 5.2);
    setColor(cr, pal::brown.withAlpha(0.75));
    cairo_fill(cr);
    pic.liftPureBlack();
    return pic;
}

// An open hand whose fingertips reach the hot spot at the top left.
TPicture cursorHand() {
    TPicture pic(32, 32);
    cairo_t* cr = pic.cr();
    auto hand = [](cairo_t* c) {
        cairo_save(c);
        cairo_translate(c, 17, 17);
        // A turn of -45 degrees swings the upright fingers towards the top left. The tip of the
        // second finger, about (-2.1, -15) in this turned frame, lands near (4.9, 7.9) in the
        // picture.
        cairo_rotate(c, -M_PI / 4);
        roundedRect(c, -7, -3, 14, 15, 5);  // palm
        const double fx[4] = {-6, -2.2, 1.6, 5.2};
        const double fl[4] = {9, 12, 11.5, 9};
        // Each finger ends at y = 0, three units below the top of the palm at -3, so its rounded
        // lower end is buried in the palm and leaves no gap. The second one runs from -15 to 0.
        for (int i = 0; i < 4; ++i) roundedRect(c, fx[i] - 1.6, -3 - fl[i], 3.4, fl[i] + 3, 1.7);
        cairo_restore(c);
    };
    softShadow(pic, hand, 1.5, 2, 2, 0.3);
    hand(cr);
    setColor(cr, hex(0xFFE0C2));
    cairo_fill(cr);
    // cairo_fill has consumed the path, so the hand is laid down again for the stroke.
    hand(cr);
    setColor(cr, pal::brown);
    cairo_set_line_width(cr, 1.4);
    cairo_stroke(cr);
    // Thumb.
    cairo_save(cr);
    cairo_translate(cr, 17, 17);
    cairo_rotate(cr, -M_PI / 4);
    // The thumb gets its own frame inside the turned frame of the hand, so it is placed relative
    // to the palm and then tilted a further 0.9 radians.
    cairo_save(cr);
    cairo_translate(cr, -8, 4);
    cairo_rotate(cr, -0.9);
    roundedRect(cr, -1.7, -8, 3.6, 9, 1.8);
    // Restoring brings back the transform but keeps the current path, because cairo does not save
    // paths with the state. The thumb can therefore still be painted afterwards.
    cairo_restore(cr);
    outlineFill(cr, hex(0xFFE0C2), 1.4);
    cairo_restore(cr);
    heartPath(cr, 22, 23, 7);
    setColor(cr, pal::berry);
    cairo_fill(cr);
    pic.liftPureBlack();
    return pic;
}

TPicture cursorPaw() {
    TPicture pic(32, 32);
    cairo_t* cr = pic.cr();
    auto path = [](cairo_t* c) {
        cairo_save(c);
        cairo_translate(c, 14, 14);
        cairo_rotate(c, -M_PI / 4);
        pawPath(c, 0, 2, 20);
        cairo_restore(c);
    };
    softShadow(pic, path, 1.5, 2, 2, 0.3);
    path(cr);
    outlineFill(cr, pal::honey, 1.5);
    // A small tip marks the hot spot.
    cairo_move_to(cr, 1, 1);
    cairo_line_to(cr, 7, 3);
    cairo_line_to(cr, 3, 7);
    cairo_close_path(cr);
    outlineFill(cr, pal::honeyPressed, 1);
    pic.liftPureBlack();
    return pic;
}

// The demolish tool: a mallet whose head corner is the hot spot.
TPicture cursorMallet() {
    TPicture pic(32, 32);
    cairo_t* cr = pic.cr();
    // Handle and head share one frame, centred on (12, 12) and turned 45 degrees, so change both
    // together. The handle lies along the turned x axis and ends at 25, which is about (29.7,
    // 29.7) in the picture, just inside the 32 pixel edge.
    auto handle = [](cairo_t* c) {
        cairo_save(c);
        cairo_translate(c, 12, 12);
        cairo_rotate(c, M_PI / 4);
        roundedRect(c, 3, -2, 22, 4.5, 2);
        cairo_restore(c);
    };
    auto head = [](cairo_t* c) {
        cairo_save(c);
        cairo_translate(c, 12, 12);
        cairo_rotate(c, M_PI / 4);
        roundedRect(c, -4.5, -9, 9, 18, 3);
        cairo_restore(c);
    };
    // Both shapes go into a single shadow call, so the shadow belongs to the joined silhouette.
    softShadow(pic, [&](cairo_t* c) { handle(c); head(c); }, 1.5, 2, 2, 0.3);
    handle(cr);
    outlineFill(cr, pal::wood3, 1.4);
    // The head comes after the handle to cover the joint: the handle starts at 3, while the head
    // reaches 4.5.
    head(cr);
    outlineFill(cr, pal::berry, 1.6);
    cairo_move_to(cr, 1, 1);
    cairo_line_to(cr, 6, 2.5);
    cairo_line_to(cr, 2.5, 6);
    cairo_close_path(cr);
    outlineFill(cr, pal::cream, 1);
    pic.liftPureBlack();
    return pic;
}

TPicture dot(int size, bool full) {
    TPicture pic(size, size);
    cairo_t* cr = pic.cr();
    // The margin of 2 holds the outer half of the 1.5 wide stroke. For size 16 the radius is 6 and
    // the ink ends at 6.75 of the available 8. Full and empty dots share this radius, so swapping
    // them does not shift the outline.
    double c = size / 2.0, r = size / 2.0 - 2;
    if (full) {
        cairo_arc(cr, c, c, r, 0, 2 * M_PI);
        radialFill(cr, c - r * 0.3, c - r * 0.3, 0, r * 1.4, pal::honeyHover.lighter(0.4), pal::honeyPressed);
        cairo_fill_preserve(cr);
        setColor(cr, pal::brown);
        cairo_set_line_width(cr, 1.5);
        cairo_stroke(cr);
        cairo_arc(cr, c - r * 0.3, c - r * 0.35, r * 0.28, 0, 2 * M_PI);
        setColor(cr, TColor{1, 1, 1, 0.7});
        cairo_fill(cr);
    } else {
        cairo_arc(cr, c, c, r, 0, 2 * M_PI);
        setColor(cr, pal::cream.withAlpha(0.9));
        cairo_fill_preserve(cr);
        setColor(cr, pal::brownSoft.withAlpha(0.8));
        cairo_set_line_width(cr, 1.5);
        cairo_stroke(cr);
    }
    pic.liftPureBlack();
    return pic;
}

// A soft glow: colour at the centre fading to nothing, so that additive
// drawing adds light and alpha drawing fades out.
TPicture glow(int size, const TColor& c, double core) {
    TPicture pic(size, size);
    cairo_t* cr = pic.cr();
    double m = size / 2.0;
    cairo_pattern_t* p = cairo_pattern_create_radial(m, m, 0, m, m, m);
    cairo_pattern_add_color_stop_rgba(p, 0, 1, 1, 1, 1);
    // The core value is a fraction of the radius, from 0 to 1, at which white has turned into the
    // given colour. With size 24 and core 0.2 that happens 2.4 pixels from the centre.
    cairo_pattern_add_color_stop_rgba(p, core, c.r, c.g, c.b, 0.85);
    cairo_pattern_add_color_stop_rgba(p, 1, c.r, c.g, c.b, 0);
    cairo_set_source(cr, p);
    cairo_paint(cr);
    // The context holds its own reference to the pattern, so this only gives up ours.
    cairo_pattern_destroy(p);
    return pic;
}

TPicture sparkleStar() {
    TPicture pic = glow(32, hex(0xFFE08A), 0.25);
    cairo_t* cr = pic.cr();
    // The star is painted over the finished glow, which stays visible around its points.
    starPath(cr, 16, 16.5, 12, 5, 0);
    radialFill(cr, 16, 16, 0, 12, pal::white, hex(0xFFD54F));
    cairo_fill(cr);
    return pic;
}

TPicture sleepZ() {
    TPicture pic(24, 24);
    cairo_t* cr = pic.cr();
    useFont(cr, TFontKind::Aklatan, 22);
    drawText(cr, "Z", 12, 20, TAlign::Center, hex(0xDDEBFF), pal::skyNight.withAlpha(0.6), 1.2);
    return pic;
}

TPicture waterDrop() {
    TPicture pic(16, 20);
    cairo_t* cr = pic.cr();
    cairo_move_to(cr, 8, 1);
    cairo_curve_to(cr, 10, 6, 14, 9, 14, 13);
    // Angles grow clockwise on screen, so the arc from 0 to pi passes through the bottom, from
    // (14, 13) by way of (8, 19) to (2, 13). The last curve then returns to the tip at (8, 1).
    cairo_arc(cr, 8, 13, 6, 0, M_PI);
    cairo_curve_to(cr, 2, 9, 6, 6, 8, 1);
    radialFill(cr, 6, 11, 0, 9, hex(0xE3F6FF), hex(0x4FC3F7, 0.8));
    cairo_fill(cr);
    cairo_arc(cr, 6, 13, 1.6, 0, 2 * M_PI);
    setColor(cr, TColor{1, 1, 1, 0.9});
    cairo_fill(cr);
    return pic;
}

TPicture bubble() {
    TPicture pic(24, 24);
    cairo_t* cr = pic.cr();
    cairo_arc(cr, 12, 12, 10, 0, 2 * M_PI);
    // The gradient starts at radius 4 rather than 0, which keeps the middle nearly clear and
    // gathers the colour at the rim.
    radialFill(cr, 12, 12, 4, 10.5, hex(0xB3E5FC, 0.1), hex(0xE1F5FE, 0.85));
    cairo_fill(cr);
    cairo_arc(cr, 8, 8, 2.6, 0, 2 * M_PI);
    setColor(cr, TColor{1, 1, 1, 0.95});
    cairo_fill(cr);
    return pic;
}

TPicture medCross() {
    TPicture pic(24, 24);
    cairo_t* cr = pic.cr();
    cairo_arc(cr, 12, 12, 10.5, 0, 2 * M_PI);
    setColor(cr, pal::white.withAlpha(0.9));
    cairo_fill(cr);
    roundedRect(cr, 9, 4, 6, 16, 1.5);
    roundedRect(cr, 4, 9, 16, 6, 1.5);
    // Both bars are filled as one path, so their overlap in the middle gets the same single coat
    // of colour.
    setColor(cr, pal::teal);
    cairo_fill(cr);
    return pic;
}

TPicture loveHeart() {
    TPicture pic(24, 24);
    cairo_t* cr = pic.cr();
    heartPath(cr, 12, 13, 19);
    radialFill(cr, 9, 9, 0, 14, hex(0xFF9EB0), pal::berry);
    cairo_fill(cr);
    cairo_arc(cr, 8, 9, 2, 0, 2 * M_PI);
    setColor(cr, TColor{1, 1, 1, 0.8});
    cairo_fill(cr);
    return pic;
}

TPicture whiteDrop() {
    // Tinted by the game (food and water drops): white, soft edge.
    TPicture pic(14, 14);
    cairo_t* cr = pic.cr();
    cairo_arc(cr, 7, 7, 6, 0, 2 * M_PI);
    radialFill(cr, 6, 6, 0, 7, pal::white, pal::white.withAlpha(0.2));
    cairo_fill(cr);
    return pic;
}

// Constructing this object during static initialisation passes the list of recipes to the
// registrar. A new picture needs an entry here, pairing its path with a callable that returns the
// picture.
TRecipeRegistrar registrar([](TRecipeBook& book) {
    for (int n = 1; n <= 6; ++n)
        for (const char* piece : {"lg", "g", "pg", "l", "s", "p", "ld", "d", "pd"}) {
            std::string name = piece;
            // The nine piece names and six numbers give 54 paths, for example "lg" with 1 becomes
            // gfx/gui/window/lg1.png. The lambda copies n and name, so it stays valid after the
            // loop has moved on.
            book.add("gfx/gui/window/" + name + std::to_string(n) + ".png",
                     [n, name] { return framePiece(n, name); });
        }

    book.add("gfx/kursory/kursor.png", cursorArrow);
    book.add("gfx/kursory/kursor_glaszcz.png", cursorHand);
    book.add("gfx/kursory/kursor_lapa.png", cursorPaw);
    book.add("gfx/kursory/buld.png", cursorMallet);

    // The dots take arguments, so they are wrapped in lambdas, whereas the cursor functions above
    // can be passed as they are.
    book.add("gfx/gui/loading/kropa.png", [] { return dot(16, true); });
    book.add("gfx/gui/loading/kropa-empty.png", [] { return dot(16, false); });
    book.add("gfx/gui/opcje/kropa.png", [] { return dot(20, true); });
    book.add("gfx/gui/opcje/kropa-empty.png", [] { return dot(20, false); });

    book.add("gfx/particles/particle0.png", whiteDrop);
    book.add("gfx/particles/particle1.png", [] { return glow(24, hex(0xE1A6FF), 0.2); });
    book.add("gfx/particles/particle2.png", [] { return glow(24, hex(0xA6FFE9), 0.2); });
    book.add("gfx/particles/star.png", sparkleStar);
    book.add("gfx/particles/z.png", sleepZ);
    book.add("gfx/particles/woda.png", waterDrop);
    book.add("gfx/particles/banka.png", bubble);
    book.add("gfx/particles/med.png", medCross);
    book.add("gfx/particles/love.png", loveHeart);
});

}  // namespace
