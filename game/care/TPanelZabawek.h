// The toy chooser (gPanelZabawek) and the toy in play. The player picks one
// of the owned toys in the belongings: a ball or the like becomes the toy
// held in the in-game screen, ready to be thrown for the dog to fetch; the
// rope starts a tug of war instead.
//
// While a toy is in play the in-game screen steps it every frame (its
// updateToy hook): a throw clears the treat flag, and each fetch the dog
// brings back wears the toy by one use. A toy worn out leaves the
// belongings and the scene, and play ends.
//
// Opened by its entry gScreens.toys (the in-game screen's "zabawki").
#pragma once

#include <memory>

#include "game/shell/TEkran.h"
#include "platform/Text.h"
#include "toolkit/gui/TGui.h"

class TZabawka;

class TPanelZabawek : public TEkran {
public:
    TGuiPtr gui;  // "data/gui_panelZabawek.gui": loaded, not shown
    int goExit = 0;

    void setup();
    // The belongings over toys; a chosen toy is played with. Returns 0.
    int mainLoop();
    // The rope ("SZNOR") queues the tug of war; any other toy is held.
    void pick(UStringView id);

    // The in-game screen's frame step of the toy in play: the wear of a toy
    // the dog has just put down, then the toy's own step.
    static void updateToy();
    // A toy thrown: the treat button waits for the next return.
    static void clearReward();
};
using TPanelZabawekPtr = std::shared_ptr<TPanelZabawek>;

extern TPanelZabawekPtr gPanelZabawek;
