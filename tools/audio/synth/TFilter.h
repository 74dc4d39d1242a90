// The filters the recipes shape noise and tones with.
#pragma once

#include <vector>

#include "TBuffer.h"

// First-order low-pass: smooth, cheap, no resonance.
class TOnePole {
public:
    void setCutoff(double hz, int rate);
    float lowpass(float x) { return y_ += a_ * (x - y_); }
    float highpass(float x) { return x - lowpass(x); }

private:
    float a_ = 1.0f;
    float y_ = 0.0f;
};

// Second-order sections (the cookbook formulas); the band-pass has 0 dB at
// its centre, so a narrow one can ring without jumping in level.
class TBiquad {
public:
    void lowpass(double hz, double q, int rate);
    void highpass(double hz, double q, int rate);
    void bandpass(double hz, double q, int rate);
    float process(float x) {
        float y = b0_ * x + b1_ * x1_ + b2_ * x2_ - a1_ * y1_ - a2_ * y2_;
        x2_ = x1_, x1_ = x, y2_ = y1_, y1_ = y;
        return y;
    }

private:
    void set(double b0, double b1, double b2, double a0, double a1, double a2);
    float b0_ = 1, b1_ = 0, b2_ = 0, a1_ = 0, a2_ = 0;
    float x1_ = 0, x2_ = 0, y1_ = 0, y2_ = 0;
};

// A small room: parallel damped combs into series all-passes per side, the
// two sides with different lengths for width. `circular` runs the buffer
// twice and keeps the second pass, so a loop's tail rings into its own start.
class TReverb {
public:
    TReverb(double roomSize, double damping, int rate);
    void apply(TBuffer& buffer, float wet, bool circular);

private:
    struct Comb {
        std::vector<float> line;
        size_t at = 0;
        float store = 0;
    };
    struct AllPass {
        std::vector<float> line;
        size_t at = 0;
    };
    struct Side {
        std::vector<Comb> combs;
        std::vector<AllPass> allpasses;
    };
    float processSide(Side& side, float x);
    Side sides_[2];
    float feedback_;
    float damp_;
};
