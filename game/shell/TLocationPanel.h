// The location chooser's tiles, one per place the player can go to, read
// from "data/locs.dat" when the locations are loaded. The chooser screen
// shows, picks and draws them.
#pragma once

#include <memory>
#include <vector>

#include "platform/Draw2D.h"
#include "platform/Text.h"
#include "toolkit/gui/TDim.h"

class TLokacja;

class TLocationPanel {
public:
    TImagePtr img;  // drawn centred
    TDim dim;       // x, y the centre; w, h the common tile frame's size
    float s = 1.0f, ds = 1.0f;
    float a = 1.0f, da = 1.0f;
    int v = 0;  // shown in the current category
    std::shared_ptr<TLokacja> _lokacja;
    int category = 0;  // 0 home, 1 treatments, 2 walks, 3 contests

    // False while hidden; else the pointer in the frame-sized box around the centre.
    int isOver() const;
    // Shown tiles: the scale eases toward its target, which is 1.1 while
    // the tile is hovered or picked.
    void update(bool picked);
    void overed() { ds = 1.1f, da = 1.0f; }
    void notOvered() { ds = 1.0f, da = 1.0f; }
    // Shown tiles: the picture at its scale, the place's title under it.
    void draw() const;

    // "gfx/gui/lokacje/panel_back.png": never drawn, its size is every tile's box.
    static TImagePtr frame;
    static void loadFrame();
};
using TLocationPanelPtr = std::shared_ptr<TLocationPanel>;

// The tiles of the last load, in file order; the chooser takes them.
extern std::vector<TLocationPanelPtr> gLocationPanels;

// Reads the tile file. A tile naming a location that is not loaded is told
// once and left out (it would lead nowhere).
std::vector<TLocationPanelPtr> prepareLocationPanels(UStringView path = u"data/locs.dat");
