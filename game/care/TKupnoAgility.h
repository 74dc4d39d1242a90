// The obstacle shop (gKupnoAgility), a window over the practice track: one
// button per obstacle of the catalogue (named like its id), the details of
// the one under the pointer, and "kup" once an affordable one is chosen.
// Nothing is paid here: the track charges each obstacle as it is placed.
//
// Opened by a direct call within game/care: the practice track (TTorCwiczen)
// buys obstacles through it.
#pragma once

#include <memory>

#include "game/shell/TEkran.h"
#include "platform/Draw2D.h"
#include "toolkit/gui/TGui.h"

class TAgilityObject;

class TKupnoAgility : public TEkran {
public:
    TGuiPtr gui;    // "data/gui_kupnoAgility.gui"
    TImagePtr img;  // the window, at (50, 25)
    UString tytulTxt, cenaTxt, opisTxt;
    int goExit = 0;
    std::shared_ptr<TAgilityObject> picked;  // chosen with a click
    std::shared_ptr<TAgilityObject> _over;   // under the pointer

    void setup();
    void prepare();
    // The chosen obstacle on "kup"; null on "exit" or Escape.
    std::shared_ptr<TAgilityObject> mainLoop();

    int update() override;
    int draw() override;

    // The obstacle a widget of this window stands for (its name), or null
    // for "kup", "exit" and anything else.
    static std::shared_ptr<TAgilityObject> obstacleOf(const UString& widget);
    bool affordable(const TAgilityObject& o) const;

protected:
    bool react() override;

private:
    void _updateGui();
    void _updatePicked();
    void _drawBack();
    void _drawGui();
    void _drawPicked();
    std::shared_ptr<TAgilityObject> result_;
};
using TKupnoAgilityPtr = std::shared_ptr<TKupnoAgility>;

extern TKupnoAgilityPtr gKupnoAgility;
