// Steps the contest screens, their results and the podium share: plated
// texts, the night cover, falling confetti, and framing the dog for the
// in-game camera.
#pragma once

#include "game/care/TDogStage.h"
#include "platform/Draw2D.h"
#include "platform/Text.h"
#include "toolkit/gui/TDim.h"
#include "toolkit/gui/TPalette.h"

// Text in the current font at (x, y) in `fill` (a light colour of the
// palette), on a warm-brown plate that keeps it readable over the crowd,
// the sky or the grass. The alpha is as before and the colour white
// afterwards.
void drawPlatedText(UStringView text, float x, float y, TRGB fill);
// The same, centred on x.
void drawPlatedCentred(UStringView text, float centreX, float y, TRGB fill);

// A black cover at the clock's darkness; alpha 1 and white afterwards.
void drawDarkness();

TRGB randomColour();
// One star of confetti from above the screen's top edge, at a random
// x, moving (vx, vy) per 60-Hz frame, fading out over its five seconds.
void addConfetti(float vx, float vy);

// Developer keys, while held: left/right x -2/+2, up/down y +2/-2, Page
// Up/Down z +2/-2, Q/A scale +0.01/-0.01 (a breed's shadow for one view).
void shadowDeveloperKeys(float& x, float& y, float& z, float& s);

