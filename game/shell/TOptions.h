// The player's settings (volumes, window mode), the options file
// "/data/opcje.dat" of the user folder and the options screen.
//
// The volumes move in tenths: each step lands exactly on 0.0, 0.1 ... 1.0, so
// five steps down from 0.5 are silence and the dots always show the count a
// player expects.
//
// A dialog of game/shell: the main menu and the pause open it by a direct
// call.
#pragma once

#include <memory>

#include "game/shell/TEkran.h"
#include "platform/Text.h"
#include "toolkit/gui/TButton.h"
#include "toolkit/gui/TGui.h"

class TOptions : public TScreenLoop {
public:
    int mode = 0;             // 1 full screen, 2 window
    float soundVolume = 0;    // 0..1
    float musicVolume = 0;    // 0..1
    int help = 0;             // never changed
    int debugMode = 0;        // never changed: debug keys and overlays stay off
    int aa = 0;               // anti-aliasing of 3D renders; never changed
    TGuiPtr Gui;
    UString guiUrl;
    TEkran* ekran = nullptr;  // the screen drawn behind
    TButtonPtr dotOn1[10], dotOff1[10];  // music
    TButtonPtr dotOn2[10], dotOff2[10];  // sound

    void defaultData();
    // Creates the file from the defaults when it is missing, then reads it;
    // a key the file lacks keeps its default.
    void LoadOptions();
    // False when the file could not be written (the old one is kept).
    bool saveOptions();
    static UString optionsPath();
    UString optionsText() const;

    // Opens the game window in `mode` ("screen.txt" forces a window).
    void openScreen();
    void setup(UStringView url);
    // Runs the options screen over `screen`; the file is written on leaving:
    // 0, or -1 when that write failed.
    int mainLoop(TEkran* screen);
    void checkDots();
    // Dots that show a volume: the full ones for float(v * 10) >= i.
    static int dotsFor(float volume);

    void _minusMusic();
    void _plusMusic();
    void _minusSound();
    void _plusSound();
    void _switchScreen();
    void checkScreenButton() {}

    int draw() override;
    int update() override;

protected:
    bool react() override;

private:
    // The volume one step up or down, in whole tenths within 0..1.
    static float stepVolume(float volume, int direction);
};
using TOptionsPtr = std::shared_ptr<TOptions>;

extern TOptionsPtr gOptions;

// Opens the 800x600 window; a "screen.txt" in the program folder forces a
// window (mode 2) whatever the options say.
void openGameScreen(int mode);
