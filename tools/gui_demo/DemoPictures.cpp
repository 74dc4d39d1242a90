/*
 * Draws the demo's button strips, paw prints and cursor pixel by pixel and saves them as PNG files
 * in a demo_gfx folder. Shapes are described by their distance to an edge, which becomes a soft
 * coverage that is blended onto a pixmap. Panels and discs build on that blending, paws on discs,
 * and button cells on a panel with a paw. Later shapes cover earlier ones, so the order of the
 * calls decides what is seen.
 */
#include "DemoPictures.h"

#include <algorithm>
#include <cmath>

#include "platform/Files.h"
#include "platform/Pixmap.h"

namespace {

struct Rgb {
    int r, g, b;
};

const Rgb kHoney{242, 184, 75}, kHover{248, 203, 106}, kPressed{217, 154, 43};
const Rgb kBrown{78, 52, 46}, kCream{255, 244, 224}, kInactive{189, 179, 166},
    kInactiveBack{232, 224, 212}, kBerry{229, 103, 125};

// Blends `c` at coverage `a` (0..1) over the pixel.
void blend(TPixmap& pix, int x, int y, Rgb c, float a) {
    // Pixels outside the picture are skipped here, so shapes may hang over an edge without
    // clipping of their own.
    if (x < 0 || y < 0 || x >= pix.width() || y >= pix.height() || a <= 0) return;
    a = std::min(a, 1.0f);
    uint8_t* p = pix.pixel(x, y);
    // The stored colour is not multiplied by alpha, hence the division by oa below. A value of 200
    // at half coverage over an opaque 100 gives 150; over an empty pixel it stays 200 with half
    // alpha.
    const float da = p[3] / 255.0f, oa = a + da * (1 - a);
    const auto mix = [&](int src, uint8_t dst) {
        return uint8_t(std::lround((src * a + dst * da * (1 - a)) / std::max(oa, 1e-6f)));
    };
    p[0] = mix(c.r, p[0]);
    p[1] = mix(c.g, p[1]);
    p[2] = mix(c.b, p[2]);
    p[3] = uint8_t(std::lround(oa * 255));
}

// Signed distance from (px, py) to a rounded rectangle.
float roundRectDistance(float px, float py, float x, float y, float w, float h, float r) {
    const float cx = x + w / 2, cy = y + h / 2;
    // Folds the point into one quarter and measures from the rectangle shrunk by r, then takes r
    // off again. The centre of a 100 by 60 panel with r = 10 gives -20 - 10 = -30, which is 30
    // pixels inside.
    const float qx = std::fabs(px - cx) - (w / 2 - r), qy = std::fabs(py - cy) - (h / 2 - r);
    const float ox = std::max(qx, 0.0f), oy = std::max(qy, 0.0f);
    return std::sqrt(ox * ox + oy * oy) + std::min(std::max(qx, qy), 0.0f) - r;
}

// A rounded panel with a 2-pixel outline, drawn with soft edges.
void panel(TPixmap& pix, int x, int y, int w, int h, int r, Rgb fill, Rgb outline,
           float lift = 0) {
    // Shadow, fill and outline are laid in that order. The loops stay within the cell, so nothing
    // spills into its neighbour on a strip.
    for (int py = y; py < y + h; ++py)
        for (int px = x; px < x + w; ++px) {
            // Measured at pixel centres. The body leaves 2 pixels free above and 4 below for the
            // shadow; lift raises the body alone, so a negative one sinks it towards its shadow.
            const float d = roundRectDistance(px + 0.5f, py + 0.5f, x + 2, y + 2 - lift, w - 4,
                                              h - 6, float(r));
            const float shadow = roundRectDistance(px + 0.5f, py + 0.5f, x + 2, y + 4, w - 4,
                                                   h - 6, float(r));
            // A quarter black up to 1 pixel outside the shadow's shape, fading to nothing at 3.
            blend(pix, px, py, Rgb{0, 0, 0}, 0.25f * std::clamp(1.5f - shadow / 2, 0.0f, 1.0f));
            blend(pix, px, py, fill, std::clamp(0.5f - d, 0.0f, 1.0f));
            // Strongest 1 pixel inside the edge and gone at the edge itself and 2 pixels in.
            blend(pix, px, py, outline, 0.6f * std::clamp(1.0f - std::fabs(d + 1.0f), 0.0f, 1.0f));
        }
}

void disc(TPixmap& pix, float cx, float cy, float radius, Rgb c, float alpha = 1) {
    // The box reaches a pixel past the radius so that the soft rim is not cut off.
    for (int py = int(cy - radius - 1); py <= int(cy + radius + 1); ++py)
        for (int px = int(cx - radius - 1); px <= int(cx + radius + 1); ++px) {
            const float d = std::hypot(px + 0.5f - cx, py + 0.5f - cy) - radius;
            blend(pix, px, py, c, alpha * std::clamp(0.5f - d, 0.0f, 1.0f));
        }
}

// A paw print: one pad and four toes.
void paw(TPixmap& pix, float cx, float cy, float s, Rgb c, float alpha = 1) {
    // All offsets and radii scale with s: at 2 the pad has a radius of 12 and the print is about
    // 40 pixels high.
    disc(pix, cx, cy + 3 * s, 6 * s, c, alpha);
    disc(pix, cx - 7 * s, cy - 4 * s, 2.6f * s, c, alpha);
    disc(pix, cx - 2.5f * s, cy - 8 * s, 2.8f * s, c, alpha);
    disc(pix, cx + 2.5f * s, cy - 8 * s, 2.8f * s, c, alpha);
    disc(pix, cx + 7 * s, cy - 4 * s, 2.6f * s, c, alpha);
}

bool save(const TPixmap& pix, const std::string& folder, const char* name) {
    return SavePixmapAsPng(pix, fromUtf8(folder + "/demo_gfx/" + name));
}

// One button cell: a panel with a paw, in the look of its state.
void buttonCell(TPixmap& pix, int x, int w, int h, Rgb fill, Rgb ink, float lift, float pawShift) {
    // The paw gets the same lift as the panel, so both move together.
    panel(pix, x, 0, w, h, 12, fill, kBrown, lift);
    paw(pix, x + w / 2.0f + pawShift, h / 2.0f - lift, 2.0f, ink);
}

}  // namespace

