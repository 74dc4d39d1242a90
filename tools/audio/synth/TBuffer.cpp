/*
 * Implements the sample block that sounds are mixed into and then levelled, trimmed and faded.
 * Everything works in place on one interleaved vector, except the mono fold-down, which returns a
 * new buffer. The level functions measure first and derive a gain from the result, so they belong
 * after the last mix. Silent or empty buffers pass through them without a division by zero.
 */
#include "TBuffer.h"

#include <algorithm>
#include <cmath>

TBuffer::TBuffer(int rate_, int channels_, size_t frames) : rate(rate_), channels(channels_) {
    data.assign(frames * size_t(channels_), 0.0f);
}

TBuffer TBuffer::seconds(int rate, int channels, double secs) {
    return TBuffer(rate, channels, size_t(std::lround(secs * rate)));
}

// The start and position count frames, not samples. A mono buffer takes gainL and ignores gainR.
void TBuffer::mix(const std::vector<float>& mono, long start, float gainL, float gainR, bool wrap) {
    const long n = long(frames());
    if (n == 0) return;
    const float gains[2] = {gainL, gainR};
    for (size_t i = 0; i < mono.size(); ++i) {
        long f = start + long(i);
        if (wrap) {
            f %= n;
            // The remainder keeps the sign of the dividend: with 10 frames, position -3 gives -3,
            // and adding 10 lands on frame 7.
            if (f < 0) f += n;
        } else if (f < 0 || f >= n) {
            continue;
        }
        if (channels == 1) {
            data[size_t(f)] += mono[i] * gainL;
        } else {
            for (int c = 0; c < channels; ++c) data[size_t(f) * size_t(channels) + size_t(c)] += mono[i] * gains[c & 1];
        }
    }
}

void TBuffer::scale(float g) {
    for (float& s : data) s *= g;
}

float TBuffer::peak() const {
    float p = 0;
    for (float s : data) p = std::max(p, std::fabs(s));
    return p;
}

float TBuffer::rms() const {
    if (data.empty()) return 0;
    // Summed in double, since a float total would lose small squares in a long buffer. All
    // channels count together.
    double sum = 0;
    for (float s : data) sum += double(s) * s;
    return float(std::sqrt(sum / double(data.size())));
}

void TBuffer::normalizePeak(float target) {
    float p = peak();
    if (p > 0) scale(target / p);
}

// With a ceiling of 0.9 the knee is 0.63, and a sample of 1.0 comes out near 0.867. Each round
// ends with the bend, so the ceiling holds while the RMS may finish slightly under the target.
void TBuffer::normalizeRms(float target, float ceiling) {
    // Soft knee: below `knee` untouched, above it bent smoothly towards the
    // ceiling. Bending lowers the RMS, so scale and bend again until the
    // target holds.
    const float knee = ceiling * 0.7f;
    const float room = ceiling - knee;
    for (int round = 0; round < 6; ++round) {
        const float r = rms();
        if (r <= 0) return;
        scale(target / r);
        for (float& s : data) {
            const float a = std::fabs(s);
            if (a > knee) s = std::copysign(knee + room * std::tanh((a - knee) / room), s);
        }
    }
}

void TBuffer::fadeEdges(double inSecs, double outSecs) {
    const size_t n = frames();
    // Fades longer than the buffer are cut to its length. A zero length skips the loop, so nothing
    // is divided by zero.
    const size_t fin = std::min(n, size_t(inSecs * rate));
    const size_t fout = std::min(n, size_t(outSecs * rate));
    for (size_t i = 0; i < fin; ++i)
        for (int c = 0; c < channels; ++c) at(i, c) *= float(i) / float(fin);
    // Counts back from the end, so the very last frame is multiplied by 0.
    for (size_t i = 0; i < fout; ++i)
        for (int c = 0; c < channels; ++c) at(n - 1 - i, c) *= float(i) / float(fout);
}

// `floorDb` is relative to the peak and normally negative: -60 with a peak of 0.5 puts the floor
// at 0.0005.
void TBuffer::trimTail(double floorDb, double fadeSecs) {
    const float floor = peak() * float(std::pow(10.0, floorDb / 20.0));
    size_t last = 0;
    for (size_t i = 0; i < frames(); ++i)
        for (int c = 0; c < channels; ++c)
            if (std::fabs(at(i, c)) > floor) last = i;
    // Keeps the fade's length beyond the last loud frame, so the fade falls on the quiet tail. If
    // the buffer ends sooner, the fade reaches back into louder sound.
    const size_t keep = std::min(frames(), last + 1 + size_t(fadeSecs * rate));
    data.resize(keep * size_t(channels));
    fadeEdges(0, fadeSecs);
}

TBuffer TBuffer::mono() const {
    if (channels == 1) return *this;
    TBuffer out(rate, 1, frames());
    for (size_t i = 0; i < frames(); ++i) {
        float s = 0;
        for (int c = 0; c < channels; ++c) s += at(i, c);
        // Averages rather than sums, so the result can't exceed the loudest channel.
        out.data[i] = s / float(channels);
    }
    return out;
}

void panGains(float pan, float& left, float& right) {
    // Maps -1..1 onto a quarter circle. The centre gives both sides a gain of 1, and a hard left
    // gives 1.414 and 0; the squares add up to 2 throughout.
    const float a = (std::clamp(pan, -1.0f, 1.0f) + 1.0f) * 0.25f * float(M_PI);
    left = std::cos(a) * float(M_SQRT2);
    right = std::sin(a) * float(M_SQRT2);
}
