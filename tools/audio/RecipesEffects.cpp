// The interface and household effects (sfx/dzwieki/).
#include <cmath>

#include "RecipeKit.h"
#include "TRecipe.h"

namespace {

TBiquad band(double hz, double q) {
    TBiquad f;
    f.bandpass(hz, q, kFxRate);
    return f;
}
TBiquad low(double hz) {
    TBiquad f;
    f.lowpass(hz, 0.707, kFxRate);
    return f;
}

TBuffer fx(double secs) { return TBuffer::seconds(kFxRate, 1, secs); }

// Shutter: the blade opening, the mirror's return, a faint wind-on whirr.
TBuffer cameraClick() {
    TBuffer b = fx(0.35);
    TNoise rng(11);
    addNoise(b, 0.000, 0.05, band(2600, 2.5), 0.0005, 260, 0.9f, rng);
    addTone(b, 0.000, 1150, 1000, 0.01, 140, 0.25f);
    addNoise(b, 0.065, 0.06, band(1900, 2.0), 0.0005, 200, 1.0f, rng);
    addTone(b, 0.065, 820, 700, 0.01, 110, 0.3f);
    // The whirr: a buzzy low tone, filtered soft.
    TBiquad soft = low(900);
    std::vector<float> whirr(size_t(0.16 * kFxRate));
    double ph = 0;
    for (size_t i = 0; i < whirr.size(); ++i) {
        const double t = double(i) / kFxRate;
        ph += (170 + 40 * t) / kFxRate;
        const double saw = 2 * (ph - std::floor(ph)) - 1;
        whirr[i] = float(soft.process(float(saw)) * 0.12 * std::sin(M_PI * t / 0.16));
    }
    b.mix(whirr, long(0.12 * kFxRate));
    b.normalizePeak(0.6f);
    b.trimTail(-60, 0.02);
    return b;
}

// A soft wooden tock.
TBuffer click(double hz, double body) {
    TBuffer b = fx(0.09);
    TNoise rng{uint32_t(hz)};
    addTone(b, 0, hz * 1.25, hz, 0.004, 70, 0.8f);
    addTone(b, 0, hz * 2.7, hz * 2.6, 0.01, 160, 0.15f);
    addNoise(b, 0, 0.01, band(hz * 3, 1.5), 0.0003, 600, float(body), rng);
    b.normalizePeak(0.45f);
    b.trimTail(-60, 0.01);
    return b;
}

TBuffer cling() {
    TBuffer b = fx(2.5);
    addBell(b, 0.0, 784, 1.3, 0.7f);
    addBell(b, 0.0, 1175, 1.0, 0.25f);
    b.normalizePeak(0.5f);
    b.trimTail(-60, 0.05);
    return b;
}

// A door: the handle's latch, a short creak as it swings, the soft thud of
// it closing and the latch catching.
TBuffer door() {
    TBuffer b = fx(2.0);
    TNoise rng(44);
    addNoise(b, 0.00, 0.04, band(2400, 4), 0.0005, 180, 0.5f, rng);
    addTone(b, 0.00, 1900, 1800, 0.01, 90, 0.12f);
    addNoise(b, 0.05, 0.04, band(1700, 4), 0.0005, 200, 0.35f, rng);
    // Creak: stick-slip pulses at a wavering rate through a wooden body.
    std::vector<float> pulses(size_t(0.6 * kFxRate), 0.0f);
    double next = 0;
    while (next < 0.6) {
        const double t = next;
        const double rate = 38 + 18 * std::sin(t * 7.0) + 6 * rng.white();
        const double env = std::sin(M_PI * t / 0.6);
        pulses[size_t(t * kFxRate)] = float(env * env * (0.7 + 0.3 * rng.white()));
        next += 1.0 / rate;
    }
    TBiquad r1 = band(520, 12), r2 = band(1150, 10), r3 = band(2100, 8);
    std::vector<float> creak(pulses.size());
    for (size_t i = 0; i < pulses.size(); ++i)
        creak[i] = 1.6f * r1.process(pulses[i]) + 1.0f * r2.process(pulses[i]) + 0.4f * r3.process(pulses[i]);
    b.mix(creak, long(0.14 * kFxRate), 0.22f);
    // Air moved by the door.
    addNoise(b, 0.45, 0.45, low(500), 0.2, 8, 0.18f, rng);
    // Closing: a low thud with a little rattle, then the latch.
    addTone(b, 0.86, 95, 62, 0.03, 14, 0.9f);
    addNoise(b, 0.86, 0.2, low(350), 0.002, 28, 0.7f, rng);
    addNoise(b, 0.87, 0.05, band(2600, 5), 0.0005, 160, 0.35f, rng);
    addNoise(b, 0.90, 0.05, band(2000, 5), 0.0005, 200, 0.2f, rng);
    b.normalizePeak(0.65f);
    b.trimTail(-60, 0.08);
    return b;
}

// Cash register: the drawer's clack and roll, a two-note ring, coins settling.
TBuffer cash() {
    TBuffer b = fx(2.5);
    TNoise rng(55);
    addNoise(b, 0.00, 0.05, band(1300, 2.5), 0.0005, 120, 0.6f, rng);
    addTone(b, 0.00, 160, 110, 0.02, 30, 0.4f);
    for (int i = 0; i < 5; ++i) addNoise(b, 0.05 + i * 0.018, 0.03, band(900 + 120 * i, 3), 0.0005, 220, 0.25f, rng);
    addBell(b, 0.16, 1046.5, 1.0, 0.5f);
    addBell(b, 0.16, 1568.0, 0.8, 0.3f);
    for (int i = 0; i < 7; ++i) {
        const double at = 0.28 + rng.uniform(0, 0.45);
        const double hz = rng.uniform(2800, 4200);
        addTone(b, at, hz, hz, 1, 45, rng.uniform(0.03f, 0.07f));
    }
    b.normalizePeak(0.55f);
    b.trimTail(-60, 0.05);
    return b;
}

// Applause of a small audience: each listener claps at their own pace.
TBuffer applause() {
    const double len = 3.2;
    TBuffer b = fx(len);
    TNoise rng(66);
    for (int person = 0; person < 28; ++person) {
        const double pace = rng.uniform(3.6f, 5.4f);
        const double tone = rng.uniform(900, 2300);
        const float loud = rng.uniform(0.35f, 1.0f);
        double t = rng.uniform(0, 0.35f);
        const double stop = rng.uniform(2.1f, 2.9f);
        while (t < stop) {
            const double fade = t > 2.0 ? std::max(0.0, 1.0 - (t - 2.0) / (stop - 2.0 + 0.01)) : 1.0;
            addNoise(b, t, 0.035, band(tone * rng.uniform(0.9f, 1.1f), 1.4), 0.0008, rng.uniform(110, 180),
                     float(loud * fade), rng);
            t += 1.0 / pace * rng.uniform(0.85f, 1.15f);
        }
    }
    TReverb(0.5, 0.6, kFxRate).apply(b, 0.5f, false);
    // Soften the top: applause sits in the middle, never hissing.
    TOnePole top;
    top.setCutoff(5000, kFxRate);
    for (float& s : b.data) s = top.lowpass(s);
    b.normalizePeak(0.55f);
    b.fadeEdges(0.05, 0.4);
    b.trimTail(-60, 0.05);
    return b;
}

// A page turned: the paper's rising swish with a crinkle, then its flap.
TBuffer pageTurn() {
    const double len = 0.6;
    TBuffer b = fx(len);
    TNoise rng(77);
    TBiquad f;
    for (size_t i = 0; i < b.frames(); ++i) {
        const double t = double(i) / kFxRate;
        const double centre = 1400 + 2600 * std::sin(M_PI * std::min(1.0, t / 0.42));
        if (i % 32 == 0) f.bandpass(centre, 0.9, kFxRate);
        const double env = t < 0.42 ? std::pow(std::sin(M_PI * t / 0.42), 1.5) : 0.0;
        b.data[i] = float(f.process(rng.white()) * env * 0.5);
        if (t < 0.4 && rng.chance(0.004f)) b.data[i] += rng.white() * 0.25f;
    }
    TOnePole soft;
    soft.setCutoff(6000, kFxRate);
    for (float& s : b.data) s = soft.lowpass(s);
    addNoise(b, 0.38, 0.12, band(420, 1.2), 0.004, 40, 0.35f, rng);
    b.normalizePeak(0.45f);
    b.fadeEdges(0.005, 0);
    b.trimTail(-60, 0.05);
    return b;
}

// Shower: a hiss of falling water with a slow surge and drops on the tub;
// built as a circle so it loops with no seam.
TBuffer shower() {
    const double len = 4.0;
    TBuffer b = fx(len);
    TNoise rng(88);
    std::vector<float> hiss(b.frames());
    for (float& s : hiss) s = rng.white();
    TBiquad hp, lp;
    hp.highpass(350, 0.7, kFxRate);
    lp.lowpass(5200, 0.6, kFxRate);
    filterCircular(hiss, [&](float x) { return lp.process(hp.process(x)); });
    const auto swell = loopSwell(b.frames(), rng, 0.75f, 1.0f, 1, 5);
    for (size_t i = 0; i < hiss.size(); ++i) hiss[i] *= swell[i];
    b.mix(hiss, 0, 0.55f, true);
    for (int d = 0; d < 140; ++d) {
        const double hz = rng.uniform(900, 2600);
        addTone(b, rng.uniform(0, float(len)), hz * 0.8, hz, 0.005, rng.uniform(90, 160), rng.uniform(0.03f, 0.1f), true);
    }
    b.normalizePeak(0.5f);
    return b;
}

// A dog drinking: laps of the tongue, each a wet slap and a small plink,
// over the slosh of the bowl; circular like the shower.
TBuffer drinking() {
    const double len = 2.0;
    const int laps = 7;
    TBuffer b = fx(len);
    TNoise rng(99);
    std::vector<float> slosh(b.frames());
    for (float& s : slosh) s = rng.white();
    TBiquad lp;
    lp.bandpass(600, 0.8, kFxRate);
    filterCircular(slosh, [&](float x) { return lp.process(x); });
    b.mix(slosh, 0, 0.05f, true);
    for (int i = 0; i < laps; ++i) {
        const double at = len * i / laps + rng.uniform(-0.015f, 0.015f);
        TBiquad wet = band(rng.uniform(700, 1000), 2.5);
        addNoise(b, at, 0.09, wet, 0.006, 45, 0.8f, rng, true);
        addTone(b, at + 0.02, 380, 560, 0.02, 35, 0.25f, true);
        const double plink = rng.uniform(900, 1300);
        addTone(b, at + 0.05, plink * 0.8, plink, 0.008, 60, 0.12f, true);
    }
    b.normalizePeak(0.5f);
    return b;
}

}  // namespace

void addEffectRecipes(std::vector<TRecipe>& out) {
    out.push_back({"sfx/dzwieki/camera_click.wav", cameraClick});
    out.push_back({"sfx/dzwieki/click.wav", [] { return click(1000, 0.08); }});
    out.push_back({"sfx/dzwieki/click1.wav", [] { return click(640, 0.12); }});
    out.push_back({"sfx/dzwieki/cling.wav", cling});
    out.push_back({"sfx/dzwieki/drzwi.wav", door});
    out.push_back({"sfx/dzwieki/kasa.wav", cash});
    out.push_back({"sfx/dzwieki/oklaski.wav", applause, 3});
    out.push_back({"sfx/dzwieki/page_turn1.wav", pageTurn});
    out.push_back({"sfx/dzwieki/shower_3.wav", shower, 2});
    out.push_back({"sfx/dzwieki/pies_pije.wav", drinking});
}
