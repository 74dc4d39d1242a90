// The message window: a text in a frame with an "ok" button, over the screen
// that called it. Ends at once on "ok" or Escape.
//
// A dialog of game/shell: any screen opens it by a direct call.
#pragma once

#include <memory>

#include "game/shell/TEkran.h"
#include "toolkit/gui/TGui.h"

class TPopUp : public TScreenLoop {
public:
    TGuiPtr gui;
    UString tekst;
    TEkran* ekran = nullptr;  // drawn behind
    int winH = 0;             // the window's height for this text
    // The window's top: its own place under the screen's middle, unless a
    // screen keeps that place clear (what it shows stands there).
    static constexpr int kTop = 200;
    int top = kTop;

    void setup();  // "data/gui_popup.gui"
    // Virtual: a test keeps the texts instead of showing them.
    virtual void mainLoop(UStringView text, TEkran* screen);

    // Lays the text out as it is drawn and places "ok" under it.
    void prepare(UStringView text, TEkran* screen);
    // The height the text takes in the window (Aklatan 14, 380 wide).
    static int textHeight(UStringView text);

    int update() override;
    int draw() override;

protected:
    bool react() override;

private:
    void drawText() const;
};
using TPopUpPtr = std::shared_ptr<TPopUp>;

extern TPopUpPtr gPopUp;
