// The drawing ends of the text helpers; the layout itself is in
// TextHelpers.cpp so that it can be used without a window.
#include <algorithm>
#include <cmath>
#include <memory>
#include <unordered_map>
#include <vector>

#include "platform/Draw2D.h"
#include "toolkit/TextHelpers.h"

namespace {

int currentFontWidth(UStringView text) { return StringWidth(text); }

// The layouts of the texts drawn lately, with their runs' widths: most are
// drawn again unchanged every frame. Let go of whole when it fills.
struct TLayoutKey {
    const TFont* font;
    UString text;
    int x, y;
    float width;
    TTextAlign align;
    int lineHeight;
    bool operator==(const TLayoutKey&) const = default;
};

struct TLayoutKeyHash {
    size_t operator()(const TLayoutKey& k) const {
        size_t h = std::hash<UString>()(k.text);
        for (size_t part : {std::hash<const void*>()(k.font), size_t(k.x), size_t(k.y),
                            size_t(std::hash<float>()(k.width)), size_t(k.align), size_t(k.lineHeight)})
            h = h * 1000003u ^ part;
        return h;
    }
};

struct TCachedLayout {
    std::weak_ptr<TFont> font;  // a font freed and another made in its place is no hit
    TTextBoxLayout layout;
    std::vector<int> widths;  // of each run, in the font
};

constexpr size_t kCachedLayouts = 256;

// The layout of `text` in the current font, made once while it stays cached.
const TCachedLayout& cachedLayout(UStringView text, int x, int y, float width, TTextAlign align,
                                  int lineHeight) {
    static std::unordered_map<TLayoutKey, TCachedLayout, TLayoutKeyHash> cache;
    const TFontPtr font = GetCurrentFont();
    TLayoutKey key{font.get(), UString(text), x, y, width, align, lineHeight};
    auto it = cache.find(key);
    if (it != cache.end() && !it->second.font.expired()) return it->second;
    if (cache.size() >= kCachedLayouts) cache.clear();
    TCachedLayout made{font, layoutTextBox(text, x, y, width, align, lineHeight, currentFontWidth), {}};
    for (const TTextRun& run : made.layout.runs) made.widths.push_back(StringWidth(run.text));
    return cache.insert_or_assign(std::move(key), std::move(made)).first->second;
}

}  // namespace

UString drawTextTail(UStringView text, int x, int y, float width) {
    UString tail = textTail(text, width, currentFontWidth);
    DrawString(tail, float(x), float(y));
    return tail;
}

int drawTextBox(UStringView text, int x, int y, float width, UStringView align, int reserved,
                const TFontPtr& font, int spacing) {
    if (font) SetCurrentFont(font);
    const TTextBoxLayout& layout =
        cachedLayout(text, x, y, width, parseTextAlign(align), FontHeight() + spacing).layout;
    // Justified and centred words can land between pixels; whole pixels keep
    // the glyphs crisp.
    for (const TTextRun& run : layout.runs)
        DrawString(run.text, std::round(run.x), std::round(run.y));
    return layout.height;
}

void drawPill(float x, float y, float w, float h) {
    // One strip a row, so that no pixel is covered twice: a pill drawn
    // translucent (a text fading in or out) shows no seams where a rect and
    // its round ends overlapped.
    const float r = h / 2;
    const int rows = std::max(1, int(std::lround(h)));
    const float rowH = h / float(rows);
    static thread_local std::vector<TRect2D> strips;
    strips.clear();
    for (int j = 0; j < rows; ++j) {
        const float dy = (float(j) + 0.5f) * rowH - r;
        const float dx = std::sqrt(std::max(0.f, r * r - dy * dy));
        strips.push_back({x - dx, y + float(j) * rowH, w + 2 * dx, rowH});
    }
    DrawRects(strips.data(), int(strips.size()));
}

void drawTextPlate(float x, float y, float w, float h) {
    SetColor(0x5D, 0x40, 0x37);
    drawPill(x, y, w, h);
}

int drawPlatedTextBox(UStringView text, int x, int y, float width, UStringView align,
                      const TFontPtr& font, int r, int g, int b) {
    if (font) SetCurrentFont(font);
    const TCachedLayout& cached = cachedLayout(text, x, y, width, parseTextAlign(align), FontHeight());
    const TTextBoxLayout& layout = cached.layout;
    for (size_t i = 0; i < layout.runs.size(); ++i) {
        const TTextRun& run = layout.runs[i];
        if (!run.text.empty())
            drawTextPlate(std::round(run.x), std::round(run.y), float(cached.widths[i]), float(FontHeight()));
    }
    SetColor(r, g, b);
    for (const TTextRun& run : layout.runs) DrawString(run.text, std::round(run.x), std::round(run.y));
    SetColor(255, 255, 255);
    return layout.height;
}
