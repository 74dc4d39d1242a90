// A block of float samples (interleaved when stereo) that the recipes mix
// into, and the level tools that bring every sound to its target loudness.
#pragma once

#include <cstddef>
#include <vector>

class TBuffer {
public:
    TBuffer() = default;
    TBuffer(int rate, int channels, size_t frames);
    static TBuffer seconds(int rate, int channels, double secs);

    int rate = 22050;
    int channels = 1;
    std::vector<float> data;

    size_t frames() const { return channels ? data.size() / size_t(channels) : 0; }
    double duration() const { return rate ? double(frames()) / rate : 0.0; }
    float& at(size_t frame, int ch = 0) { return data[frame * size_t(channels) + size_t(ch)]; }
    float at(size_t frame, int ch = 0) const { return data[frame * size_t(channels) + size_t(ch)]; }

    // Adds a mono signal starting at `start` (may be negative) with one gain
    // per side. With `wrap` what falls past either end comes round to the
    // other, which is how a loop sounds when it repeats; without it, it is cut.
    void mix(const std::vector<float>& mono, long start, float gainL, float gainR, bool wrap);
    void mix(const std::vector<float>& mono, long start, float gain = 1.0f, bool wrap = false) {
        mix(mono, start, gain, gain, wrap);
    }

    void scale(float g);
    float peak() const;
    float rms() const;
    void normalizePeak(float target);
    // Scales to the RMS target, then rounds off whatever would still pass
    // `ceiling`, so loud tracks match quiet ones without clipping.
    void normalizeRms(float target, float ceiling);
    // Short fades at the edges so a one-shot never starts or stops on a step.
    void fadeEdges(double inSecs, double outSecs);
    // Drops the silence after the last sample within `floorDb` of the peak
    // (a ringing tail ends there, faded over `fadeSecs`), so a one-shot is
    // no longer than it sounds.
    void trimTail(double floorDb, double fadeSecs);
    TBuffer mono() const;
};

// Equal-power pan: -1 left, 0 centre, 1 right.
void panGains(float pan, float& left, float& right);
