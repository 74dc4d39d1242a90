// The game's own window over the program folder's content, for the tests of
// whole screens: the content folder as program and working folder, the
// 800 x 600 window with unpaced 60-Hz frames, the fonts, the window frames
// and the message window. Tests skip without content or a display.
#pragma once

#include <cstdlib>
#include <memory>

#include "engine/Commands.h"
#include "game/shell/Globals.h"
#include "game/shell/MyWindow.h"
#include "game/shell/TPopUp.h"
#include "platform/Files.h"
#include "platform/Window.h"
#include "toolkit/TDeltaTime.h"
#include "toolkit/gui/TGui.h"

inline bool contentWindowPossible() { return FURBEL_WITH_CONTENT && std::getenv("DISPLAY"); }

// Once per test suite; false when no window opens.
inline bool openContentWindow() {
    SetProgramFolder(FURBEL_GAME_DIR);
    ChangeDir(FURBEL_GAME_DIR);
    Graphics3D(800, 600, 32, 2, 60);
    if (!WindowIsOpen()) return false;
    SetPacingDisabled(true);
    gDeltaTime = TDeltaTime::Create(60);
    loadFonts();
    // The first screen file declares the fonts the later ones name.
    loadGui(u"data/gui_main.gui");
    MyWindow::setup();
    gPopUp = std::make_shared<TPopUp>();
    gPopUp->setup();
    return true;
}
