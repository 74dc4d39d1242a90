// Tug of war (gPanelPrzeciagania): the dog on the grass pulling the rope in
// an endless animation until the player leaves (the "Exit" button or
// Escape); a line at the top says so. A copy of the rope
// toy hangs on the dog's mesh and is posed at the dog's frame time, so rope
// and dog move together. Nothing of the dog's state changes here.
//
// Opened by its entry gScreens.tugOfWar (the in-game screen's "PLAYING").
#pragma once

#include <memory>

#include "game/care/TDogStage.h"
#include "game/shell/TEkran.h"
#include "platform/Draw2D.h"
#include "toolkit/gui/TGui.h"

class TEntity;

class TPanelPrzeciagania : public TEkran {
public:
    static constexpr float kFadeStep = 0.05f;

    TPanelPrzeciagania() : TEkran(kFadeStep) {}

    TGuiPtr gui;  // "data/gui_przeciaganie.gui": "Exit"
    TImagePtr img;  // the training screen's grass
    UString instrukcja;  // line 1 of "txt/przeciaganie.txt"
    int _givePrice = 0;
    TEntity* sznor = nullptr;  // this visit's rope
    float ss = 1.65f;
    float sx = 0, sy = 0, sz = 0;  // the rope's place on the dog's mesh

    void setup();
    int mainLoop();
    void prepare();
    void finish();

    int update() override;
    int draw() override;

protected:
    bool react() override;

private:
    void _debugControl();

protected:
    TDogStage stage_;
};
using TPanelPrzeciaganiaPtr = std::shared_ptr<TPanelPrzeciagania>;

extern TPanelPrzeciaganiaPtr gPanelPrzeciagania;
