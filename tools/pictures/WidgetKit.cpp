/*
 * Paints buttons, window frames and icons with Cairo. buttonFace draws one state into one cell,
 * and the strip functions place such cells side by side in a new picture. frameWhole draws a
 * complete frame, from which framePiece cuts one of nine parts, drawing the frame afresh on each
 * call. The icons take their coordinates as fractions of the size s, measured from the top left
 * corner of their square, and buttonFace reaches them through the icon function in the look.
 */
#include "WidgetKit.h"

#include <cmath>
#include <stdexcept>
#include <utility>

namespace {
constexpr int kMargin = 5;  // room for the shadow around each face
}

TButtonLook iconLookOn(TIconFn icon, TColor base) {
    TButtonLook look;
    // Only the icon and the three fills are set; the pill radius and brown ink stay at their
    // defaults.
    look.icon = std::move(icon);
    look.base = base;
    look.hover = base.lighter(0.2);
    look.pressed = base.darker(0.15);
    return look;
}

void buttonFace(TPicture& pic, double ox, double oy, int cw, int ch, const std::string& label,
                const TButtonLook& look, TButtonState st) {
    cairo_t* cr = pic.cr();
    // A 100 x 50 cell gives a face of 90 x 38. The 2 px taken off the height leave room for the
    // face to move up or down by 1 px between states.
    double x = ox + kMargin, w = cw - 2 * kMargin;
    double h = ch - 2 * kMargin - 2, y = oy + kMargin;
    double lift = 0, shadowDy = 3, shadowBlur = 4, shadowA = 0.28;
    TColor fill = look.base, ink = look.ink;
    // States change colours, lift and shadow but not the size of the face. In the 50 px high cell
    // the top edge lies at 6 for Normal, 5 for Hover and 7 for Pressed. Inactive replaces both the
    // fill and the ink of the look.
    switch (st) {
        case TButtonState::Normal: break;
        case TButtonState::Hover: fill = look.hover; lift = -1; shadowDy = 4; shadowBlur = 6; shadowA = 0.34; break;
        case TButtonState::Pressed: fill = look.pressed; lift = 1; shadowDy = 1; shadowBlur = 2; shadowA = 0.22; break;
        case TButtonState::Inactive:
            fill = pal::inactivePaper; ink = pal::inactiveInk; shadowA = 0.12; break;
    }
    y += lift + 1;
    // A negative radius asks for a pill, so 38 px of height gives 19.
    double r = look.radius < 0 ? h / 2 : look.radius;
    // The clip keeps shadow, icon and label inside this cell, as a strip has its neighbours
    // directly alongside. The restore at the end lifts it again.
    cairo_save(cr);
    cairo_rectangle(cr, ox, oy, cw, ch);
    cairo_clip(cr);
    softShadow(pic, [&](cairo_t* c) { roundedRect(c, x, y, w, h, r); }, 0, shadowDy, int(shadowBlur), shadowA);
    roundedRect(cr, x, y, w, h, r);
    linearFill(cr, x, y, x, y + h, fill.lighter(0.22), fill.darker(0.04));
    // Preserving the path lets the outline be stroked on exactly the shape just filled.
    cairo_fill_preserve(cr);
    setColor(cr, pal::brown.withAlpha(st == TButtonState::Inactive ? 0.25 : 0.6));
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
    // One soft highlight along the top, light from the upper left.
    if (st != TButtonState::Pressed) {
        // Both ends are inset by r / 2 + 2: with w 90 and r 19 the highlight starts 11.5 px in and
        // is 67 px wide. The corner radius is half of h * 0.22, which rounds its ends fully.
        roundedRect(cr, x + r * 0.5 + 2, y + 3, w - r - 4, std::max(2.0, h * 0.22), h * 0.11);
        setColor(cr, TColor{1, 1, 1, st == TButtonState::Inactive ? 0.25 : 0.45});
        cairo_fill(cr);
    }
    // The icon follows the face height, 23.56 px for a 38 px face, and stops growing at 30 px.
    double iconSize = std::min(h * 0.62, 30.0);
    double tw = 0, fontSize = look.fontSize;
    // The gap counts only between an icon and a label, so either one alone is centred exactly.
    double gap = (look.icon && !label.empty()) ? 6 : 0;
    if (!label.empty()) {
        // A label keeps clear of the pill's round ends: a long one is set
        // smaller rather than touching them.
        const double room = w - 2 * std::max(12.0, r * 0.8) - (look.icon ? iconSize + gap : 0);
        // The width has to be measured with the font that will be drawn, so the font is selected
        // first.
        useFont(cr, TFontKind::Aklatan, fontSize);
        tw = textWidth(cr, label);
        if (tw > room) {
            // Scales the size by the ratio of room to width. With w 90, r 19 and no icon the room
            // is 59.6 px, so a label 80 px wide at size 20 drops to 14. The width is then measured
            // again, because the centring below uses it.
            fontSize = std::floor(fontSize * room / tw);
            useFont(cr, TFontKind::Aklatan, fontSize);
            tw = textWidth(cr, label);
        }
    }
    // Icon, gap and label are centred as one block; cx then walks from left to right through it.
    double total = tw + (look.icon ? iconSize : 0) + gap;
    double cx = x + w / 2 - total / 2;
    if (look.icon) {
        look.icon(cr, cx, y + h / 2 - iconSize / 2, iconSize, ink);
        cx += iconSize + gap;
    }
    if (!label.empty()) {
        // The icon function draws on the same context and may have selected another font, so the
        // label's font is set again before its extents are read.
        useFont(cr, TFontKind::Aklatan, fontSize);
        cairo_font_extents_t fe;
        cairo_font_extents(cr, &fe);
        // Centres the span from ascent to descent on the face and raises it by 1 px. With ascent
        // 16 and descent 4 the baseline lies 5 px below the middle.
        double base = y + h / 2 + (fe.ascent - fe.descent) / 2 - 1;
        drawText(cr, label, cx, base, TAlign::Left, ink);
    }
    cairo_restore(cr);
}

