// Small drawing helpers every screen's set-up and drawing uses.
#pragma once

#include "platform/Draw2D.h"
#include "platform/Text.h"
#include "toolkit/gui/TDim.h"

// LoadImageFile that tells the player when a picture is missing: a message
// box "Couldn't load image file: <path> - program will probably crash!" and a
// null image; the program goes on (drawing a null image draws nothing).
TImagePtr loadImageChecked(UStringView path, int flags = IMG_DEFAULT);

// Solid then alpha blend, white, alpha 1, scale 1.
void resetDrawState();
// The counters' text in the current font: a black outline at the four
// diagonals, then the fill, in a wrapped box (drawTextBox) of `width`.
void drawOutlinedText(UStringView text, int x, int y, int width, UStringView align, TRGB fill);
