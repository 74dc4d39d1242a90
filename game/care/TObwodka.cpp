/*
 * Fades each ring towards its target opacity and draws the shared picture centred on the ring's
 * position.
 */
#include "game/care/TObwodka.h"

#include "game/shell/ShellHelpers.h"
#include "toolkit/TDeltaTime.h"
#include "toolkit/gui/TGuiObject.h"

void TObwodka::loadImage(UStringView path) {
    img = loadImageChecked(path);
    CenterImageHandle(img);
}

// Scaled by frame time; a full fade takes about ten 60-Hz frames.
void TObwodka::update() { approachValue(a, da, kStep * gFrameDelta); }

void TObwodka::draw() const {
    SetColor(255, 255, 255);
    SetScale(1, 1);
    SetAlpha(a);
    DrawImage(img, float(x), float(y));
    SetAlpha(1);
}
