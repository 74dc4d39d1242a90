// Garden decorations: the pictures of "data/elementyTla.dat" (the practice
// track's ground and hedge ...) and a decoration placed on a background.
#pragma once

#include <memory>
#include <vector>

#include "platform/Draw2D.h"
#include "toolkit/gui/TDim.h"

class TElementData {
public:
    TImagePtr img;  // handle at (hx, hy)
    int id = 0;
    int hx = 0, hy = 0;

    virtual ~TElementData() = default;
    virtual void draw(float x, float y) const { DrawImage(img, x, y); }
};
using TElementDataPtr = std::shared_ptr<TElementData>;

class TElementOgrodu {
public:
    TDim dim;
    TElementDataPtr ED;

    virtual ~TElementOgrodu() = default;
    virtual void draw(float x, float y) const;
};
using TElementOgroduPtr = std::shared_ptr<TElementOgrodu>;

extern std::vector<TElementDataPtr> gGardenElementData;

// Start-up (the location backgrounds draw the decorations through the
// wiring).
void loadGardenElementData(UStringView path = u"data/elementyTla.dat");
// The first entry with that number, or null.
TElementDataPtr findGardenElementData(int id);
