// The dog-state window: one state's name, picture and description in a
// frame over the screen that called it. Ends at once on "ok" or Escape.
//
// A dialog of game/shell: the in-game screen opens it by a direct call, over a
// hovered state icon.
#pragma once

#include <functional>
#include <memory>

#include "game/shell/TEkran.h"
#include "platform/Draw2D.h"
#include "toolkit/gui/TGui.h"

// What the window shows of a dog state (the state catalogue's entry).
struct TStateShown {
    UString id;    // "chory" appends the dog's first disease to the text
    UString name;
    UString opis;
    TImagePtr image;
};

class TStatePopUp : public TEkran {
public:
    TStateShown state;
    TEkran* ekran = nullptr;
    TGuiPtr gui;

    // The name of the dog's first disease, "" when it has none.
    static std::function<UString()> dogSickness;

    void setup();  // "data/gui_statePopUp.gui"
    int mainLoop(const TStateShown& shown, TEkran* screen);

    // The description as shown: for "chory" followed by the disease.
    UString description() const;

    int update() override;
    int draw() override;

protected:
    bool react() override;
};
using TStatePopUpPtr = std::shared_ptr<TStatePopUp>;

extern TStatePopUpPtr gStatePopUp;
