// Steps the contest screens, their results and the podium share: outlined
// texts, the night cover, falling confetti, and framing the dog for the
// in-game camera.
#pragma once

#include "game/care/TDogStage.h"
#include "platform/Draw2D.h"
#include "platform/Text.h"
#include "toolkit/gui/TDim.h"

// Text in the current font at (x, y): a black shadow at (x + shadow,
// y + shadow) at shadowAlpha when shadow is not 0, then at the current
// alpha black at the four diagonal neighbours and the fill. The alpha is
// as before and the colour white afterwards.
void drawOutlinedText(UStringView text, float x, float y, TRGB fill, float shadow = 0,
                      float shadowAlpha = 0);
// The same, centred on x.
void drawOutlinedCentred(UStringView text, float centreX, float y, TRGB fill, float shadow = 0,
                         float shadowAlpha = 0);

// A black cover at the clock's darkness; alpha 1 and white afterwards.
void drawDarkness();

TRGB randomColour();
// One star of confetti from above the screen's top edge, at a random
// x, moving (vx, vy) per 60-Hz frame, fading out over its five seconds.
void addConfetti(float vx, float vy);

// Developer keys, while held: left/right x -2/+2, up/down y +2/-2, Page
// Up/Down z +2/-2, Q/A scale +0.01/-0.01 (a breed's shadow for one view).
void shadowDeveloperKeys(float& x, float& y, float& z, float& s);

// The pose moved along the line from the in-game camera through it to
// `factor` times its distance: it stays on the same spot of the screen and
// looks 1 / factor as large.
TDogStage::TPose alongView(TDogStage::TPose pose, float factor);
