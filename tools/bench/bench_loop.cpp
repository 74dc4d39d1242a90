// Prints the cost of start-up (setupAll over the assembled program folder)
// and of one pass of an empty screen loop (display pacing off).
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "game/shell/Globals.h"
#include "game/shell/Startup.h"
#include "game/shell/TEkran.h"
#include "platform/Console.h"
#include "platform/Files.h"
#include "platform/Window.h"
#include "toolkit/TDeltaTime.h"

namespace {

using Clock = std::chrono::steady_clock;

double msSince(Clock::time_point start) {
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

// A screen that draws nothing and ends after a number of passes.
class TEmptyScreen : public TEkran {
public:
    int remaining = 0;
    void run(int passes) {
        remaining = passes;
        runLoop();
    }

protected:
    bool react() override { return --remaining <= 0; }
};

}  // namespace

int main() {
    // A throw-away user folder, so the benchmark never touches real saves.
    const std::filesystem::path home =
        std::filesystem::temp_directory_path() / ("furbel-bench-" + std::to_string(::getpid()));
    setenv("XDG_DATA_HOME", home.c_str(), 1);
    SetProgramFolder(FURBEL_GAME_DIR);
    ChangeDir(FURBEL_GAME_DIR);
    SetAppTitle(u"The Furbel");

    const auto startupBegin = Clock::now();
    gDeltaTime = TDeltaTime::Create(60);
    createGlobals();
    setupAll();
    const double startupMs = msSince(startupBegin);

    SetPacingDisabled(true);
    TEmptyScreen screen;
    screen.run(60);  // warm-up
    const int passes = 2000;
    const auto loopBegin = Clock::now();
    screen.run(passes);
    const double loopMs = msSince(loopBegin);

    std::printf("start-up (setupAll): %.1f ms\n", startupMs);
    std::printf("empty loop pass: %.1f us (%d passes, %.0f passes/s)\n",
                1000.0 * loopMs / passes, passes, passes / (loopMs / 1000.0));
    CloseWindow();
    std::filesystem::remove_all(home);
    return 0;
}
