#include "game/shell/TLoading.h"

#include <algorithm>

#include "engine/Commands.h"
#include "game/shell/ShellHelpers.h"
#include "platform/Window.h"
#include "toolkit/TDeltaTime.h"
#include "toolkit/gui/TMouse.h"

TLoadingPtr gLoading;

namespace {
const float kFadeStep = 0.05f;
const int kDotsX = 80, kDotsStep = 20, kDotsY = 365;
}  // namespace

void loadingStep() {
    if (gLoading) gLoading->addField();
}

void TLoading::setup() {
    Begin2D();
    const TDecodeAhead ahead;  // the pictures decode side by side for the draw below
    img = loadImageChecked(u"gfx/gui/loading/img.jpg", IMG_DEFAULT);
    kropka[0] = loadImageChecked(u"gfx/gui/loading/kropa.png", IMG_DEFAULT);
    kropka[1] = loadImageChecked(u"gfx/gui/loading/kropa-empty.png", IMG_DEFAULT);
    CenterImageHandle(kropka[0]);
    CenterImageHandle(kropka[1]);
    setUp_ = true;
    draw();
}

void TLoading::addField() {
    ++counter;
    // Steps come a few milliseconds apart: a picture each, or the dots
    // would jump from empty to full.
    if (setUp_) draw();
}

void TLoading::startScreen() {
    SetColor(255, 255, 255);
    SetBlend(BLEND_SOLID);
    SetBlend(BLEND_ALPHA);
    SetAlpha(1);
    SetRotation(0);
    SetScale(1, 1);
}

void TLoading::draw2() {
    startScreen();
    Cls();
    DrawImage(img, 0, 0);
    for (int i = 1; i <= fields; ++i)
        DrawImage(kropka[dotFull(i) ? 0 : 1], float(kDotsX + kDotsStep * i), float(kDotsY));
}

void TLoading::draw() {
    draw2();
    Flip(-1);
    ++picturesShown;
    Poll();
}

void TLoading::fadeDown() {
    addField();
    SetBlend(BLEND_ALPHA);
    // The hold redraws its picture: flipping without drawing would show
    // whatever the other buffer holds.
    for (int i = 0; i < kHoldFrames; ++i) {
        frameTick();
        draw2();
        Flip(-1);
    }
    float a = 0;
    while (a < 1) {
        Cls();
        frameTick();
        gMouse.update();
        a = std::min(1.0f, a + kFadeStep * gFrameDelta);
        draw2();
        SetColor(0, 0, 0);
        SetAlpha(a);
        DrawRect(0, 0, 800, 600);
        SetColor(255, 255, 255);
        SetAlpha(1);
        gMouse.draw();
        Flip(-1);
    }
}
