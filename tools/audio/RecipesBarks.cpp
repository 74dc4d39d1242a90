// The dogs' voices (sfx/psy/<size>/): a bark is a voiced burst, a glottal
// buzz whose pitch rises and falls, shaped by the formants of a throat and
// muzzle of the dog's size, with breath noise on the attack.
#include <cmath>

#include "RecipeKit.h"
#include "TRecipe.h"

namespace {

struct TVoice {
    const char* id;
    double f0;          // pitch of the bark's peak
    double formant[3];  // mouth resonances
    double length;      // one bark
    double rough;       // growl: pitch and level wobble
};

const TVoice kVoices[] = {
    {"maly", 720, {950, 2000, 3500}, 0.11, 0.05},
    {"sredni", 400, {650, 1450, 2700}, 0.17, 0.09},
    {"duzy", 200, {430, 1050, 2250}, 0.26, 0.16},
};

// One bark at `at`: `lift` scales the pitch, `len` the length.
void bark(TBuffer& b, double at, const TVoice& v, double lift, double len, TNoise& rng) {
    const int n = int(len * kFxRate);
    std::vector<float> src(static_cast<size_t>(n));
    double phase = 0;
    for (int i = 0; i < n; ++i) {
        const double t = double(i) / n;  // 0..1 through the bark
        // Pitch: a quick rise to the peak, then a fall below the start.
        const double contour = t < 0.25 ? 0.78 + 0.22 * (t / 0.25) : 1.0 - 0.35 * ((t - 0.25) / 0.75);
        const double wobble = 1 + v.rough * 0.5 * std::sin(2 * M_PI * 31 * t * len) + 0.02 * rng.white();
        const double f0 = v.f0 * lift * contour * wobble;
        phase += f0 / kFxRate;
        // A band-limited buzz: harmonics falling off, as a voice's source does.
        double s = 0;
        const int harmonics = std::min(40, int(kFxRate * 0.45 / f0));
        for (int h = 1; h <= harmonics; ++h) s += sine01(phase * h) / std::pow(h, 1.1);
        src[size_t(i)] = float(s * 0.3 + 0.35 * rng.white() * (t < 0.2 ? 1.0 : 0.35));
    }
    // The mouth: three resonances, opening wider (F1 up) in the middle.
    TBiquad f1, f2, f3;
    std::vector<float> out(src.size());
    for (int i = 0; i < n; ++i) {
        const double t = double(i) / n;
        const double open = 0.8 + 0.35 * std::sin(M_PI * std::min(1.0, t * 1.4));
        if (i % 16 == 0) {
            f1.bandpass(v.formant[0] * open, 4, kFxRate);
            f2.bandpass(v.formant[1] * (0.9 + 0.15 * open), 5, kFxRate);
            f3.bandpass(v.formant[2], 6, kFxRate);
        }
        const float x = src[size_t(i)];
        const double env = std::min(1.0, t / 0.06) * std::pow(1.0 - t, 1.6) * (1 + v.rough * 0.6 * std::sin(2 * M_PI * 27 * t * len));
        out[size_t(i)] = float((1.0 * f1.process(x) + 0.7 * f2.process(x) + 0.3 * f3.process(x)) * env);
    }
    b.mix(out, std::lround(at * kFxRate));
}

// The three barks differ: one full bark; a quick double; an excited,
// higher one (small dogs yap three times).
TBuffer barks(const TVoice& v, int which) {
    TBuffer b = TBuffer::seconds(kFxRate, 1, 1.0 + v.length * 3);
    TNoise rng(uint32_t(1000 + which * 17 + int(v.f0)));
    if (which == 1) {
        bark(b, 0.01, v, 1.0, v.length, rng);
    } else if (which == 2) {
        bark(b, 0.01, v, 1.0, v.length * 0.85, rng);
        bark(b, 0.01 + v.length * 1.7, v, 0.92, v.length, rng);
    } else {
        const bool yappy = v.f0 > 600;
        bark(b, 0.01, v, 1.15, v.length * 0.8, rng);
        if (yappy) {
            bark(b, 0.01 + v.length * 1.5, v, 1.2, v.length * 0.75, rng);
            bark(b, 0.01 + v.length * 3.0, v, 1.1, v.length * 0.9, rng);
        }
    }
    TReverb(0.3, 0.7, kFxRate).apply(b, 0.18f, false);
    b.normalizePeak(0.6f);
    b.fadeEdges(0.002, 0);
    b.trimTail(-60, 0.08);
    return b;
}

// Running after a toy: quick paws on grass in gallop groups of four, and
// excited panting.
TBuffer run(const TVoice& v) {
    const double len = 1.8;
    TBuffer b = TBuffer::seconds(kFxRate, 1, len);
    TNoise rng(uint32_t(v.f0 * 3));
    const double stride = 0.22 + v.length * 0.5;  // bigger dogs, longer strides
    for (double t = 0.02; t < len - 0.2; t += stride) {
        for (int paw = 0; paw < 4; ++paw) {
            const double at = t + paw * stride * 0.16 + rng.uniform(-0.006f, 0.006f);
            TBiquad thump;
            thump.bandpass(v.formant[0] * 0.4, 1.0, kFxRate);
            addNoise(b, at, 0.06, thump, 0.002, 55, 0.7f, rng);
            TBiquad grass;
            grass.bandpass(3000, 0.8, kFxRate);
            addNoise(b, at, 0.05, grass, 0.004, 70, 0.18f, rng);
        }
    }
    const double pant = 0.16 + v.length * 0.35;
    for (double t = 0.05; t < len - 0.15; t += pant) {
        TBiquad breath;
        breath.bandpass(v.formant[1], 1.5, kFxRate);
        addNoise(b, t, pant * 0.6, breath, pant * 0.2, 18, 0.35f, rng);
    }
    b.normalizePeak(0.5f);
    b.fadeEdges(0.05, 0.2);
    return b;
}

}  // namespace

void addBarkRecipes(std::vector<TRecipe>& out) {
    for (const TVoice& v : kVoices) {
        const std::string dir = std::string("sfx/psy/") + v.id + "/";
        for (int k = 1; k <= 3; ++k)
            out.push_back({dir + "szczekanie" + std::to_string(k) + ".wav", [&v, k] { return barks(v, k); }});
        out.push_back({dir + "bieg_po_zabawke.wav", [&v] { return run(v); }});
    }
}
