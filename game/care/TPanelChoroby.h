// The window that tells of a disease: its name over the text (what happens
// at its start, or its description) in front of the screen that called it.
// Ends at once on "ok" or Escape.
//
// Opened by a direct call within game/care: a disease (TChoroba) shows it when
// it starts.
#pragma once

#include <memory>

#include "game/shell/TEkran.h"
#include "platform/Draw2D.h"
#include "toolkit/gui/TGui.h"

class TChoroba;

class TPanelChoroby : public TEkran {
public:
    TGuiPtr gui;
    TImagePtr img;  // kept for the window's picture; nothing sets it
    TEkran* ekran = nullptr;  // drawn behind
    int goExit = 0;           // 1 ends the loop
    std::shared_ptr<TChoroba> choroba;

    int draw() override;
    int update() override;
    // "data/gui_panelchoroby.gui"; its text "tekst" is drawn black.
    virtual void setup(UStringView path = u"data/gui_panelchoroby.gui");
    // which 1: the disease's start text, 0: its description. Returns 0.
    virtual int mainLoop(const std::shared_ptr<TChoroba>& disease, TEkran* screen, int which);

protected:
    bool react() override;

private:
    void drawName() const;
};
using TPanelChorobyPtr = std::shared_ptr<TPanelChoroby>;

extern TPanelChorobyPtr gPanelChoroby;
