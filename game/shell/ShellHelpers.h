// Small drawing helpers every screen's set-up and drawing uses.
#pragma once

#include "toolkit/gui/TPalette.h"

#include "platform/Draw2D.h"
#include "platform/Text.h"
#include "toolkit/gui/TDim.h"

// LoadImageFile that tells the player when a picture is missing: a message
// box "Couldn't load image file: <path> - program will probably crash!" and a
// null image; the program goes on (drawing a null image draws nothing).
TImagePtr loadImageChecked(UStringView path, int flags = IMG_DEFAULT);

// Solid then alpha blend, white, alpha 1, scale 1.
void resetDrawState();

// Text in a box (drawTextBox: x, y, width, align, `font` or the current
// one) in `fill`, on a warm-brown plate that keeps it readable over any
// picture. The colour is white afterwards.
void drawPlatedText(UStringView text, int x, int y, int width, UStringView align,
                    const TFontPtr& font, TRGB fill = palette::kCream);

// Where a pointer tooltip of w x h (plus its 5-pixel margin) goes: right of
// and below the pointer, flipped to the other side at the screen's edges.
void tooltipCorner(float px, float py, int w, int h, int& x, int& y);

// A widget's description beside the pointer, as the in-game bar shows it.
void drawPointerTooltip(UStringView text);
