// One state icon of the dog: it fades in at the lower right, rises a little,
// flies along a curve into its slot of the column at the left edge and stays
// there; when its state ends it shrinks and fades out.
#pragma once

#include <memory>

#include "game/dog/TStateData.h"
#include "platform/Text.h"
#include "toolkit/gui/TDim.h"

class TSprite;

class TState {
public:
    static constexpr float kStartX = 710, kStartY = 550;

    TState();

    TDim dim;              // anchor
    TDim dDim;             // flight end or slot to move to
    TDim mDim;             // the curve's control point
    float x = 0, y = 0;    // drawn position while flying
    TDim _pomocniczeDim;   // the slot assigned to the icon
    TSprite* sprite = nullptr;  // not used by the icon
    float w = 0, h = 0;    // distance from the start to the slot when the flight began
    float xo = 0, yo = 0;  // the slot's x and the start's y when the flight began
    UString state = u"START";  // "START", "FLY", "STOP", "MOVE"
    TStateDataPtr _stateData;
    float dr = 260, r = 260;
    float ds = 1, s = 1;
    float a = 0, da = 1;
    float per = 0;  // flight progress 0..1

    // One frame: phase, alpha, scale; 1 when the mouse is over the icon.
    int update();
    void draw() const;
    // The label with the state's name and the hint, at the drawn position.
    void _drawInfo() const;
    // Where the icon is drawn in its phase.
    TDim getMyDim() const;
    // Starts (or restarts, keeping its progress) the flight to the slot.
    void _setFlying();
    // Not part of update: nothing draws the angle.
    void _updateRotation();

    // Whether the icon is gone: faded out with nothing left to fade to.
    bool faded() const { return a == 0 && da == 0; }
    // Still near where new icons fade in: fading in, or in the first half
    // of its flight.
    bool nearStart() const { return state == u"START" || (state == u"FLY" && per < 0.5f); }

private:
    void _updateState();
    void _updateAlpha();
    void _updateScale();
    void _updateMovement();
    void _updateMyParticles() const;
    int _updateOver() const;
};
using TStatePtr = std::shared_ptr<TState>;
