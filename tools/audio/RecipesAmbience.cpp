// The places' background clips (sfx/otoczenie/), named by data/sounds.dat:
// a location plays one random clip of its theme after another, so each
// clip fades in and out softly and they follow each other in any order.
#include <cmath>

#include "RecipeKit.h"
#include "TRecipe.h"

namespace {

// Seconds in each clip. The loops that scatter waves, ticks and crickets stop at this time too, so
// a longer clip is filled without further changes.
constexpr double kClip = 6.0;

TBiquad bp(double hz, double q) {
    TBiquad f;
    f.bandpass(hz, q, kFxRate);
    return f;
}

// A bird's syllable: a whistle sliding from f0 to f1 with an optional trill.
void chirp(TBuffer& b, double at, double f0, double f1, double len, float level, double trillHz = 0,
           double trillDepth = 0) {
    std::vector<float> s(size_t(len * kFxRate));
    double ph = 0;
    for (size_t i = 0; i < s.size(); ++i) {
        const double u = double(i) / double(s.size());
        // The slide is linear in u, while u * len is time in seconds, so trillHz is a true rate
        // whatever the syllable's length. trillDepth is a fraction of the pitch: 0.05 swings it 5%
        // either way.
        const double hz = (f0 + (f1 - f0) * u) * (1 + trillDepth * std::sin(2 * M_PI * trillHz * u * len));
        ph += hz / kFxRate;
        // The squared sine is zero at both ends, so syllables start and stop without a click.
        const double env = std::pow(std::sin(M_PI * u), 2);
        s[i] = float((sine01(ph) + 0.12 * sine01(2 * ph)) * env * level);
    }
    b.mix(s, std::lround(at * kFxRate));
}

// A songbird's warbling phrase of quick varied syllables.
void warble(TBuffer& b, double at, TNoise& rng, float level, double lo, double hi) {
    const int n = rng.range(5, 10);
    double t = at;
    for (int i = 0; i < n; ++i) {
        const double f0 = rng.uniform(float(lo), float(hi)), f1 = rng.uniform(float(lo), float(hi));
        const double len = rng.uniform(0.04f, 0.11f);
        // About three syllables in ten get a 40 Hz trill. For the rest the rate is 0, which makes
        // the sine term 0 and the depth of 0.05 harmless.
        chirp(b, t, f0, f1, len, level * rng.uniform(0.6f, 1.0f), rng.chance(0.3f) ? 40 : 0, 0.05);
        // The next syllable starts after this one plus a short gap, so they never overlap. Ten of
        // the longest, with their gaps, take about 1.6 s; allow for that when placing a phrase
        // near the end of a clip.
        t += len + rng.uniform(0.01f, 0.05f);
    }
}

// Sparrow-like chips, repeated.
void chips(TBuffer& b, double at, TNoise& rng, float level, int count) {
    double t = at;
    for (int i = 0; i < count; ++i) {
        chirp(b, t, 4200, 3000, 0.045, level);
        // This is the spacing from start to start. Its minimum of 0.12 s is longer than the 0.045
        // s chip, so chips stay apart.
        t += rng.uniform(0.12f, 0.3f);
    }
}

// A blackbird's fluted, lower notes.
void flutedSong(TBuffer& b, double at, TNoise& rng, float level) {
    double t = at;
    const int n = rng.range(3, 6);
    for (int i = 0; i < n; ++i) {
        const double f = rng.uniform(1500, 2600);
        const double len = rng.uniform(0.12f, 0.28f);
        // At 6 Hz and 2% the trill is slow and shallow enough to be heard as vibrato. Each note
        // ends between 0.85 and 1.2 times its starting pitch.
        chirp(b, t, f, f * rng.uniform(0.85f, 1.2f), len, level, 6, 0.02);
        t += len + rng.uniform(0.03f, 0.08f);
    }
}

// Leaves and air: noise in a wide band that swells and settles.
void breeze(TBuffer& b, TNoise& rng, float level, double centre) {
    TBiquad f = bp(centre, 0.6);
    // One to three whole cycles over a six-second clip give swells of 2 to 6 s. The length must
    // equal that of `s`, since both are read with the same index.
    const auto swell = loopSwell(b.frames(), rng, 0.2f, 1.0f, 1, 3);
    std::vector<float> s(b.frames());
    for (size_t i = 0; i < s.size(); ++i) s[i] = f.process(rng.white()) * swell[i] * level;
    b.mix(s, 0);
}

// Small waves lapping against a shore, with a bubble now and then.
void lapping(TBuffer& b, TNoise& rng, float level) {
    // Water is a low, rounded wash, not a hiss: a band then a steep low-pass.
    TBiquad f = bp(450, 0.8), deep;
    deep.lowpass(800, 0.7, kFxRate);
    std::vector<float> water(b.frames());
    for (float& s : water) s = deep.process(f.process(rng.white()));
    // The floor of 0.1 keeps some water sounding between waves.
    std::vector<float> env(b.frames(), 0.1f);
    // Waves start 1.0 to 1.8 s apart and last 1.2 s, so two can overlap; their envelopes then add.
    for (double t = rng.uniform(0, 0.5f); t < kClip; t += rng.uniform(1.0f, 1.8f)) {
        for (size_t i = 0; i < env.size(); ++i) {
            const double u = double(i) / kFxRate - t;
            if (u < 0 || u > 1.2) continue;
            // A wave rises in a straight line for 0.25 s, then decays. At the 1.2 s cutoff it is
            // down to exp(-3.3), about 0.04, so the step to nothing is small.
            env[i] += float(u < 0.25 ? u / 0.25 : std::exp(-(u - 0.25) * 3.5));
        }
    }
    for (size_t i = 0; i < water.size(); ++i) water[i] *= env[i] * level;
    b.mix(water, 0);
    for (int i = 0; i < 6; ++i) {
        const double hz = rng.uniform(350, 700);
        // The pitch rises towards 1.8 times its start with a 0.03 s time constant. A decay of 28
        // ends the tone after 0.33 s, so a bubble starting at the latest time, 5.5 s, still
        // finishes inside the clip.
        addTone(b, rng.uniform(0.2f, float(kClip - 0.5)), hz, hz * 1.8, 0.03, 28, level * 0.35f);
    }
}

// Crowd: many voices in their own rhythm of syllables, each a noise through
// two vowel resonances that change from syllable to syllable.
void murmur(TBuffer& b, TNoise& rng, int voices, float level) {
    static const double vowels[][2] = {{700, 1200}, {400, 2000}, {300, 800}, {550, 1700}, {350, 2300}};
    for (int v = 0; v < voices; ++v) {
        // Drawn once per voice and applied to both resonances, so a speaker keeps the same mouth
        // size while the vowels change.
        const double pitchShift = rng.uniform(0.8f, 1.25f);
        const float loud = rng.uniform(0.3f, 1.0f);
        std::vector<float> s(b.frames());
        TBiquad f1, f2;
        // Starting syllableEnd at 0 makes the very first sample open a syllable, which tunes both
        // filters before they are used.
        double syllableEnd = 0, start = 0;
        int vowel = 0;
        for (size_t i = 0; i < s.size(); ++i) {
            const double t = double(i) / kFxRate;
            if (t >= syllableEnd) {
                start = t;
                // About one syllable in seven is drawn out by a further 0.4 s, which breaks up the
                // regular rhythm.
                syllableEnd = t + rng.uniform(0.12f, 0.3f) + (rng.chance(0.15f) ? 0.4 : 0.0);
                // These bounds must stay within the five rows of `vowels`.
                vowel = rng.range(0, 4);
                f1.bandpass(vowels[vowel][0] * pitchShift, 5, kFxRate);
                f2.bandpass(vowels[vowel][1] * pitchShift, 6, kFxRate);
            }
            const double u = (t - start) / std::max(0.05, syllableEnd - start);
            // The sine reaches 1 at u = 0.7, exactly where the straight fall to 0 begins, so the
            // two halves meet without a step. The level is near zero when the next syllable
            // retunes the filters.
            const double env = u < 0.7 ? std::sin(M_PI * u / 1.4) : std::max(0.0, 1 - (u - 0.7) / 0.3);
            const float x = rng.white();
            s[i] = float((f1.process(x) + 0.5f * f2.process(x)) * env * loud * level);
        }
        b.mix(s, 0);
    }
}

// Gives every ambience recipe the same frame: a buffer, a seeded noise source, then the finishing
// steps. Peak scaling follows the drawing, so levels inside `draw` set only the balance between
// sounds. The fades come last and shape the finished clip. `draw` runs before this returns, so it
// may capture by reference.
TBuffer clip(uint32_t seed, float peak, const std::function<void(TBuffer&, TNoise&)>& draw) {
    TBuffer b = TBuffer::seconds(kFxRate, 1, kClip);
    TNoise rng(seed);
    draw(b, rng);
    b.normalizePeak(peak);
    b.fadeEdges(0.2, 0.2);
    return b;
}

void tickTock(TBuffer& b, TNoise& rng, float level) {
    // Two strokes a second: twelve in a six-second clip, at 0.1, 0.6 and so on up to 5.6 s. Even
    // strokes are the higher tick, odd ones the lower tock.
    for (int i = 0; i * 0.5 < kClip; ++i) {
        const double hz = i % 2 ? 1750 : 2150;
        addNoise(b, i * 0.5 + 0.1, 0.03, bp(hz, 9), 0.0004, 260, level, rng);
        // A quiet knock an octave below the click gives it body. Both pitches are equal, so the
        // glide time of 1 has no effect.
        addTone(b, i * 0.5 + 0.1, hz * 0.5, hz * 0.5, 1, 120, level * 0.15f);
    }
}

}  // namespace

