// The window of the player's contest levels (gDaneKonkursow): for each
// contest kind the name of the level the player has reached in it. The
// calendar opens it over itself; it fades in and out.
//
// Opened by a direct call within game/contests: the calendar's "konkursy".
#pragma once

#include <memory>

#include "game/shell/TEkran.h"
#include "toolkit/gui/TGui.h"

class TDaneKonkursow : public TEkran {
public:
    static constexpr float kAlphaStep = 0.05f;  // per 60-Hz frame
    static constexpr int kPlayerLevels = 5;     // 0..3, and 4 after a top-level win

    TGuiPtr gui;  // "data/gui_dane_konkursow.gui": OK
    TEkran* ekran = nullptr;  // drawn behind
    float alpha = 0, dAlpha = 0;
    UString txtPodstawowy;           // line 1 of "txt/dane_konkursow.txt"
    UString txtPoziom[kPlayerLevels];  // lines 2, 3, 4, 5 and 9
    UString txtTyp[3];               // lines 6, 7, 8: beauty, agility, obedience

    virtual void setup();
    virtual void _drawBack();
    virtual void _drawWindow();
    virtual void _drawGUI();
    virtual void _drawInfo();
    int draw() override;
    virtual void _updateAlpha();
    virtual void _updateGUI();
    int update() override;
    virtual void prepare(TEkran* screen);
    // The modal window; returns 0 once it has faded out.
    virtual int mainLoop(TEkran* screen);

    // The line of kind k (0..2): the player's level name and the kind name.
    // A level outside 0..4 (an edited save) counts as the nearest one.
    UString levelLine(int k) const;

protected:
    bool react() override;
    bool appearing() const override { return alpha < 1; }  // the window appears by its alpha

private:
    void reloadGui();
};
using TDaneKonkursowPtr = std::shared_ptr<TDaneKonkursow>;

extern TDaneKonkursowPtr gDaneKonkursow;
