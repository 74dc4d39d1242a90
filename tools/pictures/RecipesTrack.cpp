// The agility obstacles as the track and the garden draw them (their slots
// are at y 410; the catalogue's handles put their feet on the dog's lane at
// y 356), the ground tiles of the practice track and the
// contest, and their trees and clouds; the house equipment's pictures.
#include <cmath>

#include "Places.h"
#include "SceneKit.h"
#include "TRecipeBook.h"
#include "WidgetKit.h"

namespace {

// The caller builds the path first. The outline here is slightly transparent, and its width can be
// set for thinner or heavier parts.
void inked(cairo_t* cr, const TColor& fill, double lw = 2) {
    inkFill(cr, fill, pal::brown.withAlpha(0.8), lw);
}

void post(cairo_t* cr, double x, double top, double bottom) {
    roundedRect(cr, x - 5, top, 10, bottom - top, 3);
    inked(cr, pal::white);
    // The bands start 12 px below the top and repeat at 24 px. For a post from 10 to 124 they fall
    // at y 22, 46, 70 and 94; the next would be 118, which the limit of bottom - 6 rules out.
    for (double y = top + 12; y < bottom - 6; y += 24) {
        cairo_rectangle(cr, x - 4, y, 8, 10);
        setColor(cr, pal::berry);
        cairo_fill(cr);
    }
}

// Bar jump, 160 x 130, handle (80, 125).
TPicture barJump() {
    TPicture pic(160, 130);
    cairo_t* cr = pic.cr();
    // The shadow goes down first, so the posts stand on it. Its centre is 4 px right of the
    // handle's x of 80, and the other obstacles shift theirs by the same amount.
    scene::floorShadow(cr, 84, 124, 76, 6, 0.25);
    post(cr, 18, 10, 124);
    post(cr, 142, 10, 124);
    // The bar comes after the posts and spans x 12 to 148, so it passes in front of both.
    roundedRect(cr, 12, 58, 136, 9, 4);
    inked(cr, pal::honey);
    pic.liftPureBlack();
    return pic;
}

// Plank ramp, 300 x 130, handle (150, 125).
TPicture ramp() {
    TPicture pic(300, 130);
    cairo_t* cr = pic.cr();
    scene::floorShadow(cr, 154, 124, 146, 7, 0.25);
    // The outline goes over the top and returns along the underside, making one closed band. The
    // deck is 14 px thick, from y 22 to 36, and the space below it stays transparent.
    cairo_move_to(cr, 6, 124);
    cairo_line_to(cr, 120, 22);
    cairo_line_to(cr, 180, 22);
    cairo_line_to(cr, 294, 124);
    cairo_line_to(cr, 270, 124);
    cairo_line_to(cr, 172, 36);
    cairo_line_to(cr, 128, 36);
    cairo_line_to(cr, 30, 124);
    cairo_close_path(cr);
    inked(cr, pal::wood3);
    for (int s : {-1, 1}) {  // contact zones
        // The sign mirrors the stripe about the middle at x 150. With -1 it runs from (6, 124) to
        // (40, 94), and with 1 from (294, 124) to (260, 94), along the outer edge of the slopes.
        cairo_move_to(cr, 150 + s * 144, 124);
        cairo_line_to(cr, 150 + s * 110, 94);
        setColor(cr, pal::berry);
        cairo_set_line_width(cr, 9);
        cairo_stroke(cr);
    }
    cairo_rectangle(cr, 146, 36, 8, 88);
    inked(cr, pal::wood2, 1.5);
    pic.liftPureBlack();
    return pic;
}

// Hoop, 160 x 170, handle (80, 165); the front half of the ring is image 2.
TPicture hoop(bool front) {
    TPicture pic(160, 170);
    cairo_t* cr = pic.cr();
    // The shadow, the posts and the top bar belong to the back picture alone. Both halves use the
    // same size and coordinates, so they fit together when drawn at the same spot.
    if (!front) {
        scene::floorShadow(cr, 84, 164, 76, 6, 0.25);
        post(cr, 14, 14, 164);
        post(cr, 146, 14, 164);
        cairo_move_to(cr, 14, 20);
        cairo_line_to(cr, 146, 20);
        setColor(cr, pal::white);
        cairo_set_line_width(cr, 5);
        cairo_stroke(cr);
    }
    cairo_save(cr);
    cairo_translate(cr, 80, 80);
    cairo_scale(cr, 1, 1);
    // With y pointing down, 0 to pi is the lower half of the ring and pi to 2 pi the upper. The
    // front picture is therefore the lower half.
    cairo_arc(cr, 0, 0, 48, front ? 0 : M_PI, front ? M_PI : 2 * M_PI);
    // Restoring the context does not discard the path, so the arc is still there for the two
    // strokes below.
    cairo_restore(cr);
    setColor(cr, pal::brown.withAlpha(0.8));
    cairo_set_line_width(cr, 16);
    // The wide brown stroke goes first and the teal one on top. Widths 16 and 11 leave a rim of
    // 2.5 px on each side.
    cairo_stroke_preserve(cr);
    setColor(cr, pal::teal);
    cairo_set_line_width(cr, 11);
    cairo_stroke(cr);
    if (!front)
        for (double a : {0.4, 2.7}) {
            // Short rods tie the ring to the posts. The angle 0.4 starts one at about x 132 and
            // runs it to 146; 2.7 starts the other at about 29 and runs it to 14.
            cairo_move_to(cr, 80 + 56 * std::cos(a) * (a < 1 ? 1 : 1), 80);
            cairo_line_to(cr, a < 1 ? 146 : 14, 80);
            setColor(cr, pal::white);
            cairo_set_line_width(cr, 3);
            cairo_stroke(cr);
        }
    pic.liftPureBlack();
    return pic;
}

// Tunnel, 260 x 110, handle (130, 105); image 2 covers the dog inside.
TPicture tunnel(bool front) {
    TPicture pic(260, 110);
    cairo_t* cr = pic.cr();
    // The back picture is just the shadow and the dark mouth, and it returns before the body is
    // drawn.
    if (!front) {
        scene::floorShadow(cr, 134, 104, 126, 7, 0.25);
        ellipsePath(cr, 30, 58, 22, 44);
        setColor(cr, pal::plum.darker(0.45));
        cairo_fill(cr);
        return pic;
    }
    cairo_move_to(cr, 30, 14);
    cairo_line_to(cr, 230, 14);
    // The control points at x 262 bulge the closed end out to x 254, since the curve covers three
    // quarters of the 32 px. That keeps it within the 260 px picture.
    cairo_curve_to(cr, 262, 14, 262, 102, 230, 102);
    cairo_line_to(cr, 30, 102);
    cairo_close_path(cr);
    linearFill(cr, 0, 14, 0, 102, pal::plum.lighter(0.35), pal::plum.darker(0.05));
    cairo_fill_preserve(cr);
    setColor(cr, pal::brown.withAlpha(0.8));
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
    // Six ribs stand at x 60 to 210, bowed to the right like the closed end.
    for (int i = 1; i < 7; ++i) {
        cairo_move_to(cr, 30 + i * 30, 15);
        cairo_curve_to(cr, 40 + i * 30, 40, 40 + i * 30, 76, 30 + i * 30, 101);
        setColor(cr, pal::plum.darker(0.2).withAlpha(0.6));
        cairo_set_line_width(cr, 2);
        cairo_stroke(cr);
    }
    // This ellipse must match the dark mouth in the back picture. It is stroked and not filled, so
    // its left half stays transparent and whatever is drawn behind shows through.
    ellipsePath(cr, 30, 58, 22, 44);
    setColor(cr, pal::plum.lighter(0.2));
    cairo_set_line_width(cr, 6);
    cairo_stroke_preserve(cr);
    setColor(cr, pal::brown.withAlpha(0.8));
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
    pic.liftPureBlack();
    return pic;
}

// A full-height tile that repeats seamlessly left to right: sky, far hills,
// grass where trees stand (y 271) and the dog's running lane (y 356).
TPicture groundTile(int w, bool crowd) {
    TPicture pic(w, 600);
    cairo_t* cr = pic.cr();
    scene::sky(cr, w, 280, hex(0x6EC1F2), hex(0xE3F4FF));
    // Hills of whole waves across the tile so its edges meet.
    cairo_move_to(cr, 0, 600);
    // One full sine wave across the tile gives y 250 at both x 0 and x w, so neighbouring tiles
    // meet. The steps of 4 land on the right edge only if w is a multiple of 4, as 400 is.
    for (int x = 0; x <= w; x += 4) cairo_line_to(cr, x, 250 + 10 * std::sin(x * 2 * M_PI / w));
    cairo_line_to(cr, w, 600);
    cairo_close_path(cr);
    setColor(cr, hex(0xA5D6A7));
    cairo_fill(cr);
    if (crowd) {
        // The stand covers y 200 to 270, and the lowest row of people ends at 269.
        cairo_rectangle(cr, 0, 200, w, 70);
        setColor(cr, hex(0xD7CCC8));
        cairo_fill(cr);
        const TColor shirts[5] = {pal::berry, pal::teal, pal::honey, pal::plum, pal::sky};
        for (int row = 0; row < 3; ++row)
            for (int i = 0; i < w / 20; ++i) {
                // Heads are 20 px apart and start at 10. In a 400 px tile the last is at 390, so
                // the spacing carries on over the seam.
                double x = 10 + i * 20, y = 214 + row * 20;
                cairo_arc(cr, x, y, 5, 0, 2 * M_PI);
                setColor(cr, hex(0xFFE0C2));
                cairo_fill(cr);
                roundedRect(cr, x - 7, y + 5, 14, 10, 4);
                // Stepping by 3 through five colours visits them all before repeating: 0, 3, 1, 4,
                // 2. Twenty people make four whole rounds, so the pattern also continues into the
                // next tile, and adding the row shifts it from one line to the next.
                setColor(cr, shirts[(i * 3 + row) % 5]);
                cairo_fill(cr);
            }
    }
    // The grass has to follow the hills and the crowd, because the hill shape is filled right down
    // to y 600 and this band covers its lower part.
    gradientBand(cr, w, 272, 600, pal::grass.lighter(0.08), pal::grass.lighter(0.18));
    // The running lane.
    cairo_rectangle(cr, 0, 338, w, 36);
    // The lane spans y 338 to 374, which centres it on the dog's line at 356.
    setColor(cr, hex(0xC5E1A5, 0.55));
    cairo_fill(cr);
    TRand rnd(w);
    // The tufts are kept 8 px away from both sides so that none starts right at the seam. A 400 px
    // tile asks for 33 of them.
    scene::grassTufts(cr, rnd, 8, 290, w - 8, 590, w / 12, pal::grassDark.withAlpha(0.5));
    return pic;
}

TPicture hedgeStrip(int w) {
    TPicture pic(w, 40);
    cairo_t* cr = pic.cr();
    // For w 400 the bushes are centred at x 0, 40 and so on up to 400. The first and last are cut
    // in half by the edges and join up when the strip repeats, which needs a width that is a
    // multiple of 40.
    for (int x = -20; x < w + 20; x += 40) ellipsePath(cr, x + 20, 24, 26, 18);
    setColor(cr, pal::grassDark);
    cairo_fill(cr);
    // The highlights are centred 4 px left of the bushes, from -4 to 396. Those two are 400 px
    // apart, so they also join at the seam.
    for (int x = -20; x < w + 20; x += 40) ellipsePath(cr, x + 16, 18, 10, 6);
    setColor(cr, pal::grass.lighter(0.1));
    cairo_fill(cr);
    pic.liftPureBlack();
    return pic;
}

TPicture treePicture(int kind) {
    TPicture pic(150, 200);
    // Zero gives the round tree and any other value the pine. Both stand at y 195, 5 px above the
    // bottom edge.
    if (kind == 0) scene::tree(pic.cr(), 75, 195, 108, pal::grassDark);
    else scene::pine(pic.cr(), 75, 195, 160, hex(0x4E8B3A));
    pic.liftPureBlack();
    return pic;
}

TPicture cloudPicture(double s) {
    // The picture's size follows from s, with fractions cut off: 70 gives 168 x 87 and 50 gives
    // 120 x 62.
    TPicture pic(int(s * 2.4), int(s * 1.25));
    scene::cloud(pic.cr(), s * 0.6, s * 0.68, s);
    return pic;
}

// --- house equipment ---------------------------------------------------------------

TPicture fridgePicture(bool premium) {
    TPicture pic(145, 238);
    places::fridge(pic.cr(), 0, 0, 145, 238, premium);
    pic.liftPureBlack();
    return pic;
}

TPicture cabinet(int w, int h, const TColor& wood, int doors) {
    // The picture is 12 px taller than the cabinet, which leaves room for the shadow centred at h
    // + 4.
    TPicture pic(w, h + 12);
    cairo_t* cr = pic.cr();
    scene::floorShadow(cr, w / 2.0 + 6, h + 4, w * 0.55, 6, 0.22);
    roundedRect(cr, 2, 2, w - 4, h - 2, 6);
    inked(cr, wood);
    for (int i = 0; i < doors; ++i) {
        // The doors share the width inside 6 px margins. A 108 px cabinet with two doors gives 48
        // each, drawn 44 wide with a gap of 4, at x 6 and 54.
        double dw = (w - 12.0) / doors;
        roundedRect(cr, 6 + i * dw, 8, dw - 4, h - 16, 4);
        inked(cr, wood.lighter(0.12), 1.5);
        // Even doors have the knob near their right edge and odd ones near their left. In the 108
        // px cabinet that is x 42 and 62, so the pair sits either side of the gap.
        cairo_arc(cr, 6 + i * dw + (i % 2 ? 8 : dw - 12), h / 2.0, 3.5, 0, 2 * M_PI);
        setColor(cr, pal::honeyPressed);
        cairo_fill(cr);
    }
    pic.liftPureBlack();
    return pic;
}

// Tap and shower rail over the tub: the tub itself is the bath element.
TPicture bathFittings(bool golden) {
    TPicture pic(270, 70);
    cairo_t* cr = pic.cr();
    TColor metal = golden ? hex(0xFFD54F) : hex(0xCFD8DC);
    roundedRect(cr, 10, 6, 250, 6, 3);
    inked(cr, metal, 1.5);
    for (int i = 0; i < 9; ++i) {
        // Nine rings run along the rail from x 20 to 244, 28 px apart.
        cairo_arc(cr, 20 + i * 28, 9, 4, 0, 2 * M_PI);
        inked(cr, metal, 1);
    }
    roundedRect(cr, 232, 12, 8, 50, 3);
    inked(cr, metal, 1.5);
    roundedRect(cr, 222, 52, 30, 10, 4);
    inked(cr, metal, 1.5);
    pic.liftPureBlack();
    return pic;
}

TPicture bathMat() {
    TPicture pic(170, 54);
    cairo_t* cr = pic.cr();
    roundedRect(cr, 4, 6, 162, 42, 16);
    inked(cr, pal::teal.lighter(0.35));
    roundedRect(cr, 14, 14, 142, 26, 10);
    setColor(cr, pal::white.withAlpha(0.6));
    cairo_set_line_width(cr, 3);
    // Dashes of 6 px with gaps of 5 give the stitched look. The dash pattern stays on the context,
    // so anything stroked after this would be dashed as well.
    cairo_set_dash(cr, (const double[]){6, 5}, 2, 0);
    cairo_stroke(cr);
    pic.liftPureBlack();
    return pic;
}

// The basket around the bed's cushion (the cushion is the bed element,
// drawn after the equipment).
TPicture basket(int kind) {
    // The kind indexes this table directly, so it must be 0, 1 or 2. Kind 2 also gets a handle.
    const TColor rims[3] = {pal::wood3, pal::berry, pal::honey};
    TPicture pic(270, 110);
    cairo_t* cr = pic.cr();
    scene::floorShadow(cr, 140, 98, 130, 10, 0.25);
    if (kind == 2) {
        // The handle is drawn before the body, which then hides its two ends at y 70. The curve
        // peaks at about y 10, so the 12 px stroke still fits in the picture.
        cairo_move_to(cr, 14, 70);
        cairo_curve_to(cr, 30, -10, 240, -10, 256, 70);
        setColor(cr, pal::brown.withAlpha(0.8));
        cairo_set_line_width(cr, 12);
        cairo_stroke_preserve(cr);
        setColor(cr, rims[2]);
        cairo_set_line_width(cr, 8);
        cairo_stroke(cr);
    }
    ellipsePath(cr, 135, 66, 128, 38);
    inked(cr, rims[kind].darker(0.1), 2.5);
    // Wicker weave.
    setColor(cr, rims[kind].darker(0.3).withAlpha(0.5));
    cairo_set_line_width(cr, 2);
    for (int i = 0; i < 14; ++i) {
        // The angles go from 0.05 to 0.895 pi, where the sine is positive, so the strokes fall on
        // the front half of the rim. Each one joins the outer ellipse to a smaller one inside it.
        double a = M_PI * (0.05 + i * 0.065);
        cairo_move_to(cr, 135 - 128 * std::cos(a), 66 + 38 * std::sin(a));
        cairo_line_to(cr, 135 - 110 * std::cos(a), 66 + 28 * std::sin(a));
    }
    cairo_stroke(cr);
    pic.liftPureBlack();
    return pic;
}

// Shop pictures of the equipment (centred, within the 80 x 80 detail box).
TPicture shopPicture(const TPicture& big) {
    TPicture pic(80, 80);
    // The tighter side sets the scale. The 145 x 238 fridge gets 76 / 238, about 0.32, and becomes
    // roughly 46 x 76, with at least 2 px free all round. A piece smaller than 76 px both ways
    // would be enlarged.
    double s = std::min(76.0 / big.width(), 76.0 / big.height());
    cairo_t* cr = pic.cr();
    // The move comes before the scale, so the offset that centres the piece is in the small
    // picture's own pixels.
    cairo_translate(cr, (80 - big.width() * s) / 2, (80 - big.height() * s) / 2);
    cairo_scale(cr, s, s);
    cairo_set_source_surface(cr, big.surface(), 0, 0);
    // The filter belongs to the current source, so it has to be set after the surface becomes that
    // source. Setting another source would lose it.
    cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_BEST);
    cairo_paint(cr);
    return pic;
}

