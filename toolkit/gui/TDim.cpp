/*
 * Derives corners from a top-left position and builds boxes without size and plain colours.
 */
#include "toolkit/gui/TDim.h"

void TDim::update() {
    x1 = int(x);
    y1 = int(y);
    x2 = int(x + float(w));
    y2 = int(y + float(h));
}

TDim createDim(int x, int y) {
    TDim d;
    d.x = float(x);
    d.y = float(y);
    return d;
}

TRGB createRGB(int r, int g, int b) { return TRGB{r, g, b}; }
