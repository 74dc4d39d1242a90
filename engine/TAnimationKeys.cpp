#include "engine/TAnimationKeys.h"

#include <cmath>

TAnimationKeys::TAnimationKeys(int lastFrame) { Resize(lastFrame); }

void TAnimationKeys::Resize(int lastFrame) {
    if (lastFrame < 0) lastFrame = 0;
    frames = lastFrame;
    size_t n = size_t(lastFrame) + 1;
    flags.resize(n, 0);
    for (auto* a : {&px, &py, &pz, &sx, &sy, &sz, &qw, &qx, &qy, &qz}) a->resize(n, 0.0f);
}

bool TAnimationKeys::FindPair(int bit, float frame, int first, int last, Pair& out) const {
    if (last < first) last = first;
    const float length = float(last - first);
    const int i = int(std::trunc(frame));

    bool found = false;
    for (int f = i; f >= first && !found; --f)
        if (HasKey(f, bit)) out.prev = f, out.tp = frame - f, found = true;
    for (int f = last; f >= first && !found; --f)  // across the wrap: last follows first
        if (HasKey(f, bit)) out.prev = f, out.tp = frame - f + length, found = true;
    if (!found) return false;

    found = false;
    for (int f = i + 1; f <= last && !found; ++f)
        if (HasKey(f, bit)) out.next = f, out.tn = f - frame, found = true;
    for (int f = first; f <= last && !found; ++f)
        if (HasKey(f, bit)) out.next = f, out.tn = f - frame + length, found = true;
    return found;
}

bool TAnimationKeys::FindFirst(int bit, int first, int last, int& frame) const {
    for (int f = first; f <= last; ++f)
        if (HasKey(f, bit)) {
            frame = f;
            return true;
        }
    return false;
}
