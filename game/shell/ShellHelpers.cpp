/*
 * Loading and drawing helpers that work on the global draw state, so the order of calls inside
 * them matters. drawPointerTooltip measures its text, asks tooltipCorner for a place on the 800 x
 * 600 screen, then draws the plate and the label over it. It leaves the colour white for whatever
 * is drawn next.
 */
#include "game/shell/ShellHelpers.h"

#include <algorithm>

#include "game/shell/Globals.h"
#include "platform/Console.h"
#include "platform/Input.h"
#include "toolkit/TextHelpers.h"

TImagePtr loadImageChecked(UStringView path, int flags) {
    TImagePtr image = LoadImageFile(path, flags);
    if (!image) {
        UString text = u"Couldn't load image file: ";
        text += path;
        text += u" - program will probably crash!";
        ShowMessageBox(AppTitle(), text);
    }
    return image;
}

void resetDrawState() {
    SetBlend(BLEND_SOLID);
    SetBlend(BLEND_ALPHA);
    SetColor(255, 255, 255);
    SetAlpha(1);
    SetScale(1, 1);
}

void drawPlatedText(UStringView text, int x, int y, int width, UStringView align,
                    const TFontPtr& font, TRGB fill) {
    drawPlatedTextBox(text, x, y, float(width), align, font, fill.r, fill.g, fill.b);
}

void tooltipCorner(float px, float py, int w, int h, int& x, int& y) {
    constexpr int kRight = 16, kBelow = 22, kGap = 6;  // clear of the cursor's picture
    x = int(px) + kRight;
    y = int(py) + kBelow;
    // The extra 10 is the 5-pixel margin on both sides. With px = 780 and w = 100, x starts at
    // 796, 796 + 110 passes 800, and x becomes 780 - 6 - 110 = 664.
    if (x + w + 10 > 800) x = std::max(0, int(px) - kGap - (w + 10));
    if (y + h + 10 > 600) y = std::max(0, int(py) - kGap - (h + 10));
}

void drawPointerTooltip(UStringView text) {
    if (text.empty()) return;
    // Set before measuring, because the size calls take no font of their own.
    SetCurrentFont(gFontBlueHigh10b);
    const int w = StringWidth(text), h = StringHeight(text);
    int x = 0, y = 0;
    tooltipCorner(float(PointerX()), float(PointerY()), w, h, x, y);
    SetScale(1, 1);
    SetAlpha(1);
    // On an opaque plate: the label reads over the busiest picture.
    drawTextPlate(float(x + 5), float(y + 5), float(w), float(h));
    SetColor(palette::kCream.r, palette::kCream.g, palette::kCream.b);
    DrawString(text, float(x + 5), float(y + 5));
    SetColor(255, 255, 255);
}
