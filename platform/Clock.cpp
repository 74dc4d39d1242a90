#include "Clock.h"

#include <SDL2/SDL.h>

namespace {
std::function<uint32_t()>& overrideClock() {
    static std::function<uint32_t()> clock;
    return clock;
}
}  // namespace

uint32_t ClockMillis() {
    if (auto& o = overrideClock()) return o();
    return SDL_GetTicks();
}

void SleepMillis(uint32_t ms) { SDL_Delay(ms); }

void SetClockOverride(std::function<uint32_t()> clock) { overrideClock() = std::move(clock); }
