// Start-up, stage by stage as its stdout lines mark them: wall and main-thread
// CPU time, GL calls and resident memory at each line; start-up to the first
// main-menu frame (paced, as a player sees it). Then the main menu and the
// in-game screen, 600 frames each with display pacing off: per frame the wall
// time and the main thread's CPU time and the GL calls (median and worst), and
// the resident memory, and the in-game GL calls split into the 3D render's
// and the 2D layer's; and the resident memory after 30 s in game (paced;
// FURBEL_BENCH_HOLD=seconds changes it, 0 skips it). The in-game frames show
// the living room with a dog model of the first breed animated in the scene,
// as a game would.
//
// The game runs in a window at 800x600, the yardstick's size, unless
// FURBEL_BENCH_FULLSCREEN=1 asks for the full screen.
// FURBEL_BENCH_SHOT=file.png saves the last in-game picture, the main menu as
// file.png.menu.png and the pause menu over the game as file.png.pause.png.
// The report goes to stderr; stdout carries the game's own lines (the
// in-game screen writes one per frame), so run it as
//     build/tools/bench/bench_screens > /dev/null
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include <unistd.h>

#include "engine/Commands.h"
#include "engine/TMesh.h"
#include "BenchFigures.h"
#include "BenchGame.h"
#include "GlCallCounter.h"
#include "game/shell/Globals.h"
#include "game/shell/TLokacja.h"
#include "game/shell/TMainGame.h"
#include "game/shell/TMainMenu.h"
#include "game/shell/TPauza.h"
#include "platform/Console.h"
#include "platform/Draw2D.h"
#include "platform/Files.h"
#include "platform/Window.h"
#include "platform/WindowInternal.h"
#include "toolkit/TDeltaTime.h"
#include "toolkit/datafile/TKelFile.h"
#include "toolkit/gui/TMouse.h"

namespace {

struct TFrames {
    std::vector<double> wall, cpu, calls;
    long residentKb = 0;  // read as the frames end, not at the report
    static double median(std::vector<double> v) {
        std::sort(v.begin(), v.end());
        return v.empty() ? 0 : v[v.size() / 2];
    }
    static double worst(const std::vector<double>& v) {
        return v.empty() ? 0 : *std::max_element(v.begin(), v.end());
    }
    void report(const char* name) const {
        std::fprintf(stderr,
                     "%-10s %zu frames: wall median %.2f ms, worst %.2f ms; "
                     "cpu median %.2f ms, worst %.2f ms; GL calls median %.0f, worst %.0f; "
                     "resident %ld KiB\n",
                     name, wall.size(), median(wall), worst(wall), median(cpu), worst(cpu),
                     median(calls), worst(calls), residentKb);
    }
};

TFrames measure(int frames, const std::function<void()>& frame) {
    TFrames f;
    for (int i = 0; i < frames; ++i) {
        const auto wall = Clock::now();
        const double cpu = threadCpuMs();
        const uint64_t calls = GlCallCount();
        frame();
        f.wall.push_back(msSince(wall));
        f.cpu.push_back(threadCpuMs() - cpu);
        f.calls.push_back(double(GlCallCount() - calls));
    }
    f.residentKb = ::residentKb();
    return f;
}

// One pass of a screen loop without its reactions (no input arrives here).
void menuPass() {
    Cls();
    frameTick();
    gMouse.update();
    gMainMenu->update();
    gMainMenu->draw();
    gMouse.draw();
    Flip(-1);
}

// A dog of the first breed on the room's centre point (floor x, z), seen
// from its side and animated every frame.
TMesh* placeDog(const TLokacja& room) {
    TKelFilePtr breeds = loadKelFile(u"data/rasy.dat");
    TMesh* dog = LoadAnimMesh(breeds->getString(u"rasy::rasa1::mesh"));
    if (!dog) return nullptr;
    EntityTexture(dog, LoadTexture(breeds->getString(u"rasy::rasa1::tex1"), 1));
    PositionEntity(dog, float(room.cx), 0, float(room.cy));
    RotateEntity(dog, 0, 90, 0);
    std::fprintf(stderr, "dog model: %s, %.0f x %.0f x %.0f\n",
                 toUtf8(breeds->getString(u"rasy::rasa1::mesh")).c_str(), MeshWidth(dog),
                 MeshHeight(dog), MeshDepth(dog));
    Animate(dog, 1, 1);
    ShowEntity(dog);
    return dog;
}

// Figures at each start-up stage line ("label : milliseconds").
class TStageFigures {
public:
    TStageFigures() {
        PrintLineObserver() = [this](const std::string& line) { observe(line); };
    }
    ~TStageFigures() { PrintLineObserver() = nullptr; }
    void report() const {
        for (const std::string& line : lines_) std::fprintf(stderr, "%s\n", line.c_str());
    }

private:
    void observe(const std::string& line) {
        const size_t cut = line.rfind(" : ");
        if (cut == std::string::npos || line.find("MESH") != std::string::npos) return;
        if (line.find_first_not_of("0123456789", cut + 3) != std::string::npos) return;
        const double cpu = threadCpuMs();
        CountGlewCalls();  // the window may have opened in this stage
        const uint64_t calls = GlCallCount();
        char text[256];
        std::snprintf(text, sizeof text,
                      "  %-24s wall %5s ms, cpu %6.1f ms, GL calls %6llu, resident %ld KiB",
                      line.substr(0, cut).c_str(), line.substr(cut + 3).c_str(), cpu - cpu_,
                      static_cast<unsigned long long>(calls - calls_), residentKb());
        lines_.push_back(text);
        calls_ = calls;
        cpu_ = threadCpuMs();  // the bench's own reading is no stage's work
    }
    std::vector<std::string> lines_;
    double cpu_ = threadCpuMs();
    uint64_t calls_ = 0;
};

}  // namespace

