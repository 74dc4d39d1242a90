#include "TextContrast.h"

#include <GL/glew.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <tuple>

#include "Draw2D.h"
#include "Window.h"
#include "WindowInternal.h"

namespace {

// A text is the same text while its words, colour and place stay.
using TTextKey = std::tuple<UString, int, int, int, int>;

struct TTextSeen {
    std::vector<TTextContrast> measures;
};

// The text last drawn, kept until a different one comes: copies of it drawn
// next to it make an outline or a shadow, and only its last copy is the face
// the player reads.
struct TPending {
    bool active = false;
    TTextContrast text;
    std::vector<unsigned char> behind;  // empty: not measured this time
};

struct TMeasuring {
    bool on = false;
    std::string logPath;
    std::map<TTextKey, TTextSeen> seen;
    std::map<TTextKey, long> draws;  // by the words and place of a text's first copy
    TPending pending;

    TMeasuring() {
        if (const char* path = std::getenv("FURBEL_TEXT_CONTRAST"); path && *path) {
            on = true;
            logPath = path;
        }
    }
};

TMeasuring& measuring() {
    static TMeasuring m;
    return m;
}

// Every draw of a text is not worth a read-back: the first one and then one
// in so many, which still catches a picture that moves behind it for long.
constexpr long kMeasureEvery = 15;
// Texts drawn fainter are fading in or out.
constexpr float kReadAlpha = 0.9f;
// How far an outline's or a shadow's copies lie from the face.
constexpr int kCopyReach = 3;

double channel(int c) {
    const double v = c / 255.0;
    return v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
}

std::string hex(int r, int g, int b) {
    char buf[8];
    std::snprintf(buf, sizeof buf, "#%02X%02X%02X", r & 255, g & 255, b & 255);
    return buf;
}

// The pixels drawn so far inside the box, top row first, RGB.
std::vector<unsigned char> pixelsBehind(int x, int y, int w, int h, int& gw, int& gh) {
    int gx, gy;
    LogicalRectToGl(x, y, w, h, gx, gy, gw, gh);
    std::vector<unsigned char> rgb;
    if (gw <= 0 || gh <= 0) return rgb;
    rgb.resize(size_t(gw) * size_t(gh) * 3);
    glPushClientAttrib(GL_CLIENT_PIXEL_STORE_BIT);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glPixelStorei(GL_PACK_ROW_LENGTH, 0);
    glReadBuffer(GL_BACK);
    glReadPixels(gx, gy, gw, gh, GL_RGB, GL_UNSIGNED_BYTE, rgb.data());
    glPopClientAttrib();
    return rgb;
}

// Rates the colour over the pixels: the ratio nine in ten of them reach
// (an outline or a speck of the picture does not sink a text, a busy
// picture does), and the commonest colour among them.
void rate(TTextContrast& t, const std::vector<unsigned char>& rgb) {
    const size_t n = rgb.size() / 3;
    std::vector<double> ratios(n);
    std::map<int, int> colours;
    for (size_t i = 0; i < n; ++i) {
        const int br = rgb[i * 3], bg = rgb[i * 3 + 1], bb = rgb[i * 3 + 2];
        // What a translucent text really shows over this pixel.
        const auto over = [&](int c, int back) { return int(std::lround(c * t.alpha + back * (1 - t.alpha))); };
        ratios[i] = ContrastRatio(over(t.r, br), over(t.g, bg), over(t.b, bb), br, bg, bb);
        ++colours[(br / 8) << 10 | (bg / 8) << 5 | (bb / 8)];
    }
    const size_t tenth = n / 10;
    std::nth_element(ratios.begin(), ratios.begin() + tenth, ratios.end());
    t.ratio = ratios[tenth];
    const int common = std::max_element(colours.begin(), colours.end(), [](auto& a, auto& b) {
                           return a.second < b.second;
                       })->first;
    t.backR = (common >> 10 & 31) * 8 + 4, t.backG = (common >> 5 & 31) * 8 + 4, t.backB = (common & 31) * 8 + 4;
}

void logMeasure(const TTextContrast& t) {
    const std::string& path = measuring().logPath;
    if (path.empty()) return;
    if (FILE* f = std::fopen(path.c_str(), "a")) {
        std::fprintf(f, "%s\n", t.describe().c_str());
        std::fclose(f);
    }
}

void commitPending() {
    TMeasuring& m = measuring();
    TPending& p = m.pending;
    if (!p.active) return;
    p.active = false;
    if (p.behind.empty()) return;
    TTextContrast& t = p.text;
    rate(t, p.behind);
    m.seen[TTextKey{t.text, t.r << 16 | t.g << 8 | t.b, t.x, t.y, t.w}].measures.push_back(t);
    logMeasure(t);
}

}  // namespace

