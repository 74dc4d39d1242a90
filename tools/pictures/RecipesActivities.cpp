// Panels of the screens that draw no background of their own, the agility
// obstacles' buttons and the training commands.
#include <cmath>

#include "TRecipeBook.h"
#include "WidgetKit.h"

namespace {

// A cream panel with an optional title, as one static picture widget.
TPicture titledPanel(int w, int h, const std::string& title) {
    TPicture pic(w, h);
    panel(pic, 6, 4, w - 12, h - 14, 18, pal::cream, pal::brown);
    if (!title.empty()) {
        cairo_t* cr = pic.cr();
        useFont(cr, TFontKind::Aklatan, 26);
        drawText(cr, title, w / 2.0, 40, TAlign::Center, pal::brown);
    }
    pic.liftPureBlack();
    return pic;
}

// A panel whose name the game writes in warm brown on a band in a light
// accent: the band is the name's plate.
TPicture bannerPanel(int w, int h, double bandTop, double bandHeight, const TColor& band = pal::berryLight) {
    TPicture pic(w, h);
    panel(pic, 6, 4, w - 12, h - 14, 18, pal::cream, pal::brown);
    cairo_t* cr = pic.cr();
    roundedRect(cr, 24, bandTop, w - 48, bandHeight, bandHeight / 2);
    inkFill(cr, band, pal::brown, 2);
    pic.liftPureBlack();
    return pic;
}

// The calendar, placed at (150, 84): the game writes its title in brown
// on the band (screen rows 98 to 134), the day's page left of the fold at x 450 and the
// coming contests right of it; the buttons stand in the two bottom rows.
TPicture calendarPanel() {
    TPicture pic = bannerPanel(540, 470, 14, 36);
    cairo_t* cr = pic.cr();
    for (double x : {150.0, 390.0}) {  // the rings of a wall calendar
        cairo_arc(cr, x, 8, 7, 0, 2 * M_PI);
        inkFill(cr, pal::honey, pal::brown, 2);
    }
    // The divider starts below the top of the contest levels' window, which
    // opens over the panel at screen y 145.
    cairo_move_to(cr, 300, 72);
    cairo_line_to(cr, 300, 392);
    setColor(cr, pal::brownSoft.withAlpha(0.35));
    cairo_set_line_width(cr, 1.5);
    cairo_stroke(cr);
    pic.liftPureBlack();
    return pic;
}

void inked(cairo_t* cr, const TColor& fill, double lw) {
    inkFill(cr, fill, pal::brown, lw);
}

// The four obstacles, drawn into the square (x, y, s).
void obstacle(cairo_t* cr, int kind, double x, double y, double s) {
    double lw = std::max(1.5, s * 0.04);
    if (kind == 0) {  // bar jump
        for (double px : {0.2, 0.8}) {
            roundedRect(cr, x + s * px - s * 0.05, y + s * 0.15, s * 0.1, s * 0.75, s * 0.03);
            inked(cr, pal::white, lw);
        }
        roundedRect(cr, x + s * 0.12, y + s * 0.4, s * 0.76, s * 0.08, s * 0.03);
        inked(cr, pal::berry, lw);
    } else if (kind == 1) {  // plank ramp
        cairo_move_to(cr, x + s * 0.05, y + s * 0.85);
        cairo_line_to(cr, x + s * 0.5, y + s * 0.25);
        cairo_line_to(cr, x + s * 0.95, y + s * 0.85);
        cairo_line_to(cr, x + s * 0.8, y + s * 0.85);
        cairo_line_to(cr, x + s * 0.5, y + s * 0.45);
        cairo_line_to(cr, x + s * 0.2, y + s * 0.85);
        cairo_close_path(cr);
        inked(cr, pal::honey, lw);
        cairo_move_to(cr, x + s * 0.12, y + s * 0.76);
        cairo_line_to(cr, x + s * 0.28, y + s * 0.55);
        setColor(cr, pal::berry);
        cairo_set_line_width(cr, s * 0.06);
        cairo_stroke(cr);
    } else if (kind == 2) {  // hoop
        for (double px : {0.12, 0.88}) {
            roundedRect(cr, x + s * px - s * 0.04, y + s * 0.2, s * 0.08, s * 0.7, s * 0.03);
            inked(cr, pal::white, lw);
        }
        cairo_arc(cr, x + s * 0.5, y + s * 0.48, s * 0.3, 0, 2 * M_PI);
        setColor(cr, pal::brown);
        cairo_set_line_width(cr, s * 0.14);
        cairo_stroke_preserve(cr);
        setColor(cr, pal::teal);
        cairo_set_line_width(cr, s * 0.09);
        cairo_stroke(cr);
    } else {  // tunnel
        ellipsePath(cr, x + s * 0.55, y + s * 0.58, s * 0.4, s * 0.26);
        inked(cr, pal::plum.lighter(0.2), lw);
        for (int i = 1; i < 4; ++i) {
            ellipsePath(cr, x + s * (0.3 + i * 0.13), y + s * 0.58, s * 0.04, s * 0.24);
            setColor(cr, pal::plum.darker(0.1).withAlpha(0.6));
            cairo_set_line_width(cr, lw);
            cairo_stroke(cr);
        }
        ellipsePath(cr, x + s * 0.2, y + s * 0.58, s * 0.13, s * 0.24);
        inked(cr, pal::plum.darker(0.45), lw);
    }
}

TPicture obstaclePicture(int kind) {
    TPicture pic(120, 100);
    ellipsePath(pic.cr(), 62, 92, 50, 6);
    setColor(pic.cr(), TColor{0.2, 0.1, 0.05, 0.2});
    cairo_fill(pic.cr());
    obstacle(pic.cr(), kind, 10, 0, 100);
    pic.liftPureBlack();
    return pic;
}

TRecipeRegistrar registrar([](TRecipeBook& book) {
    // The vet's and the groomer's info boxes are alike (the game centres the
    // picked treatment's title on the band, rows 10 to 50), each in its
    // room's accent.
    book.add("gfx/gui/panele/weterynarz.png", [] { return bannerPanel(340, 230, 10, 40, pal::tealLight); });
    book.add("gfx/gui/panele/kosmetyczka.png", [] { return bannerPanel(340, 230, 10, 40, pal::berryLight); });
    // The disease name is drawn at y 205 over the panel placed at y 180.
    book.add("gfx/gui/panele/choroba.png", [] { return bannerPanel(420, 280, 16, 40); });
    book.add("gfx/gui/panele/kalendarz.png", calendarPanel);
    book.add("gfx/gui/panele/kapielPom.png", [] { return titledPanel(100, 100, ""); });

    const char* names[4] = {"poprzeczka", "rampa2", "obrecz", "tunel"};
    for (int k = 0; k < 4; ++k) {
        book.add(std::string("gfx/gui/agility/") + names[k] + ".png", [k] { return obstaclePicture(k); });
        TButtonLook look;
        look.icon = [k](cairo_t* c, double x, double y, double s, const TColor&) { obstacle(c, k, x, y, s); };
        book.add(std::string("gfx/gui/przyciski/i_") + names[k] + ".png", [look] { return fstepStrip(60, 60, "", look); });
    }
    // The training commands are tinted by the screen, so they stay light.
    const TIconFn commands[6] = {icons::paw, icons::heart, icons::star, icons::ball, icons::whistle, icons::bone};
    for (int i = 0; i < 6; ++i) {
        TButtonLook look;
        look.icon = commands[i];
        look.base = pal::cream;
        look.hover = pal::white;
        look.pressed = pal::creamShade;
        book.add("gfx/gui/uczenie/komenda" + std::to_string(i + 1) + ".png", [look] { return fstepStrip(64, 64, "", look); });
    }
});

}  // namespace
