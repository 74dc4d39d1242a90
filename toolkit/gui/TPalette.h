// The game's colours for what code draws, from the art direction's palette.
// Texts on cream and honey take the inks; texts on a brown plate or a dark
// panel take the light colours. Each keeps 4.5:1 against what it is drawn on.
#pragma once

#include "toolkit/gui/TDim.h"

namespace palette {
// Inks, for cream paper, honey and the light pictures.
constexpr TRGB kBrown{0x4E, 0x34, 0x2E};      // text, outlines
constexpr TRGB kBrownSoft{0x7B, 0x5E, 0x57};  // quieter text, paw prints
constexpr TRGB kBrownDark{0x3E, 0x27, 0x23};  // the empty part of a bar on a dark panel
constexpr TRGB kHoneyInk{0x8A, 0x5A, 0x12};   // a highlight on cream
constexpr TRGB kGrassInk{0x3E, 0x6B, 0x1F};   // a gain on cream
constexpr TRGB kTealInk{0x00, 0x69, 0x5C};    // prices and places on cream
constexpr TRGB kBerryInk{0xA8, 0x32, 0x4A};   // a warning on cream
// Light colours, for brown plates and dark panels.
constexpr TRGB kCream{0xFF, 0xF4, 0xE0};
constexpr TRGB kHoneyLight{0xF8, 0xCB, 0x6A};  // a highlight
constexpr TRGB kGrassLight{0xC5, 0xE1, 0xA5};  // a gain
constexpr TRGB kTealLight{0x80, 0xCB, 0xC4};   // prices and places
constexpr TRGB kBerryLight{0xF4, 0xA3, 0xB0};  // a warning
}  // namespace palette