// The shop's picture of a bath: the fittings alone are a rail and a tap, so
// the tub is drawn under them, at a size whose lines hold when shrunk to the
// tile (strokes three times the tile's).
TPicture tubShopPicture(bool golden) {
    // Shrunk to the tile, this is scaled by 76 / 240, about 0.32, so the tub's 5 px outline ends
    // up about 1.6 px wide.
    TPicture pic(240, 210);
    cairo_t* cr = pic.cr();
    const TColor metal = golden ? hex(0xFFD54F) : hex(0xCFD8DC);
    const TColor trim = golden ? hex(0xFFD54F) : pal::white;
    scene::floorShadow(cr, 120, 198, 108, 9, 0.3);
    // The shower rail with its rings and the pipe down to the tap.
    roundedRect(cr, 14, 8, 212, 12, 6);
    inked(cr, metal, 4);
    for (int i = 0; i < 6; ++i) {
        cairo_arc(cr, 32 + i * 34, 14, 8, 0, 2 * M_PI);
        inked(cr, metal, 3);
    }
    // The pipe reaches down to y 102. The tub's rim, drawn later from y 96, covers its lower end.
    roundedRect(cr, 196, 18, 14, 84, 5);
    inked(cr, metal, 4);
    // Feet.
    for (double fx : {44.0, 196.0}) {
        // The feet come before the tub so that its bottom edge at y 186 hides their tops, which
        // start at 181.
        ellipsePath(cr, fx, 192, 15, 11);
        inked(cr, golden ? metal : pal::honey, 4);
    }
    // The tub.
    cairo_move_to(cr, 8, 108);
    cairo_line_to(cr, 232, 108);
    cairo_curve_to(cr, 230, 160, 212, 184, 176, 186);
    cairo_line_to(cr, 64, 186);
    cairo_curve_to(cr, 28, 184, 10, 160, 8, 108);
    cairo_close_path(cr);
    linearFill(cr, 0, 108, 0, 186, pal::white, hex(0xBFE3F2));
    cairo_fill_preserve(cr);
    setColor(cr, pal::brown.withAlpha(0.8));
    cairo_set_line_width(cr, 5);
    cairo_stroke(cr);
    if (golden) {  // a gilded band round the deluxe tub
        cairo_move_to(cr, 16, 140);
        cairo_line_to(cr, 224, 140);
        setColor(cr, metal);
        cairo_set_line_width(cr, 8);
        cairo_stroke(cr);
    }
    // The rim is drawn after the body and covers its top edge at y 108, along with that edge's
    // outline.
    roundedRect(cr, 2, 96, 236, 20, 10);
    inked(cr, trim, 5);
    // The tap over the rim.
    roundedRect(cr, 180, 84, 40, 14, 6);
    inked(cr, metal, 4);
    pic.liftPureBlack();
    return pic;
}

