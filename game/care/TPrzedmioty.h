// The belongings screen (gPrzedmioty): the owned items of one class in
// pages of nine tiles over the in-game scene. The player picks one and
// confirms it (the screen returns it), sells it for part of its price, or
// leaves. The bowls, the fridge, the cupboards and the belongings button
// open it.
//
// Opened by its entry gScreens.belongings, also from the toys screen of this
// folder: its tests stand in for the browser there.
#pragma once

#include <memory>
#include <vector>

#include "game/dog/TStuffPanel.h"
#include "game/shell/TEkran.h"
#include "platform/Draw2D.h"
#include "toolkit/gui/TGui.h"

class TPrzedmioty : public TEkran {
public:
    static constexpr int kColumns = 3, kTiles = 9;

    UString guiUrl = u"data/gui_przedmioty.gui";
    TGuiPtr gui;  // "ok", "cancel", "sell", "up", "down", the title "tytul"
    int start = 0;  // index of the first item shown
    UString class_;  // the class filter, upper case
    std::vector<TStuffPanelPtr> panelDrawingList;  // the page's tiles, the hovered one last
    TDim panelDim;  // the first cell's centre
    TStuffPanelPtr stuffOver, stuffPicked;
    UString porcjeTxt, cotoTxt, czySprzedacTxt, sprzedajTxt, wyrzucTxt, nagrodyTxt;
    UString jedzonyTxt;  // the dog is eating or drinking it: not for sale
    UString txtZywnosc, txtWoda, txtKosmetyk, txtZabawka, txtTytul;

    void setup();
    // The picked owned item when "ok" is clicked, null otherwise. klass:
    // "ALL", "ALL-FOOD", or one item class; confirm 1 shows "ok", 0 only
    // "cancel".
    TStuffPtr mainLoop(UStringView klass, int confirm);
    void prepare(int confirm);
    TStuffPtr getPickedStuff() const;
    // A page back or on; the page stays within the list.
    void showUp();
    void showDown();
    // Asks whether to sell the picked item and sells it on yes.
    void sell(int confirm);
    void sprzedaj(int confirm);
    // The items of the filter, in the order owned.
    TStuffList _prepareList() const;
    // The last page's first index: the whole list fits from 0 to it.
    int lastStart() const;

    int update() override;
    int draw() override;

    // The dialogs over this screen (a test answers them).
    virtual void tell(UStringView text);
    virtual int ask(UStringView question);

protected:
    bool react() override;

private:
    void _preparePanels(const TStuffList& list);
    void setTitle();
    // The right column's card: the picked item, or its empty tile.
    void drawCard() const;
    int confirm_ = 0;
    int listSize_ = 0;
    TStuffPtr result_;
};
using TPrzedmiotyPtr = std::shared_ptr<TPrzedmioty>;

extern TPrzedmiotyPtr gPrzedmioty;