std::string TTextContrast::describe() const {
    char buf[160];
    std::snprintf(buf, sizeof buf, "%.2f %s %.1f on %s: %s at %d,%d %dx%d size %d \"", ratio,
                  readable() ? ">=" : "<", needed, hex(backR, backG, backB).c_str(),
                  hex(r, g, b).c_str(), x, y, w, h, pixelSize);
    return buf + toUtf8(text) + "\"";
}

double RelativeLuminance(int r, int g, int b) {
    return 0.2126 * channel(r) + 0.7152 * channel(g) + 0.0722 * channel(b);
}

double ContrastRatio(int r1, int g1, int b1, int r2, int g2, int b2) {
    const double l1 = RelativeLuminance(r1, g1, b1), l2 = RelativeLuminance(r2, g2, b2);
    return (std::max(l1, l2) + 0.05) / (std::min(l1, l2) + 0.05);
}

double NeededContrast(int pixelSize) { return pixelSize >= 20 ? 3.0 : 4.5; }

void SetTextContrastMeasuring(bool on) { measuring().on = on; }
bool TextContrastMeasuring() { return measuring().on; }

std::vector<TTextContrast> TakeTextContrasts() {
    commitPending();
    std::vector<TTextContrast> out;
    for (auto& [key, seen] : measuring().seen) {
        std::vector<TTextContrast>& m = seen.measures;
        if (m.empty()) continue;
        std::nth_element(m.begin(), m.begin() + m.size() / 2, m.end(),
                         [](const TTextContrast& a, const TTextContrast& b) { return a.ratio < b.ratio; });
        out.push_back(m[m.size() / 2]);
    }
    measuring().seen.clear();
    measuring().draws.clear();
    return out;
}

void MeasureTextContrast(UStringView text, float x, float y, int w, int h, int pixelSize) {
    TMeasuring& m = measuring();
    if (!m.on || !GlContextAlive() || Trim(text).empty()) return;
    const float alpha = GetAlpha();
    // A text fading in or out is not read then; a turned one has no box.
    if (alpha < kReadAlpha || GetRotation() != 0 || w <= 0 || h <= 0) return;
    TTextContrast t;
    t.text = UString(text);
    GetColor(t.r, t.g, t.b);
    t.alpha = std::min(alpha, 1.0f);
    t.x = int(std::floor(x)), t.y = int(std::floor(y)), t.w = w, t.h = h;
    t.pixelSize = pixelSize;
    t.needed = NeededContrast(pixelSize);
    TPending& p = m.pending;
    // The same words again a few pixels away: the face of an outlined or
    // shadowed text, rated against what lay behind its first copy.
    if (p.active && p.text.text == t.text && std::abs(p.text.x - t.x) <= kCopyReach &&
        std::abs(p.text.y - t.y) <= kCopyReach) {
        p.text = t;
        return;
    }
    commitPending();
    p.active = true;
    p.text = t;
    p.behind.clear();
    if (m.draws[TTextKey{t.text, 0, t.x, t.y, t.w}]++ % kMeasureEvery != 0) return;
    // Only what lies on the picture can be read back.
    const int x0 = std::max(t.x, 0), y0 = std::max(t.y, 0);
    const int x1 = std::min(t.x + t.w, LogicalWidth()), y1 = std::min(t.y + t.h, LogicalHeight());
    if (x1 <= x0 || y1 <= y0) return;
    int gw = 0, gh = 0;
    p.behind = pixelsBehind(x0, y0, x1 - x0, y1 - y0, gw, gh);
}
