// The highlight ring around the button the player should click now (the
// agility contest and the practice run): it fades in over the button and
// out again once the obstacle is decided.
#pragma once

#include <memory>

#include "platform/Draw2D.h"
#include "platform/Text.h"

class TObwodka {
public:
    static constexpr float kStep = 0.1f;  // alpha per 60-Hz frame
    // One picture for every ring, handle at its centre; loaded by the
    // contest's setup. Without it a ring draws nothing.
    static inline TImagePtr img;
    static void loadImage(UStringView path = u"gfx/gui/konkursAgility/obwodka.png");

    int x = 0, y = 0;
    float a = 0;   // opacity
    float da = 1;  // its target

    virtual ~TObwodka() = default;
    // a toward da, never past it.
    virtual void update();
    virtual void draw() const;
    // Faded out for good: the owner drops it.
    bool gone() const { return a == 0 && da == 0; }
};
using TObwodkaPtr = std::shared_ptr<TObwodka>;
