// The credits: a full-screen picture that fades in over the main menu and
// out again on Escape, Space or a mouse press.
//
// Opened by a direct call within game/top: the main menu's "autorzy".
#pragma once

#include <memory>

#include "game/shell/TEkran.h"
#include "platform/Draw2D.h"
#include "toolkit/gui/TGui.h"

class TAutorzy : public TScreenLoop {
public:
    static constexpr float kAlphaStep = 0.02f;

    float alpha = 0, dAlpha = 0;
    TImagePtr img;  // "gfx/back-autorzy.png"
    TGuiPtr gui;    // "data/gui_autorzy.gui"; every widget takes the alpha

    void setup();
    // Until dismissed and faded out.
    void mainLoop();

    int update() override;
    int draw() override;

protected:
    bool react() override;
};
using TAutorzyPtr = std::shared_ptr<TAutorzy>;

extern TAutorzyPtr gAutorzy;
