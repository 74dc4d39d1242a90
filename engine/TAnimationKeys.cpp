/*
 * Stores and searches the keyed frames of one bone, with a separate track for position, scale and
 * rotation. In each track the frames rise strictly and the values lie in step with them, width
 * floats per key, which is what lets lookups use binary search. SetKeys, TakeKeys, Resize and
 * Append must keep that order and the frame limit, while Key, FindPair and FindFirst rely on it.
 * The lookups return pointers into the track's own storage, so they are valid only until that
 * track changes.
 */
#include "engine/TAnimationKeys.h"

#include <algorithm>
#include <cmath>

TAnimationKeys::TAnimationKeys(int lastFrame) { Resize(lastFrame); }

TAnimationKeys::Track* TAnimationKeys::TrackOf(int bit) {
    // Shares the switch of the const overload; the cast is sound because this object is not const
    // here.
    return const_cast<Track*>(static_cast<const TAnimationKeys*>(this)->TrackOf(bit));
}

const TAnimationKeys::Track* TAnimationKeys::TrackOf(int bit) const {
    switch (bit) {
        case POSITION:
            return &position_;
        case SCALE:
            return &scale_;
        case ROTATION:
            return &rotation_;
        default:
            return nullptr;
    }
}

void TAnimationKeys::Track::CutFrom(int from) {
    const size_t keep = size_t(std::lower_bound(frame.begin(), frame.end(), from) - frame.begin());
    frame.resize(keep);
    value.resize(keep * size_t(width));
}

// True if the frames lie in 0..frames and rise strictly, with no duplicates. An empty list counts
// as rising.
bool TAnimationKeys::Rising(const int* f, size_t count) const {
    for (size_t i = 0; i < count; ++i)
        if (f[i] < 0 || f[i] > frames || (i > 0 && f[i] <= f[i - 1])) return false;
    return true;
}

void TAnimationKeys::TakeKeys(int bit, std::vector<int>&& f, std::vector<float>&& values) {
    Track* t = TrackOf(bit);
    if (!t) return;
    const bool whole = values.size() == f.size() * size_t(t->width);
    // Moving the arrays in skips SetKeys, so they must already meet the track's rules: one full
    // value per frame and rising frames.
    if (t->frame.empty() && whole && Rising(f.data(), f.size())) {
        t->frame = std::move(f);
        t->value = std::move(values);
        return;
    }
    SetKeys(bit, f.data(), values.data(), f.size());
}

void TAnimationKeys::SetKeys(int bit, const int* f, const float* values, size_t count) {
    Track* t = TrackOf(bit);
    if (!t) return;
    const size_t w = size_t(t->width);
    // Files key each chunk's frames in rising order: the keys then append to
    // the track, or join it in one pass.
    const bool rising = Rising(f, count);
    // The test for count == 0 comes before f[0], which an empty list does not have.
    if (rising && (t->frame.empty() || count == 0 || f[0] > t->frame.back())) {
        t->frame.insert(t->frame.end(), f, f + count);
        t->value.insert(t->value.end(), values, values + count * w);
        return;
    }
    if (rising) {
        Track merged(t->width);
        merged.frame.reserve(t->frame.size() + count);
        merged.value.reserve((t->frame.size() + count) * w);
        // Run by run: a chunk's keys usually fill the frames between two old ones.
        const std::vector<int>& old = t->frame;
        size_t o = 0, n = 0;
        // Old frames 0, 10 and new frames 3, 5, 10 copy the run 0, then the run 3, 5, 10, and skip
        // the old 10. Each round moves o or n forward, so the loop ends.
        while (o < old.size() || n < count) {
            // The comparison is strict, so on equal frames the new run is copied first and the old
            // key can be dropped.
            if (n == count || (o < old.size() && old[o] < f[n])) {
                const auto upTo = n == count ? old.end()
                                             : std::lower_bound(old.begin() + o, old.end(), f[n]);
                const size_t end = size_t(upTo - old.begin());
                merged.frame.insert(merged.frame.end(), old.begin() + o, old.begin() + end);
                merged.value.insert(merged.value.end(), t->At(o), t->At(end));
                o = end;
            } else {
                const int* upTo =
                    o == old.size() ? f + count : std::upper_bound(f + n, f + count, old[o]);
                const size_t end = size_t(upTo - f);
                merged.frame.insert(merged.frame.end(), f + n, f + end);
                merged.value.insert(merged.value.end(), values + n * w, values + end * w);
                if (o < old.size() && f[end - 1] == old[o]) ++o;  // the new key wins
                n = end;
            }
        }
        *t = std::move(merged);
        return;
    }
    // Otherwise old and new keys in one list by frame, the last of a frame kept.
    struct Entry {
        int frame;
        const float* value;
    };
    // Entries point into the old track and the caller's values, so the track may be replaced only
    // after merged is filled.
    std::vector<Entry> all;
    all.reserve(t->frame.size() + count);
    for (size_t i = 0; i < t->frame.size(); ++i) all.push_back({t->frame[i], t->At(i)});
    for (size_t i = 0; i < count; ++i)
        if (f[i] >= 0 && f[i] <= frames) all.push_back({f[i], values + i * w});
    // Old keys were pushed first and a stable sort keeps that order within a frame, so the last
    // entry of a frame is the newest.
    std::stable_sort(all.begin(), all.end(),
                     [](const Entry& a, const Entry& b) { return a.frame < b.frame; });
    Track merged(t->width);
    for (size_t i = 0; i < all.size(); ++i) {
        if (i + 1 < all.size() && all[i + 1].frame == all[i].frame) continue;
        merged.frame.push_back(all[i].frame);
        merged.value.insert(merged.value.end(), all[i].value, all[i].value + w);
    }
    *t = std::move(merged);
}

