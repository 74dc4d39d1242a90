// A one-line edit field with a blinking block cursor, made by screens in
// code (the dog's name is typed into one).
#pragma once

#include <memory>

#include "platform/Draw2D.h"
#include "toolkit/gui/TGuiObject.h"

class TTextEntry;
using TTextEntryPtr = std::shared_ptr<TTextEntry>;

class TTextEntry : public TGuiObject {
public:
    TTextEntry();

    UString _txt;
    TFontPtr _font;
    int _maxZnakow = 10;
    float _curWidth = 0, _curHeight = 0;  // the cursor block: width of "A", font height
    uint32_t _czas = 0;                   // clock reading of the next blink
    int _trigger = 0;                     // cursor shown
    int _interwal = 300;                  // blink interval, ms
    bool _full = false;                   // a character was refused: the text is as long as allowed

    // One typed character per frame: Backspace deletes, Enter reports the
    // field as clicked, accepted characters are appended up to the limit.
    void updateMe(int x, int y) override;
    // 1 for A-Z, a-z, the blank and the Polish letters (as typed, UTF-16).
    virtual int _properChar(int code) const;
    virtual void setInterwal(int ms) { _interwal = ms; }
    virtual UString getTxt() const { return _txt; }
    virtual void setTxt(UStringView text) {
        _txt = UString(text);
        _full = false;
    }
    void draw(float x, float y) override;
};

TTextEntryPtr createTextEntry(UStringView id, const TFontPtr& font, int x, int y, int width,
                              int maxChars, int active, int visible);
