// The trophy catalogue's set-up object (gTrofea): at start-up it reads the
// shelf's screen file and background and fills gTrofeaDane.
#pragma once

#include <memory>

#include "game/shell/TEkran.h"
#include "platform/Draw2D.h"
#include "toolkit/gui/TGui.h"

class TTrofea : public TEkran {
public:
    TGuiPtr gui;    // "data/gui_trofea.gui"
    TImagePtr img;  // "gfx/gui/trofea/back.jpg"

    void setup();
};
using TTrofeaPtr = std::shared_ptr<TTrofea>;

extern TTrofeaPtr gTrofea;
