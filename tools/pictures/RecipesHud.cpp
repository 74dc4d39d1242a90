// The in-game head-up display: panels, the tool bar, exits, the treat
// button, and the bowl front drawn over the eating dog.
#include <cmath>

#include "TRecipeBook.h"
#include "WidgetKit.h"

namespace {

// Opaque: flowers and grass showing through put ghosts behind the labels.
const TColor kHudPaper = hex(0x5D4037);

// Dark panels: the game writes white and yellow text on them.
TPicture hudPanel(int w, int h, bool bleedRight, bool bleedBottom) {
    TPicture pic(w, h);
    cairo_t* cr = pic.cr();
    double pw = bleedRight ? w + 30 : w - 6, ph = bleedBottom ? h + 30 : h - 6;
    roundedRect(cr, 3, 3, pw, ph, 14);
    linearFill(cr, 0, 0, 0, h, kHudPaper.lighter(0.08), kHudPaper);
    cairo_fill_preserve(cr);
    setColor(cr, pal::honey.withAlpha(0.9));
    cairo_set_line_width(cr, 2.5);
    cairo_stroke(cr);
    roundedRect(cr, 7, 7, pw - 8, ph - 8, 10);
    setColor(cr, pal::cream.withAlpha(0.18));
    cairo_set_line_width(cr, 1.2);
    cairo_stroke(cr);
    pic.liftPureBlack();
    return pic;
}

TPicture needsPanel() { return hudPanel(180, 150, true, true); }

// The clock text is centred over the whole panel, so it stays plain.
TPicture clockPanel() { return hudPanel(72, 36, false, false); }

TPicture cashPanel() {
    TPicture pic = hudPanel(128, 36, false, false);
    cairo_t* cr = pic.cr();
    // A coin on the left; the amount is right-aligned by the game.
    cairo_arc(cr, 18, 18, 9, 0, 2 * M_PI);
    radialFill(cr, 15, 15, 0, 11, hex(0xFFF3B0), pal::honeyPressed);
    cairo_fill_preserve(cr);
    setColor(cr, pal::brown);
    cairo_set_line_width(cr, 1.5);
    cairo_stroke(cr);
    pawPath(cr, 18, 18.5, 8);
    setColor(cr, pal::brown.withAlpha(0.6));
    cairo_fill(cr);
    return pic;
}

TButtonLook tab(TIconFn icon) {
    TButtonLook look = iconLookOn(std::move(icon), pal::cream);
    look.fontSize = 14;
    return look;
}

// A round bowl seen from slightly above: the opening is an ellipse at the
// top, the body narrows toward the floor. `frontOnly` draws the body and the
// near half of the rim: what covers the dog's muzzle while it eats.
void bowlBody(cairo_t* cr, double w, double h, const TColor& body) {
    const double cx = w / 2, rimY = 13, rx = w / 2 - 3, ry = 9;
    cairo_move_to(cr, cx - rx, rimY);
    cairo_curve_to(cr, cx - rx, rimY + ry * 1.2, cx - rx, rimY + ry * 1.2, cx - rx, rimY);
    cairo_line_to(cr, cx - rx * 0.72, h - 6);
    cairo_curve_to(cr, cx - rx * 0.5, h - 2, cx + rx * 0.5, h - 2, cx + rx * 0.72, h - 6);
    cairo_line_to(cr, cx + rx, rimY);
    cairo_curve_to(cr, cx + rx * 0.6, rimY + ry * 1.1, cx - rx * 0.6, rimY + ry * 1.1, cx - rx, rimY);
    cairo_close_path(cr);
    linearFill(cr, 0, 0, w, 0, body.lighter(0.3), body.darker(0.12));
    cairo_fill_preserve(cr);
    setColor(cr, pal::brown.withAlpha(0.7));
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
    // Near half of the rim.
    cairo_save(cr);
    cairo_translate(cr, cx, rimY);
    cairo_scale(cr, rx, ry);
    cairo_arc(cr, 0, 0, 1, 0, M_PI);
    cairo_restore(cr);
    setColor(cr, body.lighter(0.45));
    cairo_set_line_width(cr, 3.5);
    cairo_stroke(cr);
    pawPath(cr, cx, rimY + (h - rimY) * 0.55, (h - rimY) * 0.42);
    setColor(cr, pal::cream.withAlpha(0.85));
    cairo_fill(cr);
}

TPicture bowl(const TColor& body, const TColor& inside, bool frontOnly) {
    const int w = 80, h = 44;
    TPicture p(w, h);
    cairo_t* cr = p.cr();
    if (!frontOnly) {
        ellipsePath(cr, w / 2.0 + 3, h - 4, w * 0.36, 4);
        setColor(cr, TColor{0.2, 0.1, 0.05, 0.22});
        cairo_fill(cr);
        // The opening: far rim, then what the bowl holds.
        ellipsePath(cr, w / 2.0, 13, w / 2.0 - 3, 9);
        setColor(cr, body.darker(0.1));
        cairo_fill_preserve(cr);
        setColor(cr, pal::brown.withAlpha(0.7));
        cairo_set_line_width(cr, 2);
        cairo_stroke(cr);
        ellipsePath(cr, w / 2.0, 14, w / 2.0 - 9, 6);
        setColor(cr, inside);
        cairo_fill(cr);
        ellipsePath(cr, w / 2.0 - 8, 12.5, 9, 2);
        setColor(cr, TColor{1, 1, 1, 0.45});
        cairo_fill(cr);
    }
    bowlBody(cr, w, h, body);
    p.liftPureBlack();
    return p;
}

TRecipeRegistrar registrar([](TRecipeBook& book) {
    book.add("gfx/gui/main/panel.png", needsPanel);
    book.add("gfx/gui/main/panelZegara.png", clockPanel);
    book.add("gfx/gui/main/panelKasy.png", cashPanel);

    struct Icon { const char* path; TIconFn icon; TColor base; int size; };
    const Icon iconsList[] = {
        {"gfx/gui/main/b_przedmioty.png", icons::bag, pal::honey, 54},
        {"gfx/gui/main/b_zakupy.png", icons::cart, pal::honey, 54},
        {"gfx/gui/main/b_lokacje.png", icons::map, pal::honey, 54},
        {"gfx/gui/main/b_kalendarz.png", icons::calendar, pal::honey, 54},
        {"gfx/gui/main/b_zabawki.png", icons::ball, pal::honey, 54},
        {"gfx/gui/main/b_przywolaj.png", icons::whistle, pal::teal.lighter(0.3), 54},
        {"gfx/gui/main/b_foto.png", icons::camera, pal::honey, 46},
        {"gfx/gui/main/b_kosc.png", icons::bone, pal::berry.lighter(0.2), 60},
        {"gfx/gui/main/b_main.png", icons::pause, pal::cream, 48},
        {"gfx/gui/main/b_left.png", [](cairo_t* c, double x, double y, double s, const TColor& i) { icons::arrow(c, x, y, s, i, 0); }, pal::honey, 56},
        {"gfx/gui/main/b_right.png", [](cairo_t* c, double x, double y, double s, const TColor& i) { icons::arrow(c, x, y, s, i, 1); }, pal::honey, 56},
        {"gfx/gui/main/b_up.png", [](cairo_t* c, double x, double y, double s, const TColor& i) { icons::arrow(c, x, y, s, i, 2); }, pal::honey, 56},
    };
    for (const Icon& ic : iconsList) {
        TButtonLook look = iconLookOn(ic.icon, ic.base);
        int s = ic.size;
        book.add(ic.path, [look, s] { return fstepStrip(s, s, "", look); });
    }
    book.add("gfx/gui/main/b_potrzeby.png", [] { return fstepStrip(76, 30, "Needs", tab(nullptr)); });
    book.add("gfx/gui/main/b_cechy.png", [] { return fstepStrip(76, 30, "Traits", tab(nullptr)); });
    book.add("gfx/gui/main/b_hide.png", [] {
        return fstepStrip(40, 30, "", tab([](cairo_t* c, double x, double y, double s, const TColor& i) { icons::eye(c, x, y, s, i, false); }));
    });
    book.add("gfx/gui/main/b_show.png", [] {
        return fstepStrip(44, 40, "", iconLookOn([](cairo_t* c, double x, double y, double s, const TColor& i) { icons::eye(c, x, y, s, i, true); }, pal::cream));
    });

    book.add("gfx/elementy/miska-jedzenie.png", [] { return bowl(pal::berry, hex(0xB07A4A), false); });
    book.add("gfx/elementy/miska-picie.png", [] { return bowl(pal::teal, hex(0x81D4FA), false); });
    // Same size and place as the food bowl: only its front, over the muzzle.
    book.add("gfx/elementy/miska-gfx.png", [] { return bowl(pal::berry, {}, true); });
});

}  // namespace
