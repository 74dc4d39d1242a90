/*
 * Samples the pointer and buttons once per frame and animates and draws the current cursor.
 * Constructing a TMouse makes it the one getActiveMouse returns, which is how widgets reach it.
 * Both loadCursor forms end in addCursor, which stores the cursor and selects it; update then
 * advances the selected cursor and draw shows it at the sampled position.
 */
#include "toolkit/gui/TMouse.h"

#include "platform/Input.h"
#include "toolkit/gui/TGuiObject.h"

namespace {
// A function-local static is ready on first use, so the constructor of the global gMouse can call
// this before main starts.
TMouse*& activeMouse() {
    static TMouse* mouse = nullptr;
    return mouse;
}

// A cursor named `id` whose hot spot is (hx, hy) in its picture.
TCursorPtr newCursor(UStringView id, int hx, int hy) {
    auto cursor = std::make_shared<TCursor>();
    cursor->_id = UString(id);
    cursor->_hx = hx;
    cursor->_hy = hy;
    return cursor;
}
}  // namespace

TMouse gMouse;

TMouse* getActiveMouse() { return activeMouse(); }

int TCursor::update() {
    if (_timeDelta <= 0 || _maxFrames <= 0) return 0;
    const uint32_t now = getGuiTime();
    if (!timeReached(now, _time)) return 0;
    // Counted from now rather than from the old due time, so a long pause advances the cursor by
    // one frame instead of a burst.
    _time = now + uint32_t(_timeDelta);
    if (++_frame > _maxFrames) _frame = 0;
    return 1;
}

void TCursor::draw(int x, int y) const {
    SetColor(255, 255, 255);
    SetScale(1, 1);
    SetAlpha(1);
    const int frame = (_frame > 0 && _maxFrames > 0) ? _frame : 0;
    DrawImage(_img, float(x), float(y), frame);
}

TMouse::TMouse() : previous_(activeMouse()) { activeMouse() = this; }

// previous_ is a plain pointer, so nested mice must be destroyed in the reverse order of their
// creation.
TMouse::~TMouse() {
    if (activeMouse() == this) activeMouse() = previous_;
}

void TMouse::update() {
    leftPressed = MouseHitCount(1);
    rightPressed = MouseHitCount(2);
    leftHolded = IsMouseDown(1);
    rightHolded = IsMouseDown(2);
    middleHit = MouseHitCount(3);
    middleHold = IsMouseDown(3);
    // The old position has to be saved before x and y are overwritten. A move from 100 to 110
    // gives vx = -10.
    px = x;
    py = y;
    x = PointerX();
    y = PointerY();
    vx = px - x;
    vy = py - y;
    if (cur) cur->update();
}

void TMouse::draw() const {
    if (_v && cur) cur->draw(x, y);
}

int TMouse::inRect(int rx, int ry, int w, int h) const {
    return rx <= x && x <= rx + w && ry <= y && y <= ry + h;
}

int TMouse::inDim(const TDim& d) const {
    return d.x <= float(x) && float(x) <= d.x + float(d.w) && d.y <= float(y) &&
           float(y) <= d.y + float(d.h);
}

void TMouse::loadCursor(UStringView id, const TImagePtr& image, int hx, int hy, int frames,
                        int frameTime) {
    TCursorPtr cursor = newCursor(id, hx, hy);
    cursor->_img = image;
    addCursor(cursor);
}

void TMouse::loadCursor(UStringView id, UStringView path, int hx, int hy, int frames,
                        int frameTime) {
    TCursorPtr cursor = newCursor(id, hx, hy);
    // The whole picture is loaded first to learn its size: 128 by 32 with 4 frames gives cells of
    // 32 by 32 and a last index of 3. If it does not load, the cursor is still added, without an
    // image.
    TImagePtr whole = LoadImageFile(path, IMG_DEFAULT);
    if (frames < 2 || !whole) {
        cursor->_img = whole;
    } else {
        cursor->_img = LoadImageCells(path, ImageWidth(whole) / frames, ImageHeight(whole), 0,
                                      frames, IMG_DEFAULT);
        cursor->_maxFrames = frames - 1;
        cursor->_timeDelta = frameTime;
        // The first frame is shown for a whole frame time too.
        cursor->_time = getGuiTime() + uint32_t(frameTime > 0 ? frameTime : 0);
    }
    addCursor(cursor);
}

void TMouse::addCursor(const TCursorPtr& cursor) {
    listaKursorow.push_back(cursor);
    cur = cursor;
    // With the handle on the hot spot, drawing at the pointer position puts that pixel under the
    // pointer.
    if (cursor->_img) SetImageHandle(cursor->_img, float(cursor->_hx), float(cursor->_hy));
}

void TMouse::setCursor(UStringView id) {
    for (auto it = listaKursorow.rbegin(); it != listaKursorow.rend(); ++it) {
        if (SameIgnoringCase((*it)->_id, id)) {
            cur = *it;
            return;
        }
    }
}

void TMouse::clear() {
    // The sampled fields are zeroed as well, because widgets updated later in the same frame read
    // those and not the platform's counts.
    ClearMouse();
    leftPressed = 0;
    leftHolded = 0;
    rightPressed = 0;
    rightHolded = 0;
}
