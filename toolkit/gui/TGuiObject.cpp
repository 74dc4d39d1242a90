/*
 * Gives the widget kinds their shared per-frame behaviour: hover, clicks, shortcut keys and fades.
 * update rebuilds _over and _clicked from the active mouse and the key, plays the click sound,
 * then lets the kind take its own step through updateClass and moves the fades on in updateParams.
 * It reads what the mouse last sampled, so TMouse::update has to run earlier in the frame.
 */
#include "toolkit/gui/TGuiObject.h"

#include "platform/Clock.h"
#include "platform/Draw2D.h"
#include "platform/Input.h"
#include "toolkit/TDeltaTime.h"
#include "toolkit/gui/TMouse.h"

namespace {
std::function<void()>& clickSound() {
    static std::function<void()> play;
    return play;
}
}  // namespace

// The clamp keeps a fade from swinging around its target: 0.99 going to 1 by 0.03 ends on 1, not
// 1.02.
void approachValue(float& value, float target, float step) {
    if (value > target) {
        value -= step;
        if (value < target) value = target;
    } else if (value < target) {
        value += step;
        if (value > target) value = target;
    }
}

uint32_t getGuiTime() { return ClockMillis(); }

void setGuiClickSound(std::function<void()> play) { clickSound() = std::move(play); }

void playGuiClick() {
    if (clickSound()) clickSound()();
}

TGuiObject::TGuiObject() { clear(); }

void TGuiObject::clear() {
    _v = 1;
    _a = 1;
    _over = 0;
    _clicked = 0;
}

void TGuiObject::move(float dx, float dy) {
    dim.x += dx;
    dim.y += dy;
    dim.x1 = int(float(dim.x1) + dx);
    dim.y1 = int(float(dim.y1) + dy);
    dim.x2 = int(float(dim.x2) + dx);
    dim.y2 = int(float(dim.y2) + dy);
}

void TGuiObject::setPosition(float x, float y) {
    // The shift is cut to whole pixels so that the integer corners move exactly as far as dim.x
    // and dim.y do.
    move(float(int(x - dim.x)), float(int(y - dim.y)));
}

int TGuiObject::updateMOver(int x, int y) {
    // Lets a kind that overrides countDims refresh its corners before they are tested.
    countDims();
    if (!dim.hasArea()) return 0;
    const TMouse* mouse = getActiveMouse();
    if (!mouse) return 0;
    return x + dim.x1 <= mouse->x && mouse->x <= x + dim.x2 && y + dim.y1 <= mouse->y &&
           mouse->y <= y + dim.y2;
}

void TGuiObject::update(float x, float y) {
    _clicked = 0;
    _over = 0;
    if (_v && _a && updateMOver(int(x), int(y))) {
        const TMouse* mouse = getActiveMouse();
        _over = 1;
        _clicked = mouse->leftPressed;
        _holded = mouse->leftHolded;
    }
    // The shortcut needs _a but not _v, so an active widget answers its key even while hidden or
    // away from the pointer.
    if (_a && _key != 0 && KeyHitCount(_key) != 0) {
        _clicked = 1;
        _over = 1;
    }
    if (_clicked) playGuiClick();
    updateClass(int(x), int(y));
    updateParams();
}

void TGuiObject::updateParams() {
    // With a gFrameDelta of 1 and the default wzr of 0.03, a fade from 1 to 0 takes 34 frames.
    const float step = wzr * gFrameDelta;
    approachValue(_scale, _dScale, step);
    approachValue(_alpha, _dAlpha, step);
}

void TGuiObject::_drawFrame() {
    SetColor(255, 0, 0);
    SetAlpha(1);
    SetScale(1, 1);
    DrawLine(float(dim.x1), float(dim.y1), float(dim.x2), float(dim.y1));
    DrawLine(float(dim.x2), float(dim.y1), float(dim.x2), float(dim.y2));
    DrawLine(float(dim.x2), float(dim.y2), float(dim.x1), float(dim.y2));
    DrawLine(float(dim.x1), float(dim.y2), float(dim.x1), float(dim.y1));
    SetColor(255, 255, 255);
}

void TGuiObject::applyColorOrWhite() const {
    if (rgb)
        SetColor(rgb->r, rgb->g, rgb->b);
    else
        SetColor(255, 255, 255);
}
