// The pause menu over the in-game screen: options, save, back to the main
// menu, continue.
//
// A dialog of game/shell: the in-game screen opens it by a direct call (its
// pause).
#pragma once

#include <memory>

#include "game/shell/TEkran.h"
#include "toolkit/gui/TGui.h"

class TPauza : public TEkran {
public:
    TEkran* ekran = nullptr;  // drawn behind
    TGuiPtr gui;              // "data/gui_pauza.gui"
    UString txtGraZapisana;   // line 1 of "txt/info.txt": the game was saved
    UString txtNieZapisana;   // line 2: the game could not be saved

    void setup();
    // 1: to the main menu; 0: continue.
    int mainLoop(TEkran* screen);

    int update() override;
    int draw() override;

    static constexpr int kFrameStyle = 1;
    static constexpr float kX = 280, kY = 180, kW = 250, kH = 240;

protected:
    bool react() override;

private:
    void saveWithMessage();
    int wynik_ = 0;
};
using TPauzaPtr = std::shared_ptr<TPauza>;

extern TPauzaPtr gPauza;

// The message that a save failed, over `behind`.
void tellSaveFailed(TEkran* behind);