// Only stores functions: no sound is made until a recipe is called. Each clip has its own seed, so
// no two share a random sequence. Within a clip, the order of the calls decides which random
// values each sound gets, so moving or adding one changes the later ones.
void addAmbienceRecipes(std::vector<TRecipe>& out) {
    const std::string d = "sfx/otoczenie/";
    // The house: a wall clock, the fridge's low hum, the house settling.
    out.push_back({d + "dom1.wav", [] { return clip(101, 0.22f, [](TBuffer& b, TNoise& r) { tickTock(b, r, 1.0f); }); }});
    out.push_back({d + "dom2.wav", [] {
        return clip(102, 0.16f, [](TBuffer& b, TNoise& r) {
            const auto swell = loopSwell(b.frames(), r, 0.7f, 1.0f, 1, 2);
            for (size_t i = 0; i < b.frames(); ++i) {
                const double t = double(i) / kFxRate;
                // Adds straight into the samples, one per frame, which relies on clip() making a
                // one-channel buffer. The hum is 100 Hz with two weaker harmonics and never sinks
                // below 70% of its strength.
                b.data[i] += float((sine01(100 * t) + 0.4 * sine01(200 * t) + 0.15 * sine01(300 * t)) * swell[i] * 0.3);
            }
            breeze(b, r, 0.2f, 300);
            tickTock(b, r, 0.5f);
        });
    }});
    out.push_back({d + "dom3.wav", [] {
        return clip(103, 0.2f, [](TBuffer& b, TNoise& r) {
            breeze(b, r, 0.15f, 350);
            // A floorboard and a distant cupboard.
            addNoise(b, 1.6, 0.3, bp(480, 10), 0.05, 12, 0.5f, r);
            // The cupboard is two layers starting together, a click of noise and a low falling
            // knock; move both times together.
            addNoise(b, 4.1, 0.1, bp(900, 3), 0.001, 60, 0.4f, r);
            addTone(b, 4.1, 140, 110, 0.02, 25, 0.3f);
        });
    }});
    // The garden: songbirds and leaves.
    out.push_back({d + "ogrod1.wav", [] {
        return clip(201, 0.3f, [](TBuffer& b, TNoise& r) {
            breeze(b, r, 0.08f, 800);
            warble(b, 0.5, r, 0.5f, 2600, 4600);
            warble(b, 3.2, r, 0.45f, 2600, 4600);
            // Sounds between the two warbles although it is called after them: the start time
            // places it, not the call order.
            chips(b, 2.0, r, 0.2f, 3);
        });
    }});
    out.push_back({d + "ogrod2.wav", [] {
        return clip(202, 0.3f, [](TBuffer& b, TNoise& r) {
            breeze(b, r, 0.1f, 700);
            flutedSong(b, 0.8, r, 0.5f);
            flutedSong(b, 3.6, r, 0.45f);
        });
    }});
    out.push_back({d + "ogrod3.wav", [] {
        return clip(203, 0.3f, [](TBuffer& b, TNoise& r) {
            breeze(b, r, 0.14f, 900);
            chips(b, 0.6, r, 0.35f, 5);
            warble(b, 3.8, r, 0.3f, 2800, 4200);
        });
    }});
    // The park: more birds, further off, a pigeon, wind in tall trees.
    out.push_back({d + "park1.wav", [] {
        return clip(301, 0.3f, [](TBuffer& b, TNoise& r) {
            breeze(b, r, 0.15f, 600);
            // Distance comes from the ratio to the breeze, as clip() rescales the total: 0.25
            // against 0.15 here, but 0.5 against 0.08 in the first garden clip.
            warble(b, 0.4, r, 0.25f, 2400, 4000);
            chips(b, 2.2, r, 0.25f, 6);
            warble(b, 4.2, r, 0.2f, 3000, 4800);
        });
    }});
    out.push_back({d + "park2.wav", [] {
        return clip(302, 0.3f, [](TBuffer& b, TNoise& r) {
            breeze(b, r, 0.2f, 500);
            // Two calls of three coos, the second 3.1 s after the first with the same rhythm.
            for (double t : {0.8, 1.3, 1.55, 3.9, 4.4, 4.65}) {
                // A buffer of its own lets the fades shape the coo alone, turning addTone()'s
                // sharp 1 ms attack into a soft 60 ms one.
                TBuffer coo = TBuffer::seconds(kFxRate, 1, 0.3);
                addTone(coo, 0, 360, 420, 0.08, 6, 0.5f);
                addTone(coo, 0, 720, 840, 0.08, 9, 0.12f);
                coo.fadeEdges(0.06, 0.12);
                b.mix(coo.data, std::lround(t * kFxRate));
            }
            flutedSong(b, 2.4, r, 0.2f);
        });
    }});
    // The meadow: crickets, a bee passing, a lark high up.
    auto crickets = [](TBuffer& b, TNoise& r, float level) {
        for (double t = r.uniform(0, 0.3f); t < kClip; t += r.uniform(0.5f, 0.75f))
            for (int p = 0; p < 4; ++p) chirp(b, t + p * 0.03, 4300, 4400, 0.018, level);
    };
    // The recipe runs after this function has returned, so it must hold its own copy of
    // `crickets`. The inner lambda can use a reference because clip() calls it at once.
    out.push_back({d + "laka1.wav", [crickets] {
        return clip(401, 0.25f, [&](TBuffer& b, TNoise& r) {
            breeze(b, r, 0.1f, 700);
            crickets(b, r, 0.3f);
        });
    }});
    out.push_back({d + "laka2.wav", [crickets] {
        return clip(402, 0.3f, [&](TBuffer& b, TNoise& r) {
            crickets(b, r, 0.2f);
            // A bee: a buzz that comes near and goes, its pitch dipping as it passes.
            TBiquad soft;
            soft.lowpass(900, 0.7, kFxRate);
            double ph = 0;
            for (size_t i = 0; i < b.frames(); ++i) {
                const double t = double(i) / kFxRate;
                // Loudness is a bell curve centred on 3 s; two seconds either side it is down to
                // exp(-4), about 0.02.
                const double near = std::exp(-std::pow((t - 3.0) / 1.0, 2));
                // The pitch goes from about 245 Hz before the pass to 205 Hz after it, crossing
                // 225 Hz at 3 s when the bee is loudest, with a slow waver of 6 Hz.
                ph += (225 - 20 * std::tanh((t - 3.0) * 2) + 6 * std::sin(t * 9)) / kFxRate;
                const double saw = 2 * (ph - std::floor(ph)) - 1;
                b.data[i] += soft.process(float(saw)) * float(near * 0.3);
            }
        });
    }});
    out.push_back({d + "laka3.wav", [crickets] {
        return clip(403, 0.25f, [&](TBuffer& b, TNoise& r) {
            crickets(b, r, 0.15f);
            breeze(b, r, 0.12f, 800);
            // Nine phrases start half a second apart. Many outlast that gap and overlap, giving
            // the lark's unbroken song.
            for (double t = 0.7; t < 5.0; t += 0.5) warble(b, t, r, 0.15f, 3200, 5000);
        });
    }});
    // The lake: lapping water, a duck, a frog.
    out.push_back({d + "jezioro1.wav", [] { return clip(501, 0.4f, [](TBuffer& b, TNoise& r) { lapping(b, r, 1.0f); }); }});
    out.push_back({d + "jezioro2.wav", [] {
        return clip(502, 0.4f, [](TBuffer& b, TNoise& r) {
            lapping(b, r, 0.8f);
            for (double t : {2.0, 2.35, 2.62}) {
                // A quack: a nasal buzz through narrow resonances, falling.
                std::vector<float> q(size_t(0.17 * kFxRate));
                // Made anew for each quack, so no ringing carries over from the one before.
                TBiquad n1 = bp(1000, 6), n2 = bp(1900, 7);
                double ph = 0;
                for (size_t i = 0; i < q.size(); ++i) {
                    const double u = double(i) / double(q.size());
                    // The buzz falls from 300 to 220 Hz over the quack.
                    ph += (300 - 80 * u) / kFxRate;
                    const float saw = float(2 * (ph - std::floor(ph)) - 1);
                    q[i] = (n1.process(saw) + 0.6f * n2.process(saw)) * float(std::sin(M_PI * u)) * 2.5f;
                }
                b.mix(q, std::lround(t * kFxRate));
            }
        });
    }});
    out.push_back({d + "jezioro3.wav", [] {
        return clip(503, 0.4f, [](TBuffer& b, TNoise& r) {
            lapping(b, r, 0.8f);
            for (double t : {1.2, 1.65, 4.0}) {
                TBuffer croak = TBuffer::seconds(kFxRate, 1, 0.3);
                // Pulses at 38 a second start 26 ms apart and last 30 ms, so they run into one
                // another as a rattle. The eleventh and last starts at 0.263 s and ends just
                // inside the 0.3 s buffer.
                for (double p = 0; p < 0.28; p += 1.0 / 38) addNoise(croak, p, 0.03, bp(420, 8), 0.001, 90, 0.7f, r);
                croak.fadeEdges(0.03, 0.1);
                b.mix(croak.data, std::lround(t * kFxRate));
            }
        });
    }});
    // A contest audience: people murmuring, a few claps.
    out.push_back({d + "konkurs1.wav", [] { return clip(601, 0.4f, [](TBuffer& b, TNoise& r) { murmur(b, r, 22, 0.5f); }); }});
    out.push_back({d + "konkurs2.wav", [] {
        return clip(602, 0.4f, [](TBuffer& b, TNoise& r) {
            murmur(b, r, 18, 0.5f);
            // Nine claps from 2.5 s, each up to 50 ms late so they don't sound mechanical. They
            // draw from the generator after murmur(), so changing the number of voices also
            // changes their timing.
            for (int i = 0; i < 9; ++i) addNoise(b, 2.5 + i * 0.23 + r.uniform(0, 0.05f), 0.04, bp(1500, 1.3), 0.001, 140, 0.4f, r);
        });
    }});
}
