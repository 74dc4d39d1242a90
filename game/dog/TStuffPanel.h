// One tile of the belongings screen and the shop: an owned item, a
// catalogue item or nothing, on the tile background; the hovered tile grows.
#pragma once

#include <memory>
#include <vector>

#include "game/dog/TStuff.h"
#include "platform/Draw2D.h"
#include "toolkit/gui/TDim.h"

class TStuffPanel;
using TStuffPanelPtr = std::shared_ptr<TStuffPanel>;

class TStuffPanel {
public:
    TDim dim;             // the grid cell: x the column, y the row
    TStuffPtr stuff;      // an owned item (the belongings), or
    TStuffItemPtr item;   // a catalogue item (the shop); both null: an empty tile
    int visible = 1;
    float dPanelSc = 1, panelSc = 1;  // the background's target and scale
    float dImgSc = 1, imgSc = 1;      // the picture's

    // "gfx/gui/panelPrzedmiotow/panelik.png", handle centred; its size is
    // the tile's and sets the grid.
    static TImagePtr panelikImg;
    static void loadImage();
    static int tileWidth();
    static int tileHeight();

    static TStuffPanelPtr create(int n, int columns, TStuffPtr stuff, TStuffItemPtr item);

    // The catalogue item shown, or null for an empty tile.
    TStuffItemPtr shown() const;
    // The tile's centre for the grid's first centre `origin`.
    int centreX(const TDim& origin) const;
    int centreY(const TDim& origin) const;
    void draw(const TDim& origin) const;
    // One frame: toward the hovered sizes while `over` and not empty.
    void update(bool over);
    int isOver(const TDim& origin) const;
    // The picture's drawing scale: fitted into the tile, then grown with it.
    float countScale(const TImagePtr& image) const;
};

// The hover step both screens share: the first visible tile under the
// pointer is moved to the end (drawn on top) and grows, the tiles before it
// shrink back, the ones after it wait for the next frame; with none under
// the pointer all shrink. The hovered tile, or null.
TStuffPanelPtr hoverTiles(std::vector<TStuffPanelPtr>& tiles, const TDim& origin);
