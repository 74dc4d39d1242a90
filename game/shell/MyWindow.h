// The nine-piece window frame that dialogs and panels draw behind their
// content, in six styles: corners at their own size, edges stretched along
// their side, the middle stretched both ways.
#pragma once

#include "platform/Draw2D.h"

class MyWindow {
public:
    static constexpr int kStyles = 6;
    // Pieces of each style: "gfx/gui/window/<piece><style + 1>.png".
    static TImagePtr oknoLG[kStyles], oknoG[kStyles], oknoPG[kStyles];
    static TImagePtr oknoL[kStyles], oknoS[kStyles], oknoP[kStyles];
    static TImagePtr oknoLD[kStyles], oknoD[kStyles], oknoPD[kStyles];

    // Loads the 54 pieces; a missing one is reported and stays undrawn.
    static void setup();
    // A frame filling (x, y, w, h) in style 0..5 at `alpha`; white, and the
    // scale is 1 again afterwards.
    static void draw(int style, float x, float y, float w, float h, float alpha);

    // The stretch of the edges and the middle for a frame of w x h.
    struct TStretch {
        float sx = 1, sy = 1;
    };
    static TStretch stretchFor(int style, float w, float h);
};