TPicture fstepStrip(int cw, int ch, const std::string& label, const TButtonLook& look) {
    TPicture pic(cw * 4, ch);
    // The cell order is spelled out here, so it does not depend on the order of the enum values.
    const TButtonState order[4] = {TButtonState::Normal, TButtonState::Hover, TButtonState::Pressed,
                                   TButtonState::Inactive};
    for (int i = 0; i < 4; ++i) buttonFace(pic, i * cw, 0, cw, ch, label, look, order[i]);
    return pic;
}

TPicture blendStrip(int cw, int ch, const std::string& label, const TButtonLook& look) {
    TPicture pic(cw * 2, ch);
    buttonFace(pic, 0, 0, cw, ch, label, look, TButtonState::Normal);
    buttonFace(pic, cw, 0, cw, ch, label, look, TButtonState::Hover);
    return pic;
}

TPicture simpleButton(int cw, int ch, const std::string& label, const TButtonLook& look) {
    TPicture pic(cw, ch);
    buttonFace(pic, 0, 0, cw, ch, label, look, TButtonState::Normal);
    return pic;
}

TFrameLook frameLook(int n) {
    // The values are paper, edge and rim, in that order. A number outside 1 to 6 falls through to
    // the exception.
    switch (n) {
        case 1: return {pal::cream, pal::teal.darker(0.25), pal::teal};
        case 2: return {hex(0x6D4C41), pal::brown, pal::honey};
        case 3: return {pal::cream, pal::brown, pal::honey};
        case 4: return {hex(0xFBD98A), pal::brown, pal::honeyPressed};
        case 5: return {hex(0xFCE4E8), pal::berry.darker(0.3), pal::berry};
        case 6: return {hex(0xEDE7F6), pal::plum.darker(0.3), pal::plum};
    }
    throw std::runtime_error("no frame style " + std::to_string(n));
}

TPicture frameWhole(int n) {
    // Two corners of 24 and a middle of 16 make a square of 64 px.
    const int size = 2 * kFrameCorner + kFrameMiddle;
    TPicture pic(size, size);
    TFrameLook lk = frameLook(n);
    cairo_t* cr = pic.cr();
    // The outline sits 4 px inside, the shadow 4 px below it; both straight
    // through the edge pieces, so stretching keeps them clean.
    const double in = 4, r = 12;
    // With a size of 64 the outline box is x 4, y 3, w 56, h 54. It ends at row 57 and leaves 7
    // rows below for the shadow, which is shifted down by 3.
    const double x = in, y = in - 1, w = size - 2 * in, h = size - 2 * in - 2;
    softShadow(pic, [&](cairo_t* c) { roundedRect(c, x, y, w, h, r); }, 0, 3, 4, 0.3);
    roundedRect(cr, x, y, w, h, r);
    setColor(cr, lk.paper);
    cairo_fill_preserve(cr);
    setColor(cr, lk.edge.withAlpha(0.6));
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
    // A thin inner rim in the accent colour.
    roundedRect(cr, x + 4, y + 4, w - 8, h - 8, r - 4);
    setColor(cr, lk.rim.withAlpha(0.55));
    cairo_set_line_width(cr, 1.5);
    cairo_stroke(cr);
    // Done on the whole frame before cutting, so that all pieces inherit the lifted pixels.
    pic.liftPureBlack();
    return pic;
}

