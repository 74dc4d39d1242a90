// The building blocks the effect, bark and ambience recipes share: tones
// with glides, filtered noise bursts, bells, and loops made circular.
#pragma once

#include <functional>
#include <vector>

#include "synth/TBuffer.h"
#include "synth/TFilter.h"
#include "synth/TNoise.h"

constexpr int kFxRate = 22050;

// A sine gliding exponentially from hz0 to hz1 (glide time constant `glide`
// seconds), decaying at `decay` per second, with a 1 ms attack. `wrap` for loops.
void addTone(TBuffer& b, double at, double hz0, double hz1, double glide, double decay, float level, bool wrap = false);
// Noise through `filter` under an attack/exponential-decay envelope.
void addNoise(TBuffer& b, double at, double len, TBiquad filter, double attack, double decay, float level,
              TNoise& rng, bool wrap = false);
// A soft struck bell: the inharmonic partials of a small bell, upper ones
// quieter and shorter so it never turns shrill.
void addBell(TBuffer& b, double at, double hz, double length, float level);
// Runs `f` over the samples twice and keeps the second pass, so a filter's
// memory at the end flows into the start: the loop has no seam.
void filterCircular(std::vector<float>& x, const std::function<float(float)>& f);
// A slow random-looking swell that repeats exactly over `frames` samples
// (sum of a few sines with whole cycles over the buffer), between lo and hi.
std::vector<float> loopSwell(size_t frames, TNoise& rng, float lo, float hi, int minCycles, int maxCycles);
