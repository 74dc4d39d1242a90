// Deterministic randomness and a table sine: every run of the generator
// writes the same bytes, so the build never rewrites a sound for nothing.
#pragma once

#include <cmath>
#include <cstdint>

class TNoise {
public:
    explicit TNoise(uint32_t seed = 1) : state_(seed ? seed : 1) {}
    uint32_t next() {
        state_ ^= state_ << 13;
        state_ ^= state_ >> 17;
        state_ ^= state_ << 5;
        return state_;
    }
    float white() { return float(next() >> 8) / float(1 << 23) - 1.0f; }         // -1..1
    float uniform(float lo, float hi) { return lo + (hi - lo) * (float(next() >> 8) / float(1 << 24)); }
    int range(int lo, int hi) { return lo + int(next() % uint32_t(hi - lo + 1)); }  // inclusive
    bool chance(float p) { return uniform(0, 1) < p; }

private:
    uint32_t state_;
};

// sin(2*pi*phase) for any phase, from a 4096-entry table with interpolation.
float sine01(double phase);

// Hertz of a MIDI note number (69 = A4 = 440 Hz).
inline double midiHz(double note) { return 440.0 * std::pow(2.0, (note - 69.0) / 12.0); }