TPicture framePiece(int n, const std::string& piece) {
    TPicture whole = frameWhole(n);
    const int c = kFrameCorner, m = kFrameMiddle;
    // Pairs of start and length: 0 and 24, 24 and 16, 40 and 24. The frame is square, so the same
    // table serves columns and rows.
    const int col[3][2] = {{0, c}, {c, m}, {c + m, c}};
    auto cut = [&](int cx, int cy) {
        // cut(2, 1), for example, takes 24 x 16 px starting at (40, 24).
        return whole.crop(col[cx][0], col[cy][0], col[cx][1], col[cy][1]);
    };
    // The first index is the column and the second the row, so "pg" is the top right corner and
    // "ld" the bottom left one.
    if (piece == "lg") return cut(0, 0);
    if (piece == "g") return cut(1, 0);
    if (piece == "pg") return cut(2, 0);
    if (piece == "l") return cut(0, 1);
    if (piece == "s") return cut(1, 1);
    if (piece == "p") return cut(2, 1);
    if (piece == "ld") return cut(0, 2);
    if (piece == "d") return cut(1, 2);
    if (piece == "pd") return cut(2, 2);
    throw std::runtime_error("no frame piece " + piece);
}

namespace icons {

void paw(cairo_t* cr, double x, double y, double s, const TColor& ink) {
    pawPath(cr, x + s / 2, y + s * 0.55, s * 0.8);
    setColor(cr, ink);
    cairo_fill(cr);
}

void bag(cairo_t* cr, double x, double y, double s, const TColor& ink) {
    roundedRect(cr, x + s * 0.12, y + s * 0.3, s * 0.76, s * 0.62, s * 0.12);
    inkFill(cr, pal::berry.lighter(0.2), ink, s * 0.07);
    // With y pointing down, the arc from pi to 2 pi runs over the top and forms the handle. Its
    // centre lies just below the upper edge of the bag, so the ends overlap the body.
    cairo_arc(cr, x + s / 2, y + s * 0.32, s * 0.18, M_PI, 2 * M_PI);
    setColor(cr, ink);
    cairo_set_line_width(cr, s * 0.07);
    cairo_stroke(cr);
    pawPath(cr, x + s / 2, y + s * 0.64, s * 0.3);
    setColor(cr, pal::cream);
    cairo_fill(cr);
}

void cart(cairo_t* cr, double x, double y, double s, const TColor& ink) {
    cairo_move_to(cr, x + s * 0.05, y + s * 0.18);
    cairo_line_to(cr, x + s * 0.2, y + s * 0.18);
    cairo_line_to(cr, x + s * 0.3, y + s * 0.66);
    cairo_line_to(cr, x + s * 0.85, y + s * 0.66);
    cairo_line_to(cr, x + s * 0.93, y + s * 0.3);
    // The path is left open at the post. Cairo closes an open path when filling it, but not when
    // stroking it.
    cairo_line_to(cr, x + s * 0.24, y + s * 0.3);
    inkFill(cr, pal::teal.lighter(0.3), ink, s * 0.07);
    for (double wx : {0.38, 0.78}) {
        cairo_arc(cr, x + s * wx, y + s * 0.82, s * 0.08, 0, 2 * M_PI);
        setColor(cr, ink);
        cairo_fill(cr);
    }
}

void map(cairo_t* cr, double x, double y, double s, const TColor& ink) {
    // Upper and lower edges zigzag at the same four x positions, 0.7 s apart, which gives the look
    // of a folded sheet.
    cairo_move_to(cr, x + s * 0.08, y + s * 0.2);
    cairo_line_to(cr, x + s * 0.36, y + s * 0.1);
    cairo_line_to(cr, x + s * 0.64, y + s * 0.2);
    cairo_line_to(cr, x + s * 0.92, y + s * 0.1);
    cairo_line_to(cr, x + s * 0.92, y + s * 0.8);
    cairo_line_to(cr, x + s * 0.64, y + s * 0.9);
    cairo_line_to(cr, x + s * 0.36, y + s * 0.8);
    cairo_line_to(cr, x + s * 0.08, y + s * 0.9);
    cairo_close_path(cr);
    inkFill(cr, pal::grass.lighter(0.35), ink, s * 0.07);
    cairo_arc(cr, x + s * 0.55, y + s * 0.42, s * 0.11, 0, 2 * M_PI);
    setColor(cr, pal::berry);
    cairo_fill(cr);
}

void calendar(cairo_t* cr, double x, double y, double s, const TColor& ink) {
    roundedRect(cr, x + s * 0.1, y + s * 0.16, s * 0.8, s * 0.74, s * 0.1);
    inkFill(cr, pal::cream, ink, s * 0.07);
    cairo_rectangle(cr, x + s * 0.13, y + s * 0.19, s * 0.74, s * 0.17);
    setColor(cr, pal::berry);
    cairo_fill(cr);
    // Two rows of three day boxes, starting at 0.22, 0.42 and 0.62 of the width.
    for (int r = 0; r < 2; ++r)
        for (int c = 0; c < 3; ++c) {
            cairo_rectangle(cr, x + s * (0.22 + c * 0.2), y + s * (0.48 + r * 0.2), s * 0.12, s * 0.1);
            setColor(cr, ink.withAlpha(0.8));
            cairo_fill(cr);
        }
}

void camera(cairo_t* cr, double x, double y, double s, const TColor& ink) {
    roundedRect(cr, x + s * 0.06, y + s * 0.28, s * 0.88, s * 0.58, s * 0.12);
    inkFill(cr, pal::plum.lighter(0.35), ink, s * 0.07);
    // The bump reaches down to 0.30 while the body starts at 0.28, so no gap shows between them.
    roundedRect(cr, x + s * 0.32, y + s * 0.16, s * 0.3, s * 0.14, s * 0.04);
    setColor(cr, ink);
    cairo_fill(cr);
    cairo_arc(cr, x + s * 0.5, y + s * 0.57, s * 0.18, 0, 2 * M_PI);
    inkFill(cr, pal::sky, ink, s * 0.07);
}

void ball(cairo_t* cr, double x, double y, double s, const TColor& ink) {
    cairo_arc(cr, x + s / 2, y + s / 2, s * 0.38, 0, 2 * M_PI);
    inkFill(cr, pal::berry, ink, s * 0.07);
    // Uses the ball's own radius, so the cream line lies along its right and lower right edge.
    cairo_arc(cr, x + s / 2, y + s / 2, s * 0.38, -0.4, 1.2);
    setColor(cr, pal::cream);
    cairo_set_line_width(cr, s * 0.08);
    cairo_stroke(cr);
    cairo_arc(cr, x + s * 0.38, y + s * 0.36, s * 0.08, 0, 2 * M_PI);
    setColor(cr, TColor{1, 1, 1, 0.7});
    cairo_fill(cr);
}

void whistle(cairo_t* cr, double x, double y, double s, const TColor& ink) {
    cairo_arc(cr, x + s * 0.36, y + s * 0.6, s * 0.26, 0, 2 * M_PI);
    inkFill(cr, pal::teal, ink, s * 0.07);
    // Starts at the centre of the round part, so the two shapes join without a seam; the hole is
    // drawn last to stay on top.
    roundedRect(cr, x + s * 0.36, y + s * 0.34, s * 0.56, s * 0.2, s * 0.05);
    inkFill(cr, pal::teal, ink, s * 0.07);
    cairo_arc(cr, x + s * 0.36, y + s * 0.6, s * 0.08, 0, 2 * M_PI);
    setColor(cr, ink);
    cairo_fill(cr);
}

void bone(cairo_t* cr, double x, double y, double s, const TColor& ink) {
    // Moves the origin to the middle of the square so that the bone turns about its own centre,
    // its right end upward. Without the restore, a label drawn afterwards would be shifted and
    // tilted too.
    cairo_save(cr);
    cairo_translate(cr, x + s / 2, y + s / 2);
    cairo_rotate(cr, -0.6);
    fillWithOuterOutline(cr, [&] { bonePath(cr, 0, 0, s * 0.9, s * 0.22); }, pal::cream, ink, s * 0.06);
    cairo_restore(cr);
}

void pause(cairo_t* cr, double x, double y, double s, const TColor& ink) {
    // The bars cover 0.28 to 0.44 and 0.56 to 0.72, evenly about the middle.
    for (double bx : {0.28, 0.56}) {
        roundedRect(cr, x + s * bx, y + s * 0.2, s * 0.16, s * 0.6, s * 0.05);
        setColor(cr, ink);
        cairo_fill(cr);
    }
}

void arrow(cairo_t* cr, double x, double y, double s, const TColor& ink, int dir) {
    cairo_save(cr);
    cairo_translate(cr, x + s / 2, y + s / 2);
    // The shape below points right and is turned by this table. Up is -pi / 2 because y grows
    // downward. dir indexes the table directly and has to be 0 to 3.
    const double rot[4] = {M_PI, 0, -M_PI / 2, M_PI / 2};
    cairo_rotate(cr, rot[dir]);
    cairo_move_to(cr, -s * 0.36, -s * 0.14);
    cairo_line_to(cr, s * 0.02, -s * 0.14);
    cairo_line_to(cr, s * 0.02, -s * 0.34);
    cairo_line_to(cr, s * 0.4, 0);
    cairo_line_to(cr, s * 0.02, s * 0.34);
    cairo_line_to(cr, s * 0.02, s * 0.14);
    cairo_line_to(cr, -s * 0.36, s * 0.14);
    cairo_close_path(cr);
    inkFill(cr, pal::cream, ink, s * 0.08);
    cairo_restore(cr);
}

void minus(cairo_t* cr, double x, double y, double s, const TColor& ink) {
    roundedRect(cr, x + s * 0.18, y + s * 0.42, s * 0.64, s * 0.16, s * 0.06);
    setColor(cr, ink);
    cairo_fill(cr);
}

void plus(cairo_t* cr, double x, double y, double s, const TColor& ink) {
    // The horizontal bar comes from minus; the upright one has the same length and thickness, so
    // both cross in the centre.
    minus(cr, x, y, s, ink);
    roundedRect(cr, x + s * 0.42, y + s * 0.18, s * 0.16, s * 0.64, s * 0.06);
    setColor(cr, ink);
    cairo_fill(cr);
}

void eye(cairo_t* cr, double x, double y, double s, const TColor& ink, bool open) {
    cairo_move_to(cr, x + s * 0.06, y + s * 0.5);
    cairo_curve_to(cr, x + s * 0.3, y + s * 0.18, x + s * 0.7, y + s * 0.18, x + s * 0.94, y + s * 0.5);
    if (open) {
        // The lower lid runs back to the starting point and closes the lens shape. The closed eye
        // leaves it out and strokes the upper lid alone.
        cairo_curve_to(cr, x + s * 0.7, y + s * 0.82, x + s * 0.3, y + s * 0.82, x + s * 0.06, y + s * 0.5);
        inkFill(cr, pal::white, ink, s * 0.07);
        cairo_arc(cr, x + s / 2, y + s / 2, s * 0.14, 0, 2 * M_PI);
        setColor(cr, ink);
        cairo_fill(cr);
    } else {
        setColor(cr, ink);
        cairo_set_line_width(cr, s * 0.08);
        cairo_stroke(cr);
        for (double lx : {0.3, 0.5, 0.7}) {
            cairo_move_to(cr, x + s * lx, y + s * 0.45);
            // Lashes lean away from the middle: the one at 0.3 ends at 0.22, the one at 0.5 stays
            // upright and the one at 0.7 ends at 0.78.
            cairo_line_to(cr, x + s * (lx + (lx - 0.5) * 0.4), y + s * 0.7);
            cairo_stroke(cr);
        }
    }
}

void heart(cairo_t* cr, double x, double y, double s, const TColor& ink) {
    heartPath(cr, x + s / 2, y + s * 0.52, s * 0.8);
    inkFill(cr, pal::berry, ink, s * 0.07);
}

void star(cairo_t* cr, double x, double y, double s, const TColor& ink) {
    starPath(cr, x + s / 2, y + s * 0.53, s * 0.45, s * 0.2, 0);
    inkFill(cr, pal::honey, ink, s * 0.07);
}
}  // namespace icons
