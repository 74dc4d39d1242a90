// The drawing ends of the text helpers; the layout itself is in
// TextHelpers.cpp so that it can be used without a window.
#include <algorithm>
#include <cmath>

#include "platform/Draw2D.h"
#include "toolkit/TextHelpers.h"

namespace {

int currentFontWidth(UStringView text) { return StringWidth(text); }

}  // namespace

UString drawTextTail(UStringView text, int x, int y, float width) {
    UString tail = textTail(text, width, currentFontWidth);
    DrawString(tail, float(x), float(y));
    return tail;
}

int drawTextBox(UStringView text, int x, int y, float width, UStringView align, int reserved,
                const TFontPtr& font, int spacing) {
    if (font) SetCurrentFont(font);
    const TTextBoxLayout layout =
        layoutTextBox(text, x, y, width, parseTextAlign(align), FontHeight() + spacing,
                      currentFontWidth);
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
    for (int j = 0; j < rows; ++j) {
        const float dy = (float(j) + 0.5f) * rowH - r;
        const float dx = std::sqrt(std::max(0.f, r * r - dy * dy));
        DrawRect(x - dx, y + float(j) * rowH, w + 2 * dx, rowH);
    }
}

void drawTextPlate(float x, float y, float w, float h) {
    SetColor(0x5D, 0x40, 0x37);
    drawPill(x, y, w, h);
}

int drawPlatedTextBox(UStringView text, int x, int y, float width, UStringView align,
                      const TFontPtr& font, int r, int g, int b) {
    if (font) SetCurrentFont(font);
    const TTextBoxLayout layout = layoutTextBox(text, x, y, width, parseTextAlign(align),
                                                FontHeight(), currentFontWidth);
    for (const TTextRun& run : layout.runs)
        if (!run.text.empty())
            drawTextPlate(std::round(run.x), std::round(run.y), float(StringWidth(run.text)), float(FontHeight()));
    SetColor(r, g, b);
    for (const TTextRun& run : layout.runs) DrawString(run.text, std::round(run.x), std::round(run.y));
    SetColor(255, 255, 255);
    return layout.height;
}
