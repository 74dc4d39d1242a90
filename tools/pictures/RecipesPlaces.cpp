// The 800x600 backgrounds of the thirteen locations and the pictures of the
// location elements. The floor meets the back wall near y 215, where the
// game's camera puts the far part of the floor; the dog walks below it.
#include <cmath>
#include <utility>

#include "Places.h"
#include "SceneKit.h"
#include "TRecipeBook.h"
#include "WidgetKit.h"

namespace {

using scene::TRoom;

// Takes the path the caller has just built. Callers begin their next shape with no cairo_new_path,
// so they depend on none of the old path being left over.
void inked(cairo_t* cr, const TColor& fill, double lw = 2, double inkAlpha = 0.6) {
    inkFill(cr, fill, pal::brown.withAlpha(inkAlpha), lw);
}

// Fixes the geometry of the indoor places: a back wall 560 px wide, from (120, 0) to (680, 215).
// Only the two colours vary and the shades follow from them. Furniture is placed against these
// numbers, so moving the wall means moving the furniture too.
TRoom baseRoom(const TColor& wall, const TColor& floor) {
    TRoom r;
    r.backTop = 0;
    r.backBottom = 215;
    r.backLeft = 120;
    r.backRight = 680;
    r.wall = wall;
    r.wallShade = wall.darker(0.12);
    r.floor = floor;
    r.floorLine = floor.darker(0.18).withAlpha(0.6);
    r.skirting = pal::cream.darker(0.04);
    return r;
}

// Sizes are mostly shares of w and h, but the arms stay 34 px wide and the gaps are fixed. The
// width must be well over 90, or the cushions have no room.
void sofa(cairo_t* cr, double x, double y, double w, double h, const TColor& c) {
    scene::floorShadow(cr, x + w / 2 + 10, y + h, w * 0.55, 12, 0.22);
    roundedRect(cr, x + 10, y, w - 20, h * 0.6, 16);  // back
    inked(cr, c.darker(0.05));
    roundedRect(cr, x + 14, y + h * 0.42, w - 28, h * 0.42, 10);  // seat
    inked(cr, c.lighter(0.08));
    for (double ax : {x, x + w - 34}) {  // arms
        roundedRect(cr, ax, y + h * 0.3, 34, h * 0.62, 14);
        inked(cr, c);
    }
    for (int i = 0; i < 2; ++i) {  // cushions
        // In the salon w is 230, so the cushions are 70 wide and 75 apart: x 470-540 and 545-615,
        // between arms whose inner edges are at 464 and 626.
        roundedRect(cr, x + 40 + i * (w - 80) / 2, y + h * 0.12, (w - 90) / 2, h * 0.34, 12);
        inked(cr, i ? pal::honey : pal::cream, 1.5);
    }
    for (double lx : {x + 20, x + w - 26}) {
        // The legs start where the arms end, at 0.92 of the height, and run to 1.02 of it,
        // slightly below y + h.
        cairo_rectangle(cr, lx, y + h * 0.92, 6, h * 0.1);
        setColor(cr, pal::wood2);
        cairo_fill(cr);
    }
}

TPicture salon() {
    TPicture pic(800, 600);
    cairo_t* cr = pic.cr();
    TRoom r = baseRoom(hex(0xF7D9A8), hex(0xC9A27E));
    scene::room(cr, r);
    scene::wallStripes(cr, r, hex(0xF2CC92, 0.6), 40);
    scene::floorPlanks(cr, r, 10);
    // The middle of the back wall above y 130 is the up exit's (400, 92) and
    // the trick bar's (y 35): the window and the painting keep left of it.
    scene::window(cr, 140, 40, 125, 110, pal::cream.darker(0.05));
    // The light goes on after the planks, so that it lies on them, and before the rug and the
    // furniture, which cover it.
    scene::sunPatch(cr, 175, 260, 160, 90, -90);
    scene::picture(cr, 288, 62, 54, 64, pal::wood2, 2);
    sofa(cr, 430, 110, 230, 110, pal::teal.lighter(0.1));
    scene::rug(cr, 400, 420, 230, 70, pal::berry.lighter(0.25), pal::berry);
    scene::lamp(cr, 715, 300, 210, pal::honey.lighter(0.2));
    // Under the window, clear of the left exit's arrow (80, 300).
    scene::plant(cr, 222, 240, 80);
    // The vignette comes last here and in the other full backgrounds, so that it shades the
    // finished scene, furniture included.
    scene::vignette(cr, 800, 600, 0.18);
    return pic;
}

// The box is only nominal: the shaded side strip reaches x + w + 6, beyond the given width. Split
// and handles scale with the height, while the magnets and the note keep their pixel size, so they
// look bigger on a smaller fridge.
void fridge(cairo_t* cr, double x, double y, double w, double h, bool premium = false) {
    scene::floorShadow(cr, x + w / 2 + 8, y + h, w * 0.6, 10, 0.25);
    roundedRect(cr, x + w - 10, y + 6, 16, h - 8, 6);  // side, in shade
    inked(cr, hex(0xC9D6DB), 1.5);
    roundedRect(cr, x, y, w - 4, h, 12);
    linearFill(cr, x, 0, x + w, 0, premium ? hex(0xFFF3C4) : hex(0xFFFFFF), premium ? pal::honey : hex(0xDDE7EA));
    // Keeping the path lets the same front be outlined next. The colour and width set for that
    // outline also serve the line between the two doors, because cairo keeps them after a stroke.
    cairo_fill_preserve(cr);
    setColor(cr, pal::brown.withAlpha(0.6));
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
    cairo_move_to(cr, x + 2, y + h * 0.36);
    cairo_line_to(cr, x + w - 6, y + h * 0.36);
    cairo_stroke(cr);
    // One handle sits on either side of the split at 0.36 h. With h at 238 they span about 33-71
    // and 109-148 below the top, and the split is at 86.
    for (double hy : {y + h * 0.14, y + h * 0.46}) {
        roundedRect(cr, x + 12, hy, 8, h * 0.16, 4);
        inked(cr, hex(0xB0BEC5), 1.2);
    }
    // Magnets: a paw and a heart.
    pawPath(cr, x + w * 0.62, y + h * 0.2, 18);
    setColor(cr, pal::berry);
    cairo_fill(cr);
    heartPath(cr, x + w * 0.6, y + h * 0.6, 16);
    setColor(cr, pal::honey);
    cairo_fill(cr);
    roundedRect(cr, x + w * 0.4, y + h * 0.66, 40, 30, 2);
    inked(cr, pal::cream, 1);
}

TPicture kuchnia() {
    TPicture pic(800, 600);
    cairo_t* cr = pic.cr();
    TRoom r = baseRoom(hex(0xCFEDE6), pal::cream);
    scene::room(cr, r);
    // Tiled splash-back.
    cairo_save(cr);
    // Thirty columns of 20 px run well past the counter's end at x 540. The clip cuts them off
    // there, and the matching restore lifts it before the floor is drawn.
    cairo_rectangle(cr, r.backLeft, 70, 420, 60);
    cairo_clip(cr);
    for (int i = 0; i < 30; ++i)
        for (int j = 0; j < 4; ++j) {
            // Odd rows move right by half a step, 10 px, which gives a brick pattern. Tiles of 18
            // x 13 on a 20 x 15 grid leave 2 px joints.
            cairo_rectangle(cr, r.backLeft + i * 20 + (j % 2) * 10, 70 + j * 15, 18, 13);
            setColor(cr, hex(0xFFFFFF, 0.55));
            cairo_fill(cr);
        }
    cairo_restore(cr);
    scene::floorTiles(cr, r, 14, 7, hex(0xF6DCA8, 0.6));
    scene::window(cr, 220, 18, 120, 44, pal::cream.darker(0.05));
    // Counter with cupboards along the back wall.
    cairo_rectangle(cr, r.backLeft, 130, 420, 85);
    inked(cr, pal::wood3);
    roundedRect(cr, r.backLeft - 4, 124, 428, 12, 3);
    inked(cr, pal::wood2);
    for (int i = 0; i < 5; ++i) {
        roundedRect(cr, r.backLeft + 8 + i * 83, 142, 75, 64, 5);
        inked(cr, pal::wood3.lighter(0.12), 1.5);
        // Even doors have the knob at the right and odd ones at the left, so neighbours open as a
        // pair: the first two knobs are at x 191 and 223. The fifth door has no partner.
        cairo_arc(cr, r.backLeft + 8 + i * 83 + (i % 2 ? 12 : 63), 174, 3.5, 0, 2 * M_PI);
        setColor(cr, pal::brown);
        cairo_fill(cr);
    }
    // Things on the counter: a kettle and a jar of treats.
    roundedRect(cr, 170, 96, 40, 30, 10);
    inked(cr, pal::berry);
    roundedRect(cr, 420, 92, 34, 34, 6);
    inked(cr, hex(0xFFFFFF, 0.8));
    bonePath(cr, 437, 110, 24, 7);
    setColor(cr, pal::wood3);
    cairo_fill(cr);
    // Wall shelf with plates, in the corner: the top of the wall from x 210
    // to 650 is the trick bar's (y 35).
    scene::shelf(cr, 124, 52, 92, pal::wood2);
    for (int i = 0; i < 3; ++i) {
        // A radius of 12 around y 40 puts the bottom of each plate at 52, exactly on the shelf.
        cairo_arc(cr, 142 + i * 28, 40, 12, 0, 2 * M_PI);
        inked(cr, i % 2 ? pal::honey.lighter(0.3) : pal::white, 1.5);
    }
    // The fridge fills its fixed hover area: (583, 67), 145 x 238.
    fridge(cr, 583, 67, 145, 238);
    scene::sunPatch(cr, 230, 250, 140, 70, -60);
    scene::vignette(cr, 800, 600, 0.15);
    return pic;
}

TPicture lazienka() {
    TPicture pic(800, 600);
    cairo_t* cr = pic.cr();
    TRoom r = baseRoom(hex(0xD6ECF8), hex(0xF4FAFD));
    scene::room(cr, r);
    // Wall tiles up to shoulder height.
    cairo_save(cr);
    // The grid overshoots on purpose: its last row would end at y 222 and its last column beyond x
    // 800. The clip trims both to the back wall, whose foot is at 215.
    cairo_rectangle(cr, r.backLeft, 90, r.backRight - r.backLeft, 125);
    cairo_clip(cr);
    for (int i = 0; i < 30; ++i)
        for (int j = 0; j < 6; ++j) {
            cairo_rectangle(cr, r.backLeft + i * 24, 92 + j * 22, 22, 20);
            // Equal parity of row and column selects white, unequal parity blue, which makes a
            // chequerboard.
            setColor(cr, j % 2 == i % 2 ? hex(0xFFFFFF, 0.7) : hex(0xB3E0F2, 0.5));
            cairo_fill(cr);
        }
    cairo_restore(cr);
    scene::floorTiles(cr, r, 12, 6, hex(0xBFE3F2, 0.6));
    // Mirror and sink on the right of the back wall.
    roundedRect(cr, 500, 22, 110, 80, 40);
    inked(cr, hex(0xE3F6FD));
    cairo_move_to(cr, 520, 70);
    cairo_line_to(cr, 560, 34);
    setColor(cr, TColor{1, 1, 1, 0.8});
    cairo_set_line_width(cr, 5);
    cairo_stroke(cr);
    roundedRect(cr, 505, 120, 100, 22, 10);
    inked(cr, pal::white);
    cairo_rectangle(cr, 545, 142, 20, 70);
    inked(cr, pal::white, 1.5);
    scene::window(cr, 300, 20, 90, 60, pal::cream.darker(0.05));
    // Towels on a rail.
    cairo_rectangle(cr, 410, 112, 70, 4);
    setColor(cr, hex(0xB0BEC5));
    cairo_fill(cr);
    for (int i = 0; i < 2; ++i) {
        // The towels come after the rail and start 2 px below its top, so they cover it and seem
        // to hang from it.
        roundedRect(cr, 414 + i * 34, 114, 28, 60, 4);
        inked(cr, i ? pal::honey.lighter(0.2) : pal::berry.lighter(0.3), 1.5);
    }
    scene::plant(cr, 650, 250, 60);
    scene::vignette(cr, 800, 600, 0.12);
    return pic;
}

// The headboard rises 40 px above y, so the caller must leave room over the bed. The pillow is
// painted after the blanket and stays on top where the two meet.
void humanBed(cairo_t* cr, double x, double y, double w, double h) {
    scene::floorShadow(cr, x + w / 2 + 10, y + h, w * 0.55, 14, 0.22);
    roundedRect(cr, x, y - 40, 26, h + 40, 8);  // headboard side
    inked(cr, pal::wood2);
    roundedRect(cr, x + 10, y + 10, w - 10, h - 22, 14);
    inked(cr, pal::cream);
    roundedRect(cr, x + 60, y + 14, w - 60, h - 28, 12);  // blanket
    inked(cr, pal::plum.lighter(0.35));
    for (int i = 0; i < 4; ++i) {
        // The folds are at fixed offsets, the last at x + 200, so a bed must be wider than that to
        // hold them. The sleeping room passes 270.
        cairo_move_to(cr, x + 80 + i * 40, y + 18);
        cairo_line_to(cr, x + 80 + i * 40, y + h - 18);
    }
    setColor(cr, pal::plum.withAlpha(0.35));
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
    roundedRect(cr, x + 28, y + 16, 36, h * 0.45, 10);  // pillow
    inked(cr, pal::white, 1.5);
    cairo_rectangle(cr, x + w - 14, y + h - 14, 10, 16);
    setColor(cr, pal::wood2);
    cairo_fill(cr);
}

TPicture sypialnia() {
    TPicture pic(800, 600);
    cairo_t* cr = pic.cr();
    TRoom r = baseRoom(hex(0xE4DAF2), hex(0xD2AE88));
    scene::room(cr, r);
    scene::wallStripes(cr, r, hex(0xD9CCEE, 0.55), 28);
    scene::floorPlanks(cr, r, 9);
    scene::window(cr, 470, 36, 150, 100, pal::cream.darker(0.04));
    humanBed(cr, 130, 120, 270, 105);
    // Night stand with a lamp.
    roundedRect(cr, 405, 150, 50, 62, 5);
    inked(cr, pal::wood3);
    // The parts stack by their numbers: the shade ends at y 142, the stem fills 142 to 150, and
    // the stand begins at 150.
    roundedRect(cr, 416, 118, 28, 24, 6);
    inked(cr, pal::honey.lighter(0.3), 1.5);
    cairo_rectangle(cr, 428, 142, 4, 8);
    setColor(cr, pal::brown);
    cairo_fill(cr);
    scene::picture(cr, 200, 30, 90, 60, pal::wood2, 1);
    scene::rug(cr, 300, 440, 190, 60, pal::honey.lighter(0.3), pal::honeyPressed);
    scene::sunPatch(cr, 500, 250, 170, 80, -100);
    scene::vignette(cr, 800, 600, 0.18);
    return pic;
}

// Paints the far part of an outdoor place, back to front. The clouds need horizon above 120, since
// their height is picked between 30 and horizon - 90; the callers pass 160 to 190.
void outdoorBase(TPicture& pic, uint32_t seed, const TColor& skyTop, double horizon) {
    cairo_t* cr = pic.cr();
    scene::sky(cr, 800, horizon + 10, skyTop, hex(0xE3F4FF));
    scene::sun(cr, 90, 70, 34);
    // Clouds and hills draw from one random stream, so changing the number of clouds also changes
    // the values the hills receive.
    TRand rnd(seed);
    for (int i = 0; i < 3; ++i) scene::cloud(cr, rnd.range(150, 700), rnd.range(30, horizon - 90), rnd.range(45, 80));
    scene::hills(cr, 800, 600, horizon - 20, 18, rnd.range(0, 6), hex(0xA5D6A7), hex(0x8BC78A));
    scene::hills(cr, 800, 600, horizon + 10, 8, rnd.range(0, 6), pal::grass.lighter(0.12), pal::grass.lighter(0.02));
}

// Covers everything from top to the bottom edge. Distant things must therefore be drawn before
// this call and things standing on the grass after it. The tufts have a generator of their own, so
// the scene's other random choices don't disturb them.
void lawn(TPicture& pic, uint32_t seed, double top) {
    cairo_t* cr = pic.cr();
    gradientBand(cr, 800, top, 600, pal::grass.lighter(0.05), pal::grass.lighter(0.15));
    TRand rnd(seed);
    scene::grassTufts(cr, rnd, 0, top + 10, 800, 600, 90, pal::grassDark.withAlpha(0.55));
}

// The garden's kennel, its front's foot on y 302 (x 178-312, y 198-304
// with its outline).
void kennel(cairo_t* cr) {
    cairo_rectangle(cr, 190, 240, 110, 62);
    inked(cr, pal::berry.lighter(0.15));
    cairo_move_to(cr, 180, 244);
    cairo_line_to(cr, 245, 200);
    cairo_line_to(cr, 310, 244);
    cairo_close_path(cr);
    inked(cr, pal::wood2);
    cairo_move_to(cr, 225, 302);
    cairo_line_to(cr, 225, 270);
    // With y pointing down, going from pi to 2 pi passes over the top. The arc starts at (225,
    // 270) and ends at (265, 270), joining the two door posts.
    cairo_arc(cr, 245, 270, 20, M_PI, 2 * M_PI);
    cairo_line_to(cr, 265, 302);
    cairo_close_path(cr);
    setColor(cr, hex(0x4E342E, 0.85));
    cairo_fill(cr);
}

// The kennel alone, 140 x 110, for (176, 196) on the garden: the in-game
// screen draws it over a dog whose feet are behind its foot.
TPicture kennelFront() {
    TPicture pic(140, 110);
    cairo_t* cr = pic.cr();
    // Shifts garden coordinates into the small picture: the roof's peak at (245, 200) lands on
    // (69, 4) and the foot at y 302 on 106. The shadow isn't part of kennel(), so the cut-out has
    // none.
    cairo_translate(cr, -176, -196);
    kennel(cr);
    return pic;
}

TPicture ogrod() {
    TPicture pic(800, 600);
    cairo_t* cr = pic.cr();
    outdoorBase(pic, 21, hex(0x74C6F5), 170);
    // The trees come before the lawn, which hides whatever of them reaches below y 200.
    scene::tree(cr, 330, 190, 120, pal::grassDark);
    scene::tree(cr, 560, 185, 100, pal::grass.darker(0.12));
    lawn(pic, 22, 200);
    scene::fence(cr, 150, 800, 215, 50, pal::cream);
    // The house's side wall on the left, receding toward the fence.
    cairo_move_to(cr, 0, 0);
    cairo_line_to(cr, 150, 0);
    cairo_line_to(cr, 150, 300);
    cairo_line_to(cr, 0, 400);
    cairo_close_path(cr);
    linearFill(cr, 0, 0, 150, 0, hex(0xFFE9C7), hex(0xF2D3A2));
    cairo_fill(cr);
    cairo_save(cr);
    // The fill above used up the wall's outline, so it is built again, this time as a clip for the
    // boards. The two copies must stay alike.
    cairo_move_to(cr, 0, 0);
    cairo_line_to(cr, 150, 0);
    cairo_line_to(cr, 150, 300);
    cairo_line_to(cr, 0, 400);
    cairo_close_path(cr);
    cairo_clip(cr);
    for (int j = 0; j < 16; ++j) {
        cairo_move_to(cr, 0, 20 + j * 26);
        cairo_line_to(cr, 150, 20 + j * 26 * 0.72);
    }
    setColor(cr, hex(0xE0BE8A, 0.6));
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
    cairo_restore(cr);
    // Drawn after the restore, because the clip would cut away the lower half of this 6 px line.
    cairo_move_to(cr, 0, 400);
    cairo_line_to(cr, 150, 300);
    setColor(cr, pal::wood2);
    cairo_set_line_width(cr, 6);
    cairo_stroke(cr);
    // The door, drawn on the receding wall.
    cairo_move_to(cr, 40, 370);
    cairo_line_to(cr, 40, 190);
    cairo_line_to(cr, 112, 168);
    cairo_line_to(cr, 112, 322);
    cairo_close_path(cr);
    inked(cr, pal::teal);
    cairo_move_to(cr, 50, 240);
    cairo_line_to(cr, 102, 224);
    cairo_line_to(cr, 102, 260);
    cairo_line_to(cr, 50, 278);
    cairo_close_path(cr);
    setColor(cr, pal::teal.darker(0.1));
    cairo_fill(cr);
    cairo_arc(cr, 100, 280, 4, 0, 2 * M_PI);
    inked(cr, pal::honey, 1.2);
    // The dog's own kennel by the house, its shadow on the lawn.
    scene::floorShadow(cr, 250, 305, 70, 10, 0.25);
    kennel(cr);
    // Flower beds along the fence.
    TRand rnd(23);
    for (double bx : {330.0, 480.0}) {
        ellipsePath(cr, bx + 70, 238, 80, 16);
        inked(cr, hex(0x8D6E63), 1.5, 0.4);
        scene::flowers(cr, rnd, bx + 10, 226, bx + 130, 244, 14);
    }
    scene::bush(cr, 700, 250, 80, pal::grass.darker(0.1));
    TRand rnd2(24);
    scene::flowers(cr, rnd2, 160, 470, 780, 590, 25);
    scene::vignette(cr, 800, 600, 0.12);
    return pic;
}

// Only the width is adjustable; the height is fixed. Slats 7 px high on a 10 px step leave gaps of
// 3, and the legs start 1 px under the last slat and end at y + 42.
void bench(cairo_t* cr, double x, double y, double w) {
    scene::floorShadow(cr, x + w / 2 + 6, y + 40, w * 0.55, 8, 0.2);
    for (int i = 0; i < 3; ++i) {
        roundedRect(cr, x, y + i * 10, w, 7, 2);
        inked(cr, pal::wood1, 1.2);
    }
    for (double lx : {x + 8, x + w - 14}) {
        cairo_rectangle(cr, lx, y + 28, 6, 14);
        setColor(cr, pal::brown);
        cairo_fill(cr);
    }
}

TPicture park() {
    TPicture pic(800, 600);
    cairo_t* cr = pic.cr();
    outdoorBase(pic, 31, hex(0x6EC1F2), 175);
    // The remainders vary the row without random numbers: sizes cycle through 90, 104 and 118,
    // while position and shade alternate. The row must precede the lawn, which covers the grass
    // line from y 200.
    for (int i = 0; i < 6; ++i) scene::tree(cr, 40 + i * 150, 195 + (i % 2) * 6, 90 + (i % 3) * 14, pal::grassDark.lighter(i % 2 * 0.1));
    lawn(pic, 32, 200);
    scene::path(cr, 300, 560, 390, 440, 200, 600, hex(0xE8D5A9));
    scene::water(cr, 640, 245, 110, 22);
    bench(cr, 130, 250, 110);
    // A lamp post on the grass between the path and the pond.
    cairo_rectangle(cr, 492, 140, 6, 130);
    setColor(cr, pal::brown.withAlpha(0.85));
    cairo_fill(cr);
    // The lantern spans y 120-146 and is painted over the top of the post, which starts at 140.
    // Both are centred on x 495.
    roundedRect(cr, 482, 120, 26, 26, 8);
    inked(cr, hex(0xFFF3C4), 1.5);
    scene::bush(cr, 90, 380, 110, pal::grass.darker(0.08));
    scene::bush(cr, 730, 420, 120, pal::grass.darker(0.12));
    TRand rnd(33);
    scene::flowers(cr, rnd, 0, 430, 280, 590, 20);
    scene::vignette(cr, 800, 600, 0.12);
    return pic;
}

TPicture laka() {
    TPicture pic(800, 600);
    cairo_t* cr = pic.cr();
    outdoorBase(pic, 41, hex(0x66BEF5), 190);
    for (int i = 0; i < 12; ++i) scene::pine(cr, 420 + i * 34, 200 + (i % 3) * 3, 60 + (i % 4) * 8, hex(0x4E8B3A));
    lawn(pic, 42, 205);
    // A translucent yellow-green wash over the lawn, strong at the far end and faint near the
    // viewer, so the tufts still show. The flowers follow it and keep their full colours.
    gradientBand(cr, 800, 205, 600, hex(0xB5D96A, 0.6), hex(0x9CCC65, 0.2));
    TRand rnd(43);
    scene::flowers(cr, rnd, 0, 215, 800, 600, 120);
    scene::tree(cr, 120, 260, 150, pal::grass.darker(0.1));
    scene::vignette(cr, 800, 600, 0.1);
    return pic;
}

TPicture jezioro() {
    TPicture pic(800, 600);
    cairo_t* cr = pic.cr();
    outdoorBase(pic, 51, hex(0x6CC0F4), 160);
    for (int i = 0; i < 10; ++i) scene::pine(cr, 30 + i * 80, 178, 55 + (i % 3) * 10, hex(0x4E8B3A));
    lawn(pic, 52, 185);
    // The lake spans the middle distance; the near shore is grass.
    cairo_move_to(cr, 0, 200);
    cairo_curve_to(cr, 200, 190, 600, 195, 800, 205);
    cairo_line_to(cr, 800, 300);
    // The near shore runs from right to left with the same control points that the sand below uses
    // from left to right. Change one and the other must follow, or a gap opens between water and
    // sand.
    cairo_curve_to(cr, 560, 330, 240, 320, 0, 290);
    cairo_close_path(cr);
    linearFill(cr, 0, 195, 0, 320, hex(0x5FB6E8), hex(0xA6E0F8));
    cairo_fill(cr);
    TRand rnd(53);
    setColor(cr, TColor{1, 1, 1, 0.6});
    cairo_set_line_width(cr, 2.5);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    for (int i = 0; i < 18; ++i) {
        // Ripples lengthen towards the viewer: 12.5 px at y 210 and 35 px at y 300. A few may
        // cross the shore near the left edge, where the sand, painted later, hides them.
        double x = rnd.range(40, 760), y = rnd.range(210, 300), l = 10 + (y - 200) * 0.25;
        cairo_move_to(cr, x, y);
        cairo_line_to(cr, x + l, y);
    }
    // All ripples form one path with a single stroke, so crossing lines don't add up to a brighter
    // white.
    cairo_stroke(cr);
    // Sand along the near shore and a small pier.
    cairo_move_to(cr, 0, 290);
    cairo_curve_to(cr, 240, 320, 560, 330, 800, 300);
    cairo_line_to(cr, 800, 318);
    cairo_curve_to(cr, 560, 350, 240, 340, 0, 310);
    cairo_close_path(cr);
    setColor(cr, hex(0xE9D9A6));
    cairo_fill(cr);
    // The pier is 60 px wide at its far end and 80 at the near one, which gives it depth.
    cairo_move_to(cr, 560, 230);
    cairo_line_to(cr, 620, 230);
    cairo_line_to(cr, 650, 330);
    cairo_line_to(cr, 570, 330);
    cairo_close_path(cr);
    inked(cr, pal::wood1);
    for (int i = 1; i < 6; ++i) {
        double t = i / 6.0;
        // Both ends move along the pier's slanting sides: at i = 3, t is 0.5 and the line runs
        // from x 565 to 635 at y 280. Dividing by 6.0 matters, as whole-number division would give
        // 0 each time.
        cairo_move_to(cr, 560 + 10 * t, 230 + 100 * t);
        cairo_line_to(cr, 620 + 30 * t, 230 + 100 * t);
    }
    setColor(cr, pal::wood2);
    cairo_set_line_width(cr, 1.5);
    cairo_stroke(cr);
    // Reeds.
    setColor(cr, pal::grassDark);
    cairo_set_line_width(cr, 3);
    for (int i = 0; i < 14; ++i) {
        double x = 60 + i * 9 + rnd.range(-3, 3);
        cairo_move_to(cr, x, 320);
        cairo_curve_to(cr, x, 290, x + 4, 280, x + 6, 262 + rnd.range(0, 14));
    }
    cairo_stroke(cr);
    scene::flowers(cr, rnd, 0, 380, 800, 590, 30);
    scene::vignette(cr, 800, 600, 0.1);
    return pic;
}

// One layout for two places. The groomer flag chooses the table's colour, what the cabinet shows
// and the title, while accent tints the tiles, the rug and the title. A change of position here
// affects both rooms.
TPicture clinic(const TColor& wall, const TColor& accent, bool groomer) {
    TPicture pic(800, 600);
    cairo_t* cr = pic.cr();
    TRoom r = baseRoom(wall, hex(0xF5F1EA));
    scene::room(cr, r);
    scene::floorTiles(cr, r, 12, 6, accent.lighter(0.7));
    scene::window(cr, 160, 36, 120, 90, pal::cream);
    // A table for the dog.
    scene::floorShadow(cr, 420, 210, 140, 12);
    roundedRect(cr, 300, 150, 240, 22, 8);
    inked(cr, groomer ? pal::berry.lighter(0.3) : pal::white);
    cairo_rectangle(cr, 410, 172, 20, 40);
    inked(cr, hex(0xB0BEC5), 1.5);
    // A cabinet with its sign.
    roundedRect(cr, 560, 60, 100, 150, 8);
    inked(cr, pal::white);
    if (groomer) {
        for (int i = 0; i < 4; ++i) {
            roundedRect(cr, 572 + i * 22, 80, 16, 34, 5);
            inked(cr, i % 2 ? pal::plum.lighter(0.3) : pal::berry.lighter(0.3), 1.2);
        }
    } else {
        roundedRect(cr, 596, 90, 28, 28, 4);
        setColor(cr, accent);
        cairo_fill(cr);
        cairo_rectangle(cr, 606, 95, 8, 18);
        // Both bars are centred on (610, 104), the middle of the square sign. They go into one
        // path and one fill, which merges them into a cross.
        cairo_rectangle(cr, 601, 100, 18, 8);
        setColor(cr, pal::white);
        cairo_fill(cr);
    }
    // The plant stands in the corner by the cabinet, clear of the treatment
    // buttons on the left; the dog, drawn over the picture, stands on the rug.
    scene::plant(cr, 712, 214, 70);
    scene::rug(cr, 645, 372, 108, 26, accent.lighter(0.55), accent.lighter(0.2));
    useFont(cr, TFontKind::Aklatan, 24);
    drawText(cr, groomer ? "Grooming salon" : "Vet clinic", 400, 60, TAlign::Center, accent.darker(0.3), pal::white, 3);
    scene::vignette(cr, 800, 600, 0.12);
    return pic;
}

// Hangs a cord from x0 to x1 and puts fifteen flags on it, leaving both ends free. The cord's
// lowest point is three quarters of sag below y, not the whole of it.
void bunting(cairo_t* cr, double x0, double x1, double y, double sag) {
    const TColor flags[4] = {pal::berry, pal::honey, pal::teal, pal::plum};
    cairo_move_to(cr, x0, y);
    cairo_curve_to(cr, x0 + (x1 - x0) / 3, y + sag, x0 + 2 * (x1 - x0) / 3, y + sag, x1, y);
    setColor(cr, pal::brown.withAlpha(0.6));
    cairo_set_line_width(cr, 1.5);
    cairo_stroke(cr);
    for (int i = 1; i < 16; ++i) {
        double t = i / 16.0, xx = x0 + (x1 - x0) * t;
        // Follows the cord exactly: with the control points at thirds of the width, x is linear in
        // t and the drop is 3 * sag * t * (1 - t). For y 105 and sag 30, the middle flag hangs at
        // 127.5.
        double yy = y + sag * 4 * t * (1 - t) * 0.75;
        cairo_move_to(cr, xx - 9, yy);
        cairo_line_to(cr, xx + 9, yy);
        cairo_line_to(cr, xx, yy + 20);
        cairo_close_path(cr);
        setColor(cr, flags[i % 4]);
        cairo_fill(cr);
    }
}

// kind must be 0, 1 or 2: it indexes the three titles, and any other value would fall into the
// agility branch. It also shifts the seeds, so each ground has its own clouds, crowd and grass.
// Callers that need the picture without lettering pass false for withTitle.
TPicture contestGround(int kind, bool withTitle = true) {
    TPicture pic(800, 600);
    cairo_t* cr = pic.cr();
    outdoorBase(pic, 61 + kind, hex(0x6CC0F4), 170);
    // Stands with a crowd in the distance.
    cairo_rectangle(cr, 0, 120, 800, 75);
    setColor(cr, hex(0xD7CCC8));
    cairo_fill(cr);
    TRand rnd(70 + kind);
    const TColor shirts[5] = {pal::berry, pal::teal, pal::honey, pal::plum, pal::sky};
    for (int row = 0; row < 3; ++row)
        for (int i = 0; i < 40; ++i) {
            double x = 10 + i * 20 + rnd.range(-3, 3), y = 135 + row * 22;
            cairo_arc(cr, x, y, 5, 0, 2 * M_PI);
            setColor(cr, hex(0xFFE0C2));
            cairo_fill(cr);
            roundedRect(cr, x - 7, y + 5, 14, 12, 4);
            // Adding the row to the index shifts the colours by one place per row, so equal shirts
            // don't line up in columns.
            setColor(cr, shirts[(i + row) % 5]);
            cairo_fill(cr);
        }
    // The stands end at y 195, where the lawn begins. It also covers the last pixel of the front
    // row, whose shirts reach 196.
    lawn(pic, 80 + kind, 195);
    bunting(cr, 0, 800, 105, 30);
    if (kind == 0) {  // beauty: a red carpet ring
        scene::rug(cr, 400, 380, 300, 90, pal::berry.lighter(0.15), pal::honey);
    } else if (kind == 1) {  // obedience: cones in a square
        for (int i = 0; i < 4; ++i) {
            // Odd i goes right and the first two go to the far side, giving (200, 260), (600,
            // 260), (200, 470) and (600, 470).
            double x = i % 2 ? 600 : 200, y = i < 2 ? 260 : 470;
            cairo_move_to(cr, x - 12, y);
            cairo_line_to(cr, x, y - 34);
            cairo_line_to(cr, x + 12, y);
            cairo_close_path(cr);
            inked(cr, hex(0xFF8A50), 1.5);
        }
    } else {  // agility: a jump and a tunnel
        for (double x : {250.0, 550.0}) {
            for (double px : {x - 50, x + 50}) {
                cairo_rectangle(cr, px - 4, 230, 8, 70);
                inked(cr, pal::white, 1.2);
            }
            // The bar is 108 px wide, just the span between the outer edges of the two posts, and
            // is painted over them.
            roundedRect(cr, x - 54, 255, 108, 8, 3);
            inked(cr, pal::berry, 1.2);
        }
        ellipsePath(cr, 400, 430, 90, 40);
        inked(cr, pal::teal);
        ellipsePath(cr, 330, 430, 22, 36);
        setColor(cr, pal::teal.darker(0.4));
        cairo_fill(cr);
    }
    if (withTitle) {
        useFont(cr, TFontKind::Aklatan, 26);
        const char* titles[3] = {"Beauty show", "Obedience trial", "Agility cup"};
        drawText(cr, titles[kind], 400, 40, TAlign::Center, pal::cream, pal::brown, 3);
    }
    scene::vignette(cr, 800, 600, 0.1);
    return pic;
}

// --- element pictures -------------------------------------------------------

TPicture trophyShelf() {
    TPicture pic(150, 96);
    cairo_t* cr = pic.cr();
    // The boards' tops are at y 44 and 84. The name plate and both stands end at 44, so they rest
    // on the upper board; moving it means moving them.
    for (int i = 0; i < 2; ++i) scene::shelf(cr, 4, 44 + i * 40, 142, pal::wood2);
    // Waiting for the first prize: a name plate with a star on the top board
    // and two empty stands (trophies won are shown on the trophy screen).
    roundedRect(cr, 55, 18, 40, 26, 5);
    inked(cr, pal::honey, 1.5);
    starPath(cr, 75, 31, 8, 3.6, 0);
    inked(cr, pal::cream, 1.0);
    for (double x : {24.0, 114.0}) {
        roundedRect(cr, x, 36, 14, 8, 2);
        inked(cr, pal::wood3, 1.0);
    }
    pic.liftPureBlack();
    return pic;
}

TPicture trackSign() {
    TPicture pic(120, 130);
    cairo_t* cr = pic.cr();
    scene::floorShadow(cr, 62, 124, 40, 6);
    // The posts come first, so the board hides their upper ends. Their inner edges, 32 and 92,
    // also bound the hurdle bar drawn between them.
    for (double px : {24.0, 92.0}) {
        cairo_rectangle(cr, px, 40, 8, 86);
        inked(cr, pal::wood2, 1.5);
    }
    roundedRect(cr, 6, 14, 108, 46, 10);
    inked(cr, pal::honey);
    useFont(cr, TFontKind::Aklatan, 17);
    drawText(cr, "Agility", 60, 36, TAlign::Center, pal::brown);
    drawText(cr, "track", 60, 53, TAlign::Center, pal::brown);
    cairo_move_to(cr, 34, 92);
    cairo_line_to(cr, 86, 92);
    setColor(cr, pal::berry);
    cairo_set_line_width(cr, 7);
    cairo_stroke(cr);
    pic.liftPureBlack();
    return pic;
}

TPicture bathTub() {
    TPicture pic(270, 120);
    cairo_t* cr = pic.cr();
    scene::floorShadow(cr, 140, 112, 120, 8, 0.25);
    // The feet are drawn before the tub, whose body then covers their upper part and leaves just
    // the bottoms visible.
    for (double fx : {40.0, 220.0}) {
        ellipsePath(cr, fx, 106, 10, 8);
        inked(cr, pal::honey, 1.5);
    }
    cairo_move_to(cr, 6, 24);
    cairo_line_to(cr, 264, 24);
    cairo_curve_to(cr, 262, 80, 240, 102, 200, 104);
    cairo_line_to(cr, 70, 104);
    cairo_curve_to(cr, 30, 102, 8, 80, 6, 24);
    cairo_close_path(cr);
    linearFill(cr, 0, 24, 0, 104, pal::white, hex(0xDCEFF7));
    cairo_fill_preserve(cr);
    setColor(cr, pal::brown.withAlpha(0.6));
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
    roundedRect(cr, 2, 16, 266, 14, 7);
    inked(cr, pal::white, 2);
    // Foam over the rim.
    for (int i = 0; i < 9; ++i) {
        // The remainders vary height and size, so the foam looks uneven without random numbers.
        // The bubbles share one fill, so overlaps of the nearly opaque white are not denser.
        cairo_arc(cr, 30 + i * 26, 14 - (i % 2) * 4, 10 + (i % 3) * 2, 0, 2 * M_PI);
    }
    setColor(cr, TColor{1, 1, 1, 0.95});
    cairo_fill(cr);
    // The tap.
    roundedRect(cr, 236, 0, 10, 18, 3);
    inked(cr, hex(0xB0BEC5), 1.2);
    pic.liftPureBlack();
    return pic;
}

// The dog's own bed: fills the fixed hover area of the sleeping place, 232 x 72.
TPicture dogBed() {
    TPicture pic(232, 72);
    cairo_t* cr = pic.cr();
    scene::floorShadow(cr, 118, 62, 110, 9, 0.25);
    ellipsePath(cr, 116, 40, 110, 28);
    inked(cr, pal::berry, 2);
    ellipsePath(cr, 116, 38, 86, 18);
    setColor(cr, pal::cream);
    cairo_fill(cr);
    ellipsePath(cr, 116, 42, 80, 14);
    setColor(cr, pal::creamShade);
    cairo_fill(cr);
    for (int i = 0; i < 5; ++i) {
        // Five paws 33 px apart run from x 50 to 182, so the row is centred on 116 like the bed
        // itself.
        pawPath(cr, 50 + i * 33, 61, 10);
        setColor(cr, pal::cream.withAlpha(0.8));
        cairo_fill(cr);
    }
    // A folded blanket at one end.
    roundedRect(cr, 150, 24, 50, 20, 8);
    inked(cr, pal::teal.lighter(0.3), 1.5);
    pic.liftPureBlack();
    return pic;
}

// --- the location chooser ----------------------------------------------------

constexpr int kTileW = 150, kTileH = 100;

// A chooser tile: the place's own background, small, in a rounded frame.
TPicture tile(const TRecipeFn& place) {
    TPicture big = place();
    TPicture pic(kTileW, kTileH);
    cairo_t* cr = pic.cr();
    roundedRect(cr, 2, 2, kTileW - 4, kTileH - 4, 12);
    cairo_save(cr);
    // The path is not part of what cairo saves and restores, so keeping it here leaves the frame
    // ready to be stroked after the restore. By then clip and scale are gone, and the border is
    // neither cut nor thinned.
    cairo_clip_preserve(cr);
    cairo_scale(cr, (kTileW - 4) / 800.0, (kTileH - 4) / 600.0);
    // The offset is given in scaled units: 2 * 800 / 146 is about 10.96, which times the scale
    // 0.1825 is 2 px again. That puts the picture's corner on the frame's. The vertical scale is
    // 0.16, so the view is slightly flattened.
    cairo_set_source_surface(cr, big.surface(), 2 * 800.0 / (kTileW - 4), 2 * 600.0 / (kTileH - 4));
    // The filter belongs to the current source, so it has to be set after the surface; a new
    // source would come with its own default.
    cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_BEST);
    cairo_paint(cr);
    cairo_restore(cr);
    setColor(cr, pal::cream);
    cairo_set_line_width(cr, 4);
    // A 4 px cream line with a 1.5 px brown one along its middle leaves 1.25 px of cream on both
    // sides.
    cairo_stroke_preserve(cr);
    setColor(cr, pal::brown.withAlpha(0.7));
    cairo_set_line_width(cr, 1.5);
    cairo_stroke(cr);
    return pic;
}

