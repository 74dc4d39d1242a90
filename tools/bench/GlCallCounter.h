// Counts the OpenGL calls the game makes, for the benchmarks: every GL entry
// the game uses passes through a trampoline that adds one to a counter and
// jumps on to the driver. Benchmarks only; the game itself never links it.
#pragma once

#include <cstdint>

// The calls counted so far.
uint64_t GlCallCount();
// The entries GLEW resolves at run time (GL 1.2 and later, extensions) are
// counted once this is called after each glewInit (opening the window);
// calling it again is harmless.
void CountGlewCalls();
