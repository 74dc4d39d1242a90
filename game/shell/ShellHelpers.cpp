#include "game/shell/ShellHelpers.h"

#include "platform/Console.h"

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
