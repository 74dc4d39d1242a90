// The agility obstacle catalogue (ramp, bar, hoop, tunnel ...) read at
// start-up; the practice track, the contest and the garden equipment draw
// their obstacles from it.
#pragma once

#include <memory>
#include <vector>

#include "platform/Draw2D.h"
#include "platform/Text.h"

class TTrackObject;

class TAgilityObject {
public:
    TImagePtr img[2];  // 0 behind the dog, 1 in front; either may be missing
    int hx[2] = {0, 0}, hy[2] = {0, 0};
    UString id;  // compared upper-cased
    int nr = 0;
    UString name, opis;
    int cena = 0;
    UString animacja;  // the dog's animation for passing it
    int minOd = 0;
    int width = 0;
    int punkty = 0;

    virtual ~TAgilityObject() = default;
    // Image `index` (0 or 1) with its handle at (x, y); nothing when missing.
    virtual void draw(float x, float y, int index) const;
};
using TAgilityObjectPtr = std::shared_ptr<TAgilityObject>;

extern std::vector<TAgilityObjectPtr> gAgilityObjects;

// Start-up, before the house equipment (which refers to obstacles).
void loadAgilityObjects(UStringView path = u"data/agilityObjects.dat");
// Ignoring case; null when none.
TAgilityObjectPtr findAgilityObject(UStringView id);
// A uniformly random element, or null for an empty list.
TAgilityObjectPtr randomAgilityObject(const std::vector<TAgilityObjectPtr>& list);

// A track slot's obstacle at the slot's place; an empty slot draws nothing.
void drawTrackObject(const TTrackObject& slot, float x, float y, int index);
