// A photo of the album: the picture and the number it is stored under
// ("foto<n>.jpg" in the dog's folder). The camera and album add their own
// handling; the game state only numbers and stores photos.
#pragma once

#include <memory>

#include "platform/Draw2D.h"
#include "platform/Text.h"

class TFoto {
public:
    TImagePtr img;  // 800 x 600
    UString tytul;
    int n = 0;      // 1, 2, 3 ... in the order taken
};
using TFotoPtr = std::shared_ptr<TFoto>;
