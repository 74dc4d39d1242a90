/*
 * Loads nine images per style into static arrays that the whole program shares, then builds a
 * frame from them in four groups, one for each scale: corners, top and bottom, sides, middle.
 * setup has to run before the first draw, which reads the arrays and loads nothing itself. Styles
 * count from 0 in the calls and the arrays, while the file names count from 1.
 */
#include "game/shell/MyWindow.h"

#include "game/shell/ShellHelpers.h"

TImagePtr MyWindow::oknoLG[kStyles], MyWindow::oknoG[kStyles], MyWindow::oknoPG[kStyles];
TImagePtr MyWindow::oknoL[kStyles], MyWindow::oknoS[kStyles], MyWindow::oknoP[kStyles];
TImagePtr MyWindow::oknoLD[kStyles], MyWindow::oknoD[kStyles], MyWindow::oknoPD[kStyles];

namespace {

const int kCorner = IMG_FILTERED | IMG_MIPMAPPED;  // corners and top/bottom edges

TImagePtr piece(const char16_t* name, int n, int flags) {
    return loadImageChecked(u"gfx/gui/window/" + UString(name) + IntToText(n) + u".png", flags);
}

float width(const TImagePtr& img) { return float(ImageWidth(img)); }
float height(const TImagePtr& img) { return float(ImageHeight(img)); }

// A missing edge image gives no stretch rather than an endless one.
float ratio(float length, float pieceLength) { return pieceLength > 0 ? length / pieceLength : 0; }

}  // namespace

void MyWindow::setup() {
    for (int s = 0; s < kStyles; ++s) {
        const int n = s + 1;
        oknoLG[s] = piece(u"lg", n, kCorner);
        oknoG[s] = piece(u"g", n, kCorner);
        oknoPG[s] = piece(u"pg", n, kCorner);
        oknoL[s] = piece(u"l", n, IMG_DEFAULT);
        oknoS[s] = piece(u"s", n, IMG_DEFAULT);
        oknoP[s] = piece(u"p", n, IMG_DEFAULT);
        oknoLD[s] = piece(u"ld", n, kCorner);
        oknoD[s] = piece(u"d", n, kCorner);
        oknoPD[s] = piece(u"pd", n, kCorner);
    }
}

// Divides the room left between the corners by the size of one edge image. With corners 20 wide
// and a top piece 10 wide, a frame 240 wide gives sx = (240 - 40) / 10 = 20. A style outside the
// range gets the default factors of 1.
MyWindow::TStretch MyWindow::stretchFor(int style, float w, float h) {
    TStretch st;
    if (style < 0 || style >= kStyles) return st;
    const float innerW = w - (width(oknoLG[style]) + width(oknoPG[style]));
    const float innerH = h - (height(oknoLG[style]) + height(oknoLD[style]));
    st.sx = ratio(innerW, width(oknoG[style]));
    st.sy = ratio(innerH, height(oknoL[style]));
    return st;
}

void MyWindow::draw(int style, float x, float y, float w, float h, float alpha) {
    if (style < 0 || style >= kStyles) return;
    const int s = style;
    SetColor(255, 255, 255);
    SetAlpha(alpha);
    const TStretch st = stretchFor(s, w, h);

    SetScale(1, 1);
    DrawImage(oknoLG[s], x, y);
    // Right and bottom pieces start back from the far edge by their own size, so their outer sides
    // meet x + w and y + h.
    DrawImage(oknoPG[s], x + w - width(oknoPG[s]), y);
    DrawImage(oknoLD[s], x, y + h - height(oknoLD[s]));
    DrawImage(oknoPD[s], x + w - width(oknoPD[s]), y + h - height(oknoPD[s]));

    SetScale(st.sx, 1);
    DrawImage(oknoG[s], x + width(oknoLG[s]), y);
    DrawImage(oknoD[s], x + width(oknoLD[s]), y + h - height(oknoLD[s]));

    SetScale(1, st.sy);
    DrawImage(oknoL[s], x, y + height(oknoLG[s]));
    DrawImage(oknoP[s], x + w - width(oknoPG[s]), y + height(oknoPG[s]));

    SetScale(st.sx, st.sy);
    DrawImage(oknoS[s], x + width(oknoL[s]), y + height(oknoG[s]));

    SetScale(1, 1);
}
