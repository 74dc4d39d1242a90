// A photo of the album: the picture and the number it is stored under
// ("foto<n>.jpg" in the dog's folder). The camera and album add their own
// handling; the game state only numbers and stores photos.
#pragma once

#include <memory>

#include "platform/Draw2D.h"
#include "platform/Text.h"

class TFoto {
public:
    TImagePtr img;  // 800 x 600; empty for a photo read back from a save until shown
    UString tytul;
    int n = 0;      // 1, 2, 3 ... in the order taken
    UString url;    // the picture's file

    // The picture: img, or else the file read the first time it is asked
    // for (a loaded game does not decode its whole album at once). Null when
    // the file is missing or unreadable; it is not tried again.
    const TImagePtr& image() {
        if (!img && !triedFile_ && !url.empty()) {
            triedFile_ = true;
            img = LoadImageFile(url);
        }
        return img;
    }

private:
    bool triedFile_ = false;
};
using TFotoPtr = std::shared_ptr<TFoto>;
