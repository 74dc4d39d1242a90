// What the game benchmarks share: a wall clock, and the game started over
// the assembled program folder with a throw-away user folder.
#pragma once

#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "game/shell/Globals.h"
#include "game/top/Startup.h"
#include "game/top/Wiring.h"
#include "platform/Console.h"
#include "platform/Files.h"
#include "toolkit/TDeltaTime.h"

using Clock = std::chrono::steady_clock;

inline double msSince(Clock::time_point start) {
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

// Points the user folder at a throw-away one, so a benchmark never touches
// real saves, and the program folder at the assembled game. Returns the
// throw-away folder, for the caller to remove.
inline std::filesystem::path useBenchFolders() {
    const std::filesystem::path home =
        std::filesystem::temp_directory_path() / ("furbel-bench-" + std::to_string(::getpid()));
    setenv("XDG_DATA_HOME", home.c_str(), 1);
    SetProgramFolder(FURBEL_GAME_DIR);
    ChangeDir(FURBEL_GAME_DIR);
    SetAppTitle(u"The Furbel");
    return home;
}

// Start-up as the program runs it: the frame timer, the globals and their
// wiring (without it a save has no writer and says it failed), every stage.
inline void startGame() {
    gDeltaTime = TDeltaTime::Create(60);
    createGlobals();
    wireGame();
    setupAll();
}
