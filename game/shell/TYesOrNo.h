// The yes/no question over the screen that called it: 1 for yes, 0 for no.
// A click answers before a key; Escape answers no and Enter yes.
//
// A dialog of game/shell: any screen opens it by a direct call.
#pragma once

#include <memory>

#include "game/shell/TEkran.h"
#include "platform/Draw2D.h"
#include "toolkit/gui/TGui.h"

class TYesOrNo : public TEkran {
public:
    UString txt;  // not used
    TEkran* ekran = nullptr;
    TGuiPtr gui;
    int winW = 400, winH = 200, winX = 200, winY = 200;

    void setup();  // "data/gui_yesOrNo.gui"
    int mainLoop(UStringView text, TEkran* screen, const TFontPtr& font, UStringView align);

    void prepare(UStringView text, TEkran* screen, const TFontPtr& font, UStringView align);
    // This pass's answer: 1 yes, 0 no, -1 none yet.
    int answer();

    int update() override;
    int draw() override;

protected:
    bool react() override;

private:
    int wynik_ = -1;
};
using TYesOrNoPtr = std::shared_ptr<TYesOrNo>;

extern TYesOrNoPtr gYesOrNo;
