#include "game/shell/TFoto.h"

#include "game/shell/TGame.h"

const TImagePtr& TFoto::picture() {
    if (!img && !tried_ && GAME) {
        tried_ = true;
        const UString file = GAME->photoFile(n);
        // Filtered, not masked: a photo's black pixels are part of it.
        if (!file.empty()) img = LoadImageFile(file, IMG_FILTERED);
    }
    return img;
}

int TFoto::width() { return picture() ? ImageWidth(img) : kWidth; }

int TFoto::height() { return picture() ? ImageHeight(img) : kHeight; }
