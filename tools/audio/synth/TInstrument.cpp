/*
 * Renders single notes into float blocks by four methods: a damped delay line, summed sines, phase
 * modulation, and shaped noise for drums. Phases, filters and delay lines are locals of note(), so
 * one instrument can serve many notes; what carries over from call to call is the caller's noise
 * source, whose draws depend on the order of calls. TAdditive and TFm size the block with
 * TEnvelope::length and shape it with TEnvelope::value, so the release ends where the block does.
 * The factories at the end are presets of these classes.
 */
#include "TInstrument.h"

#include <algorithm>
#include <cmath>

#include "TFilter.h"

// The release starts from the level reached at `held`, not from sustain, so a note let go during
// its attack does not jump. With attack 0.5, held 0.25 and release 1.2, the release starts at 0.5,
// and at t = 0.85 r is 0.5, giving 0.5 * 0.25 = 0.125. Zero attack or decay skips its branch
// before the division; a zero release is raised to 1e-4.
double TEnvelope::value(double t, double held) const {
    auto level = [&](double u) {
        if (u < attack) return u / attack;
        u -= attack;
        if (u < decay) return 1.0 - (1.0 - sustain) * (u / decay);
        return sustain;
    };
    if (t < held) return level(t);
    const double atRelease = level(held);
    const double r = (t - held) / std::max(release, 1e-4);
    return r >= 1 ? 0.0 : atRelease * (1 - r) * (1 - r);
}

std::vector<float> TPluck::note(double hz, double secs, float velocity, int rate, TNoise& rng) const {
    const double len = std::min(ring_, secs + 0.15);
    std::vector<float> out(size_t(len * rate), 0.0f);
    // One trip round the line is one cycle, so the pitch is rounded to whole samples: 440 Hz at a
    // rate of 44100 gives 100. The floor of 2 keeps the line usable for very high notes.
    const size_t period = std::max<size_t>(2, size_t(std::lround(rate / hz)));
    std::vector<float> line(period);
    // The pick: noise, smoothed more for a softer tone.
    TOnePole soft;
    soft.setCutoff(hz * (2 + 14 * brightness_), rate);
    for (float& s : line) s = soft.lowpass(rng.white());
    // The averaging in the loop below passes a constant offset unchanged, so an offset left in the
    // noise would fade far more slowly than the tone.
    float mean = 0;
    for (float s : line) mean += s;
    mean /= float(period);
    for (float& s : line) s -= mean;
    // Lower notes keep more high end each round; the loss per round is
    // scaled so every pitch rings for about as long.
    const double perRound = std::pow(damping_, 440.0 / hz);
    size_t at = 0;
    float prev = 0;
    const size_t releaseAt = size_t(secs * rate);
    for (size_t i = 0; i < out.size(); ++i) {
        float cur = line[at];
        // Averaging two neighbours is the low-pass of the string: high partials lose more on each
        // round than low ones. `prev` has to hold the value read, not the damped one written back.
        float avg = 0.5f * (cur + prev);
        prev = cur;
        line[at] = float(avg * perRound);
        if (++at == period) at = 0;
        double g = 1.0;
        // The 0.15 s fade matches the tail added to `len`, so a note not cut short by `ring_`
        // reaches silence at the end of its block.
        if (i > releaseAt) g = std::max(0.0, 1.0 - double(i - releaseAt) / (0.15 * rate));
        const double attack = std::min(1.0, double(i) / (0.002 * rate));
        out[i] = float(cur * g * attack * velocity);
    }
    return out;
}

