// Steps the contest screens, their results and the podium share: outlined
// texts, the 3D pass over their 2D background, the night cover, falling
// confetti, and giving the borrowed dog back its pose.
#pragma once

#include "game/dog/TDogModel.h"  // complete: the borrowed pose keeps its animation
#include "game/shell/TBorrowedDog.h"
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

// Leaves 2D, renders the scene, returns to 2D: solid then alpha blend,
// white, alpha 1, scale 1.
void drawContestScene();
// A black cover at the clock's darkness; alpha 1 and white afterwards.
void drawDarkness();

TRGB randomColour();
// One star of confetti from above the screen's top edge, at a random
// x, moving (vx, vy) per 60-Hz frame, fading out over its five seconds.
void addConfetti(float vx, float vy);

// Developer keys, while held: left/right x -2/+2, up/down y +2/-2, Page
// Up/Down z +2/-2, Q/A scale +0.01/-0.01 (a breed's shadow for one view).
void shadowDeveloperKeys(float& x, float& y, float& z, float& s);

// Moves the model along the line from the in-game camera through it to
// `factor` times its distance: it stays on the same spot of the screen and
// looks 1 / factor as large.
void moveAlongView(TDogModel& model, float factor);

// The pose a contest kept is put back on the dog's model, applied once with
// factor 1 and its mesh scaled by the kept scale.
void restoreContestDog(TBorrowedDog<TDogModel>& kept, TDogModel& model);