TPicture tileBack() {
    TPicture pic(kTileW, kTileH);
    roundedRect(pic.cr(), 2, 2, kTileW - 4, kTileH - 4, 12);
    setColor(pic.cr(), pal::cream);
    cairo_fill(pic.cr());
    return pic;
}

TPicture chooserBack() {
    TPicture pic(800, 600);
    cairo_t* cr = pic.cr();
    gradientBand(cr, 800, 0, 600, hex(0xBFE6FA), hex(0xE8F6D8));
    // A map of paths and little trees under everything.
    TRand rnd(91);
    setColor(cr, hex(0xFFFFFF, 0.45));
    cairo_set_line_width(cr, 10);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    // Both roads begin and end outside the picture, so their round ends never show. They share one
    // stroke, which keeps the translucent white even where they cross.
    cairo_move_to(cr, -20, 520);
    cairo_curve_to(cr, 200, 420, 300, 620, 520, 520);
    cairo_curve_to(cr, 640, 470, 700, 560, 820, 500);
    cairo_move_to(cr, 100, -20);
    cairo_curve_to(cr, 160, 200, 20, 300, 90, 620);
    cairo_stroke(cr);
    for (int i = 0; i < 14; ++i) {
        double x = rnd.range(10, 790), y = rnd.range(520, 590);
        scene::tree(cr, x, y, rnd.range(30, 46), pal::grass.darker(rnd.range(0, 0.2)));
    }
    for (int i = 0; i < 5; ++i) scene::cloud(cr, rnd.range(0, 760), rnd.range(10, 60), rnd.range(30, 50), 0.8);
    useFont(cr, TFontKind::Aklatan, 30);
    drawText(cr, "Where shall we go?", 400, 44, TAlign::Center, pal::cream, pal::brown, 3);
    return pic;
}

