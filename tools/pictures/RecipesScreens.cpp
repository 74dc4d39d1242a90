// Main menu, loading screen, credits, options and the dialogs.
#include <cmath>

#include "SceneKit.h"
#include "TRecipeBook.h"
#include "WidgetKit.h"

namespace {

// The sunny garden behind the loading screen and the main menu.
void gardenBackdrop(TPicture& pic, uint32_t seed, bool withHouse) {
    cairo_t* cr = pic.cr();
    // The two callers pass different seeds, 5 for the loading screen and 9 for the menu. Nothing
    // else differs between their backdrops.
    TRand rnd(seed);
    // The calls run from far to near, because each shape paints over what lies beneath it. The
    // front hills at 455 come after the house and both trees so they can overlap their feet, and
    // the fence, grass and flowers go on top of those hills. Moving a call changes what hides
    // what.
    scene::sky(cr, 800, 420, hex(0x6EC3F5), hex(0xDDF3FF));
    scene::sun(cr, 110, 90, 42);
    scene::cloud(cr, 210, 150, 70);
    scene::cloud(cr, 560, 80, 90);
    scene::cloud(cr, 660, 210, 55, 0.85);
    scene::hills(cr, 800, 600, 330, 26, 0.4, hex(0xA5D6A7), hex(0x81C784));
    scene::hills(cr, 800, 600, 385, 20, 2.1, pal::grass.lighter(0.1), pal::grass);
    if (withHouse) scene::house(cr, 610, 420, 150, pal::cream, pal::berry.darker(0.1));
    scene::tree(cr, 70, 430, 150, pal::grassDark);
    scene::tree(cr, 745, 445, 120, pal::grass.darker(0.15));
    scene::hills(cr, 800, 600, 455, 10, 4.0, pal::grass, pal::grassDark.lighter(0.1));
    scene::fence(cr, 0, 800, 470, 46, pal::cream);
    scene::grassTufts(cr, rnd, 0, 480, 800, 600, 70, pal::grassDark.withAlpha(0.7));
    scene::flowers(cr, rnd, 0, 485, 800, 595, 40);
}

TPicture logo() {
    TPicture pic(480, 160);
    cairo_t* cr = pic.cr();
    // A honey ribbon behind the name.
    softShadow(pic, [](cairo_t* c) { roundedRect(c, 30, 48, 420, 84, 42); }, 0, 5, 8, 0.3);
    // This is the same rectangle the shadow lambda uses, so change both together or the shadow
    // slips out from under the ribbon. The radius of 42 is half the height of 84, which makes both
    // ends full half circles.
    roundedRect(cr, 30, 48, 420, 84, 42);
    // The gradient runs from y 48 to 132, which is 48 + 84, so the two colours land exactly on the
    // ribbon's top and bottom edges.
    linearFill(cr, 0, 48, 0, 132, pal::honeyHover.lighter(0.25), pal::honey);
    // The path has to survive the fill because the stroke below outlines it. A plain cairo_fill
    // would clear it and leave nothing to stroke.
    cairo_fill_preserve(cr);
    setColor(cr, pal::brown.withAlpha(0.7));
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
    useFont(cr, TFontKind::Aklatan, 64);
    // The name is drawn twice. This faint copy, 2 px right and 3 px down, acts as a shadow and
    // must come before the outlined one.
    drawText(cr, "The Furbel", 242, 113, TAlign::Center, pal::brown.withAlpha(0.35));
    drawText(cr, "The Furbel", 240, 110, TAlign::Center, pal::cream, pal::brown, 3.5);
    // Paw prints walking over the ribbon's corner.
    for (int i = 0; i < 3; ++i) {
        // Save and restore undo the move and the turn after each paw. Without them the offsets
        // would add up from one pass to the next.
        cairo_save(cr);
        // The odd step is lifted by 10, which gives centres (40, 34), (66, 24) and (92, 34).
        cairo_translate(cr, 40 + i * 26, 34 - (i % 2) * 10);
        cairo_rotate(cr, 0.5);
        pawPath(cr, 0, 0, 18);
        setColor(cr, pal::berry);
        cairo_fill(cr);
        cairo_restore(cr);
    }
    fillWithOuterOutline(cr, [&] { bonePath(cr, 420, 138, 54, 14); }, pal::cream, pal::brown, 2);
    // This comes after the last drawing call, since anything drawn later would not pass through
    // it.
    pic.liftPureBlack();
    return pic;
}

// The plate under the menu buttons; the game draws its shadow itself.
TPicture menuPlate() {
    TPicture pic(260, 290);
    cairo_t* cr = pic.cr();
    // The 1 px inset leaves room for the 2 px border. Its stroke covers x 0 to 2 and 258 to 260,
    // so no part of it is cut off by the picture's edge.
    roundedRect(cr, 1, 1, 258, 288, 18);
    linearFill(cr, 0, 0, 0, 290, pal::cream, pal::creamShade);
    cairo_fill_preserve(cr);
    setColor(cr, pal::brown.withAlpha(0.6));
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
    roundedRect(cr, 8, 8, 244, 274, 12);
    setColor(cr, pal::honey.withAlpha(0.6));
    cairo_set_line_width(cr, 1.5);
    cairo_stroke(cr);
    TRand rnd(11);
    for (int i = 0; i < 7; ++i) {
        cairo_save(cr);
        // The seven paws run from x 30 to 228, with y alternating between 270 and 262.
        cairo_translate(cr, 30 + i * 33, 270 - (i % 2) * 8);
        cairo_rotate(cr, 1.3);
        pawPath(cr, 0, 0, 11);
        setColor(cr, pal::honey.withAlpha(0.35));
        cairo_fill(cr);
        cairo_restore(cr);
    }
    pic.liftPureBlack();
    return pic;
}

TPicture ribbon() {
    TPicture pic(300, 44);
    cairo_t* cr = pic.cr();
    // Both ends are notched by 15 px at mid height, y 22. The outline turns in at x 285 on the
    // right and at x 15 on the left.
    cairo_move_to(cr, 0, 6);
    cairo_line_to(cr, 300, 6);
    cairo_line_to(cr, 285, 22);
    cairo_line_to(cr, 300, 38);
    cairo_line_to(cr, 0, 38);
    cairo_line_to(cr, 15, 22);
    cairo_close_path(cr);
    setColor(cr, pal::berry);
    cairo_fill(cr);
    useFont(cr, TFontKind::Aklatan, 18);
    drawText(cr, "a dog's life", 150, 28, TAlign::Center, pal::cream);
    return pic;
}

// A white paw print; the menu trail draws it tinted black.
TPicture trailPaw() {
    TPicture pic(28, 28);
    pawPath(pic.cr(), 14, 15, 22);
    setColor(pic.cr(), pal::white);
    cairo_fill(pic.cr());
    return pic;
}

TPicture loadingScreen() {
    TPicture pic(800, 600);
    gardenBackdrop(pic, 5, true);
    cairo_t* cr = pic.cr();
    // Name plate and the calm strip behind the progress dots (y 365).
    panel(pic, 66, 160, 668, 262, 20, pal::cream, pal::brown);
    useFont(cr, TFontKind::Aklatan, 60);
    drawText(cr, "The Furbel", 400, 262, TAlign::Center, pal::honey, pal::brown, 3.5);
    useFont(cr, TFontKind::BlueHigh, 20);
    drawText(cr, "Getting the bowls ready...", 400, 318, TAlign::Center, pal::brownSoft);
    // The strip covers y 351 to 379, so its middle is the dots' line at y 365. If the dots move,
    // this rectangle has to move with them.
    roundedRect(cr, 88, 351, 604, 28, 14);
    setColor(cr, pal::creamShade);
    cairo_fill_preserve(cr);
    setColor(cr, pal::brown.withAlpha(0.4));
    cairo_set_line_width(cr, 1.5);
    cairo_stroke(cr);
    pawPath(cr, 400, 392, 18);
    setColor(cr, pal::honey.withAlpha(0.8));
    cairo_fill(cr);
    return pic;
}

TPicture menuBack() {
    TPicture pic(800, 600);
    gardenBackdrop(pic, 9, true);
    return pic;
}

TPicture credits() {
    TPicture pic(800, 600);
    cairo_t* cr = pic.cr();
    scene::sky(cr, 800, 600, hex(0xF6A785), hex(0xFFE3B8));
    scene::sun(cr, 640, 430, 60);
    scene::hills(cr, 800, 600, 470, 24, 1.1, pal::grass.darker(0.1), pal::grassDark);
    scene::tree(cr, 90, 520, 160, pal::grassDark.darker(0.1));
    panel(pic, 170, 60, 460, 440, 22, pal::cream, pal::brown);
    useFont(cr, TFontKind::Aklatan, 44);
    drawText(cr, "The Furbel", 400, 125, TAlign::Center, pal::honey, pal::brown, 3);
    struct Line { const char* role; const char* who; };
    const Line lines[] = {{"Game design", "The Furbel team"},
                          {"Programming", "The Furbel team"},
                          {"Pictures and dogs", "Drawn by our own tools"},
                          {"Music and sounds", "The Furbel team"},
                          {"Fonts", "Quicksand and Andika (OFL)"},
                          {"Tested by", "Every good dog we know"}};
    // Six rows of 50 px put the last role at y 418 and its name at 442, above the note at 478. A
    // seventh row would put its name at 492 and run into that note, so a longer list needs a
    // smaller step or a taller panel.
    double y = 168;
    for (const Line& l : lines) {
        // The font stays set on the context until it is changed, so both fonts are chosen again in
        // each pass.
        useFont(cr, TFontKind::BlueHigh, 16);
        drawText(cr, l.role, 400, y, TAlign::Center, pal::brownSoft);
        useFont(cr, TFontKind::Aklatan, 22);
        drawText(cr, l.who, 400, y + 24, TAlign::Center, pal::brown);
        y += 50;
    }
    useFont(cr, TFontKind::BlueHigh, 15);
    drawText(cr, "Press any key or click to go back", 400, 478, TAlign::Center, pal::brownSoft);
    for (int i = 0; i < 6; ++i) {
        cairo_save(cr);
        // The trail runs from x 250 to 550 at y 540 and 554, clear of the panel, which ends at y
        // 500.
        cairo_translate(cr, 250 + i * 60, 540 + (i % 2) * 14);
        cairo_rotate(cr, 1.57);
        pawPath(cr, 0, 0, 20);
        setColor(cr, pal::cream.withAlpha(0.8));
        cairo_fill(cr);
        cairo_restore(cr);
    }
    // The game writes its version at (12, 575) over this plate, its whole
    // line (24 rows) on it.
    roundedRect(cr, 6, 572, 98, 28, 8);
    // The plate spans y 572 to 600, and the version line spans 575 to 599, so the text stays on
    // the brown.
    setColor(cr, pal::brown);
    cairo_fill(cr);
    return pic;
}

// The options screen draws nothing behind its widgets: this panel is one,
// placed at (180, 84). Its rows follow the game's dots at y 200 and 290.
TPicture optionsPanel() {
    // The panel's place on the screen. Subtracting it turns screen coordinates into the picture's
    // own, so the numbers below can be compared with the game's directly. The x of 220 is already
    // local: it is half the width of 440.
    const double ox = 180, oy = 84;
    TPicture pic(440, 420);
    cairo_t* cr = pic.cr();
    panel(pic, 10, 6, 420, 400, 18, pal::cream, pal::brown);
    useFont(cr, TFontKind::Aklatan, 30);
    drawText(cr, "Options", 220, 134 - oy, TAlign::Center, pal::brown);
    for (double row : {200.0, 290.0}) {
        // For the row at y 200 the top is 200 - 84 - 14 = 102. With a height of 28 the middle
        // falls at 116, which is y 200 again on the screen.
        roundedRect(cr, 282 - ox, row - oy - 14, 236, 28, 14);
        setColor(cr, pal::creamShade);
        cairo_fill(cr);
    }
    useFont(cr, TFontKind::Aklatan, 18);
    // The two volume captions sit 22 px above their rows, at 178 for 200 and 268 for 290. The
    // third caption has no strip here.
    drawText(cr, "Music volume", 220, 178 - oy, TAlign::Center, pal::brownSoft);
    drawText(cr, "Sound volume", 220, 268 - oy, TAlign::Center, pal::brownSoft);
    drawText(cr, "Screen mode", 220, 344 - oy, TAlign::Center, pal::brownSoft);
    pic.liftPureBlack();
    return pic;
}

// The icon is taken by value so it can be moved into the look. The labelled buttons below leave
// the look's radius at its default, while the icon buttons set it here.
TButtonLook iconLook(TIconFn icon) {
    TButtonLook look;
    look.icon = std::move(icon);
    look.radius = -1;
    return look;
}

// The book is given functions to call rather than finished pictures. The unnamed namespace gives
// this object internal linkage, so the other recipe files can have a registrar of their own
// without a clash at link time.
TRecipeRegistrar registrar([](TRecipeBook& book) {
    book.add("gfx/gui/loading/img.jpg", loadingScreen);
    book.add("gfx/gui/mainmenu/back.jpg", menuBack);
    book.add("gfx/gui/mainmenu/logo.png", logo);
    book.add("gfx/gui/mainmenu/pod_logo.png", ribbon);
    book.add("gfx/gui/mainmenu/podklad.png", menuPlate);
    book.add("gfx/gui/mainmenu/lapa.png", trailPaw);
    book.add("gfx/back-autorzy.png", credits);

    struct Labelled { const char* path; const char* label; int w, h; };
    // A further captioned button needs just a row here, with its path, caption, width and height.
    const Labelled wide[] = {
        {"gfx/gui/mainmenu/b_play.png", "Play", 220, 54},
        {"gfx/gui/mainmenu/b_opcje.png", "Options", 220, 54},
        {"gfx/gui/mainmenu/b_autorzy.png", "Credits", 220, 54},
        {"gfx/gui/mainmenu/b_exit.png", "Quit", 220, 54},
        {"gfx/gui/dialog/b_ok.png", "OK", 130, 48},
        {"gfx/gui/dialog/b_yes.png", "Yes", 130, 48},
        {"gfx/gui/dialog/b_no.png", "No", 130, 48},
        {"gfx/gui/pauza/b_save.png", "Save game", 200, 48},
        {"gfx/gui/pauza/b_options.png", "Options", 200, 48},
        {"gfx/gui/pauza/b_main.png", "Main menu", 200, 48},
        {"gfx/gui/pauza/b_continue.png", "Continue", 200, 48},
        {"gfx/gui/opcje/b_ok.png", "OK", 130, 48},
        {"gfx/gui/lokacje/b_dom.png", "Home", 130, 46},
        {"gfx/gui/lokacje/b_zabiegi.png", "Care", 130, 46},
        {"gfx/gui/lokacje/b_spacer.png", "Walks", 130, 46},
        {"gfx/gui/lokacje/b_konkursy.png", "Contests", 130, 46},
        {"gfx/gui/lokacje/b_go.png", "Let's go!", 160, 50},
        {"gfx/gui/lokacje/b_exit.png", "Back", 130, 50},
        {"gfx/gui/opcje/b_fullscreen.png", "Full screen", 164, 46},
        {"gfx/gui/opcje/b_window.png", "Window", 164, 46},
    };
    for (const Labelled& b : wide) {
        // The lambda outlives this loop and the local table, so it captures copies. Capturing b by
        // reference would leave it dangling once this function returns.
        std::string label = b.label;
        int w = b.w, h = b.h;
        TButtonLook look;
        // Height decides the caption size. The 54 px menu buttons get 24, and lower ones get 20,
        // including "Let's go!" at 50 px.
        look.fontSize = h >= 54 ? 24 : 20;
        book.add(b.path, [label, w, h, look] { return fstepStrip(w, h, label, look); });
    }
    book.add("gfx/gui/opcje/b_minus.png", [] { return fstepStrip(48, 48, "", iconLook(icons::minus)); });
    book.add("gfx/gui/opcje/b_plus.png", [] { return fstepStrip(48, 48, "", iconLook(icons::plus)); });
    book.add("gfx/gui/opcje/panel.png", optionsPanel);
});

}  // namespace
