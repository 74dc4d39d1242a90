/*
 * Edits one line of text from typed characters and draws it with a blinking cursor. The base
 * update reaches updateMe through updateClass, which takes at most one character and then runs the
 * blink timer. draw keeps the end of a long text in view and puts the cursor after what is shown.
 */
#include "toolkit/gui/TTextEntry.h"

#include "platform/Input.h"
#include "toolkit/TextHelpers.h"

TTextEntry::TTextEntry() { _class = GUI_TEXT_ENTRY; }

int TTextEntry::_properChar(int code) const {
    static constexpr char16_t kPolish[] = u"ąćęłńóśźżĄĆĘŁŃÓŚŹŻ";
    // The array includes the literal's closing zero, which the p != 0 test keeps from matching.
    for (char16_t p : kPolish)
        if (p != 0 && code == p) return 1;
    return (code >= 65 && code <= 90) || (code >= 97 && code <= 122) || code == 32;
}

void TTextEntry::updateMe(int x, int y) {
    const int code = NextTypedChar();
    if (code == 8) {
        if (!_txt.empty()) _txt.pop_back();
        _full = false;
    } else if (code == 13) {
        // The base update has already passed its click sound by now, so Enter sets the flag
        // silently; it lasts until the next update.
        _clicked = 1;
    } else if (code != 0 && _properChar(code)) {
        // _full marks a refusal, not a filled field: with a limit of 10 the tenth character leaves
        // it false and the eleventh sets it.
        _full = int(_txt.size()) >= _maxZnakow;
        if (!_full) _txt.push_back(char16_t(code));
    }
    const uint32_t now = getGuiTime();
    if (timePassed(now, _czas)) {
        _czas = now + uint32_t(_interwal);
        _trigger = !_trigger;
    }
}

void TTextEntry::draw(float x, float y) {
    SetScale(_scale, _scale);
    SetAlpha(_alpha);
    applyColorOrWhite();
    if (_font) SetCurrentFont(_font);
    const float px = x + dim.x, py = y + dim.y;
    UString shown = _txt;
    if (float(StringWidth(_txt)) < float(dim.w))
        DrawString(_txt, px, py);
    else
        shown = drawTextTail(_txt, int(px), int(py), float(dim.w));
    if (_trigger) DrawRect(px + float(StringWidth(shown)) + 2, py, _curWidth, _curHeight);
}

TTextEntryPtr createTextEntry(UStringView id, const TFontPtr& font, int x, int y, int width,
                              int maxChars, int active, int visible) {
    auto e = std::make_shared<TTextEntry>();
    e->_id = UString(id);
    e->_font = font;
    // The measurements below use the current font, so it must be selected first; with a null font
    // they come from whichever font is current.
    if (font) SetCurrentFont(font);
    e->dim = createDim(x, y);
    e->dim.w = width;
    e->dim.h = FontHeight();
    e->_curWidth = float(StringWidth(u"A"));
    e->_curHeight = float(FontHeight());
    e->_trigger = 1;
    e->_czas = getGuiTime() + uint32_t(e->_interwal);
    e->_maxZnakow = maxChars;
    e->rgb = TRGB{};
    e->_a = active;
    e->_v = visible;
    return e;
}
