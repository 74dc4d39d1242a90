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

void drawPlatedText(UStringView text, int x, int y, int width, UStringView align,
                    const TFontPtr& font, TRGB fill) {
    drawPlatedTextBox(text, x, y, float(width), align, font, fill.r, fill.g, fill.b);
}
