// The main menu: the first screen the player sees, run from inside the
// in-game screen's loop whenever that screen's state is "START". A background,
// a logo that spins in, a trail of paw prints, and the buttons to play, open
// the options, see the credits and quit. It returns once a game has been
// started or loaded.
//
// Opened by a direct call within game/top: the in-game screen starts it
// (start) whenever its state is "START".
#pragma once

#include <functional>
#include <memory>

#include "game/shell/TEkran.h"
#include "platform/Draw2D.h"
#include "toolkit/gui/TGui.h"

class TMainMenu : public TEkran {
public:
    static constexpr float kFadeStep = 0.02f;
    TMainMenu() : TEkran(kFadeStep) {}

    TGuiPtr gui;
    TImagePtr img;      // the background
    TImagePtr tytul;    // the logo, centred handle
    TImagePtr podklad;  // the plate under the buttons
    TImagePtr back;     // loaded with the others, never drawn
    float minY = -200, y = -200;  // kept as the opening derives them; not drawn
    float per = 0;      // the opening delay 0..1; kept between entries
    float alpha = 0;    // the opening's second value; not drawn
    float alpha2 = 0;   // the logo's and the buttons' appearance 0..1
    UString state;      // "START", "ALPHA", "ALPHA2", "OK"
    float speed = 0.01f;
    int goExit = 0;
    UString wynik;      // "NIC" until a game is started, then what started it
    UString txtPytanie; // the quit question

    void setup();
    void prepare();
    // The menu's loop; its result is wynik.
    UString start();
    // 1 when the saved-dog list has at least one entry.
    int Psy() const;
    void play();
    void wyjscie();
    // Saves a game in play and ends the program with status 0; when the save
    // fails the player is told and the menu stays.
    void endGame();

    int update() override;
    int draw() override;
    void _updateGUI();
    void _updateState();
    void _drawBack();
    void _drawGui();
    void _drawAnim();


protected:
    bool react() override;

private:
    void startNewGameFrom(UStringView result);
    void showDogMesh(bool shown);
};
using TMainMenuPtr = std::shared_ptr<TMainMenu>;

extern TMainMenuPtr gMainMenu;
