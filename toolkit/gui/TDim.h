// The two small value types the whole program uses for places and colours.
#pragma once

// An integer colour, 0-255 per channel; white when new.
struct TRGB {
    int r = 255;
    int g = 255;
    int b = 255;
};

// A position with a box. Widgets compute their corners around their own
// anchor; update() applies the top-left rule.
struct TDim {
    float x = 0;
    float y = 0;
    int h = 0;
    int w = 0;
    int x1 = 0;
    int y1 = 0;
    int x2 = 0;
    int y2 = 0;

    // Corners for a box whose position is its top-left (truncated toward 0).
    void update();
    // A box without width or height is never under the mouse.
    bool hasArea() const { return x1 != x2 && y1 != y2; }
};

TDim createDim(int x, int y);  // size 0, corners 0
TRGB createRGB(int r, int g, int b);
