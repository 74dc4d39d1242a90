// The real window of the tests that run over the assembled program folder
// (Xvfb in CI): the folder becomes the current one and a window opens.
#pragma once

#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/Commands.h"
#include "platform/Files.h"
#include "platform/Window.h"

// Empty when the window is open; otherwise why the tests must skip (no
// content generated in this build, no display, no window).
inline std::string openContentWindow(int depth) {
    if (!FURBEL_WITH_CONTENT || !std::filesystem::exists(FURBEL_GAME_DIR "/data/rasy.dat"))
        return "the program folder's content is not generated in this build";
    if (!std::getenv("DISPLAY")) return "no display";
    SetProgramFolder(FURBEL_GAME_DIR);
    ChangeDir(FURBEL_GAME_DIR);
    Graphics3D(800, 600, depth, 2, 60);
    return WindowIsOpen() ? "" : "no window";
}
