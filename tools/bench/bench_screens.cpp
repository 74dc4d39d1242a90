// Start-up, stage by stage as its stdout lines mark them: wall and main-thread
// CPU time, GL calls and resident memory at each line; start-up to the first
// main-menu frame (paced, as a player sees it). Then 600 frames each, with
// display pacing off, of the main menu and of the player's own in-game frame
// - one pass of the in-game loop with a new game's dog, its update, tasks and
// animation, the HUD, the needs panel, state icons, plates and cursor - in the
// garden by day and in the living room: per frame the wall time, the main
// thread's and the whole process's CPU time and the GL calls (median and
// worst), and the resident memory; the player's frame's GL calls split into
// the 3D render's and the 2D layer's; and the resident memory after 30 s in
// the garden (paced; FURBEL_BENCH_HOLD=seconds changes it, 0 skips it).
// The "bare mesh" line is a narrower figure kept for comparison with older
// reports: the living room with a lone animated dog mesh and no dog's update.
// Set the "player's frame" lines beside bench_raw's and bench_rawvbo's,
// run alternately (tools/bench/pairs.sh).
//
// The game runs in a window at 800x600, the yardstick's size, unless
// FURBEL_BENCH_FULLSCREEN=1 asks for the full screen. FURBEL_BENCH_FRAMES=n
// measures n frames a screen instead of 600.
// FURBEL_BENCH_SHOT=file.png saves the last in-game picture (the garden),
// the room as file.png.room.png, the main menu as file.png.menu.png and the
// pause menu over the game as file.png.pause.png.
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
#include "game/dog/TDog.h"
#include "game/dog/TDogModel.h"
#include "game/shell/Globals.h"
#include "game/shell/TGame.h"
#include "game/shell/TGameTime.h"
#include "game/shell/TLokacja.h"
#include "game/shell/TPauza.h"
#include "game/top/TMainGame.h"
#include "game/top/TMainMenu.h"
#include "game/top/TPanelNowejGry.h"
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
    std::vector<double> wall, cpu, processCpu, calls;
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
                     "cpu median %.2f ms, worst %.2f ms; process cpu median %.2f ms; "
                     "GL calls median %.0f, worst %.0f; resident %ld KiB\n",
                     name, wall.size(), median(wall), worst(wall), median(cpu), worst(cpu),
                     median(processCpu), median(calls), worst(calls), residentKb);
    }
};

TFrames measure(int frames, const std::function<void()>& frame) {
    TFrames f;
    for (int i = 0; i < frames; ++i) {
        const auto wall = Clock::now();
        const double cpu = threadCpuMs(), processCpu = processCpuMs();
        const uint64_t calls = GlCallCount();
        frame();
        f.wall.push_back(msSince(wall));
        f.cpu.push_back(threadCpuMs() - cpu);
        f.processCpu.push_back(processCpuMs() - processCpu);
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

// A new game as the carousel's "ok" starts it, the dog named at once: the
// first breed's dog in the garden, the clock at a new game's morning.
bool startNewGame() {
    TPanelNowejGry& carousel = *gPanelNowejGry;
    carousel.prepare(gMainMenu.get());
    TPanelNowejGry::nameDog = [] { return UString(u"Burek"); };
    carousel.goNext();
    carousel.finish();
    carousel.ekran = nullptr;
    if (carousel.wynik != u"GAME" || !GAME || !GAME->dog) return false;
    gMainGame->startNewGame();
    gMainGame->where.clear();
    return true;
}

// How many times the game's dog was skinned so far.
unsigned dogSkins() {
    const TDogModel* model = GAME && GAME->dog ? GAME->dog->model.get() : nullptr;
    unsigned n = 0;
    if (model)
        for (const TMesh* mesh : {model->normal_mesh, model->trick_mesh})
            if (mesh) n += mesh->skin_count;
    return n;
}

// Passes until the screen's fade in is over and it takes input.
void settle(const std::function<void()>& pass) {
    for (int guard = 0; guard < 600 && (gMainGame->fade != 0 || gMainGame->task); ++guard) pass();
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
    // FURBEL_BENCH_FRAMES=n measures n frames a screen (for a profiler's run).
    const char* framesText = std::getenv("FURBEL_BENCH_FRAMES");
    const int kFrames = framesText && std::atoi(framesText) > 0 ? std::atoi(framesText) : 600;
    measure(60, menuPass);  // warm-up
    const TFrames menu = measure(kFrames, menuPass);
    if (const char* shot = std::getenv("FURBEL_BENCH_SHOT")) {
        Cls();
        gMainMenu->draw();
        SavePixmapAsPng(GrabBackBuffer(), fromUtf8(std::string(shot) + ".menu.png"));
    }

    // The narrower figure: a lone dog mesh animated in the living room.
    gMainGame->lokacja = findLocation(u"salon");
    gMainGame->where.clear();
    gMainGame->fade = gMainGame->dFade = 0;
    TMesh* bareDog = gMainGame->lokacja ? placeDog(*gMainGame->lokacja) : nullptr;
    const auto bareMeshPass = [] {
        UpdateWorld(gFrameDelta);
        gMainGame->pass();
    };
    measure(60, bareMeshPass);
    const TFrames bareMesh = measure(kFrames, bareMeshPass);
    if (bareDog) FreeEntity(bareDog);

    // The player's frame: a new game's dog in the garden by day.
    const bool newGame = startNewGame();
    const auto gamePass = [] { gMainGame->pass(); };
    settle(gamePass);
    const float gardenDarkness = gGameTime ? gGameTime->GetDarkness() : -1.0f;
    measure(60, gamePass);
    const unsigned skinsBefore = dogSkins();
    const TFrames garden = measure(kFrames, gamePass);
    const unsigned gardenSkins = dogSkins() - skinsBefore;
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
            gamePass();
        heldKb = residentKb();
        SetPacingDisabled(true);
    }
    const char* shot = std::getenv("FURBEL_BENCH_SHOT");
    if (shot) SavePixmapAsPng(GrabBackBuffer(), fromUtf8(shot));

    // And in the living room, once its fade in is over.
    gMainGame->PROCEDURE_changeLocationIm(u"salon");
    settle(gamePass);
    measure(60, gamePass);
    const TFrames room = measure(kFrames, gamePass);
    if (shot) {
        SavePixmapAsPng(GrabBackBuffer(), fromUtf8(std::string(shot) + ".room.png"));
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
    if (!newGame) std::fprintf(stderr, "the new game did not start: no player's frame\n");
    std::fprintf(stderr, "garden darkness %.2f (0 by day)\n", gardenDarkness);
    garden.report("player's frame, garden");
    std::fprintf(stderr, "the dog skinned %u times in those %d passes\n", gardenSkins, kFrames);
    room.report("player's frame, room");
    world.report("garden 3D");
    // The rest of the player's frame's GL calls are the 2D layer's.
    std::fprintf(stderr, "garden 2D GL calls median %.0f\n",
                 TFrames::median(garden.calls) - TFrames::median(world.calls));
    bareMesh.report(bareDog ? "bare mesh (no dog's update, living room)"
                            : "bare mesh (no dog model)");
    if (holdSeconds > 0)
        std::fprintf(stderr, "in-game after %d s: resident %ld KiB\n", holdSeconds, heldKb);
    CloseWindow();
    std::filesystem::remove_all(home);
    return 0;
}
