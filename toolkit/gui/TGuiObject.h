// The base of every widget: name, visibility, activity, box, colour, fades,
// and the hover and click flags that the widget set reports by name.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

#include "platform/Text.h"
#include "toolkit/gui/TDim.h"

enum { GUI_BUTTON = 0, GUI_TEXT = 3, GUI_ANIMATION = 7, GUI_TEXT_ENTRY = 9 };

// The millisecond clock that widget and cursor animations run on.
uint32_t getGuiTime();
// Wrap-safe comparisons of clock readings.
inline bool timeReached(uint32_t now, uint32_t due) { return int32_t(now - due) >= 0; }
inline bool timePassed(uint32_t now, uint32_t due) { return int32_t(now - due) > 0; }

// The click sound belongs to the game's sound desk, which the toolkit does
// not know: start-up hands it over here. Empty means silent.
void setGuiClickSound(std::function<void()> play);
void playGuiClick();

// Moves `value` toward `target` by `step`, stopping exactly on it.
void approachValue(float& value, float target, float step);

class TGuiObject {
public:
    TGuiObject();
    virtual ~TGuiObject() = default;

    UString _id;
    int _v = 1;  // visible: drawn by the set
    int _a = 1;  // active: reacts to mouse and key
    int _class = GUI_BUTTON;
    TDim dim;
    float _alpha = 1.0f, _dAlpha = 1.0f;
    float _scale = 1.0f, _dScale = 1.0f;
    std::optional<TRGB> rgb = TRGB{};  // empty: no colour of its own
    int _over = 0;
    int _clicked = 0;
    int _holded = 0;
    float wzr = 0.03f;  // fade speed per 60-Hz frame
    int _key = 0;       // shortcut (virtual-key code), 0 for none
    UString opis;       // description, for the screens to show

    virtual int isOveredLong() { return 1; }
    virtual void move(float dx, float dy);
    virtual void setPosition(float x, float y);
    virtual void clear();
    virtual int updateMOver(int x, int y);
    virtual void update(float x, float y);
    virtual void updateClass(int x, int y) { updateMe(x, y); }
    virtual void updateParams();
    virtual void wygasAlpha() { _dAlpha = 0; }
    virtual void wygasScale() { _dScale = 0; }
    virtual void _drawFrame();
    virtual void draw(float x, float y) {}
    virtual void setKey(int code) { _key = code; }
    virtual void setRGB(int r, int g, int b) { rgb = TRGB{r, g, b}; }
    virtual void setState(int v, int a) {
        _v = v;
        _a = a;
    }
    virtual void countDims() {}
    // The kind's own per-frame step.
    virtual void updateMe(int x, int y) {}

protected:
    // The colour to draw in: the widget's own, or white without one.
    void applyColorOrWhite() const;
};
using TGuiObjectPtr = std::shared_ptr<TGuiObject>;
