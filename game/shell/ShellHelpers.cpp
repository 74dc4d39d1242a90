#include "game/shell/ShellHelpers.h"

#include "platform/Console.h"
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

void drawOutlinedText(UStringView text, int x, int y, int width, UStringView align,
                      const TFontPtr& font, TRGB fill, TRGB outline) {
    SetColor(outline.r, outline.g, outline.b);
    for (int dx : {-1, 1})
        for (int dy : {-1, 1}) drawTextBox(text, x + dx, y + dy, float(width), align, 0, font, 0);
    SetColor(fill.r, fill.g, fill.b);
    drawTextBox(text, x, y, float(width), align, 0, font, 0);
    SetColor(255, 255, 255);
}
