// The trophy shelf (gPanelTrofeow), opened from the living room's shelf:
// every won trophy at its type's place for its level, so trophies of the
// same type and level stand on one spot; the name of each kind on its
// label.
//
// Opened by its entry gScreens.trophies (the in-game screen's "TROFEA").
#pragma once

#include <memory>
#include <vector>

#include "game/contests/TTrofeum.h"
#include "game/shell/TEkran.h"
#include "platform/Draw2D.h"
#include "toolkit/gui/TGui.h"

class TPanelTrofeow : public TEkran {
public:
    static constexpr float kFadeStep = 0.1f;
    TPanelTrofeow() : TEkran(kFadeStep) {}

    TGuiPtr gui;    // "data/gui_trofea.gui": "exit"
    TImagePtr img;  // "gfx/gui/trofea/back.jpg"
    // Rosettes ("KOKARDA"), statuettes ("STATUETKA"), ribbons ("WSTEGA").
    std::vector<TTrofeumPtr> trof1, trof2, trof3;
    UString emptyTxt;  // "txt/trofea.txt" line 4: what the empty shelf is for

    void setup();
    // Sorts GAME->trofea onto the three lists. The fade is not reset: the
    // first opening of a run shows the shelf at once, later ones fade in.
    void prepare();
    void mainLoop();

    int update() override;
    int draw() override;
    void _drawBack();
    void _drawTrof(const std::vector<TTrofeumPtr>& list);
    void _drawTrofea();
    void _drawGui();

protected:
    bool react() override;
};
using TPanelTrofeowPtr = std::shared_ptr<TPanelTrofeow>;

extern TPanelTrofeowPtr gPanelTrofeow;
