// The named frame lists of an animated button.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "platform/Text.h"

class TAnimData {
public:
    static constexpr int kMaxAnims = 10;

    // Frame numbers (1-based cells) of each animation, in schema order.
    std::array<std::vector<int>, kMaxAnims> frameN;
    std::array<int, kMaxAnims> frames{};     // frames of each animation
    std::array<int, kMaxAnims> maxFrames{};  // the same count; bounds playback
    int anims = 0;
    std::array<UString, kMaxAnims> animName;  // upper-cased; "" is a free slot
    int animFrames = 0;                       // highest frame number of all
    uint32_t animTime = 0;                    // clock reading of the next frame
    std::array<int, kMaxAnims> frameDelta{};  // ms per frame of each animation

    // Index of the name, registering it when new; an eleventh name is fatal.
    int dodajNazwe(UStringView name);
    // Index of a registered name; fatal when there is none.
    int getAnimByName(UStringView name) const;
    void addFrame(int anim, int frame);
    // Stores and returns the highest frame number.
    int liczbaKlatek();
};
