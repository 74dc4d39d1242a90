// The groomer (gKosmetyczka), chosen in the location chooser: the dog shown
// large and four treatments that add fixed amounts to its needs, each with a
// short show, paid from the player's money.
//
// Opened by its entry gScreens.groomer (the location chooser).
#pragma once

#include <memory>

#include "game/care/TTreatmentScreen.h"
#include "game/dog/TDog.h"

class TZabieg : public TTreatment {
public:
    float need[TDog::kNeeds] = {0, 0, 0, 0, 0, 0, 0, 0};  // added to needs 0..7
};
using TZabiegPtr = std::shared_ptr<TZabieg>;

class TKosmetyczka : public TTreatmentScreen {
public:
    void setup(UStringView dataPath = u"data/kosmetyczka.dat",
               UStringView guiPath = u"data/gui_kosmetyczka.gui");

    // Whenever the money suffices: the show, the needs, the price. The
    // treatment stays picked, so the next click buys it again.
    void buy() override;
    void perfumowanie();
    void kapiel();
    void szczotkowanie();
    void serwis();

protected:
    void prepare() override;
    // "kup" and "wyjscie" wait for the fade-in to end.
    bool buttonsAct() const override { return fade == 0; }
    void _drawPicked() override;
};
using TKosmetyczkaPtr = std::shared_ptr<TKosmetyczka>;

extern TKosmetyczkaPtr gKosmetyczka;
