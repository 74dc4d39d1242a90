// The key track of one bone: flags and values per frame 0..frames.
#pragma once

#include <memory>
#include <vector>

class TAnimationKeys {
   public:
    enum : int { POSITION = 1, SCALE = 2, ROTATION = 4 };

    int frames = 0;  // the last frame number
    // Positions stored with z negated, rotations with w and z negated.
    std::vector<int> flags{0};
    std::vector<float> px{0}, py{0}, pz{0};
    std::vector<float> sx{0}, sy{0}, sz{0};
    std::vector<float> qw{0}, qx{0}, qy{0}, qz{0};

    TAnimationKeys() = default;
    // A track of `frames` + 1 empty frames.
    explicit TAnimationKeys(int frames);
    std::shared_ptr<TAnimationKeys> Copy() const { return std::make_shared<TAnimationKeys>(*this); }

    // Frames outside the arrays count as frames without keys.
    bool HasKey(int frame, int bit) const {
        return frame >= 0 && frame < int(flags.size()) && (flags[frame] & bit) != 0;
    }
    void Resize(int lastFrame);  // keeps what fits, new frames empty

    // The keys of kind `bit` around `frame` within first..last, searching
    // backwards and forwards across the wrap from last to first. tp and tn
    // are the distances to them, measured across the wrap, so the factor
    // tp / (tp + tn) always lies in 0..1. False when no key of the kind lies
    // in the range.
    struct Pair {
        int prev = 0, next = 0;
        float tp = 0, tn = 0;
    };
    bool FindPair(int bit, float frame, int first, int last, Pair& out) const;
    // First key of kind `bit` in first..last.
    bool FindFirst(int bit, int first, int last, int& frame) const;
};
