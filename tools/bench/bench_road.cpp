// The player's own road through a new game, paced as a player sees it: the
// main menu, the carousel of breeds turned once through every breed, the
// naming screen, FURBEL_BENCH_HOLD seconds (30 by default) in the garden by
// day, a change of room and as long in the living room. At the end of each
// step it prints the resident memory and the step's own peak, read then;
// and the carousel's open time (wall and main-thread CPU), each figure
// beside its target. The in-game steps also give their frames' wall and CPU
// time (median), to set beside bench_raw's.
//
// The game runs in a window at 800x600 unless FURBEL_BENCH_FULLSCREEN=1.
// FURBEL_BENCH_SHOT=prefix saves the last picture of each step as
// prefix-STEP.png. The report goes to stderr; stdout carries the game's own
// lines, so run it as
//     build/tools/bench/bench_road > /dev/null
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "BenchFigures.h"
#include "BenchGame.h"
#include "game/dog/TDog.h"
#include "game/shell/Globals.h"
#include "game/shell/TGame.h"
#include "game/shell/TGameTime.h"
#include "game/shell/TLokacja.h"
#include "game/top/TMainGame.h"
#include "game/top/TMainMenu.h"
#include "game/top/TPanelEdycjiPsa.h"
#include "game/top/TPanelNowejGry.h"
#include "platform/Draw2D.h"
#include "platform/Input.h"
#include "platform/Window.h"
#include "toolkit/TDeltaTime.h"
#include "toolkit/gui/TMouse.h"

namespace {

constexpr long kResidentTargetKb = 150 * 1024, kPeakTargetKb = 180 * 1024;
constexpr double kCarouselTargetMs = 300;
constexpr double kBusyLimitMs = 500;  // longer after a click, the screen must say it works

struct TStep {
    std::string name;
    long residentKb = 0, peakKb = 0;
    double wallMs = 0, cpuMs = 0;
    std::vector<double> frameWall, frameCpu;
};

double median(std::vector<double> v) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

// A step's figures, taken as it ends and printed at once.
class TRoad {
public:
    void begin(const std::string& name) {
        step_ = TStep();
        step_.name = name;
        resetPeakResident();
        wall_ = Clock::now();
        cpu_ = threadCpuMs();
    }
    // One paced pass of the step's screen, timed as a frame.
    void frame(const std::function<void()>& pass) {
        const auto wall = Clock::now();
        const double cpu = threadCpuMs();
        pass();
        step_.frameWall.push_back(msSince(wall));
        step_.frameCpu.push_back(threadCpuMs() - cpu);
    }
    void end() {
        step_.wallMs = msSince(wall_);
        step_.cpuMs = threadCpuMs() - cpu_;
        step_.residentKb = residentKb();
        step_.peakKb = peakResidentKb();
        print(step_);
        shoot(step_.name);
        steps_.push_back(step_);
    }
    const std::vector<TStep>& steps() const { return steps_; }

