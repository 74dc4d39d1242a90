// The saved dogs (gPanelWyboruPsa): the main menu's "play" opens it once a
// dog has been saved. The names of the saved dogs, eight at a time, one of
// which is picked and continued or deleted, a button for a new dog and one
// to go back. It also takes a dog that ran away off the list for good.
//
// Opened by its entry gScreens.savedDogs (the main menu's "play"), an entry
// within game/top that the main menu's tests stand in for.
#pragma once

#include <memory>
#include <vector>

#include "game/shell/TEkran.h"
#include "game/shell/TGame.h"
#include "platform/Draw2D.h"
#include "toolkit/gui/TGui.h"

class TPanelWyboruPsa : public TEkran {
public:
    // One line of the list: a saved dog of the index. (Not the save writer's
    // TDogSave of TGameSave.h: this one lives in the screen.)
    class TDogSave {
    public:
        UString name;
        TDogFilePtr dogFile;
        // The line centred on x with its top at y, in the current font:
        // whether the pointer is on it, and its drawing.
        bool update(float x, float y) const;
        void draw(float x, float y, bool isOver, bool isClicked) const;
    };
    using TDogSavePtr = std::shared_ptr<TDogSave>;

    static constexpr int kLines = 8;
    static constexpr float kListX = 400, kListY = 165;
    // Results of mainLoop.
    enum { BACK = 0, LOADED = 1, NEW_DOG = 2 };

    TGuiPtr gui;     // "data/gui_wybierzPsa.gui"
    TImagePtr back;  // "gfx/gui/mainMenu/zapisane.png", centred on the screen
    int first = 0;   // the first line shown
    std::vector<TDogSavePtr> listaPsow;
    int goExit = 0;
    int wynik = BACK;
    TDogSavePtr over;     // under the pointer this frame
    TDogSavePtr clicked;  // selected
    UString txtNieWczytano;  // "#IMIE#"'s save could not be read

    TPanelWyboruPsa() : TEkran(0) {}

    void setup();
    // BACK, LOADED (GAME is the continued dog) or NEW_DOG.
    int mainLoop();
    void prepare();

    // Continues the selected dog; the game in play is saved and freed first.
    void wybierz();
    // Deletes the selected dog from the index, after a question; its folder stays.
    void usun();
    // The dog in play ran away: it leaves the index and GAME becomes an empty game.
    void usunActDog();
    void up();
    void dol();
    void powrot();
    void nowy();

    // The top of visible line `row`.
    float lineY(int row) const;

    int update() override;
    int draw() override;

protected:
    bool react() override;

private:
    void tell(UStringView text);
    // Takes the entry off the index (and the list) and writes the index.
    void forget(const TDogSavePtr& line);
};
using TPanelWyboruPsaPtr = std::shared_ptr<TPanelWyboruPsa>;

extern TPanelWyboruPsaPtr gPanelWyboruPsa;
