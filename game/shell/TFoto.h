// A photo of the album: the picture and the number it is stored under
// ("foto<n>.jpg" in the dog's folder). The camera and album add their own
// handling; the game state only numbers and stores photos.
//
// A photo read back with a saved game has only its number: its picture is
// read from the file the first time something shows it (image()). A file
// that cannot be read leaves the photo without a picture for good; it keeps
// its number and its place in the album, and draws nothing.
#pragma once

#include <memory>

#include "platform/Draw2D.h"
#include "platform/Text.h"

class TFoto {
public:
    static constexpr int kWidth = 800, kHeight = 600;

    TImagePtr img;  // 800 x 600; empty for a photo read back from a save until shown
    UString tytul;
    int n = 0;      // 1, 2, 3 ... in the order taken
    UString url;    // the picture's file, in the dog's own folder

    // The picture: img, or else the file read the first time it is asked
    // for (a loaded game does not decode its whole album at once). Null when
    // the file is missing or unreadable; it is not tried again.
    const TImagePtr& image();
    // The layout size: the picture's, or 800 x 600 without one, so that a
    // missing picture keeps its slot.
    int width();
    int height();

private:
    bool triedFile_ = false;
};
using TFotoPtr = std::shared_ptr<TFoto>;