std::vector<float> TAdditive::note(double hz, double secs, float velocity, int rate, TNoise& rng) const {
    const double len = env_.length(secs);
    std::vector<float> out(size_t(len * rate), 0.0f);
    // With chorus the copies sit at minus, zero and plus `chorusCents_`: 7 cents gives ratios of
    // about 0.996, 1 and 1.004. Levels are divided by the number of copies to keep the sum in the
    // same range.
    const int copies = chorusCents_ > 0 ? 3 : 1;
    for (int c = 0; c < copies; ++c) {
        const double detune = copies == 1 ? 1.0 : std::pow(2.0, (c - 1) * chorusCents_ / 1200.0);
        const double startPhase = rng.uniform(0, 1);
        for (const Partial& p : partials_) {
            const double f = hz * p.ratio * detune;
            // Partials near or above half the rate would fold back as false tones, so they are
            // dropped; stopping at 0.45 leaves room for vibrato.
            if (f >= rate * 0.45) continue;
            // Scaling the start phase by the ratio shifts all partials by the same time, so they
            // keep their alignment within one copy.
            double phase = startPhase * p.ratio;
            const float level = float(p.level / copies);
            for (size_t i = 0; i < out.size(); ++i) {
                const double t = double(i) / rate;
                double vib = 1.0;
                if (vibDepth_ > 0 && t > vibDelay_)
                    vib += vibDepth_ * std::min(1.0, (t - vibDelay_) * 2) * sine01(vibHz_ * t);
                // The phase is summed step by step because vibrato changes the frequency;
                // multiplying the current frequency by t would make the phase jump.
                phase += f * vib / rate;
                const float decay = p.decayPerSec > 0 ? float(std::exp(-p.decayPerSec * t)) : 1.0f;
                out[i] += level * decay * sine01(phase);
            }
        }
    }
    if (breath_ > 0) {
        TBiquad band;
        band.bandpass(std::min(hz * 2, rate * 0.4), 2.0, rate);
        // Breath is added before the envelope, so it swells, fades and follows velocity together
        // with the tone.
        for (float& s : out) s += float(breath_) * band.process(rng.white());
    }
    for (size_t i = 0; i < out.size(); ++i) out[i] *= float(env_.value(double(i) / rate, secs) * velocity);
    return out;
}

std::vector<float> TFm::note(double hz, double secs, float velocity, int rate, TNoise&) const {
    const double len = env_.length(secs);
    std::vector<float> out(size_t(len * rate), 0.0f);
    double pc = 0, pm = 0;
    // Brightness follows the velocity and falls for high notes, which would
    // otherwise turn shrill.
    const double soften = std::clamp(600.0 / hz, 0.35, 1.0);
    for (size_t i = 0; i < out.size(); ++i) {
        const double t = double(i) / rate;
        const double index = (i1_ + (i0_ - i1_) * std::exp(-iDecay_ * t)) * (0.5 + 0.5 * velocity) * soften;
        pm += hz * m_ / rate;
        pc += hz * c_ / rate;
        // The index is in radians while sine01 counts whole cycles, hence the division by 2 pi.
        const double s = sine01(pc + index * sine01(pm) / (2 * M_PI));
        out[i] = float(s * env_.value(t, secs) * std::exp(-ampDecay_ * t) * velocity);
    }
    return out;
}

std::vector<float> TDrum::note(double, double, float velocity, int rate, TNoise& rng) const {
    // Lengths are fixed per kind and ignore the written duration. Each lets the slowest decay
    // below fall under 2 percent: the kick ends at exp(-0.45 * 9), about 0.017.
    const double len = kind_ == Kick ? 0.45 : kind_ == Snare ? 0.3 : kind_ == Shaker ? 0.12 : kind_ == Rim ? 0.12 : 0.08;
    std::vector<float> out(size_t(len * rate), 0.0f);
    TBiquad band;
    if (kind_ == Snare) band.bandpass(1700, 0.7, rate);
    // The caps tied to the rate keep the filter frequency below half the rate when the rate is
    // low.
    if (kind_ == Hat) band.highpass(std::min(7000.0, rate * 0.4), 0.7, rate);
    if (kind_ == Shaker) band.bandpass(std::min(5500.0, rate * 0.38), 1.2, rate);
    if (kind_ == Rim) band.bandpass(1500, 6, rate);
    double phase = 0;
    for (size_t i = 0; i < out.size(); ++i) {
        const double t = double(i) / rate;
        double s = 0;
        switch (kind_) {
            case Kick: {
                // The pitch drops from 115 Hz towards 45 Hz; after 1/30 s it is near 71 Hz.
                const double f = 45 + 70 * std::exp(-t * 30);
                phase += f / rate;
                s = sine01(phase) * std::exp(-t * 9) * std::min(1.0, t / 0.002);
                break;
            }
            case Snare:
                phase += 185.0 / rate;
                s = 0.8 * band.process(rng.white()) * std::exp(-t * 22) + 0.35 * sine01(phase) * std::exp(-t * 35);
                break;
            case Hat: s = band.process(rng.white()) * std::exp(-t * 70); break;
            case Shaker: s = band.process(rng.white()) * std::min(1.0, t / 0.012) * std::exp(-t * 40); break;
            case Rim:
                phase += 900.0 / rate;
                s = (0.6 * sine01(phase) + 0.8 * band.process(rng.white())) * std::exp(-t * 55);
                break;
        }
        out[i] = float(s * velocity);
    }
    return out;
}

