// The loading screen: a picture with a row of progress dots while start-up
// sets everything up, one dot per finished step, closed by a fade to black.
// It has no loop of its own: each step's addField redraws and flips it, so
// the player sees every dot fill (a paced flip apiece: about half a second
// of start-up for the 31 steps).
#pragma once

#include <cstdint>
#include <memory>

#include "platform/Draw2D.h"

class TLoading {
public:
    int counter = 0;   // steps done
    int fields = 30;   // dots
    TImagePtr img;     // the background
    TImagePtr kropka[2];  // 0 the full dot, 1 the empty dot

    // The pictures, then the first frame.
    void setup();
    void setFields(int n) { fields = n; }
    // One step done: the next frame, with its dot. Before setup (no
    // pictures, perhaps no window yet) the step is only counted.
    void addField();
    // White, blend solid then alpha, alpha 1, rotation 0, scale 1.
    void startScreen();
    // The picture with its dots, flipped and the window polled.
    void draw();
    // The same picture, neither flipped nor polled.
    void draw2();
    // The last step, a hold of 51 frames, then the fade to black.
    void fadeDown();

    // Dot i (1..fields) is full from the (i+1)-th step on.
    bool dotFull(int i) const { return i < counter; }
    static constexpr int kHoldFrames = 51;
    int picturesShown = 0;  // flipped by draw

private:
    bool setUp_ = false;
};
using TLoadingPtr = std::shared_ptr<TLoading>;

extern TLoadingPtr gLoading;

// A set-up step is done: one dot more, when there is a loading screen (tests
// set things up without one).
void loadingStep();
