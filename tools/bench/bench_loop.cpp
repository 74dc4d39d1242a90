// Prints the cost of start-up (setupAll over the assembled program folder)
// and of one pass of an empty screen loop (display pacing off).
#include <cstdio>
#include <filesystem>

#include "BenchGame.h"
#include "game/shell/TEkran.h"
#include "platform/Window.h"

namespace {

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
    const std::filesystem::path home = useBenchFolders();

    const auto startupBegin = Clock::now();
    startGame();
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
