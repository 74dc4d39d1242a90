// The key track of one bone over frames 0..frames, stored as the file keys
// it: per kind the keyed frames in rising order and their values.
#pragma once

#include <memory>
#include <vector>

class TAnimationKeys {
   public:
    enum : int { POSITION = 1, SCALE = 2, ROTATION = 4 };

    int frames = 0;  // the last frame number

    TAnimationKeys() = default;
    // A track of `frames` + 1 empty frames.
    explicit TAnimationKeys(int frames);
    std::shared_ptr<TAnimationKeys> Copy() const { return std::make_shared<TAnimationKeys>(*this); }

    // Sets the key of kind `bit` at `frame` (0..frames; others are ignored):
    // three values for a position or scale, four (w, x, y, z) for a rotation.
    // Positions are kept with z negated, rotations with w and z negated, as
    // the caller gives them.
    void SetKey(int bit, int frame, const float* values) { SetKeys(bit, &frame, values, 1); }
    // `count` keys at once, the values of each after the other; of keys on
    // one frame the last given wins.
    void SetKeys(int bit, const int* frame, const float* values, size_t count);
    // The same over whole arrays, which an empty track takes over without a
    // copy when their frames rise within the track.
    void TakeKeys(int bit, std::vector<int>&& frame, std::vector<float>&& values);
    // The values of the key of kind `bit` at `frame`, or null without one.
    const float* Key(int bit, int frame) const;
    // The kinds keyed at `frame`, as bits; frames outside the track have none.
    int Flags(int frame) const;
    bool HasKey(int frame, int bit) const { return Key(bit, frame) != nullptr; }
    void Resize(int lastFrame);  // keeps what fits, new frames empty
    // Frames 0..t-1 stay, `other`'s frames 0..u follow from frame t; without
    // `other` the track only grows to frame t + u.
    void Append(const TAnimationKeys* other, int t, int u);

    // The keys of kind `bit` around `frame` within first..last, searching
    // backwards and forwards across the wrap from last to first. tp and tn
    // are the distances to them, measured across the wrap, so the factor
    // tp / (tp + tn) always lies in 0..1. False when no key of the kind lies
    // in the range.
    struct Pair {
        int prev = 0, next = 0;
        float tp = 0, tn = 0;
        const float* prevValue = nullptr;  // the keys' values
        const float* nextValue = nullptr;
    };
    bool FindPair(int bit, float frame, int first, int last, Pair& out) const;
    // First key of kind `bit` in first..last, and its values.
    bool FindFirst(int bit, int first, int last, int& frame, const float** value = nullptr) const;

   private:
    struct Track {
        explicit Track(int w) : width(w) {}
        int width;                  // values per key
        std::vector<int> frame;     // rising
        std::vector<float> value;   // width per key
        const float* At(size_t i) const { return value.data() + i * size_t(width); }
        void CutFrom(int from);     // drops the keys at `from` and later
    };
    Track position_{3}, scale_{3}, rotation_{4};  // widths
    bool Rising(const int* frame, size_t count) const;
    Track* TrackOf(int bit);
    const Track* TrackOf(int bit) const;
};