// The frame around the tiles, drawn at (76, 103).
TPicture chooserFrame() {
    TPicture pic(648, 410);
    cairo_t* cr = pic.cr();
    panel(pic, 6, 4, 636, 396, 20, hex(0xFFF4E0, 0.92), pal::brown);
    // The dashed line stays 10 px inside the panel on all four sides; a change to the panel's box
    // needs the same change here.
    roundedRect(cr, 16, 14, 616, 376, 14);
    setColor(cr, pal::honey.withAlpha(0.6));
    cairo_set_line_width(cr, 2);
    cairo_set_dash(cr, (const double[]){8, 6}, 2, 0);
    cairo_stroke(cr);
    // Dashes stay set on the context until replaced, so they are switched off for whatever is
    // stroked next.
    cairo_set_dash(cr, nullptr, 0, 0);
    pic.liftPureBlack();
    return pic;
}

// Links output paths to drawing functions without running any of them. The entries are
// independent, as each recipe creates its own picture and takes nothing from another.
TRecipeRegistrar registrar([](TRecipeBook& book) {
    book.add("gfx/lokacje/salon.jpg", salon);
    book.add("gfx/lokacje/kuchnia.jpg", kuchnia);
    book.add("gfx/lokacje/lazienka.jpg", lazienka);
    book.add("gfx/lokacje/sypialnia.jpg", sypialnia);
    book.add("gfx/lokacje/ogrod.jpg", ogrod);
    book.add("gfx/lokacje/ogrod_buda.png", kennelFront);
    book.add("gfx/lokacje/park.jpg", park);
    book.add("gfx/lokacje/laka.jpg", laka);
    book.add("gfx/lokacje/jezioro.jpg", jezioro);
    // Recipes are called without arguments, so the shared layouts are wrapped in lambdas that fix
    // theirs.
    book.add("gfx/lokacje/weterynarz.jpg", [] { return clinic(hex(0xDDF2EF), pal::teal, false); });
    book.add("gfx/lokacje/kosmetyczka.jpg", [] { return clinic(hex(0xFCE4EC), pal::berry, true); });
    book.add("gfx/lokacje/konkurspieknosci.jpg", [] { return contestGround(0); });
    book.add("gfx/lokacje/konkursposluszenstwa.jpg", [] { return contestGround(1); });
    book.add("gfx/lokacje/konkursagility.jpg", [] { return contestGround(2); });

    book.add("gfx/elementy/trofea.png", trophyShelf);
    book.add("gfx/elementy/tor.png", trackSign);
    book.add("gfx/elementy/wanna.png", bathTub);
    book.add("gfx/elementy/spanie.png", dogBed);

    book.add("gfx/gui/lokacje/tlo.png", chooserBack);
    book.add("gfx/gui/lokacje/ramka_lokacje.png", chooserFrame);
    book.add("gfx/gui/lokacje/panel_back.png", tileBack);
    // Repeats the places registered above with the same arguments. A new or changed place has to
    // be entered in both lists, or its tile is absent or shows something else.
    const std::pair<const char*, TRecipeFn> tiles[] = {
        {"salon", salon}, {"kuchnia", kuchnia}, {"lazienka", lazienka}, {"sypialnia", sypialnia},
        {"ogrod", ogrod}, {"park", park}, {"laka", laka}, {"jezioro", jezioro},
        {"weterynarz", [] { return clinic(hex(0xDDF2EF), pal::teal, false); }},
        {"kosmetyczka", [] { return clinic(hex(0xFCE4EC), pal::berry, true); }},
        {"konkurspieknosci", [] { return contestGround(0); }},
        {"konkursposluszenstwa", [] { return contestGround(1); }},
        {"konkursagility", [] { return contestGround(2); }},
    };
    for (auto& [name, place] : tiles) {
        // The lambda outlives this function, while the table is a local that ends with it. It
        // therefore captures its own copy of the recipe, not a reference into the table.
        TRecipeFn draw = place;
        book.add(std::string("gfx/gui/lokacje/tile_") + name + ".png", [draw] { return tile(draw); });
    }
});

}  // namespace

namespace places {
// The drawing functions are private to this file, and these forwarders make some of them callable
// from outside. The leading :: is essential: without it the name would resolve to the forwarder
// itself, which would call itself endlessly.
TPicture salon() { return ::salon(); }
TPicture sypialnia() { return ::sypialnia(); }
TPicture lazienka() { return ::lazienka(); }
TPicture park() { return ::park(); }
TPicture laka() { return ::laka(); }
TPicture contestGround(int kind, bool withTitle) { return ::contestGround(kind, withTitle); }
TPicture dogBed() { return ::dogBed(); }
// Draws into the caller's context at the position given, unlike the forwarders above, which return
// a finished picture.
void fridge(cairo_t* cr, double x, double y, double w, double h, bool premium) { ::fridge(cr, x, y, w, h, premium); }
}  // namespace places
