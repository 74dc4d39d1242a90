/*
 * Paints the pieces of a background straight onto a cairo context, where whatever is drawn later
 * covers what was there. Outdoor pieces and furniture are built as paths, largely from fractions
 * of their size, then filled and often outlined through inked() or blobs(). The room pieces share
 * one TRoom, and room() has to come first because stripes, planks and tiles go on top of it.
 * Random details come from a TRand, either passed in or seeded here. Source colour, line width and
 * cap can stay changed after a call, so callers should not count on their own settings surviving.
 */
#include "SceneKit.h"

#include <cmath>
#include <vector>

namespace scene {
namespace {
void inked(cairo_t* cr, const TColor& fill, double lw = 2, double inkAlpha = 0.55) {
    inkFill(cr, fill, pal::brown.withAlpha(inkAlpha), lw);
}
// Overlapping blobs read as one shape: the outline is stroked wide first and
// the fill covers its inner half, so no seams show between the blobs.
template <typename PathFn>
void blobs(cairo_t* cr, PathFn path, const TColor& fill, double lw) {
    // cairo_stroke empties the path, so the callback has to build the same one again for the fill.
    // With lw 1.5 the line is 3 wide and 1.5 of it stays visible outside. A translucent fill would
    // let the inner lines show through.
    path();
    setColor(cr, pal::brown.withAlpha(0.45));
    cairo_set_line_width(cr, lw * 2);
    cairo_stroke(cr);
    path();
    setColor(cr, fill);
    cairo_fill(cr);
}
}  // namespace

void sky(cairo_t* cr, double w, double horizonY, const TColor& top, const TColor& bottom) {
    gradientBand(cr, w, 0, horizonY, top, bottom);
}

void sun(cairo_t* cr, double x, double y, double r) {
    // The halo goes first, fading to nothing at 2.6 r, and the disc then covers its middle. The
    // disc's gradient is centred 0.3 r up and to the left, on the lit side.
    cairo_arc(cr, x, y, r * 2.6, 0, 2 * M_PI);
    radialFill(cr, x, y, r * 0.8, r * 2.6, hex(0xFFF8D0, 0.55), hex(0xFFF8D0, 0));
    cairo_fill(cr);
    cairo_arc(cr, x, y, r, 0, 2 * M_PI);
    radialFill(cr, x - r * 0.3, y - r * 0.3, 0, r * 1.2, hex(0xFFFBE6), hex(0xFFD867));
    cairo_fill(cr);
}

void cloud(cairo_t* cr, double x, double y, double s, double alpha) {
    const double puffs[5][3] = {{0, 0, 0.5}, {0.45, -0.22, 0.55}, {0.95, -0.05, 0.45},
                                {1.3, 0.1, 0.35}, {0.5, 0.15, 0.45}};
    // All puffs share one fill, so a translucent alpha does not build up where they overlap. x is
    // the centre of the first puff, not of the cloud: the shape runs from x - 0.55 s to x + 1.685
    // s.
    for (auto& p : puffs) ellipsePath(cr, x + p[0] * s, y + p[1] * s, p[2] * s * 1.1, p[2] * s * 0.8);
    setColor(cr, TColor{1, 1, 1, alpha});
    cairo_fill(cr);
    ellipsePath(cr, x + 0.65 * s, y + 0.28 * s, 0.85 * s, 0.12 * s);
    setColor(cr, hex(0xDCEAF5, alpha * 0.8));
    cairo_fill(cr);
}

void hills(cairo_t* cr, double w, double h, double y, double amp, double phase,
           const TColor& top, const TColor& bottom) {
    cairo_move_to(cr, 0, h);
    for (int x = 0; x <= w; x += 8) {
        double t = x / w;
        // The sines weigh 0.6 and 0.4, so the crest stays within amp of y and the gradient can
        // start at y - amp. t is a share of w, so a wider band stretches the waves instead of
        // adding more; w has to be above 0.
        double yy = y + amp * std::sin(t * 5.2 + phase) * 0.6 + amp * std::sin(t * 2.3 + phase * 1.7) * 0.4;
        cairo_line_to(cr, x, yy);
    }
    cairo_line_to(cr, w, h);
    cairo_close_path(cr);
    linearFill(cr, 0, y - amp, 0, h, top, bottom);
    cairo_fill(cr);
}

void tree(cairo_t* cr, double x, double gy, double s, const TColor& leaves) {
    floorShadow(cr, x + s * 0.15, gy, s * 0.55, s * 0.1, 0.2);
    cairo_move_to(cr, x - s * 0.08, gy);
    cairo_line_to(cr, x - s * 0.05, gy - s * 0.7);
    cairo_line_to(cr, x + s * 0.05, gy - s * 0.7);
    cairo_line_to(cr, x + s * 0.1, gy);
    cairo_close_path(cr);
    inked(cr, pal::wood2, 1.5);
    const double crown[6][3] = {{0, -1.05, 0.42}, {-0.3, -0.85, 0.32}, {0.32, -0.85, 0.33},
                                {-0.15, -1.3, 0.3}, {0.18, -1.28, 0.28}, {0, -0.78, 0.3}};
    // The crown comes after the trunk to hide its top: the trunk reaches 0.7 s above the ground,
    // while the leaves hang down to about 0.5 s. The whole tree is nearly 1.6 s tall, so s is not
    // its height.
    blobs(cr, [&] { for (auto& b : crown) ellipsePath(cr, x + b[0] * s, gy + b[1] * s, b[2] * s, b[2] * s * 0.92); },
          leaves, 1.5);
    // Light from the upper left, shade at the lower right.
    ellipsePath(cr, x + s * 0.12, gy - s * 0.8, s * 0.3, s * 0.18);
    setColor(cr, leaves.darker(0.12).withAlpha(0.6));
    cairo_fill(cr);
    ellipsePath(cr, x - s * 0.16, gy - s * 1.22, s * 0.16, s * 0.1);
    setColor(cr, leaves.lighter(0.25).withAlpha(0.8));
    cairo_fill(cr);
}

void pine(cairo_t* cr, double x, double gy, double s, const TColor& leaves) {
    floorShadow(cr, x + s * 0.1, gy, s * 0.35, s * 0.07, 0.2);
    cairo_rectangle(cr, x - s * 0.05, gy - s * 0.25, s * 0.1, s * 0.25);
    inked(cr, pal::wood2, 1.2);
    // Tiers go from bottom to top, so each covers the tip of the one below. With s = 100 the first
    // spans 15 to 70 above the ground and the second 45 to 102.
    for (int i = 0; i < 3; ++i) {
        double top = gy - s * (0.55 + i * 0.32), base = gy - s * (0.15 + i * 0.3);
        double half = s * (0.38 - i * 0.09);
        cairo_move_to(cr, x, top - s * 0.15);
        cairo_line_to(cr, x + half, base);
        cairo_line_to(cr, x - half, base);
        cairo_close_path(cr);
        inked(cr, leaves.darker(i * 0.04), 1.4, 0.35);
    }
}

void bush(cairo_t* cr, double x, double gy, double s, const TColor& leaves) {
    floorShadow(cr, x + s * 0.1, gy, s * 0.6, s * 0.1, 0.18);
    const double parts[4][3] = {{-0.35, -0.3, 0.35}, {0.05, -0.45, 0.42}, {0.42, -0.28, 0.33}, {0, -0.2, 0.4}};
    blobs(cr, [&] { for (auto& b : parts) ellipsePath(cr, x + b[0] * s, gy + b[1] * s, b[2] * s, b[2] * s * 0.85); },
          leaves, 1.4);
    ellipsePath(cr, x - s * 0.15, gy - s * 0.58, s * 0.14, s * 0.08);
    setColor(cr, leaves.lighter(0.25).withAlpha(0.8));
    cairo_fill(cr);
}

void flowers(cairo_t* cr, TRand& rnd, double x0, double y0, double x1, double y1, int n) {
    const TColor colors[4] = {pal::berry, pal::white, hex(0xFFD54F), pal::plum.lighter(0.2)};
    for (int i = 0; i < n; ++i) {
        // Every flower takes two values from the shared generator, so changing n also shifts
        // whatever is drawn from it later.
        double x = rnd.range(x0, x1), y = rnd.range(y0, y1);
        // Size stands for distance: 2 at y0, the far edge, growing to 5 at y1. The max keeps a
        // band of no height from dividing by zero.
        double s = 2 + 3 * (y - y0) / std::max(1.0, y1 - y0);
        for (int p = 0; p < 5; ++p) {
            double a = p * 2 * M_PI / 5;
            cairo_arc(cr, x + std::cos(a) * s, y + std::sin(a) * s, s * 0.7, 0, 2 * M_PI);
        }
        setColor(cr, colors[i % 4]);
        cairo_fill(cr);
        // Petals of radius 0.7 s sit s away from the centre and leave a gap of 0.3 s, which this
        // disc covers.
        cairo_arc(cr, x, y, s * 0.5, 0, 2 * M_PI);
        setColor(cr, hex(0xFFB300));
        cairo_fill(cr);
    }
}

void grassTufts(cairo_t* cr, TRand& rnd, double x0, double y0, double x1, double y1, int n,
                const TColor& ink) {
    setColor(cr, ink);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    for (int i = 0; i < n; ++i) {
        double x = rnd.range(x0, x1), y = rnd.range(y0, y1);
        double s = 3 + 7 * (y - y0) / std::max(1.0, y1 - y0);
        // The width follows the tuft's size, from 1.45 to 2.5, and cairo applies one width per
        // stroke, so each tuft is stroked separately.
        cairo_set_line_width(cr, 1 + s * 0.15);
        for (int b = -1; b <= 1; ++b) {
            cairo_move_to(cr, x + b * s * 0.3, y);
            cairo_curve_to(cr, x + b * s * 0.35, y - s * 0.5, x + b * s * 0.6, y - s * 0.8, x + b * s * 0.8, y - s);
        }
        cairo_stroke(cr);
    }
}

void fence(cairo_t* cr, double x0, double x1, double gy, double h, const TColor& paint) {
    roundedRect(cr, x0, gy - h * 0.75, x1 - x0, h * 0.12, 2);
    inked(cr, paint.darker(0.05), 1.5);
    roundedRect(cr, x0, gy - h * 0.35, x1 - x0, h * 0.12, 2);
    inked(cr, paint.darker(0.05), 1.5);
    // For h = 50 a picket is 11 wide, the step 20.9 and the gap 9.9. The loop bound keeps the last
    // picket short of x1. h has to be above 0, or the step is 0 and x never advances.
    double pw = h * 0.22;
    for (double x = x0 + 4; x < x1 - pw; x += pw * 1.9) {
        cairo_move_to(cr, x, gy);
        cairo_line_to(cr, x, gy - h * 0.85);
        cairo_line_to(cr, x + pw / 2, gy - h);
        cairo_line_to(cr, x + pw, gy - h * 0.85);
        cairo_line_to(cr, x + pw, gy);
        cairo_close_path(cr);
        inked(cr, paint, 1.5);
    }
}

void house(cairo_t* cr, double x, double gy, double s, const TColor& walls, const TColor& roof) {
    floorShadow(cr, x + s * 0.55, gy, s * 0.7, s * 0.08, 0.2);
    cairo_rectangle(cr, x, gy - s * 0.6, s, s * 0.6);
    inked(cr, walls, 2);
    cairo_move_to(cr, x - s * 0.1, gy - s * 0.58);
    cairo_line_to(cr, x + s * 0.5, gy - s * 1.05);
    cairo_line_to(cr, x + s * 1.1, gy - s * 0.58);
    cairo_close_path(cr);
    inked(cr, roof, 2);
    roundedRect(cr, x + s * 0.4, gy - s * 0.36, s * 0.2, s * 0.36, s * 0.03);
    inked(cr, pal::wood2, 1.5);
    for (double wx : {0.1, 0.72}) {
        roundedRect(cr, x + s * wx, gy - s * 0.45, s * 0.18, s * 0.16, s * 0.02);
        inked(cr, pal::sky.lighter(0.3), 1.5);
    }
    // The chimney's foot, 0.78 s above the ground, lies below the roof's slope there (0.83 s to
    // 0.91 s), so no gap shows under it.
    roundedRect(cr, x + s * 0.68, gy - s * 1.0, s * 0.1, s * 0.22, 2);
    inked(cr, roof.darker(0.15), 1.5);
}

// Made for a picture of 800 by 600. The floor meets the side edges 170 below the back wall's base,
// at 500 for the default backBottom of 330. With backTop above 0, the area above the walls is left
// unpainted.
void room(cairo_t* cr, const TRoom& r) {
    const double W = 800, H = 600;
    // Back wall.
    cairo_rectangle(cr, r.backLeft, r.backTop, r.backRight - r.backLeft, r.backBottom - r.backTop);
    linearFill(cr, r.backLeft, 0, r.backRight, 0, r.wall.lighter(0.12), r.wall);
    cairo_fill(cr);
    // Side walls: the left one catches the light, the right one is in shade.
    cairo_move_to(cr, 0, 0);
    cairo_line_to(cr, r.backLeft, r.backTop);
    cairo_line_to(cr, r.backLeft, r.backBottom);
    cairo_line_to(cr, 0, r.backBottom + 170);
    cairo_close_path(cr);
    linearFill(cr, 0, 0, r.backLeft, 0, r.wall.lighter(0.08), r.wallShade.lighter(0.05));
    cairo_fill(cr);
    cairo_move_to(cr, W, 0);
    cairo_line_to(cr, r.backRight, r.backTop);
    cairo_line_to(cr, r.backRight, r.backBottom);
    cairo_line_to(cr, W, r.backBottom + 170);
    cairo_close_path(cr);
    linearFill(cr, r.backRight, 0, W, 0, r.wallShade, r.wallShade.darker(0.08));
    cairo_fill(cr);
    // Floor.
    cairo_move_to(cr, r.backLeft, r.backBottom);
    cairo_line_to(cr, r.backRight, r.backBottom);
    cairo_line_to(cr, W, r.backBottom + 170);
    cairo_line_to(cr, W, H);
    cairo_line_to(cr, 0, H);
    cairo_line_to(cr, 0, r.backBottom + 170);
    cairo_close_path(cr);
    linearFill(cr, 0, r.backBottom, 0, H, r.floor.darker(0.06), r.floor.lighter(0.06));
    cairo_fill(cr);
    // Skirting along the back wall and the two side walls.
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    setColor(cr, r.skirting);
    cairo_set_line_width(cr, 9);
    // Comes after walls and floor so that the 9 px line hides their seams. At the back it reaches
    // 7.5 px above backBottom, and the corner lines stop at backBottom - 7 to meet it.
    cairo_move_to(cr, 0, r.backBottom + 166);
    cairo_line_to(cr, r.backLeft, r.backBottom - 3);
    cairo_line_to(cr, r.backRight, r.backBottom - 3);
    cairo_line_to(cr, W, r.backBottom + 166);
    cairo_stroke(cr);
    // Corners of the room, drawn softly.
    setColor(cr, r.wallShade.darker(0.15).withAlpha(0.5));
    cairo_set_line_width(cr, 2);
    cairo_move_to(cr, r.backLeft, r.backTop);
    cairo_line_to(cr, r.backLeft, r.backBottom - 7);
    cairo_move_to(cr, r.backRight, r.backTop);
    cairo_line_to(cr, r.backRight, r.backBottom - 7);
    cairo_stroke(cr);
}

void wallStripes(cairo_t* cr, const TRoom& r, const TColor& stripe, double pitch) {
    cairo_save(cr);
    cairo_rectangle(cr, r.backLeft, r.backTop, r.backRight - r.backLeft, r.backBottom - r.backTop);
    // The last stripe may start just left of backRight and run past it; the clip cuts it off, and
    // the restore frees later drawing from the clip.
    cairo_clip(cr);
    setColor(cr, stripe);
    // With a pitch of 40 in the default room, stripes start at 130, 170 and so on, each 14 wide.
    // The pitch has to be above 0 for the loop to end.
    for (double x = r.backLeft + pitch / 2; x < r.backRight; x += pitch) {
        cairo_rectangle(cr, x, r.backTop, pitch * 0.35, r.backBottom - r.backTop);
    }
    cairo_fill(cr);
    cairo_restore(cr);
}

void floorPlanks(cairo_t* cr, const TRoom& r, int boards) {
    const double W = 800, H = 600;
    double vx = 400, vy = r.backBottom - 520;  // far vanishing point: gentle perspective
    setColor(cr, r.floorLine);
    cairo_set_line_width(cr, 1.5);
    for (int i = 0; i <= boards; ++i) {
        double bx = r.backLeft + (r.backRight - r.backLeft) * i / boards;
        // Seams are rays from the vanishing point, extended to the bottom edge. In the default
        // room vy is -190 and t is 790 / 520, about 1.52, so the seam at bx = 110 aims for fx of
        // about -41. It leaves the picture near y = 527, below the wall's edge at 500, and so
        // stays on the floor without a clip. boards has to be at least 1.
        double t = (H - vy) / (r.backBottom - vy);
        double fx = vx + (bx - vx) * t;
        cairo_move_to(cr, bx, r.backBottom);
        cairo_line_to(cr, fx, H);
    }
    cairo_stroke(cr);
    // Board ends staggered across the rows.
    TRand rnd(7);
    // Rows spread out toward the viewer: 352, about 377 and about 404 in the default room. The
    // dashes lengthen by the same perspective factor t.
    for (double y = r.backBottom + 22; y < H; y += 22 + (y - r.backBottom) * 0.12) {
        double t = (y - vy) / (r.backBottom - vy);
        for (int i = 0; i < boards; ++i) {
            if (rnd.next() < 0.55) continue;
            double bx = r.backLeft + (r.backRight - r.backLeft) * (i + 0.5) / boards;
            double x = vx + (bx - vx) * t;
            cairo_move_to(cr, x - 3 * t, y);
            cairo_line_to(cr, x + 3 * t, y);
        }
    }
    cairo_stroke(cr);
    (void)W;
}

void floorTiles(cairo_t* cr, const TRoom& r, int cols, int rows, const TColor& alt) {
    const double H = 600;
    double vx = 400, vy = r.backBottom - 520;
    // Moves a point bx on the back wall's base along its ray from the vanishing point to row y; at
    // y = backBottom it returns bx itself.
    auto px = [&](double bx, double y) { return vx + (bx - vx) * (y - vy) / (r.backBottom - vy); };
    // Rows grow toward the viewer.
    std::vector<double> ys;
    for (int j = 0; j <= rows; ++j) {
        double t = double(j) / rows;
        // The weights add up to 1, so the last row ends exactly at H. Four rows in the default
        // room are about 45, 60, 75 and 90 high.
        ys.push_back(r.backBottom + (H - r.backBottom) * (t * 0.55 + t * t * 0.45));
    }
    cairo_save(cr);
    cairo_move_to(cr, r.backLeft, r.backBottom);
    cairo_line_to(cr, r.backRight, r.backBottom);
    cairo_line_to(cr, 800, r.backBottom + 170);
    cairo_line_to(cr, 800, 600);
    cairo_line_to(cr, 0, 600);
    cairo_line_to(cr, 0, r.backBottom + 170);
    cairo_close_path(cr);
    cairo_clip(cr);
    // A grid only as wide as the back wall would leave bare floor at the sides: at y = 500 the ray
    // from 110 has only reached about x = 15. cols therefore counts tiles across 1.8 wall widths,
    // and the clip cuts the surplus.
    double span = (r.backRight - r.backLeft) * 1.8;
    double left = 400 - span / 2;
    for (int j = 0; j < rows; ++j)
        for (int i = 0; i < cols; ++i) {
            // Skipped tiles keep the floor colour already painted by room().
            if ((i + j) % 2) continue;
            double b0 = left + span * i / cols, b1 = left + span * (i + 1) / cols;
            cairo_move_to(cr, px(b0, ys[j]), ys[j]);
            cairo_line_to(cr, px(b1, ys[j]), ys[j]);
            cairo_line_to(cr, px(b1, ys[j + 1]), ys[j + 1]);
            cairo_line_to(cr, px(b0, ys[j + 1]), ys[j + 1]);
            cairo_close_path(cr);
        }
    setColor(cr, alt);
    cairo_fill(cr);
    cairo_restore(cr);
}

void window(cairo_t* cr, double x, double y, double w, double h, const TColor& frame, bool night) {
    roundedRect(cr, x - 6, y - 6, w + 12, h + 12, 6);
    inked(cr, frame, 2);
    cairo_rectangle(cr, x, y, w, h);
    linearFill(cr, x, y, x, y + h, night ? pal::skyNight : pal::sky.lighter(0.1),
               night ? pal::skyNight.lighter(0.2) : pal::sky.lighter(0.55));
    cairo_fill(cr);
    cairo_save(cr);
    cairo_rectangle(cr, x, y, w, h);
    cairo_clip(cr);
    if (!night) {
        cloud(cr, x + w * 0.15, y + h * 0.3, w * 0.25);
        // hills() starts at x = 0 of the picture, so it is given the pane's right and bottom edges
        // and the clip removes the rest. The phase comes from x, which varies the hills between
        // windows.
        hills(cr, x + w, y + h, y + h * 0.78, h * 0.06, x * 0.01, pal::grass.lighter(0.2), pal::grass);
        cairo_identity_matrix(cr);
    }
    cairo_restore(cr);
    setColor(cr, frame);
    cairo_set_line_width(cr, 5);
    cairo_move_to(cr, x + w / 2, y);
    cairo_line_to(cr, x + w / 2, y + h);
    cairo_move_to(cr, x, y + h / 2);
    cairo_line_to(cr, x + w, y + h / 2);
    cairo_stroke(cr);
    // Sill.
    roundedRect(cr, x - 14, y + h + 4, w + 28, 10, 3);
    inked(cr, frame.lighter(0.1), 1.5);
    // Glint.
    cairo_move_to(cr, x + w * 0.1, y + h * 0.42);
    cairo_line_to(cr, x + w * 0.3, y + h * 0.1);
    setColor(cr, TColor{1, 1, 1, 0.5});
    cairo_set_line_width(cr, 4);
    cairo_stroke(cr);
}

void sunPatch(cairo_t* cr, double x, double y, double w, double h, double skew) {
    cairo_move_to(cr, x, y);
    cairo_line_to(cr, x + w, y);
    cairo_line_to(cr, x + w + skew, y + h);
    cairo_line_to(cr, x + skew, y + h);
    cairo_close_path(cr);
    // The low alpha lets the floor pattern show through, so the patch belongs after the floor.
    setColor(cr, hex(0xFFF3C4, 0.22));
    cairo_fill(cr);
}

void rug(cairo_t* cr, double cx, double cy, double rx, double ry, const TColor& c, const TColor& border) {
    ellipsePath(cr, cx, cy + 3, rx, ry);
    setColor(cr, TColor{0.2, 0.1, 0.05, 0.12});
    cairo_fill(cr);
    ellipsePath(cr, cx, cy, rx, ry);
    inked(cr, border, 1.5, 0.3);
    // The border was filled as a whole ellipse; this smaller one leaves a ring of it. With rx 100
    // and ry 30 the centre is 86 by 24.
    ellipsePath(cr, cx, cy, rx * 0.86, ry * 0.8);
    setColor(cr, c);
    cairo_fill(cr);
    ellipsePath(cr, cx, cy, rx * 0.55, ry * 0.5);
    setColor(cr, border.lighter(0.3).withAlpha(0.6));
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
}

void picture(cairo_t* cr, double x, double y, double w, double h, const TColor& frame, int motif) {
    roundedRect(cr, x, y, w, h, 3);
    inked(cr, frame, 1.5);
    cairo_rectangle(cr, x + 6, y + 6, w - 12, h - 12);
    setColor(cr, pal::cream);
    cairo_fill(cr);
    cairo_save(cr);
    // The inset takes 6 from each side, so w and h both have to be above 12.
    cairo_rectangle(cr, x + 6, y + 6, w - 12, h - 12);
    cairo_clip(cr);
    if (motif == 0) {  // a bone
        bonePath(cr, x + w / 2, y + h / 2, w * 0.55, h * 0.18);
        setColor(cr, pal::wood3);
        cairo_fill(cr);
    } else if (motif == 1) {  // a paw
        pawPath(cr, x + w / 2, y + h / 2, std::min(w, h) * 0.45);
        setColor(cr, pal::berry);
        cairo_fill(cr);
    } else {  // a landscape
        // Any motif other than 0 and 1 ends up here. As in window(), the hills begin at the
        // picture's left edge and rely on the clip.
        cairo_rectangle(cr, x, y, w, h);
        setColor(cr, pal::sky.lighter(0.3));
        cairo_fill(cr);
        hills(cr, x + w, y + h, y + h * 0.62, h * 0.12, 1.0, pal::grass.lighter(0.1), pal::grassDark);
        sun(cr, x + w * 0.72, y + h * 0.3, h * 0.1);
    }
    cairo_restore(cr);
}

void lamp(cairo_t* cr, double x, double fy, double h, const TColor& shade) {
    floorShadow(cr, x, fy, 26, 6);
    ellipsePath(cr, x, fy - 3, 16, 5);
    inked(cr, pal::wood2, 1.5);
    cairo_rectangle(cr, x - 2, fy - h, 4, h - 3);
    setColor(cr, pal::wood2);
    cairo_fill(cr);
    // The shade has a fixed size, 32 high and 32 to 52 wide, so h changes only the pole. Drawn
    // last, it hides the pole's top.
    cairo_move_to(cr, x - 16, fy - h);
    cairo_line_to(cr, x + 16, fy - h);
    cairo_line_to(cr, x + 26, fy - h + 32);
    cairo_line_to(cr, x - 26, fy - h + 32);
    cairo_close_path(cr);
    inked(cr, shade, 1.8);
}

void plant(cairo_t* cr, double x, double fy, double s) {
    floorShadow(cr, x, fy, s * 0.35, s * 0.08);
    TColor leaf = pal::grass.darker(0.05);
    for (int i = -3; i <= 3; ++i) {
        // Leaves fan out around straight up, by at most 0.96 rad to each side. They start 0.4 s
        // above the floor, under the pot's rim at 0.42 s, so the pot drawn afterwards hides their
        // ends.
        double a = -M_PI / 2 + i * 0.32;
        double lx = x + std::cos(a) * s * 0.75, ly = fy - s * 0.45 + std::sin(a) * s * 0.75;
        cairo_move_to(cr, x, fy - s * 0.4);
        cairo_curve_to(cr, x + (lx - x) * 0.3 - 6, ly + 15, lx - 4, ly + 4, lx, ly);
        cairo_curve_to(cr, lx + 4, ly + 8, x + (lx - x) * 0.3 + 6, ly + 22, x, fy - s * 0.4);
        // For negative odd i the remainder is -1, which still counts as true, so the two greens
        // alternate across the whole fan.
        inked(cr, i % 2 ? leaf : leaf.lighter(0.15), 1.2, 0.4);
    }
    cairo_move_to(cr, x - s * 0.25, fy - s * 0.42);
    cairo_line_to(cr, x + s * 0.25, fy - s * 0.42);
    cairo_line_to(cr, x + s * 0.19, fy);
    cairo_line_to(cr, x - s * 0.19, fy);
    cairo_close_path(cr);
    inked(cr, hex(0xD9825B), 1.8);
}

void shelf(cairo_t* cr, double x, double y, double w, const TColor& wood) {
    // y is the top of the board, the level on which things stand.
    roundedRect(cr, x, y, w, 9, 2);
    inked(cr, wood, 1.5);
    setColor(cr, TColor{0.2, 0.1, 0.05, 0.12});
    cairo_rectangle(cr, x + 4, y + 9, w - 8, 5);
    cairo_fill(cr);
}

void door(cairo_t* cr, double x, double y, double w, double h, const TColor& paint) {
    // The frame starts 6 above the door and is only 6 taller, so it ends level with the door's
    // bottom and leaves no rim there.
    roundedRect(cr, x - 6, y - 6, w + 12, h + 6, 4);
    inked(cr, paint.darker(0.15), 1.5);
    roundedRect(cr, x, y, w, h, 3);
    inked(cr, paint, 1.5);
    for (int i = 0; i < 2; ++i) {
        roundedRect(cr, x + w * 0.15, y + h * (0.08 + i * 0.47), w * 0.7, h * 0.38, 4);
        setColor(cr, paint.darker(0.08));
        cairo_fill(cr);
    }
    // The knob overlaps the lower panel, so it has to follow the panels.
    cairo_arc(cr, x + w * 0.82, y + h * 0.55, 4, 0, 2 * M_PI);
    inked(cr, pal::honey, 1.2);
}

void floorShadow(cairo_t* cr, double cx, double cy, double rx, double ry, double alpha) {
    ellipsePath(cr, cx, cy, rx, ry);
    cairo_save(cr);
    cairo_pattern_t* p = cairo_pattern_create_radial(0, 0, 0, 0, 0, 1);
    cairo_pattern_add_color_stop_rgba(p, 0, 0.2, 0.1, 0.05, alpha);
    cairo_pattern_add_color_stop_rgba(p, 1, 0.2, 0.1, 0.05, 0);
    // The gradient is a unit circle, and a pattern matrix maps picture coordinates to the pattern,
    // hence the inverse of move and scale. The point (cx + rx, cy) becomes (1, 0), where alpha is
    // 0. Neither radius may be 0, or there is no inverse.
    cairo_matrix_t m;
    cairo_matrix_init_translate(&m, cx, cy);
    cairo_matrix_scale(&m, rx, ry);
    cairo_matrix_invert(&m);
    cairo_pattern_set_matrix(p, &m);
    cairo_set_source(cr, p);
    cairo_fill(cr);
    // The context holds its own reference to the pattern, so this drops only the local one; the
    // restore then brings back the caller's source.
    cairo_pattern_destroy(p);
    cairo_restore(cr);
}

void vignette(cairo_t* cr, double w, double h, double alpha) {
    // The clear area sits slightly up and left. At 800 by 600 it has radius 210 around (360, 240),
    // and full alpha lies 600 from the centre, while the corners are only 500 away and stay
    // lighter. It paints over everything, so it belongs last.
    cairo_pattern_t* p = cairo_pattern_create_radial(w * 0.45, h * 0.4, h * 0.35, w * 0.5, h * 0.5, w * 0.75);
    cairo_pattern_add_color_stop_rgba(p, 0, 0.3, 0.2, 0.1, 0);
    cairo_pattern_add_color_stop_rgba(p, 1, 0.3, 0.2, 0.1, alpha);
    cairo_set_source(cr, p);
    cairo_paint(cr);
    cairo_pattern_destroy(p);
}

void path(cairo_t* cr, double bx0, double bx1, double tx0, double tx1, double ty, double by,
          const TColor& c) {
    cairo_move_to(cr, bx0, by);
    cairo_curve_to(cr, bx0 + 40, by - (by - ty) * 0.5, tx0 - 30, ty + (by - ty) * 0.3, tx0, ty);
    cairo_line_to(cr, tx1, ty);
    cairo_curve_to(cr, tx1 + 30, ty + (by - ty) * 0.3, bx1 - 40, by - (by - ty) * 0.5, bx1, by);
    cairo_close_path(cr);
    linearFill(cr, 0, ty, 0, by, c.darker(0.05), c.lighter(0.1));
    cairo_fill(cr);
}

void water(cairo_t* cr, double cx, double cy, double rx, double ry) {
    ellipsePath(cr, cx, cy, rx + 8, ry + 5);
    setColor(cr, hex(0xC8B88A));
    cairo_fill(cr);
    ellipsePath(cr, cx, cy, rx, ry);
    linearFill(cr, 0, cy - ry, 0, cy + ry, hex(0x5FB6E8), hex(0x9EDCF7));
    cairo_fill(cr);
    setColor(cr, TColor{1, 1, 1, 0.55});
    cairo_set_line_width(cr, 2.5);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    // The seed comes from the position, so a pond keeps its ripples each time it is drawn.
    TRand rnd(int(cx + cy));
    for (int i = 0; i < 14; ++i) {
        double x = cx + rnd.range(-0.7, 0.7) * rx, y = cy + rnd.range(-0.6, 0.7) * ry;
        // Nearer ripples are longer: about 14 at the highest possible row and about 25 at the
        // lowest.
        double l = 10 + 18 * (y - cy + ry) / (2 * ry);
        cairo_move_to(cr, x - l / 2, y);
        cairo_line_to(cr, x + l / 2, y);
    }
    cairo_stroke(cr);
}

}  // namespace scene
