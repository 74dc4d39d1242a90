/*
 * Renders each sound into a scratch vector, then mixes it into the caller's buffer at a start time
 * in seconds, so sounds add to what is already there. A bell is a stack of addTone() calls. The
 * two loop helpers work on bare sample vectors and leave the mixing to the caller.
 */
#include "RecipeKit.h"

#include <cmath>

void addTone(TBuffer& b, double at, double hz0, double hz1, double glide, double decay, float level, bool wrap) {
    // ln(10000) is 9.21, so a tone ends once it has decayed to 1/10000: a decay of 4 gives 2.3 s.
    // Slow decays stop at 8 s.
    const double len = std::min(8.0, std::log(1e4) / std::max(decay, 0.1));
    std::vector<float> tone(size_t(len * b.rate));
    double phase = 0;
    for (size_t i = 0; i < tone.size(); ++i) {
        const double t = double(i) / b.rate;
        const double hz = hz1 + (hz0 - hz1) * std::exp(-t / std::max(glide, 1e-4));
        // Summing the phase keeps the wave continuous while the pitch glides.
        phase += hz / b.rate;
        tone[i] = float(sine01(phase) * std::exp(-decay * t) * std::min(1.0, t / 0.001) * level);
    }
    b.mix(tone, std::lround(at * b.rate), 1.0f, wrap);
}

void addNoise(TBuffer& b, double at, double len, TBiquad filter, double attack, double decay, float level,
              TNoise& rng, bool wrap) {
    std::vector<float> burst(size_t(len * b.rate));
    for (size_t i = 0; i < burst.size(); ++i) {
        const double t = double(i) / b.rate;
        const double env = std::min(1.0, t / std::max(attack, 1e-4)) * std::exp(-decay * std::max(0.0, t - attack));
        burst[i] = float(filter.process(rng.white()) * env * level);
    }
    b.mix(burst, std::lround(at * b.rate), 1.0f, wrap);
}

void addBell(TBuffer& b, double at, double hz, double length, float level) {
    struct P { double ratio, level, decay; };
    static const P partials[] = {{1, 1, 1}, {2.0, 0.35, 1.8}, {2.76, 0.25, 2.6}, {5.4, 0.08, 5}, {8.9, 0.03, 9}};
    for (const P& p : partials) {
        // Partials too near half the sample rate would fold back as false tones; at 22050 Hz the
        // limit is 9261 Hz.
        if (hz * p.ratio > b.rate * 0.42) continue;
        addTone(b, at, hz * p.ratio, hz * p.ratio, 1, p.decay * 4.0 / length, float(level * p.level));
    }
}

void filterCircular(std::vector<float>& x, const std::function<float(float)>& f) {
    for (float s : x) f(s);
    for (float& s : x) s = f(s);
}

std::vector<float> loopSwell(size_t frames, TNoise& rng, float lo, float hi, int minCycles, int maxCycles) {
    std::vector<float> out(frames, 0.0f);
    const int waves = 4;
    for (int w = 0; w < waves; ++w) {
        const int cycles = rng.range(minCycles, maxCycles);
        const double phase = rng.uniform(0, 1);
        for (size_t i = 0; i < frames; ++i) out[i] += float(sine01(phase + double(cycles) * double(i) / double(frames)));
    }
    // The sum of four sines spans -4 to 4, so dividing by `waves` maps it onto lo to hi.
    for (float& s : out) s = lo + (hi - lo) * (0.5f + 0.5f * s / waves);
    return out;
}