namespace instruments {

// By damping alone, a second leaves 0.9975^440, about 0.33 of the level, against about 0.05 for
// the guitar's 0.993.
TInstrumentPtr harp() { return std::make_shared<TPluck>(0.25, 2.5, 0.9975); }
TInstrumentPtr guitar() { return std::make_shared<TPluck>(0.5, 1.4, 0.993); }

TInstrumentPtr pad() {
    auto p = std::make_shared<TAdditive>(
        std::vector<TAdditive::Partial>{{1, 1, 0}, {2, 0.45, 0}, {3, 0.22, 0}, {4, 0.12, 0}, {5, 0.06, 0}},
        TEnvelope{0.5, 0.5, 0.8, 1.2});
    p->chorus(7);
    return p;
}

TInstrumentPtr strings() {
    auto p = std::make_shared<TAdditive>(
        std::vector<TAdditive::Partial>{{1, 1, 0}, {2, 0.55, 0}, {3, 0.35, 0}, {4, 0.2, 0}, {5, 0.12, 0}, {6, 0.07, 0}},
        TEnvelope{0.18, 0.3, 0.85, 0.6});
    p->chorus(9).vibrato(5.2, 0.003, 0.15);
    return p;
}

TInstrumentPtr flute() {
    auto p = std::make_shared<TAdditive>(std::vector<TAdditive::Partial>{{1, 1, 0}, {2, 0.22, 0}, {3, 0.09, 0}},
                                         TEnvelope{0.04, 0.15, 0.8, 0.18});
    p->vibrato(5.0, 0.004, 0.25).breath(0.05);
    return p;
}

TInstrumentPtr mallet() {
    // Sustain is 1.0, so the fade of a held note comes from the partials' own decays, the upper
    // ones dying first.
    return std::make_shared<TAdditive>(
        std::vector<TAdditive::Partial>{{1, 1, 2.5}, {3.93, 0.35, 9}, {9.2, 0.08, 25}},
        TEnvelope{0.002, 0.05, 1.0, 0.25});
}

// A modulator at 3.5 times the carrier puts the side tones off the harmonic series; the 1:1 ratio
// of epiano keeps them on it.
TInstrumentPtr bell() { return std::make_shared<TFm>(1, 3.5, 2.2, 0.3, 2.0, TEnvelope{0.002, 0.1, 1.0, 0.8}, 1.4); }

TInstrumentPtr epiano() { return std::make_shared<TFm>(1, 1, 1.6, 0.25, 3.5, TEnvelope{0.003, 0.2, 0.9, 0.35}, 0.9); }

TInstrumentPtr bass() {
    return std::make_shared<TAdditive>(std::vector<TAdditive::Partial>{{1, 1, 1.2}, {2, 0.35, 3}, {3, 0.12, 5}},
                                       TEnvelope{0.006, 0.2, 0.8, 0.12});
}

}  // namespace instruments
