// The dog on the stage of an activity screen (bath, brushing, sleep, tug of
// war): the one model of GAME's dog is borrowed on entry, placed for the
// screen's view, stepped each frame at the screen's factor, rendered through
// the in-game screen's camera between the 2D passes, and given back on exit
// where the in-game screen left it.
#pragma once

#include <functional>

#include "game/dog/TDogModel.h"
#include "game/dog/TDogOnScreen.h"
#include "game/shell/TBorrowedDog.h"
#include "game/shell/TPopUp.h"
#include "platform/Draw2D.h"
#include "platform/Text.h"

class TDog;
class TEkran;
class TEntity;

class TDogStage {
public:
    // Where the screen shows the dog, and the factor its model is stepped
    // with there (the mesh's size: factor x 0.5 x the breed's scale).
    struct TPose {
        float x, y, z, xr, yr, zr, factor;
    };

    // POSE with the factor that draws the dog there K times as large as
    // at the centre of a room (a medium breed a quarter to a third of the
    // picture high), whatever its distance from the in-game camera.
    static TPose roomSized(TPose pose, float k = 1);

    // POSE with its factor changed so that the dog stands `lo` to `hi` px
    // high there, as its own box measures: a close-up shows a small breed
    // large enough to see and keeps a large one whole.
    static TPose fitted(TPose pose, float lo, float hi);

    static TDog* dog();
    static TDogModel* model();

    // Keeps the placement, shows the everyday mesh at `pose` at the size of
    // the pose's factor and starts `animation`.
    void enter(const TPose& pose, UStringView animation);
    // The kept placement back: updated with factor 1 and scaled again.
    void leave();
    // The pose given to `enter`.
    const TPose& pose() const { return pose_; }
    // "PLACED DOG : " + PLACE + the dog's box in the picture.
    static void reportBox(UStringView place);

    // One frame of the model: its animation steps at its own speed and the
    // mesh is placed and scaled with factor f. When the animation has ended
    // (or none plays) `next` starts the following one before the mesh is
    // posed, so no frame shows the end of the old one.
    static void advance(float f, const std::function<void(TDogModel&)>& next = {});

    // The scene through the in-game camera: 3D between the 2D passes, then
    // the 2D drawing state reset.
    static void renderScene();
    // Where the dog is drawn on the 800x600 picture; false without a dog.
    static bool screenBox(TScreenBox& box);
    // The scene entity under the pointer (after renderScene), or null.
    static TEntity* pickUnderPointer();

    // The idle animations of the bath and the brushing, numbered 1..4: a
    // random one other than `last`.
    static int nextIdle(int last);
    static const char16_t* idleName(int n);

    // The small needs panel of the bath and the brushing: its picture at
    // (615, 460), the dog's need bars over it.
    static void drawNeedsPanel(const TImagePtr& back);
    // Developer keys over a breed's shadow offsets (arrows, Page Up/Down,
    // by `step` a frame) and scale (Q/A), and the line "CIEN X : " with the
    // four values.
    static void shadowKeys(float& x, float& y, float& z, float& s, float step = 0.5f);

    // A line of instruction centred at the top of the screen, cream on a
    // warm-brown plate (the bath's steps, brushing, tug of war).
    static void drawInstruction(const UString& text);

    // The message window over the screen, with the ordinary cursor shown
    // for it; messageUp is 1 meanwhile (the screen behind draws no tool).
    void message(const UString& text, TEkran* behind);
    int messageUp = 0;
    // The message window's top on this screen (TPopUp::top).
    int messageTop = TPopUp::kTop;
    // Before a pass of the bath or the brushing, once the screen has faded
    // in: without the tool owned, its refusal (once) and the fade-out;
    // with it, the advice once per run.
    void toolMessages(TEkran& screen, bool owned, int& refused, int& adviceShown, const UString& refusal,
                      const UString& advice);

    // The ordinary cursor, for screens that draw their own tool in its place
    // (the loop's own cursor is hidden while they run).
    static void drawOrdinaryCursor();

private:
    TBorrowedDog<TDogModel> kept_;
    TPose pose_{0, 0, 0, 0, 0, 0, 1};
};
