// The instruments of the music: each renders one note into a mono block
// that holds the attack, the held part and the release.
#pragma once

#include <memory>
#include <vector>

#include "TNoise.h"

// Attack, decay to a sustain level, release after the note is let go.
struct TEnvelope {
    double attack = 0.005, decay = 0.1, sustain = 1.0, release = 0.1;
    double value(double t, double held) const;
    double length(double held) const { return held + release; }
};

class TInstrument {
public:
    virtual ~TInstrument() = default;
    virtual std::vector<float> note(double hz, double secs, float velocity, int rate, TNoise& rng) const = 0;
};
using TInstrumentPtr = std::shared_ptr<TInstrument>;

// A string plucked: a noise burst circulating in a damped delay line.
class TPluck : public TInstrument {
public:
    // brightness 0..1 softens the pick; ring is the longest a note sounds.
    TPluck(double brightness, double ring, double damping = 0.996) : brightness_(brightness), ring_(ring), damping_(damping) {}
    std::vector<float> note(double hz, double secs, float velocity, int rate, TNoise& rng) const override;

private:
    double brightness_, ring_, damping_;
};

// Sums of sine partials, each with its own ratio, level and decay, under one
// envelope; optional vibrato, detuned chorus copies and breath noise.
class TAdditive : public TInstrument {
public:
    struct Partial {
        double ratio, level, decayPerSec;
    };
    TAdditive(std::vector<Partial> partials, TEnvelope env) : partials_(std::move(partials)), env_(env) {}
    TAdditive& vibrato(double hz, double depth, double delay) {
        vibHz_ = hz, vibDepth_ = depth, vibDelay_ = delay;
        return *this;
    }
    TAdditive& chorus(double cents) {
        chorusCents_ = cents;
        return *this;
    }
    TAdditive& breath(double level) {
        breath_ = level;
        return *this;
    }
    std::vector<float> note(double hz, double secs, float velocity, int rate, TNoise& rng) const override;

private:
    std::vector<Partial> partials_;
    TEnvelope env_;
    double vibHz_ = 0, vibDepth_ = 0, vibDelay_ = 0, chorusCents_ = 0, breath_ = 0;
};

// Two-operator FM: a modulator at `modRatio` bends the carrier's phase with
// an index that falls from `index` to `indexHold` (bells, electric piano).
class TFm : public TInstrument {
public:
    TFm(double carrierRatio, double modRatio, double index, double indexHold, double indexDecay, TEnvelope env,
        double ampDecay)
        : c_(carrierRatio), m_(modRatio), i0_(index), i1_(indexHold), iDecay_(indexDecay), env_(env), ampDecay_(ampDecay) {}
    std::vector<float> note(double hz, double secs, float velocity, int rate, TNoise& rng) const override;

private:
    double c_, m_, i0_, i1_, iDecay_;
    TEnvelope env_;
    double ampDecay_;
};

// Light percussion; the pitch of the note is ignored.
class TDrum : public TInstrument {
public:
    enum Kind { Kick, Snare, Hat, Shaker, Rim };
    explicit TDrum(Kind kind) : kind_(kind) {}
    std::vector<float> note(double hz, double secs, float velocity, int rate, TNoise& rng) const override;

private:
    Kind kind_;
};

// The instruments the recipes share.
namespace instruments {
TInstrumentPtr harp();       // soft plucked string, long ring
TInstrumentPtr guitar();     // brighter pluck, shorter
TInstrumentPtr pad();        // warm, slow, chorused
TInstrumentPtr flute();      // breathy lead with vibrato
TInstrumentPtr mallet();     // wooden bar
TInstrumentPtr bell();       // soft FM bell
TInstrumentPtr epiano();     // FM electric piano
TInstrumentPtr bass();       // round plucked bass
TInstrumentPtr strings();    // bowed ensemble
}  // namespace instruments