const float* TAnimationKeys::Key(int bit, int f) const {
    const Track* t = TrackOf(bit);
    if (!t) return nullptr;
    auto at = std::lower_bound(t->frame.begin(), t->frame.end(), f);
    return at != t->frame.end() && *at == f ? t->At(size_t(at - t->frame.begin())) : nullptr;
}

int TAnimationKeys::Flags(int f) const {
    int bits = 0;
    for (int bit : {POSITION, SCALE, ROTATION})
        if (HasKey(f, bit)) bits |= bit;
    return bits;
}

// A negative last frame counts as 0. Growing only raises the limit and adds no keys.
void TAnimationKeys::Resize(int lastFrame) {
    if (lastFrame < 0) lastFrame = 0;
    frames = lastFrame;
    for (Track* t : {&position_, &scale_, &rotation_}) t->CutFrom(lastFrame + 1);
}

void TAnimationKeys::Append(const TAnimationKeys* other, int t, int u) {
    if (!other) {
        // Cuts keys after t before growing, so none of them turn up in the new range. The key on t
        // itself stays.
        Resize(t);
        Resize(t + u);
        return;
    }
    for (int bit : {POSITION, SCALE, ROTATION}) {
        Track& dst = *TrackOf(bit);
        const Track& src = *other->TrackOf(bit);
        // Here the old key on t goes too, since frame 0 of other lands there. With t = 20, frames
        // 0 and 5 of other become 20 and 25.
        dst.CutFrom(t);
        for (size_t i = 0; i < src.frame.size() && src.frame[i] <= u; ++i) {
            dst.frame.push_back(src.frame[i] + t);
            dst.value.insert(dst.value.end(), src.At(i), src.At(i) + dst.width);
        }
    }
    frames = t + u;
}

// Expects frame to lie within first..last. Example for 0..10 with keys on 2 and 8: frame 9 finds 8
// with tp 1 and, across the wrap, 2 with tn 2 - 9 + 10 = 3, a factor of 1/4. Frame 1 finds 8 with
// tp 3 and 2 with tn 1, a factor of 3/4. A single key serves as both neighbours, so its value
// holds over the whole range.
bool TAnimationKeys::FindPair(int bit, float frame, int first, int last, Pair& out) const {
    const Track* t = TrackOf(bit);
    if (!t) return false;
    // An inverted range shrinks to the single frame first.
    if (last < first) last = first;
    const float length = float(last - first);
    // A key on the whole part of frame counts as the previous one; the next must lie on a later
    // whole frame.
    const int i = int(std::trunc(frame));
    const std::vector<int>& keyed = t->frame;
    // Index of the last key at or before f, or -1.
    auto lastUpTo = [&](int f) {
        return int(std::upper_bound(keyed.begin(), keyed.end(), f) - keyed.begin()) - 1;
    };

    int p = lastUpTo(i);
    if (p >= 0 && keyed[size_t(p)] >= first) {
        out.prev = keyed[size_t(p)], out.tp = frame - float(out.prev);
    } else {  // across the wrap: last follows first
        p = lastUpTo(last);
        if (p < 0 || keyed[size_t(p)] < first) return false;
        out.prev = keyed[size_t(p)], out.tp = frame - float(out.prev) + length;
    }
    out.prevValue = t->At(size_t(p));

    int n = int(std::upper_bound(keyed.begin(), keyed.end(), i) - keyed.begin());
    if (n < int(keyed.size()) && keyed[size_t(n)] <= last) {
        out.next = keyed[size_t(n)], out.tn = float(out.next) - frame;
    } else {  // across the wrap
        n = int(std::lower_bound(keyed.begin(), keyed.end(), first) - keyed.begin());
        if (n >= int(keyed.size()) || keyed[size_t(n)] > last) return false;
        out.next = keyed[size_t(n)], out.tn = float(out.next) - frame + length;
    }
    out.nextValue = t->At(size_t(n));
    return true;
}

bool TAnimationKeys::FindFirst(int bit, int first, int last, int& frame,
                               const float** value) const {
    const Track* t = TrackOf(bit);
    if (!t) return false;
    // The first key at or after first is the only candidate; if it lies past last, the range has
    // none.
    auto at = std::lower_bound(t->frame.begin(), t->frame.end(), first);
    if (at == t->frame.end() || *at > last) return false;
    frame = *at;
    if (value) *value = t->At(size_t(at - t->frame.begin()));
    return true;
}
