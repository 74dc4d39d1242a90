// The game's own pointer: position and button presses sampled once per
// frame, and the named cursors drawn last in every frame.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/Draw2D.h"
#include "platform/Text.h"
#include "toolkit/gui/TDim.h"

class TCursor {
public:
    UString _id;
    TImagePtr _img;       // one image or a strip of frames; handle = hot spot
    uint32_t _time = 0;   // clock reading at which the next frame is due
    int _timeDelta = 0;   // ms per frame, 0 for a still cursor
    int _frame = 0;
    int _maxFrames = 0;   // index of the last frame
    int _hx = 0, _hy = 0;

    // 1 when the frame advanced.
    int update();
    void draw(int x, int y) const;
};
using TCursorPtr = std::shared_ptr<TCursor>;

class TMouse {
public:
    // The mouse made last is the current one (widgets read it); destroying
    // it hands that back to the one before.
    TMouse();
    ~TMouse();
    TMouse(const TMouse&) = delete;
    TMouse& operator=(const TMouse&) = delete;

    std::vector<TCursorPtr> listaKursorow;
    int x = 0, y = 0;
    int px = 0, py = 0;
    int vx = 0, vy = 0;  // previous minus current
    int leftPressed = 0, rightPressed = 0;  // presses since the last update
    int leftHolded = 0, rightHolded = 0;
    int middleHit = 0, middleHold = 0;
    int _v = 1;
    TCursorPtr cur;

    // Once per frame, right after the frame tick.
    void update();
    void draw() const;
    void show() { _v = 1; }
    void hide() { _v = 0; }
    int inRect(int rx, int ry, int w, int h) const;
    // Uses the position and size of the box, not its corners.
    int inDim(const TDim& d) const;

    // Adds a cursor and makes it current. An image is used as it is, still;
    // a path with frames >= 2 is cut into that many cells side by side.
    void loadCursor(UStringView id, const TImagePtr& image, int hx, int hy, int frames,
                    int frameTime);
    void loadCursor(UStringView id, UStringView path, int hx, int hy, int frames, int frameTime);
    // Ignoring case; the last loaded of that name wins; unknown: no change.
    void setCursor(UStringView id);
    // Drops pending presses so that one already counted does not act again.
    void clear();

private:
    void addCursor(const TCursorPtr& cursor);
    TMouse* previous_ = nullptr;
};

// The one mouse of the game.
extern TMouse gMouse;
TMouse* getActiveMouse();
