/*
 * Computes filter coefficients and runs the reverb. Setting a filter replaces its coefficients but
 * keeps its past samples, so it can be retuned in the middle of a signal. The reverb allocates its
 * delay lines once for the given rate, then feeds a mono sum of the input through them and adds
 * the result to the dry sound. Its lines also keep their contents between calls, so reusing one
 * object carries the old tail into the next buffer.
 */
#include "TFilter.h"

#include <algorithm>
#include <cmath>

// The cutoff is held just under half the sample rate. At 22050 Hz, 1000 Hz gives a coefficient of
// about 0.248: each sample moves the output a quarter of the way to the input.
void TOnePole::setCutoff(double hz, int rate) {
    a_ = float(1.0 - std::exp(-2.0 * M_PI * std::min(hz, rate * 0.49) / rate));
}

// Dividing everything by a0 here saves process() a division per sample.
void TBiquad::set(double b0, double b1, double b2, double a0, double a1, double a2) {
    b0_ = float(b0 / a0), b1_ = float(b1 / a0), b2_ = float(b2 / a0);
    a1_ = float(a1 / a0), a2_ = float(a2 / a0);
}

// The frequency limit keeps `w` below pi, where the sine would reach zero. `q` must not be zero,
// as it divides. A constant input passes at gain 1.
void TBiquad::lowpass(double hz, double q, int rate) {
    double w = 2 * M_PI * std::min(hz, rate * 0.45) / rate, c = std::cos(w), al = std::sin(w) / (2 * q);
    set((1 - c) / 2, 1 - c, (1 - c) / 2, 1 + al, -2 * c, 1 - al);
}

// The three input coefficients add up to zero, so a constant offset is removed.
void TBiquad::highpass(double hz, double q, int rate) {
    double w = 2 * M_PI * std::min(hz, rate * 0.45) / rate, c = std::cos(w), al = std::sin(w) / (2 * q);
    set((1 + c) / 2, -(1 + c), (1 + c) / 2, 1 + al, -2 * c, 1 - al);
}

void TBiquad::bandpass(double hz, double q, int rate) {
    double w = 2 * M_PI * std::min(hz, rate * 0.45) / rate, c = std::cos(w), al = std::sin(w) / (2 * q);
    set(al, 0, -al, 1 + al, -2 * c, 1 - al);
}

TReverb::TReverb(double roomSize, double damping, int rate) {
    // Lengths in samples at 44.1 kHz (mutually prime), scaled to the rate.
    static const int combLens[] = {1116, 1188, 1277, 1356, 1422, 1491};
    static const int apLens[] = {556, 441, 341};
    const double k = rate / 44100.0;
    for (int s = 0; s < 2; ++s) {
        // The second side's lines are 23 samples longer at 44.1 kHz. At 22050 Hz the first comb
        // gets 558 samples on one side and 569 on the other; the minimum of 1 keeps the index
        // valid at very low rates.
        const int spread = s * 23;
        for (int len : combLens) {
            Comb c;
            c.line.assign(size_t(std::max(1.0, (len + spread) * k)), 0.0f);
            sides_[s].combs.push_back(std::move(c));
        }
        for (int len : apLens) {
            AllPass a;
            a.line.assign(size_t(std::max(1.0, (len + spread) * k)), 0.0f);
            sides_[s].allpasses.push_back(std::move(a));
        }
    }
    // Feedback runs from 0.7 to 0.98. It has to stay below 1, or the combs would never die away.
    feedback_ = float(0.7 + 0.28 * std::clamp(roomSize, 0.0, 1.0));
    damp_ = float(std::clamp(damping, 0.0, 1.0) * 0.4);
}

float TReverb::processSide(Side& side, float x) {
    float out = 0;
    for (Comb& c : side.combs) {
        float y = c.line[c.at];
        // A one-pole low-pass inside the loop: higher damping makes the high tones fade faster on
        // each trip round.
        c.store = y * (1 - damp_) + c.store * damp_;
        c.line[c.at] = x + c.store * feedback_;
        if (++c.at == c.line.size()) c.at = 0;
        out += y;
    }
    for (AllPass& a : side.allpasses) {
        float b = a.line[a.at];
        // Old and new samples are mixed with opposite signs, which smears echoes in time while
        // leaving the tone balance even.
        a.line[a.at] = out + b * 0.5f;
        if (++a.at == a.line.size()) a.at = 0;
        out = b - out;
    }
    // Divides by the number of combs, so adding one doesn't raise the level.
    return out / float(side.combs.size());
}

void TReverb::apply(TBuffer& b, float wet, bool circular) {
    const size_t n = b.frames();
    // The input is read from a copy because the output overwrites `b`.
    const TBuffer dry = b;
    const int passes = circular ? 2 : 1;
    for (int pass = 0; pass < passes; ++pass) {
        for (size_t i = 0; i < n; ++i) {
            float in = 0;
            for (int c = 0; c < b.channels; ++c) in += dry.at(i, c);
            in *= 0.2f / float(b.channels);
            const float l = processSide(sides_[0], in);
            const float r = b.channels > 1 ? processSide(sides_[1], in) : l;
            // The first circular pass just fills the delay lines with the loop's tail; its output
            // is dropped.
            if (pass != passes - 1) continue;
            if (b.channels == 1) {
                b.at(i) = dry.at(i) + wet * l;
            } else {
                b.at(i, 0) = dry.at(i, 0) + wet * l;
                b.at(i, 1) = dry.at(i, 1) + wet * r;
            }
        }
    }
}