// Needs the folder itself to be writable. A failed save does not stop the later ones; the result
// is false if at least one failed.
bool writeDemoPictures(const std::string& folder) {
    MakeDirectory(fromUtf8(folder + "/demo_gfx"));
    bool ok = true;

    TPixmap simple(120, 80);
    buttonCell(simple, 0, 120, 80, kHoney, kBrown, 0, 0);
    ok &= save(simple, folder, "simple.png");

    // Six cells: normal (two), over (two), pressed, inactive.
    const int aw = 140, ah = 80;
    TPixmap anim(aw * 6, ah);
    // The shifts of -3 and 3 make the paw sway between the two frames of a pair.
    buttonCell(anim, 0 * aw, aw, ah, kHoney, kBrown, 0, -3);
    buttonCell(anim, 1 * aw, aw, ah, kHoney, kBrown, 0, 3);
    buttonCell(anim, 2 * aw, aw, ah, kHover, kBrown, 1, -3);
    buttonCell(anim, 3 * aw, aw, ah, kHover, kBerry, 1, 3);
    buttonCell(anim, 4 * aw, aw, ah, kPressed, kCream, -1, 0);
    buttonCell(anim, 5 * aw, aw, ah, kInactiveBack, kInactive, 0, 0);
    ok &= save(anim, folder, "anim.png");

    // Stacked: the base, then the highlight blended over it.
    TPixmap blendStrip(140, 160);
    buttonCell(blendStrip, 0, 140, 80, kCream, kBrown, 0, 0);
    TPixmap glow(140, 80);
    buttonCell(glow, 0, 140, 80, kHover, kBerry, 0, 0);
    // Copies colour and alpha unchanged into the lower half, so the highlight keeps its clear
    // corners and soft edges.
    for (int y = 0; y < 80; ++y)
        for (int x = 0; x < 140; ++x) blendStrip.setRgba(x, 80 + y, glow.rgba(x, y));
    ok &= save(blendStrip, folder, "blend.png");

    const int fw = 100, fh = 70;
    TPixmap fstep(fw * 4, fh);
    buttonCell(fstep, 0 * fw, fw, fh, kHoney, kBrown, 0, 0);
    buttonCell(fstep, 1 * fw, fw, fh, kHover, kBrown, 1, 0);
    buttonCell(fstep, 2 * fw, fw, fh, kPressed, kCream, -1, 0);
    buttonCell(fstep, 3 * fw, fw, fh, kInactiveBack, kInactive, 0, 0);
    ok &= save(fstep, folder, "fstep.png");

    // Paw prints walking: each cell adds one more print.
    const int pw = 48;
    // Cell 0 holds one print and cell 4 five. Each step goes 7 pixels up, switches between x = 12
    // and 32 and is more solid than the last, from 0.35 to 0.87.
    TPixmap paws(pw * 5, pw);
    for (int cell = 0; cell < 5; ++cell)
        for (int step = 0; step <= cell; ++step)
            paw(paws, cell * pw + 12.0f + (step % 2) * 20, 40.0f - step * 7, 0.9f, kBrown,
                0.35f + 0.13f * step);
    ok &= save(paws, folder, "paws.png");

    TPixmap cursor(32, 32);
    // Row y runs from 0 to two thirds of y, so the shape widens from a single pixel to 17 in row
    // 25. Shifted by one, its tip lies at (1, 1).
    for (int y = 0; y < 26; ++y)
        for (int x = 0; x <= y * 2 / 3; ++x) {
            const bool edge = x == 0 || x == y * 2 / 3 || y == 25;
            blend(cursor, x + 1, y + 1, edge ? kBrown : kCream, 1);
        }
    // Drawn last, so that it lies over the pointer's lower right corner.
    paw(cursor, 22, 24, 0.7f, kBerry);
    ok &= save(cursor, folder, "cursor.png");
    return ok;
}
