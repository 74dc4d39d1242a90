// The award window (gOfiarowanieTrofeum): a new trophy presented over the
// podium; it joins GAME->trofea as the window opens.
//
// Opened by a direct call within game/contests: the podium (TPodium) presents
// the trophy through it.
#pragma once

#include <memory>

#include "game/contests/TTrofeum.h"
#include "game/shell/TEkran.h"
#include "toolkit/gui/TGui.h"

class TOfiarowanieTrofeum : public TEkran {
public:
    TGuiPtr gui;  // "data/gui_ofiarowanie.gui": "ok"
    TEkran* ekran = nullptr;  // drawn behind
    TTrofeumPtr trofeum;      // null for an id the catalogue lacks

    void setup();
    void prepare(TEkran* screen, UStringView id, int level);
    // Until "ok".
    int mainloop(TEkran* screen, UStringView id, int level);

    int update() override;
    int draw() override;

protected:
    bool react() override;
};
using TOfiarowanieTrofeumPtr = std::shared_ptr<TOfiarowanieTrofeum>;

extern TOfiarowanieTrofeumPtr gOfiarowanieTrofeum;
