#include "game/shell/TFoto.h"

const TImagePtr& TFoto::image() {
    if (!img && !triedFile_ && !url.empty()) {
        triedFile_ = true;
        // Filtered, not masked: a photo's black pixels are part of it.
        img = LoadImageFile(url, IMG_FILTERED);
    }
    return img;
}

int TFoto::width() { return image() ? ImageWidth(img) : kWidth; }

int TFoto::height() { return image() ? ImageHeight(img) : kHeight; }
