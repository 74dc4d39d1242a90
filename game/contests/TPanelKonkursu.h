// The names of the three contest kinds (0 beauty, 1 agility, 2 obedience) and
// of the four contest levels (0..3), from "txt/konkursy.txt".
#pragma once

#include <memory>

#include "platform/Text.h"

class TPanelKonkursu {
public:
    static constexpr int kKinds = 3, kLevels = 4;
    UString konkursTxt[kKinds];  // lines 1..3
    UString rodzajTxt[kLevels];  // lines 4..7

    virtual ~TPanelKonkursu() = default;
    // Reads the names once at start-up (the clock asks them through the
    // wiring).
    virtual void setup(UStringView path = u"txt/konkursy.txt");

    // "" for a kind or level without a name (level 4 after a top-level win,
    // the level below 0 or above 3 that a message may ask for).
    UString kindName(int kind) const;
    UString levelName(int level) const;
};
using TPanelKonkursuPtr = std::shared_ptr<TPanelKonkursu>;

extern TPanelKonkursuPtr gPanelKonkursu;