// The frame is measured at the picture's own 800x600, in a window; a full
// screen (FURBEL_BENCH_FULLSCREEN=1) draws it scaled to the display.
void chooseWindowMode(const std::filesystem::path& home) {
    const char* full = std::getenv("FURBEL_BENCH_FULLSCREEN");
    if (full && *full == '1') return;
    std::filesystem::create_directories(home / "The-Furbel" / "data");
    std::ofstream(home / "The-Furbel" / "data" / "opcje.dat")
        << "opcje { \n\tsound = 1\n\tmusic = 1\n\tmode = 2\n\t} \n";
}

int main() {
    const std::filesystem::path home = useBenchFolders();
    chooseWindowMode(home);

    // Start-up as the player sees it: every stage, the loading screen's hold
    // and fade, up to the first frame of the main menu.
    const auto startupBegin = Clock::now();
    TStageFigures stages;
    startGame();
    const double setupMs = msSince(startupBegin);
    CountGlewCalls();
    gMainMenu->prepare();
    menuPass();
    const double startupMs = msSince(startupBegin);

    SetPacingDisabled(true);
    const int kFrames = 600;
    measure(60, menuPass);  // warm-up
    const TFrames menu = measure(kFrames, menuPass);
    if (const char* shot = std::getenv("FURBEL_BENCH_SHOT")) {
        Cls();
        gMainMenu->draw();
        SavePixmapAsPng(GrabBackBuffer(), fromUtf8(std::string(shot) + ".menu.png"));
    }

    gMainGame->lokacja = findLocation(u"salon");
    gMainGame->where.clear();
    gMainGame->fade = gMainGame->dFade = 0;
    TMesh* dog = gMainGame->lokacja ? placeDog(*gMainGame->lokacja) : nullptr;
    // The bench's dog is a bare mesh, not a game's dog: the pass animates it.
    const auto inGamePass = [] {
        UpdateWorld(gFrameDelta);
        gMainGame->pass();
    };
    measure(60, inGamePass);
    const TFrames inGame = measure(kFrames, inGamePass);
    // The 3D share of that frame: the switch to 3D, the world and back, each
    // pass shown (unshown passes pile up in the driver's memory).
    const TFrames world = measure(kFrames, [] {
        End2D();
        RenderWorld();
        Begin2D();
        Flip(-1);
    });
    // Resident memory after a while in game, paced as a player plays.
    const char* holdText = std::getenv("FURBEL_BENCH_HOLD");
    const int holdSeconds = holdText ? std::atoi(holdText) : 30;
    long heldKb = 0;
    if (holdSeconds > 0) {
        SetPacingDisabled(false);
        for (const auto holdBegin = Clock::now(); msSince(holdBegin) < holdSeconds * 1000.0;)
            inGamePass();
        heldKb = residentKb();
    }
    // FURBEL_BENCH_SHOT=file.png keeps a picture of the in-game frame.
    if (const char* shot = std::getenv("FURBEL_BENCH_SHOT")) {
        Cls();
        gMainGame->draw();
        SavePixmapAsPng(GrabBackBuffer(), fromUtf8(shot));
        // And the pause menu over it, as Escape shows it.
        Cls();
        gPauza->ekran = gMainGame.get();
        gPauza->update();
        gPauza->draw();
        gPauza->ekran = nullptr;
        SavePixmapAsPng(GrabBackBuffer(), fromUtf8(std::string(shot) + ".pause.png"));
    }

    int drawW = 0, drawH = 0;
    SDL_GL_GetDrawableSize(PlatformSdlWindow(), &drawW, &drawH);
    std::fprintf(stderr, "window: %d x %d pixels%s\n", drawW, drawH, IsFullScreen() ? ", full screen" : "");
    std::fprintf(stderr, "start-up: %.0f ms to the main menu (set-up %.0f ms, then the loading "
                 "screen's hold and fade)\n", startupMs, setupMs);
    stages.report();
    menu.report("main menu");
    inGame.report(dog ? "in-game" : "in-game (no dog model)");
    world.report("in-game 3D");
    // The rest of the in-game frame's GL calls are the 2D layer's.
    std::fprintf(stderr, "in-game 2D GL calls median %.0f\n",
                 TFrames::median(inGame.calls) - TFrames::median(world.calls));
    if (holdSeconds > 0)
        std::fprintf(stderr, "in-game after %d s: resident %ld KiB\n", holdSeconds, heldKb);
    CloseWindow();
    std::filesystem::remove_all(home);
    return 0;
}