TRecipeRegistrar registrar([](TRecipeBook& book) {
    // These two paths go with the ownShopPicture flag in the table below. The flag stops the loop
    // from adding the same paths again.
    book.add("gfx/wyposazenie/kup_wanna.png", [] { return shopPicture(tubShopPicture(false)); });
    book.add("gfx/wyposazenie/kup_wanna2.png", [] { return shopPicture(tubShopPicture(true)); });
    book.add("gfx/agility/poprzeczka.png", barJump);
    book.add("gfx/agility/rampa.png", ramp);
    book.add("gfx/agility/obrecz1.png", [] { return hoop(false); });
    book.add("gfx/agility/obrecz2.png", [] { return hoop(true); });
    book.add("gfx/agility/tunel1.png", [] { return tunnel(false); });
    book.add("gfx/agility/tunel2.png", [] { return tunnel(true); });
    book.add("gfx/agility/tlo_tor.png", [] { return groundTile(400, false); });
    book.add("gfx/agility/tlo_konkurs.png", [] { return groundTile(400, true); });
    book.add("gfx/agility/zywoplot.png", [] { return hedgeStrip(400); });
    book.add("gfx/agility/drzewo1.png", [] { return treePicture(0); });
    book.add("gfx/agility/drzewo2.png", [] { return treePicture(1); });
    book.add("gfx/agility/chmura1.png", [] { return cloudPicture(70); });
    book.add("gfx/agility/chmura2.png", [] { return cloudPicture(50); });

    // The baths' shop pictures are their own (above); the rest show the piece.
    struct Piece { const char* name; TRecipeFn draw; bool ownShopPicture = false; };
    // The hoop uses its back picture, the one with the posts, and the tunnel its front picture,
    // the one with the body.
    const Piece pieces[] = {
        {"lodowka", [] { return fridgePicture(false); }},
        {"lodowka2", [] { return fridgePicture(true); }},
        {"szafka_lazienka", [] { return cabinet(86, 110, pal::white.darker(0.04), 1); }},
        {"szafka_salon", [] { return cabinet(108, 90, pal::wood2.lighter(0.15), 2); }},
        {"szafka_salon2", [] { return cabinet(108, 90, pal::teal.lighter(0.2), 2); }},
        {"wanna", [] { return bathFittings(false); }, true},
        {"wanna2", [] { return bathFittings(true); }, true},
        {"dywanik", bathMat},
        {"koszyk", [] { return basket(0); }},
        {"koszyk1", [] { return basket(1); }},
        {"koszyk2", [] { return basket(2); }},
        {"poprzeczka", barJump},
        {"rampa", ramp},
        {"obrecz", [] { return hoop(false); }},
        {"tunel", [] { return tunnel(true); }},
    };
    for (const Piece& p : pieces) {
        // The shop lambda keeps its own copy of the function, because the table is gone once this
        // registration returns.
        TRecipeFn draw = p.draw;
        book.add(std::string("gfx/wyposazenie/") + p.name + ".png", draw);
        // The shop picture is the full piece drawn again and scaled down, so a change to the piece
        // shows up in both.
        if (!p.ownShopPicture)
            book.add(std::string("gfx/wyposazenie/kup_") + p.name + ".png", [draw] { return shopPicture(draw()); });
    }
});

}  // namespace
