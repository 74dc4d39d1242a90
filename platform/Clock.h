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

// Whoever drives the game from outside (the end-to-end tests) sets
// FURBEL_FRAME_CLOCK=1 (read at every reading): the clock then moves on by
// 1/60 s with every frame shown, not with the wall, so that everything timed
// (a contest's flying commands, a night's sleep) takes as many frames however
// fast the machine draws them. Flip tells the clock of each frame.
void TickFrameClock();
// True while the clock moves with the frames shown: no time passes between
// two frames, so nothing may wait for time to pass without showing one.
bool FrameClockDriven();
