// Screens and the one modal screen loop.
//
// Every screen is a long-lived object with a blocking loop. A pass is, in
// this order: clear, frame tick (timer, frame factor, event poll), mouse,
// update, draw, cursor, flip, then the reactions to this frame's input, then
// the end test. Screens write their loops as
//
//     int TShop::mainLoop() {
//         prepare();            // _prepareFade(): each entry starts black
//         runLoop();            // update()/draw()/react() until it ends
//         finish();
//         return result;
//     }
//
// with update() calling _updateFade() and draw() ending with _drawFade().
#pragma once

#include <functional>

#include "platform/Text.h"

class TMouse;

class TScreenLoop {
public:
    virtual ~TScreenLoop() { forgetShown(); }
    // The whole picture of this frame; no effect but drawing, because a
    // dialog calls it on the screen behind every frame.
    virtual int draw() { return 0; }
    // Advances the screen by one frame, scaled by gFrameDelta.
    virtual int update() { return 0; }

    float fade = 0;   // alpha of the black cover, 0 clear .. 1 black
    float dFade = 0;  // where fade moves: 0 while shown, 1 to leave
    float fadeStep() const { return fadeStep_; }

protected:
    // fadeStep: the fade's change per 60-Hz frame; 0 for screens without one.
    explicit TScreenLoop(float fadeStep = 0) : fadeStep_(fadeStep) {}

    // After the flip: react to this pass's clicks and keys. Return true to
    // end the loop at once (dialogs, Escape); set dFade = 1 to leave through
    // the closing fade.
    virtual bool react() { return false; }

    // A screen that comes in by a fade of its own (its alpha) is not shown
    // until that is over.
    virtual bool appearing() const { return false; }

    // Passes until react() ends the loop or the closing fade is complete.
    // The first pass that shows the screen clear of its fade, on each entry
    // and each return from a screen it opened, prints "EKRAN : " and the
    // screen's class: from then on the screen takes the player's input (the
    // end-to-end tests wait for that line).
    void runLoop();
    // One pass; true when the loop ends in it.
    bool runPass();

    void _prepareFade() {
        fade = 1;
        dFade = 0;
        forgetShown();
    }
    // Moves fade toward dFade by the step times the frame factor, clamped
    // at the target so that it reaches exactly 0 or 1.
    void _updateFade();
    // The black cover over the whole window; colour and alpha are white and
    // 1 afterwards. skipWhenClear: draw nothing while fade is 0.
    void _drawFade(bool skipWhenClear = false) const;
    // The closing fade is done: fade and its target both at 1.
    bool fadeFinished() const { return fadeStep_ > 0 && fade >= 1 && dFade >= 1; }
    // "EKRAN : <class>" once the screen is clear of its fade and takes input
    // (the pass loop tells it; a screen with a loop of its own calls it);
    // forgotten, it is told again at the next call.
    void tellShown();
    void forgetShown();
    bool shownTold() const;

    // A press that began before the screen was shown is no answer to it
    // (the player pressed on what was there before, or on black): right
    // after the mouse update, `early` (not yet shown, or back from a
    // screen it opened) drops every press of the pass and marks the
    // buttons held; a marked button reads as up until it is let go. The
    // pass loop calls it; a screen with a loop of its own calls it too.
    void holdBackEarlyPresses(TMouse& mouse, bool early);

private:
    float fadeStep_;
    int earlyButtons_ = 0;  // bits 1 left, 2 right, 4 middle
};

// A screen that can be handed to a dialog as the screen behind it.
class TEkran : public TScreenLoop {
public:
    // Drawn as the backdrop of a window over (x, y, w, h): a screen may leave
    // out whole what of its own the window would cut to fragments.
    virtual int drawUnder(float x, float y, float w, float h) {
        (void)x, (void)y, (void)w, (void)h;
        return draw();
    }

protected:
    using TScreenLoop::TScreenLoop;
};

// A dialog's background: the screen behind as it stands (its update does not
// run), then rotation 0, white, scale 1 and alpha 1 for the dialog's frame.
void drawScreenBehind(TEkran* behind);
// When a dialog ends, the click (and key) that ended it must not act again in
// the screen that called it.
void clearDialogInput(bool keyboard);
