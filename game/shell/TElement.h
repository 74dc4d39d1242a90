// Location elements: the fixed interactive objects of a place that are not
// bought equipment (bowls, the sleeping place, the tub's front, the trophy
// shelf, the practice-track entrance). TElement is a catalogue type from
// "data/elementy.dat"; TObElement is one placed in a location.
#pragma once

#include <memory>
#include <vector>

#include "platform/Draw2D.h"
#include "platform/Text.h"
#include "toolkit/gui/TDim.h"

class TElement {
public:
    UString id;  // compared upper-cased
    int nr = 0;
    TImagePtr img;  // null when its file is missing: drawn as nothing
    UString name;   // shown when hovered
    UString opis;
    int tx = 0, ty = 0;  // the name's place, relative to the element
    int ady = 0;         // WANNA: depth line deciding whether the tub covers the dog
    TDim point[2];       // floor points (x, z) the dog walks to, in this order
};
using TElementPtr = std::shared_ptr<TElement>;

class TStuff;  // an owned item (the dog's items)

class TObElement {
public:
    TElementPtr _element;                 // null when the catalogue has no such type
    std::shared_ptr<TStuff> _whatsInside;  // a bowl's food or drink; null when empty
    int x = 0, y = 0;                       // the picture's left top corner

    virtual ~TObElement() = default;
    virtual void draw();
    virtual void drawName();
    virtual int isOver();

    // The type id upper-cased, "" without a type.
    UString typeId() const;
};
using TObElementPtr = std::shared_ptr<TObElement>;

extern std::vector<TElementPtr> gListaElementow;

// Start-up: the catalogue in file order.
void loadElements(UStringView path = u"data/elementy.dat");
TElementPtr findElement(UStringView id);
TElementPtr findElementByNr(int nr);
// A placed element of type `id`. An unknown id is reported once per id (a
// message box) and gives an element without a type.
TObElementPtr createObElement(UStringView id);
// Forgets which unknown ids were already reported (tests).
void resetElementReports();
