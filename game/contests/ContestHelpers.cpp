/*
 * Draws plated text and the night cover through the shared draw state, leaving the colour white,
 * so a caller that wants another colour must set it again afterwards.
 */
#include "game/contests/ContestHelpers.h"

#include <utility>

#include "engine/Commands.h"
#include "engine/TCamera.h"
#include "game/shell/TGameTime.h"
#include "game/shell/TInGameView.h"
#include "game/shell/TParticle.h"
#include "platform/Input.h"
#include "platform/Random.h"
#include "toolkit/TextHelpers.h"

void drawPlatedText(UStringView text, float x, float y, TRGB fill) {
    // Plate and letters are measured in the current font, so the caller must set the font first;
    // the plate goes down before the letters.
    drawTextPlate(x, y, float(StringWidth(text)), float(FontHeight()));
    SetColor(fill.r, fill.g, fill.b);
    DrawString(text, x, y);
    SetColor(255, 255, 255);
}

void drawPlatedCentred(UStringView text, float centreX, float y, TRGB fill) {
    // A text 100 wide centred on 400 starts at 350.
    drawPlatedText(text, centreX - float(StringWidth(text)) / 2, y, fill);
}

void drawDarkness() {
    SetColor(0, 0, 0);
    // Without a clock the alpha is 0 and the cover is invisible.
    SetAlpha(gGameTime ? gGameTime->GetDarkness() : 0.0f);
    DrawRect(0, 0, 800, 600);
    SetAlpha(1);
    SetColor(255, 255, 255);
}

TRGB randomColour() { return TRGB{RandomInt(0, 255), RandomInt(0, 255), RandomInt(0, 255)}; }

void addConfetti(float vx, float vy) {
    addParticle(3, float(RandomInt(0, 800)), float(RandomInt(-15, 15)), 5000, vx, vy, 1, 0, 0.5f,
                1, 0.005f, 0.02f, randomColour());
}

void shadowDeveloperKeys(float& x, float& y, float& z, float& s) {
    if (KeyDown(VK_LEFT)) x -= 2;
    if (KeyDown(VK_RIGHT)) x += 2;
    if (KeyDown(VK_UP)) y += 2;
    if (KeyDown(VK_DOWN)) y -= 2;
    if (KeyDown(VK_PRIOR)) z += 2;
    if (KeyDown(VK_NEXT)) z -= 2;
    if (KeyDown('Q')) s += 0.01f;
    if (KeyDown('A')) s -= 0.01f;
}