    static void print(const TStep& s) {
        std::fprintf(stderr, "%-16s wall %7.0f ms, cpu %7.0f ms; resident %6.1f MB, peak %6.1f MB",
                     s.name.c_str(), s.wallMs, s.cpuMs, s.residentKb / 1024.0, s.peakKb / 1024.0);
        if (!s.frameWall.empty())
            std::fprintf(stderr, "; %zu frames, wall median %.2f ms, cpu median %.2f ms",
                         s.frameWall.size(), median(s.frameWall), median(s.frameCpu));
        std::fprintf(stderr, "\n");
    }

private:
    static void shoot(const std::string& name) {
        const char* prefix = std::getenv("FURBEL_BENCH_SHOT");
        if (!prefix) return;
        SavePixmapAsPng(GrabBackBuffer(), fromUtf8(std::string(prefix) + "-" + name + ".png"));
    }
    TStep step_;
    std::vector<TStep> steps_;
    Clock::time_point wall_;
    double cpu_ = 0;
};

TRoad road;
// The naming screen's "ok": from there to the garden's first picture.
Clock::time_point namedAt;
double namedCpu = 0;

// A screen loop's pass without its reactions: the road gives the input.
void screenPass(TEkran& screen) {
    Cls();
    frameTick();
    gMouse.update();
    screen.update();
    screen.draw();
    gMouse.draw();
    Flip(-1);
}

void passFor(double seconds, const std::function<void()>& pass) {
    for (const auto start = Clock::now(); msSince(start) < seconds * 1000.0;) road.frame(pass);
}

void passWhile(const std::function<bool()>& busy, const std::function<void()>& pass) {
    for (int guard = 0; busy() && guard < 6000; ++guard) road.frame(pass);
}

// The naming screen as the carousel's "ok" opens it: a while looking at
// the dog, a name typed, then its closing fade.
UString nameTheDog() {
    TPanelEdycjiPsa& naming = *gPanelEdycjiPsa;
    road.end();  // the carousel's turning ends with the click on "ok"
    road.begin("naming");
    naming.prepare();
    const auto pass = [&] { screenPass(naming); };
    passFor(2, pass);
    if (naming.wpis) naming.wpis->setTxt(u"Burek");
    naming.start();
    passWhile([&] { return naming.fade < 1; }, pass);
    if (naming.dog) naming.dog->freeMeshes();
    naming.dog = nullptr;
    ClearKeyboard();
    gMouse.clear();
    namedAt = Clock::now();
    namedCpu = threadCpuMs();
    return naming.wynik;
}

double holdSeconds() {
    const char* text = std::getenv("FURBEL_BENCH_HOLD");
    return text ? std::atof(text) : 30.0;
}

void chooseWindowMode(const std::filesystem::path& home) {
    const char* full = std::getenv("FURBEL_BENCH_FULLSCREEN");
    if (full && *full == '1') return;
    std::filesystem::create_directories(home / "The-Furbel" / "data");
    std::ofstream(home / "The-Furbel" / "data" / "opcje.dat")
        << "opcje { \n\tsound = 1\n\tmusic = 1\n\tmode = 2\n\t} \n";
}

void report(double openWallMs, double openCpuMs, double enterWallMs, double enterCpuMs) {
    long worstResident = 0, worstPeak = 0;
    for (const TStep& s : road.steps()) {
        if (s.name.rfind("in game", 0) == 0 || s.name == "room change")
            worstResident = std::max(worstResident, s.residentKb);
        worstPeak = std::max(worstPeak, s.peakKb);
    }
    std::fprintf(stderr, "\n%-34s %10s %10s %6s\n", "figure", "game", "target", "ratio");
    const auto row = [](const char* name, double game, double target, const char* unit) {
        std::fprintf(stderr, "%-34s %7.1f %s %7.1f %s %6.2f\n", name, game, unit, target, unit,
                     target > 0 ? game / target : 0);
    };
    row("carousel open, wall", openWallMs, kCarouselTargetMs, "ms");
    row("carousel open, main-thread cpu", openCpuMs, kCarouselTargetMs, "ms");
    row("named -> garden shown, wall", enterWallMs, kBusyLimitMs, "ms");
    row("named -> garden shown, cpu", enterCpuMs, kBusyLimitMs, "ms");
    row("resident in game (worst step)", worstResident / 1024.0, kResidentTargetKb / 1024.0, "MB");
    row("peak on the road (worst step)", worstPeak / 1024.0, kPeakTargetKb / 1024.0, "MB");
}

}  // namespace

int main() {
    const std::filesystem::path home = useBenchFolders();
    chooseWindowMode(home);

    road.begin("start-up");
    startGame();
    gMainMenu->prepare();
    road.end();

    road.begin("main menu");
    passFor(2, [] { screenPass(*gMainMenu); });
    road.end();

    // Play: the carousel opens over the menu; its open time runs from the
    // click to its first picture.
    TPanelNowejGry& carousel = *gPanelNowejGry;
    road.begin("carousel");
    const auto openWall = Clock::now();
    const double openCpu = threadCpuMs();
    carousel.prepare(gMainMenu.get());
    const auto carouselPass = [&] { screenPass(carousel); };
    road.frame(carouselPass);
    const double openWallMs = msSince(openWall), openCpuMs = threadCpuMs() - openCpu;
    passFor(1, carouselPass);
    for (size_t b = 0; b < carousel.dogs.size(); ++b) {
        carousel.rotate(-1);
        passWhile([&] { return carousel.dodajnik != 0; }, carouselPass);
    }
    passFor(0.5, carouselPass);
    // "ok": the naming screen runs inside it (and ends the carousel's step).
    TPanelNowejGry::nameDog = nameTheDog;
    carousel.goNext();
    carousel.finish();
    carousel.ekran = nullptr;
    road.end();
    if (carousel.wynik != u"GAME" || !GAME || !GAME->dog) {
        std::fprintf(stderr, "the new game did not start\n");
        return 1;
    }

    gMainGame->startNewGame();
    gMainGame->where.clear();
    const auto gamePass = [] { gMainGame->pass(); };
    road.begin("in game, garden");
    std::fprintf(stderr, "garden darkness %.2f\n", gGameTime ? gGameTime->GetDarkness() : -1.0f);
    road.frame(gamePass);
    const double enterWallMs = msSince(namedAt), enterCpuMs = threadCpuMs() - namedCpu;
    passFor(holdSeconds(), gamePass);
    road.end();

    road.begin("room change");
    gMainGame->PROCEDURE_changeLocationIm(u"salon");
    passFor(2, gamePass);
    road.end();

    road.begin("in game, room");
    passFor(holdSeconds(), gamePass);
    road.end();

    report(openWallMs, openCpuMs, enterWallMs, enterCpuMs);
    CloseWindow();
    std::filesystem::remove_all(home);
    return 0;
}
