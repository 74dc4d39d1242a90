// The agility contest's background pieces: the catalogue of
// "data/elementyTlaAgility.dat" (the ground tile, trees, clouds) read at
// start-up, and a piece placed in the scenery of a run.
#pragma once

#include <memory>
#include <vector>

#include "platform/Draw2D.h"
#include "platform/Text.h"

class TElementTla {
public:
    TImagePtr img;  // handle at (hx, hy)
    int id = 0;     // the contest's ground tile is number 5
    UString typ;    // upper-cased: "DRZEWKO" (tree), "CHMURKA" (cloud) ...
    int hx = 0, hy = 0;

    virtual ~TElementTla() = default;
};
using TElementTlaPtr = std::shared_ptr<TElementTla>;

// One piece placed in a scenery: its handle's place on the screen and, for
// a cloud, its drift per frame.
class TOBElementTla {
public:
    TElementTlaPtr element;
    float x = 0, y = 0;
    float speed = 0;

    virtual ~TOBElementTla() = default;
    // The piece's picture at (x, y); nothing without a piece or picture.
    virtual void draw() const;
    // Its picture's width, 0 without one.
    int width() const;
};
using TOBElementTlaPtr = std::shared_ptr<TOBElementTla>;

extern std::vector<TElementTlaPtr> gAgilityBgElements;

// Start-up: a new list in file order (numbers truncated, kinds upper-cased,
// pictures through the reporting loader).
void loadAgilityBgElements(UStringView path = u"data/elementyTlaAgility.dat");
// The first piece with that number, or null.
TElementTlaPtr findAgilityBgElement(int id);
// A uniformly random piece of that kind (ignoring case), or null.
TElementTlaPtr randomAgilityBgElement(UStringView kind);
