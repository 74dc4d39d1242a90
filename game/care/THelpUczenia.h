// The training screen's windows: the help (gHelpUczenia), which also lists
// every trick command, and the advice of a new dog's first training
// (gPoradaUczenia). Each draws the screen that called it behind its frames
// and widgets and ends at once on "exit" or Escape; L reads its screen file
// again.
//
// Opened by direct calls within game/care: the training screen (TPanelUczenia)
// opens its help and its advice.
#pragma once

#include <memory>
#include <vector>

#include "game/shell/TEkran.h"
#include "toolkit/gui/TGui.h"

class TOknoUczenia : public TEkran {
public:
    TGuiPtr gui;
    UString guiUrl;
    TEkran* ekran = nullptr;  // drawn behind

    void setup(UStringView path);
    int mainLoop(TEkran* behind);

    int update() override;
    int draw() override;

protected:
    virtual void _drawBack() = 0;
    virtual void _drawGui();
    bool react() override;
};

class THelpUczenia : public TOknoUczenia {
public:
    // "data/gui_helpUczenia.gui"; the tricks' names are lines 5 to 15 of
    // "txt/pomocUczenia.txt", in the order of the trick commands.
    void setup();

    std::vector<UString> nazwy;

protected:
    void _drawBack() override;
    void _drawGui() override;

private:
    void drawCommands() const;
};

class TPoradaUczenia : public TOknoUczenia {
public:
    void setup();  // "data/gui_porada_uczenia.gui"

protected:
    void _drawBack() override;
};

using THelpUczeniaPtr = std::shared_ptr<THelpUczenia>;
using TPoradaUczeniaPtr = std::shared_ptr<TPoradaUczenia>;

extern THelpUczeniaPtr gHelpUczenia;
extern TPoradaUczeniaPtr gPoradaUczenia;
