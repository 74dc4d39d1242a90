#include "Clock.h"

#include <SDL2/SDL.h>

#include <cstdlib>
#include <cstring>

namespace {
uint64_t gFramesShown = 0;

bool frameClockOn() {
    const char* v = std::getenv("FURBEL_FRAME_CLOCK");
    return v && std::strcmp(v, "1") == 0;
}

std::function<uint32_t()>& overrideClock() {
    static std::function<uint32_t()> clock;
    return clock;
}
}  // namespace

uint32_t ClockMillis() {
    if (auto& o = overrideClock()) return o();
    // Starts one second in, as the real clock is well past 0 by the first frame.
    if (frameClockOn()) return uint32_t(1000 + gFramesShown * 1000 / 60);
    return SDL_GetTicks();
}

void TickFrameClock() { ++gFramesShown; }
bool FrameClockDriven() { return !overrideClock() && frameClockOn(); }

void SleepMillis(uint32_t ms) { SDL_Delay(ms); }

void SetClockOverride(std::function<uint32_t()> clock) { overrideClock() = std::move(clock); }
