// The millisecond clock. Everything timed in milliseconds reads ClockMillis()
// so that tests can drive time through SetClockOverride.
#pragma once

#include <cstdint>
#include <functional>

// Milliseconds since the program started; 32-bit and wrapping, like the
// system clock the game was written for. Use unsigned differences.
uint32_t ClockMillis();
void SleepMillis(uint32_t ms);

// Tests: replace the clock (nullptr restores the real one).
void SetClockOverride(std::function<uint32_t()> clock);
