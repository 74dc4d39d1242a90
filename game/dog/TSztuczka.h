// The trick catalogue. A trick is also its own icon button: the in-game
// trick bar and the training screen move and scale the icons.
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "platform/Draw2D.h"
#include "platform/Text.h"
#include "toolkit/gui/TDim.h"

class TSztuczka {
public:
    // The trick bars draw and hover the icons at this scale of their pictures.
    static constexpr float kBarScale = 0.7f;

    int nr = 0;  // 1..N in file order
    UString id;  // compared upper-cased
    TImagePtr img;
    float ds = 0;  // target icon scale
    float s = 0;   // current icon scale
    UString title;
    int score = 0;     // obedience contest points
    UString animName;  // the trick animation(s) performing it
    TDim dim;          // current icon centre and size
    TDim dDim;         // target icon centre

    virtual ~TSztuczka() = default;
    virtual void draw(float scale) const;
    // 1 while the dog is not performing a trick.
    virtual int ok() const;
    // The pointer is over the icon at that scale (and, for over, ok()).
    virtual int over(float scale) const;
    virtual int over2(float scale) const;
    // Eases the scale toward ds and glides the icon toward dDim.
    virtual void update();
    virtual void countDimensions();

    // The dog's answer (the wiring's): whether it performs a trick now.
    // Unset: never.
    static std::function<bool()> isPlayingTrick;
};
using TSztuczkaPtr = std::shared_ptr<TSztuczka>;

extern std::vector<TSztuczkaPtr> gListaSztuczek;

void loadTricks(UStringView path = u"data/sztuczki.dat");
// Prints one line per entry compared ("ENTRY - WANTED", upper-cased); null
// when none matches.
TSztuczkaPtr findTrick(UStringView id);
