// The photo sale (gSprzedazFot): now and then, right after a photo, a buyer
// offers 25 for it. A window over the in-game screen shows the new photo and
// the offer; "ok" takes the money, "anuluj" or Escape declines. The photo
// stays in the album either way.
//
// Opened by the location tasks' hook TLocationTask::hooks.photoSaleCheck,
// which the wiring sets (its tests stand in for it).
#pragma once

#include <memory>

#include "game/shell/TEkran.h"
#include "game/shell/TFoto.h"
#include "toolkit/gui/TGui.h"

class TSprzedazFot : public TEkran {
public:
    static constexpr int kPrice = 25;
    static constexpr int kChance = 50;  // one photo in 50 brings an offer

    int goExit = 0;
    TGuiPtr gui;  // "data/gui_sprzedazFot.gui": ok, anuluj
    TFotoPtr foto;
    UString pytanieTxt;  // line 6 of "txt/kalendarz.txt"

    int update() override;
    int draw() override;

    // The text and the screen file, once at start-up (one loading dot).
    virtual void setup();
    virtual void _drawBack();
    virtual void _drawGui();
    virtual void _drawFoto();
    virtual void _updateGui();
    // The offer window for the last photo of today.
    virtual void mainloop();
    virtual void _controlGui();
    virtual void buy();
    virtual void cancel();
    // After the photo's flash: the offer, by chance, for a photo taken just
    // before (none when the photo could not be stored).
    virtual void check();

protected:
    bool react() override;
    // 1 in kChance: the offer is made.
    virtual int roll() const;

private:
    // The developer key's reload: the text and the screen file only.
    void reload();
};
using TSprzedazFotPtr = std::shared_ptr<TSprzedazFot>;

extern TSprzedazFotPtr gSprzedazFot;
