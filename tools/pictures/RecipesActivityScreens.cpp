// Backgrounds and pieces of the activity screens: shop, belongings, bath,
// brushing, sleep, training, new game, saved dogs, album, jigsaw, trophies,
// contests and podium.
#include <array>
#include <cmath>

#include "Places.h"
#include "SceneKit.h"
#include "TRecipeBook.h"
#include "WidgetKit.h"

namespace {

void inked(cairo_t* cr, const TColor& fill, double lw = 2, double inkAlpha = 0.7) {
    inkFill(cr, fill, pal::brown.withAlpha(inkAlpha), lw);
}

void title(cairo_t* cr, const std::string& text, double y, double size = 30) {
    useFont(cr, TFontKind::Aklatan, size);
    drawText(cr, text, 400, y, TAlign::Center, pal::cream, pal::brown, 3);
}

// A dark translucent panel like the in-game needs panel.
TPicture hudPanel(int w, int h) {
    TPicture pic(w, h);
    cairo_t* cr = pic.cr();
    roundedRect(cr, 3, 3, w - 6, h - 6, 14);
    setColor(cr, hex(0x5D4037, 0.88));
    cairo_fill_preserve(cr);
    setColor(cr, pal::honey.withAlpha(0.9));
    cairo_set_line_width(cr, 2.5);
    cairo_stroke(cr);
    pic.liftPureBlack();
    return pic;
}

// --- shop and belongings ------------------------------------------------------

TPicture shopBack() {
    TPicture pic(800, 600);
    cairo_t* cr = pic.cr();
    scene::TRoom r;
    r.backBottom = 215;
    r.wall = hex(0xFFE7C2);
    r.wallShade = r.wall.darker(0.1);
    r.floor = hex(0xD9B48C);
    r.floorLine = r.floor.darker(0.2).withAlpha(0.5);
    r.skirting = pal::cream;
    scene::room(cr, r);
    scene::floorPlanks(cr, r, 10);
    // Shelves full of goods along the back wall.
    TRand rnd(5);
    const TColor goods[5] = {pal::berry, pal::teal, pal::honey, pal::plum, pal::sky};
    for (int row = 0; row < 3; ++row) {
        double y = 60 + row * 55;
        for (double x = 130; x < 660; x += rnd.range(22, 34)) {
            double h = rnd.range(18, 34);
            roundedRect(cr, x, y - h, rnd.range(14, 22), h, 3);
            inked(cr, goods[int(rnd.range(0, 5)) % 5].lighter(0.2), 1.2, 0.5);
        }
        scene::shelf(cr, 120, y, 560, pal::wood2);
    }
    // A calm board behind the item grid; the lower right stays free for
    // the buttons.
    panel(pic, 70, 140, 440, 440, 18, hex(0xFFF4E0, 0.94), pal::brown);
    return pic;
}

TPicture shopPanel() {
    TPicture pic(210, 360);
    panel(pic, 4, 2, 200, 350, 16, pal::cream, pal::brown);
    cairo_t* cr = pic.cr();
    roundedRect(cr, 50, 15, 100, 100, 12);  // the item picture, centred on (620, 220), sits here
    setColor(cr, pal::creamShade);
    cairo_fill(cr);
    pic.liftPureBlack();
    return pic;
}

TPicture itemTile() {
    TPicture pic(92, 88);
    cairo_t* cr = pic.cr();
    roundedRect(cr, 3, 3, 86, 82, 14);
    linearFill(cr, 0, 0, 0, 88, pal::white, pal::creamShade);
    cairo_fill_preserve(cr);
    setColor(cr, pal::honey);
    cairo_set_line_width(cr, 2.5);
    cairo_stroke(cr);
    pic.liftPureBlack();
    return pic;
}

TPicture stateBadge() {
    TPicture pic(42, 42);
    cairo_t* cr = pic.cr();
    cairo_arc(cr, 21, 21, 19, 0, 2 * M_PI);
    radialFill(cr, 16, 15, 2, 22, pal::white, pal::cream);
    cairo_fill_preserve(cr);
    setColor(cr, pal::brown.withAlpha(0.7));
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
    return pic;
}

// A hovered state icon's label frame in three pieces, 34 high: the rounded
// left end (15 wide), a 1-wide middle stretched to the text and the
// rounded right end; one dark panel with a honey rim when put together.
TPicture labelFramePiece(int piece) {
    const int w = piece == 1 ? 1 : 15, h = 34;
    TPicture pic(w, h);
    cairo_t* cr = pic.cr();
    // The panel is wider than the piece; each piece keeps its own part.
    const double x = piece == 0 ? 1.5 : piece == 1 ? -20 : -26.5;
    roundedRect(cr, x, 1.5, 40, h - 3, 10);
    setColor(cr, hex(0x5D4037, 0.88));
    cairo_fill_preserve(cr);
    setColor(cr, pal::honey.withAlpha(0.9));
    cairo_set_line_width(cr, 2.5);
    cairo_stroke(cr);
    pic.liftPureBlack();
    return pic;
}

// --- bath, brushing, sleep ------------------------------------------------------

// The left tool panel (x 0-99, y 100-499) over a bathroom; the screen draws
// its instruction on a plate of its own at the top. The tub is a picture of
// its own (bathTubFront), drawn over the dog where the dog stands.
// The tool rack's places (the screen files' buttons at x 50): a sunk round
// hollow for each, so that a rack with few tools reads as a rack with room
// for more, not as an empty slab.
void toolHollows(cairo_t* cr, double top, double step, int count) {
    for (int i = 0; i < count; ++i) {
        cairo_arc(cr, 50, top + i * step, 25, 0, 2 * M_PI);
        setColor(cr, pal::creamShade);
        cairo_fill_preserve(cr);
        setColor(cr, pal::brownSoft.withAlpha(0.35));
        cairo_set_line_width(cr, 1.5);
        cairo_stroke(cr);
    }
}

TPicture bathBack() {
    TPicture pic = places::lazienka();
    cairo_t* cr = pic.cr();
    roundedRect(cr, -20, 100, 120, 400, 16);
    setColor(cr, pal::cream);
    cairo_fill_preserve(cr);
    setColor(cr, pal::brown.withAlpha(0.6));
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
    toolHollows(cr, 140, 70, 5);
    return pic;
}

// The tub the dog stands in, 360 x 180, its rim's top at y 2 and its middle at
// x 180: drawn after the dog, its front hides the dog's legs.
TPicture bathTubFront(bool fancyTub) {
    TPicture pic(360, 180);
    cairo_t* cr = pic.cr();
    double tx = 10, ty = 14;
    scene::floorShadow(cr, 180, ty + 146, 200, 14, 0.25);
    cairo_move_to(cr, tx, ty);
    cairo_line_to(cr, tx + 340, ty);
    cairo_curve_to(cr, tx + 336, ty + 110, tx + 300, ty + 140, tx + 250, ty + 142);
    cairo_line_to(cr, tx + 90, ty + 142);
    cairo_curve_to(cr, tx + 40, ty + 140, tx + 4, ty + 110, tx, ty);
    cairo_close_path(cr);
    linearFill(cr, 0, ty, 0, ty + 142, fancyTub ? hex(0xFFF3C4) : pal::white, fancyTub ? pal::honey.lighter(0.2) : hex(0xD6ECF5));
    cairo_fill_preserve(cr);
    setColor(cr, pal::brown.withAlpha(0.6));
    cairo_set_line_width(cr, 2.5);
    cairo_stroke(cr);
    roundedRect(cr, tx - 6, ty - 12, 352, 18, 9);
    inked(cr, fancyTub ? pal::honey : pal::white);
    for (double fx : {tx + 40, tx + 300}) {
        ellipsePath(cr, fx, ty + 146, 14, 9);
        inked(cr, fancyTub ? pal::honeyPressed : hex(0xB0BEC5), 1.5);
    }
    pic.liftPureBlack();
    return pic;
}

// The head points up: the bath turns it so that it sprays toward the dog.
TPicture showerHead() {
    TPicture pic(60, 90);
    cairo_t* cr = pic.cr();
    roundedRect(cr, 24, 40, 12, 50, 5);
    inked(cr, hex(0xCFD8DC), 1.5);
    cairo_move_to(cr, 6, 10);
    cairo_line_to(cr, 18, 42);
    cairo_line_to(cr, 42, 42);
    cairo_line_to(cr, 54, 10);
    cairo_close_path(cr);
    inked(cr, hex(0xB0BEC5));
    for (int i = 0; i < 5; ++i) {
        cairo_arc(cr, 14 + i * 8, 6, 2, 0, 2 * M_PI);
        setColor(cr, hex(0x4FC3F7));
        cairo_fill(cr);
    }
    return pic;
}

TPicture foamDot() {
    TPicture pic(18, 18);
    cairo_t* cr = pic.cr();
    cairo_arc(cr, 9, 9, 7.5, 0, 2 * M_PI);
    radialFill(cr, 7, 7, 1, 8, pal::white, hex(0xE1F5FE, 0.7));
    cairo_fill(cr);
    return pic;
}

TPicture perfumeTool() {
    TPicture pic(44, 64);
    cairo_t* cr = pic.cr();
    roundedRect(cr, 6, 22, 32, 38, 10);
    linearFill(cr, 6, 0, 38, 0, pal::plum.lighter(0.45), pal::plum.lighter(0.1));
    cairo_fill_preserve(cr);
    setColor(cr, pal::brown);
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
    roundedRect(cr, 15, 8, 14, 15, 3);
    inked(cr, pal::honey);
    cairo_arc(cr, 22, 6, 5, 0, 2 * M_PI);
    inked(cr, pal::berry);
    heartPath(cr, 22, 42, 12);
    setColor(cr, pal::white);
    cairo_fill(cr);
    return pic;
}

TPicture needsSmall() { return hudPanel(185, 140); }

// Brushing, close up: the dog on a grooming table's soft mat against the
// bathroom's wall (pale tiles below, a towel and a shelf of grooming things
// above), the brushes' panel on the left (x 0-99, y 70-489). The dog's paws
// stand about (407, 420), in the middle of the mat; the lower right stays
// plain for the needs panel and "Leave".
TPicture brushingBack() {
    TPicture pic(800, 600);
    cairo_t* cr = pic.cr();
    // The wall, lit from the upper left, and its tiled lower half.
    gradientBand(cr, 800, 0, 360, hex(0xFFF4E0), hex(0xF5E4C8));
    cairo_rectangle(cr, 0, 0, 800, 360);
    radialFill(cr, 160, 40, 20, 520, hex(0xFFFBF0, 0.7), hex(0xFFFBF0, 0));
    cairo_fill(cr);
    const double tilesTop = 215;
    cairo_rectangle(cr, 0, tilesTop, 800, 360 - tilesTop);
    setColor(cr, hex(0xE3F1F4));
    cairo_fill(cr);
    for (double x = 0; x <= 800; x += 50) {
        cairo_move_to(cr, x, tilesTop);
        cairo_line_to(cr, x, 360);
    }
    for (double y = tilesTop + 48; y < 360; y += 48) {
        cairo_move_to(cr, 0, y);
        cairo_line_to(cr, 800, y);
    }
    setColor(cr, hex(0xC5DCE2));
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
    cairo_rectangle(cr, 0, tilesTop - 6, 800, 8);
    inked(cr, pal::cream, 1.5, 0.35);
    // A towel on its rail and a shelf of soaps and a comb, calm and small.
    cairo_rectangle(cr, 170, 92, 130, 6);
    inked(cr, hex(0xCFD8DC), 1.2, 0.4);
    roundedRect(cr, 188, 96, 94, 92, 8);
    linearFill(cr, 188, 0, 282, 0, pal::berry.lighter(0.45), pal::berry.lighter(0.3));
    cairo_fill_preserve(cr);
    setColor(cr, pal::brown.withAlpha(0.35));
    cairo_set_line_width(cr, 1.5);
    cairo_stroke(cr);
    for (double y : {166.0, 174.0}) {
        cairo_move_to(cr, 192, y);
        cairo_line_to(cr, 278, y);
    }
    setColor(cr, pal::cream.withAlpha(0.8));
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
    scene::shelf(cr, 500, 150, 190, pal::wood3);
    const TColor bottles[3] = {pal::teal.lighter(0.35), pal::honey.lighter(0.3), pal::plum.lighter(0.45)};
    for (int i = 0; i < 3; ++i) {
        const double bx = 520 + i * 34, bh = 38 + (i % 2) * 10;
        roundedRect(cr, bx, 150 - bh, 24, bh, 6);
        inked(cr, bottles[i], 1.5, 0.45);
        roundedRect(cr, bx + 7, 150 - bh - 8, 10, 9, 2);
        inked(cr, pal::cream, 1.2, 0.45);
    }
    roundedRect(cr, 630, 134, 46, 14, 4);  // a comb lying on the shelf
    inked(cr, pal::wood2.lighter(0.3), 1.2, 0.45);
    for (double tx = 634; tx < 674; tx += 6) {
        cairo_move_to(cr, tx, 142);
        cairo_line_to(cr, tx, 149);
    }
    setColor(cr, pal::brown.withAlpha(0.35));
    cairo_set_line_width(cr, 1.2);
    cairo_stroke(cr);
    // The floor far below the table top.
    cairo_rectangle(cr, 0, 360, 800, 240);
    linearFill(cr, 0, 360, 0, 600, pal::wood3.lighter(0.2), pal::wood3);
    cairo_fill(cr);
    cairo_move_to(cr, 0, 360);
    cairo_line_to(cr, 800, 360);
    setColor(cr, pal::cream);
    cairo_set_line_width(cr, 6);
    cairo_stroke(cr);
    // The table: legs, its front edge, then the top with its soft mat.
    for (double lx : {170.0, 610.0}) {
        cairo_rectangle(cr, lx, 500, 20, 100);
        linearFill(cr, lx, 0, lx + 20, 0, hex(0xECEFF1), hex(0xB0BEC5));
        cairo_fill_preserve(cr);
        setColor(cr, pal::brown.withAlpha(0.4));
        cairo_set_line_width(cr, 1.5);
        cairo_stroke(cr);
    }
    scene::floorShadow(cr, 400, 596, 300, 16, 0.16);
    const double backY = 318, frontY = 500;
    auto top = [&](double inset) {
        cairo_move_to(cr, 165 + inset, backY + inset * 0.6);
        cairo_line_to(cr, 635 - inset, backY + inset * 0.6);
        cairo_line_to(cr, 700 - inset, frontY - inset * 0.6);
        cairo_line_to(cr, 100 + inset, frontY - inset * 0.6);
        cairo_close_path(cr);
    };
    roundedRect(cr, 98, frontY - 4, 604, 24, 8);
    linearFill(cr, 0, frontY, 0, frontY + 20, hex(0xCFD8DC), hex(0x9EAFB8));
    cairo_fill_preserve(cr);
    setColor(cr, pal::brown.withAlpha(0.55));
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
    top(0);
    setColor(cr, hex(0xECEFF1));
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_fill_preserve(cr);
    setColor(cr, pal::brown.withAlpha(0.55));
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
    top(14);
    linearFill(cr, 0, backY, 0, frontY, pal::teal.lighter(0.55), pal::teal.lighter(0.35));
    cairo_fill(cr);
    top(24);
    cairo_set_dash(cr, std::array<double, 2>{8, 6}.data(), 2, 0);
    setColor(cr, pal::cream.withAlpha(0.7));
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
    cairo_set_dash(cr, nullptr, 0, 0);
    // The brushes' panel.
    roundedRect(cr, -20, 70, 120, 420, 16);
    setColor(cr, pal::cream);
    cairo_fill_preserve(cr);
    setColor(cr, pal::brown.withAlpha(0.6));
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
    toolHollows(cr, 100, 62, 6);
    scene::vignette(cr, 800, 600, 0.08);
    return pic;
}

// Night in the bedroom; the basket in the middle differs per kind.
TPicture sleepBack(int basket) {
    TPicture pic = places::sypialnia();
    cairo_t* cr = pic.cr();
    cairo_rectangle(cr, 0, 0, 800, 600);
    setColor(cr, hex(0x1E2A4A, 0.55));
    cairo_fill(cr);
    // Moonlight through the window.
    cairo_move_to(cr, 470, 136);
    cairo_line_to(cr, 620, 136);
    cairo_line_to(cr, 560, 420);
    cairo_line_to(cr, 300, 420);
    cairo_close_path(cr);
    setColor(cr, hex(0xDDE7FF, 0.12));
    cairo_fill(cr);
    cairo_arc(cr, 585, 70, 18, 0, 2 * M_PI);
    setColor(cr, hex(0xFFF8D8, 0.95));
    cairo_fill(cr);
    const TColor rims[3] = {pal::berry, pal::teal, pal::honey};
    double cx = 400, cy = 400;
    scene::floorShadow(cr, cx, cy + 46, 190, 18, 0.3);
    ellipsePath(cr, cx, cy, 180, 52);
    inked(cr, rims[basket].darker(0.2), 2.5);
    ellipsePath(cr, cx, cy - 6, 140, 34);
    setColor(cr, hex(0xC9C0D8));
    cairo_fill(cr);
    if (basket == 2) {  // the best basket has a roof of its own
        cairo_move_to(cr, cx - 200, cy - 40);
        cairo_curve_to(cr, cx - 150, cy - 170, cx + 150, cy - 170, cx + 200, cy - 40);
        setColor(cr, pal::honey.darker(0.35));
        cairo_set_line_width(cr, 10);
        cairo_stroke(cr);
    }
    // No Zs here: the screen lets them rise from the sleeping dog itself.
    return pic;
}

TPicture trainingLawn() {
    TPicture pic(800, 600);
    cairo_t* cr = pic.cr();
    scene::sky(cr, 800, 200, hex(0x6EC1F2), hex(0xE3F4FF));
    scene::sun(cr, 680, 70, 34);
    scene::cloud(cr, 160, 80, 70);
    scene::hills(cr, 800, 600, 180, 14, 1.3, hex(0xA5D6A7), hex(0x8BC78A));
    for (int i = 0; i < 7; ++i) scene::tree(cr, 20 + i * 130, 205 + (i % 2) * 6, 80 + (i % 3) * 12, pal::grassDark.lighter((i % 2) * 0.1));
    gradientBand(cr, 800, 210, 600, pal::grass.lighter(0.08), pal::grass.lighter(0.2));
    // Mown stripes.
    for (int i = 0; i < 8; ++i) {
        cairo_move_to(cr, 400 + (i - 4) * 60, 210);
        cairo_line_to(cr, 400 + (i - 3) * 60, 210);
        cairo_line_to(cr, 400 + (i - 3) * 250, 600);
        cairo_line_to(cr, 400 + (i - 4) * 250, 600);
        cairo_close_path(cr);
        setColor(cr, TColor{1, 1, 1, (i % 2) ? 0.06 : 0.0});
        cairo_fill(cr);
    }
    TRand rnd(77);
    scene::grassTufts(cr, rnd, 0, 230, 800, 600, 60, pal::grassDark.withAlpha(0.5));
    scene::flowers(cr, rnd, 0, 480, 800, 595, 18);
    return pic;
}

// --- new game and saved dogs ----------------------------------------------------

TPicture carousel() {
    TPicture pic(800, 600);
    cairo_t* cr = pic.cr();
    gradientBand(cr, 800, 0, 600, hex(0x7E57C2), hex(0x4A3470));
    // Curtains.
    for (int side : {0, 1}) {
        for (int i = 0; i < 6; ++i) {
            double x = side ? 800 - 20 - i * 18 : 20 + i * 18;
            cairo_move_to(cr, x - 12, 0);
            cairo_curve_to(cr, x - 16, 200, x + 10, 400, x - 6 + (side ? -30 : 30), 600);
            setColor(cr, pal::berry.darker(0.1 + (i % 2) * 0.12));
            cairo_set_line_width(cr, 22);
            cairo_stroke(cr);
        }
    }
    // The valance: the game draws these top 46 rows again in front of the
    // dogs, so the title on it is never covered.
    cairo_rectangle(cr, 0, 0, 800, 46);
    setColor(cr, pal::berry.darker(0.25));
    cairo_fill(cr);
    cairo_rectangle(cr, 0, 42, 800, 4);
    setColor(cr, pal::honey.darker(0.2));
    cairo_fill(cr);
    // Spotlight and the turning stage.
    cairo_move_to(cr, 340, 0);
    cairo_line_to(cr, 460, 0);
    cairo_line_to(cr, 640, 340);
    cairo_line_to(cr, 160, 340);
    cairo_close_path(cr);
    setColor(cr, hex(0xFFF8D8, 0.12));
    cairo_fill(cr);
    ellipsePath(cr, 400, 320, 330, 60);
    inked(cr, pal::honey.darker(0.2), 3);
    ellipsePath(cr, 400, 312, 310, 50);
    setColor(cr, pal::honey.lighter(0.2));
    cairo_fill(cr);
    // Plate for the breed's name and description.
    panel(pic, 180, 370, 440, 140, 18, hex(0xFFF4E0, 0.95), pal::brown);
    title(cr, "Choose your dog", 32, 26);
    return pic;
}

TPicture savedDogs() {
    TPicture pic(540, 440);
    cairo_t* cr = pic.cr();
    panel(pic, 8, 6, 524, 420, 20, pal::cream, pal::brown);
    useFont(cr, TFontKind::Aklatan, 26);
    drawText(cr, "Your dogs", 270, 50, TAlign::Center, pal::brown);
    // The names sit centred on screen x 400 (picture x 270) from y 165
    // (picture y 85), eight lines: a dark name board, so that the list's
    // yellow, blue, red and white names all stand out on it.
    softShadow(pic, [](cairo_t* c) { roundedRect(c, 120, 72, 300, 272, 14); }, 0, 4, 6, 0.25);
    roundedRect(cr, 120, 72, 300, 272, 14);
    linearFill(cr, 0, 72, 0, 344, pal::brown, hex(0x3E2723));
    cairo_fill(cr);
    roundedRect(cr, 121, 73, 298, 270, 13);
    setColor(cr, pal::honey.withAlpha(0.7));
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
    pawPath(cr, 482, 400, 22);
    setColor(cr, pal::honey.withAlpha(0.5));
    cairo_fill(cr);
    pic.liftPureBlack();
    return pic;
}

TPicture namingScreen() {
    TPicture pic = places::salon();
    cairo_t* cr = pic.cr();
    panel(pic, 525, 40, 262, 550, 18, hex(0xFFF4E0, 0.96), pal::brown);
    // The name field: the entry types at (543, 106), 228 wide.
    roundedRect(cr, 537, 100, 240, 32, 8);
    setColor(cr, pal::brown.withAlpha(0.85));
    cairo_fill(cr);
    for (double y : {70.0, 154.0, 370.0}) {
        roundedRect(cr, 555, y - 4, 150, 26, 13);
        setColor(cr, pal::honey);
        cairo_fill(cr);
    }
    return pic;
}

// --- album, jigsaw, trophies ------------------------------------------------------

TPicture albumBack() {
    TPicture pic(800, 600);
    cairo_t* cr = pic.cr();
    cairo_rectangle(cr, 0, 0, 800, 600);
    setColor(cr, hex(0x8D6E63));
    cairo_fill(cr);
    for (int i = 0; i < 40; ++i) {
        cairo_move_to(cr, 0, i * 16);
        cairo_line_to(cr, 800, i * 16 + 6);
    }
    setColor(cr, hex(0x795548, 0.5));
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
    // The open album, its fold at x 430 where the game's two photo columns
    // (140 and 480, 240 wide) meet; the arrows stand left and right of it.
    softShadow(pic, [](cairo_t* c) { roundedRect(c, 116, 50, 628, 515, 12); }, 0, 4, 6, 0.3);
    for (int page = 0; page < 2; ++page) {
        const double x = page ? 430 : 116;
        roundedRect(cr, x, 50, 314, 515, 10);
        linearFill(cr, x, 0, x + 314, 0, page ? pal::creamShade : pal::cream, page ? pal::cream : pal::creamShade);
        cairo_fill_preserve(cr);
        setColor(cr, pal::brown.withAlpha(0.5));
        cairo_set_line_width(cr, 2);
        cairo_stroke(cr);
    }
    for (int r = 0; r < 2; ++r)
        for (int c = 0; c < 2; ++c) {
            double x = 140 + 340 * c, y = 65 + 250 * r;
            cairo_rectangle(cr, x - 4, y - 4, 248, 188);
            setColor(cr, hex(0xE8DCC4));
            cairo_fill(cr);
            for (int k = 0; k < 4; ++k) {  // photo corners
                double px = k % 2 ? x + 244 : x - 4, py = k / 2 ? y + 184 : y - 4;
                cairo_move_to(cr, px, py);
                cairo_line_to(cr, px + (k % 2 ? -22 : 22), py);
                cairo_line_to(cr, px, py + (k / 2 ? -22 : 22));
                cairo_close_path(cr);
                setColor(cr, pal::brown.withAlpha(0.8));
                cairo_fill(cr);
            }
        }
    // The tab the game writes the album's title on (black, y 25).
    roundedRect(cr, 290, 16, 220, 44, 12);
    inkFill(cr, pal::honey, pal::brown, 2);
    return pic;
}

TPicture puzzleBack() {
    TPicture pic = places::laka();
    cairo_t* cr = pic.cr();
    panel(pic, 105, 74, 592, 452, 16, pal::wood3, pal::brown);
    cairo_rectangle(cr, 121, 90, 560, 420);
    setColor(cr, hex(0xEFE3CC));
    cairo_fill(cr);
    setColor(cr, pal::brownSoft.withAlpha(0.35));
    cairo_set_line_width(cr, 1);
    for (int c = 1; c < 5; ++c) {
        cairo_move_to(cr, 121 + 112 * c, 90);
        cairo_line_to(cr, 121 + 112 * c, 510);
    }
    for (int r = 1; r < 5; ++r) {
        cairo_move_to(cr, 121, 90 + 84 * r);
        cairo_line_to(cr, 681, 90 + 84 * r);
    }
    cairo_stroke(cr);
    return pic;
}

TPicture selectionFrame(int w, int h, const TColor& c) {
    TPicture pic(w + 10, h + 10);
    cairo_t* cr = pic.cr();
    roundedRect(cr, 3, 3, w + 4, h + 4, 6);
    setColor(cr, pal::brown.withAlpha(0.8));
    cairo_set_line_width(cr, 6);
    cairo_stroke_preserve(cr);
    setColor(cr, c);
    cairo_set_line_width(cr, 3.5);
    cairo_stroke(cr);
    return pic;
}

// A glowing ring; with an edge colour, a thin line of it on both sides keeps
// the ring readable over a pale sky.
TPicture ring(int size, const TColor& c, double width, const TColor* edge = nullptr) {
    TPicture pic(size, size);
    cairo_t* cr = pic.cr();
    double m = size / 2.0;
    if (edge) {
        cairo_arc(cr, m, m, m - width, 0, 2 * M_PI);
        setColor(cr, *edge);
        cairo_set_line_width(cr, width * 2.3);
        cairo_stroke(cr);
    }
    cairo_arc(cr, m, m, m - width, 0, 2 * M_PI);
    setColor(cr, c.withAlpha(0.35));
    cairo_set_line_width(cr, width * 2);
    cairo_stroke(cr);
    cairo_arc(cr, m, m, m - width, 0, 2 * M_PI);
    setColor(cr, c);
    cairo_set_line_width(cr, width * 0.8);
    cairo_stroke(cr);
    return pic;
}

TPicture trophyWall() {
    TPicture pic(800, 600);
    cairo_t* cr = pic.cr();
    gradientBand(cr, 800, 0, 600, hex(0x6D4C41), hex(0x4E342E).lighter(0.1));
    for (int i = 0; i < 16; ++i) {
        cairo_rectangle(cr, i * 50, 0, 2, 600);
        setColor(cr, hex(0x5D4037, 0.6));
        cairo_fill(cr);
    }
    title(cr, "Trophies", 44, 32);
    // Shelves: rosettes above, statuettes and ribbons below; the screen
    // draws the name plates under them (at 410, 255 and 210, 595, 505).
    scene::shelf(cr, 120, 220, 560, pal::wood3);
    scene::shelf(cr, 40, 470, 340, pal::wood3);
    scene::shelf(cr, 420, 470, 340, pal::wood3);
    return pic;
}

// --- contests ---------------------------------------------------------------------

// Three steps seen from a little above: a top face 38 deep for the dogs to
// stand on (the screen lowers their paws to 6 px inside its front edge),
// then the front face with the place's number.
TPicture podium() {
    TPicture pic = places::contestGround(0, false);
    cairo_t* cr = pic.cr();
    struct Step { double x, top; const char* label; TColor c; };
    const Step steps[3] = {{400, 330, "1", hex(0xFFD54F)}, {160, 370, "2", hex(0xE0E0E0)}, {660, 400, "3", hex(0xD7A86E)}};
    const double depth = 38, back = 10;
    for (const Step& s : steps) {
        const double front = s.top + depth;
        scene::floorShadow(cr, s.x + 10, 510, 130, 14, 0.25);
        cairo_move_to(cr, s.x - 110 + back, s.top);
        cairo_line_to(cr, s.x + 110 - back, s.top);
        cairo_line_to(cr, s.x + 110, front);
        cairo_line_to(cr, s.x - 110, front);
        cairo_close_path(cr);
        linearFill(cr, 0, s.top, 0, front, s.c.lighter(0.55), s.c.lighter(0.35));
        cairo_fill_preserve(cr);
        setColor(cr, pal::brown.withAlpha(0.7));
        cairo_set_line_width(cr, 2.5);
        cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
        cairo_stroke(cr);
        roundedRect(cr, s.x - 110, front, 220, 510 - front, 8);
        linearFill(cr, s.x - 110, 0, s.x + 110, 0, s.c.lighter(0.2), s.c.darker(0.05));
        cairo_fill_preserve(cr);
        setColor(cr, pal::brown.withAlpha(0.7));
        cairo_stroke(cr);
        useFont(cr, TFontKind::Aklatan, 40);
        drawText(cr, s.label, s.x, front + (510 - front) / 2 + 14, TAlign::Center, pal::cream, pal::brown, 2.5);
    }
    return pic;
}

// The beauty contest's falling things (good and bad alike), about 56 px.
TPicture fallingThing(int n) {
    TPicture pic(56, 56);
    cairo_t* cr = pic.cr();
    double c = 28;
    switch (n) {
        case 1: heartPath(cr, c, c + 2, 40); inked(cr, pal::berry); break;
        case 2: starPath(cr, c, c + 2, 24, 10, 0); inked(cr, pal::honey); break;
        case 3: fillWithOuterOutline(cr, [&] { bonePath(cr, c, c, 46, 13); }, pal::cream, pal::brown.withAlpha(0.7), 2); break;
        case 4:
            cairo_arc(cr, c, c, 20, 0, 2 * M_PI);
            inked(cr, pal::teal);
            cairo_arc(cr, c, c, 20, -0.5, 1.3);
            setColor(cr, pal::cream);
            cairo_set_line_width(cr, 4);
            cairo_stroke(cr);
            break;
        case 5:  // a bow
            for (int s : {-1, 1}) {
                cairo_move_to(cr, c, c);
                cairo_curve_to(cr, c + s * 10, c - 22, c + s * 26, c - 14, c + s * 24, c);
                cairo_curve_to(cr, c + s * 26, c + 14, c + s * 10, c + 22, c, c);
                inked(cr, pal::plum.lighter(0.2));
            }
            cairo_arc(cr, c, c, 6, 0, 2 * M_PI);
            inked(cr, pal::plum);
            break;
        case 6:  // a flower
            for (int p = 0; p < 5; ++p) {
                double a = p * 2 * M_PI / 5;
                cairo_arc(cr, c + std::cos(a) * 12, c + std::sin(a) * 12, 9, 0, 2 * M_PI);
            }
            inked(cr, pal::white);
            cairo_arc(cr, c, c, 7, 0, 2 * M_PI);
            inked(cr, pal::honey);
            break;
        case 7:  // a rosette
            for (int p = 0; p < 10; ++p) {
                double a = p * M_PI / 5;
                cairo_arc(cr, c + std::cos(a) * 14, c - 4 + std::sin(a) * 14, 7, 0, 2 * M_PI);
            }
            setColor(cr, pal::sky);
            cairo_fill(cr);
            cairo_arc(cr, c, c - 4, 10, 0, 2 * M_PI);
            inked(cr, pal::cream);
            break;
        case 8:  // a crown
            cairo_move_to(cr, 8, 42);
            cairo_line_to(cr, 8, 18);
            cairo_line_to(cr, 18, 30);
            cairo_line_to(cr, 28, 12);
            cairo_line_to(cr, 38, 30);
            cairo_line_to(cr, 48, 18);
            cairo_line_to(cr, 48, 42);
            cairo_close_path(cr);
            inked(cr, hex(0xFFD54F));
            break;
        case 9:  // a muddy puddle
            ellipsePath(cr, c, c + 6, 24, 14);
            inked(cr, hex(0x8D6E63));
            ellipsePath(cr, c - 6, c + 2, 7, 3);
            setColor(cr, hex(0xA1887F));
            cairo_fill(cr);
            break;
        default:  // a fish bone
            cairo_move_to(cr, 6, c);
            cairo_line_to(cr, 46, c);
            for (int i = 0; i < 4; ++i) {
                cairo_move_to(cr, 14 + i * 8, c - 10);
                cairo_line_to(cr, 18 + i * 8, c);
                cairo_line_to(cr, 14 + i * 8, c + 10);
            }
            setColor(cr, pal::brownSoft);
            cairo_set_line_width(cr, 3);
            cairo_stroke(cr);
            cairo_move_to(cr, 46, c);
            cairo_line_to(cr, 54, c - 8);
            cairo_line_to(cr, 54, c + 8);
            cairo_close_path(cr);
            inked(cr, pal::brownSoft);
            break;
    }
    pic.liftPureBlack();
    return pic;
}

TPicture obstacleShopPanel() {
    TPicture pic(700, 550);
    cairo_t* cr = pic.cr();
    panel(pic, 6, 4, 688, 536, 20, pal::cream, pal::brown);
    roundedRect(cr, 460, 50, 220, 470, 14);  // details at screen x 600
    setColor(cr, pal::creamShade);
    cairo_fill(cr);
    pic.liftPureBlack();
    return pic;
}

TPicture bar() {
    TPicture pic(200, 20);
    roundedRect(pic.cr(), 1, 1, 198, 18, 9);
    setColor(pic.cr(), pal::honey);
    cairo_fill(pic.cr());
    return pic;
}

TRecipeRegistrar registrar([](TRecipeBook& book) {
    book.add("gfx/gui/zakupy/back.jpg", shopBack);
    book.add("gfx/gui/zakupy/panel.png", shopPanel);
    book.add("gfx/gui/panelPrzedmiotow/panelik.png", itemTile);
    book.add("gfx/gui/stany/back.png", stateBadge);
    book.add("gfx/gui/stany/ramka_lewa.png", [] { return labelFramePiece(0); });
    book.add("gfx/gui/stany/ramka_srodek.png", [] { return labelFramePiece(1); });
    book.add("gfx/gui/stany/ramka_prawa.png", [] { return labelFramePiece(2); });
    book.add("gfx/gui/kapiel/main.jpg", bathBack);
    book.add("gfx/gui/kapiel/main1.jpg", bathBack);
    book.add("gfx/gui/kapiel/wanna.png", [] { return bathTubFront(false); });
    book.add("gfx/gui/kapiel/wanna1.png", [] { return bathTubFront(true); });
    book.add("gfx/gui/kapiel/prysznic.png", showerHead);
    book.add("gfx/gui/kapiel/wsk-mydla.png", foamDot);
    book.add("gfx/kursory/kursor_perfum.png", perfumeTool);
    book.add("gfx/gui/main/potrzeby_small.png", needsSmall);
    book.add("gfx/lokacje/dywanik.jpg", brushingBack);
    book.add("gfx/lokacje/spanie.jpg", [] { return sleepBack(0); });
    book.add("gfx/lokacje/spanie1.jpg", [] { return sleepBack(1); });
    book.add("gfx/lokacje/spanie2.jpg", [] { return sleepBack(2); });
    book.add("gfx/gui/uczenie/trawa-nowa.jpg", trainingLawn);
    book.add("gfx/gui/mainMenu/nowaGra.png", carousel);
    book.add("gfx/gui/mainMenu/zapisane.png", savedDogs);
    book.add("gfx/gui/mainmenu/pies.png", namingScreen);
    book.add("gfx/gui/galeria/tlo_album.png", albumBack);
    book.add("gfx/gui/puzzle/laka.jpg", puzzleBack);
    book.add("gfx/gui/puzzle/ramka.png", [] { return selectionFrame(112, 84, pal::honey); });
    book.add("gfx/gui/trofea/back.jpg", trophyWall);
    book.add("gfx/gui/konkursAgility/obwodka.png", [] { return ring(84, pal::honeyHover, 5); });
    book.add("gfx/konkursy/posluszenstwa/okrag.png", [] { return ring(96, pal::honey, 4, &pal::brown); });
    book.add("gfx/gui/konkurspieknosci/bar.png", bar);
    book.add("gfx/gui/kupnoAgility/back.png", obstacleShopPanel);
    book.add("gfx/konkursy/pieknosci/_back.jpg", [] { return places::contestGround(0, false); });
    book.add("gfx/konkursy/posluszenstwa/back.png", [] { return places::contestGround(1, false); });
    book.add("gfx/lokacje/podium.jpg", podium);
    for (int n = 1; n <= 10; ++n)
        book.add("gfx/konkursy/pieknosci/" + std::to_string(n) + ".png", [n] { return fallingThing(n); });
});

}  // namespace
