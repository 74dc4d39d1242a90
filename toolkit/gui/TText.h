// Static, word-wrapped, aligned texts declared in screen files.
#pragma once

#include <memory>

#include "platform/Draw2D.h"
#include "toolkit/gui/TGuiObject.h"
#include "toolkit/gui/TSimpleEntry.h"

// The text widget's own alignment codes.
enum { TEXT_RIGHT = 0, TEXT_LEFT = 1, TEXT_CENTER = 2, TEXT_JUSTIFY = 3 };

class TText;
using TTextPtr = std::shared_ptr<TText>;

class TText : public TGuiObject {
public:
    TText();

    int _align = TEXT_LEFT;
    UString _txt;
    float _adh = 0;  // handed to the wrapped drawing, which does not read it
    float _adW = 0;  // extra pixels between lines
    TFontPtr _font;  // null: the current font

    // The box: dim.x/y the top-left, dim.w the wrapping width, dim.h the
    // height as last drawn. The corners stay 0: a text is never hovered.

    // LEFT, RIGHT, CENTER or JUSTIFY in any case; another word changes nothing.
    virtual void setAlign(UStringView word);
    // The height the text takes, drawing it as draw does, without storing it.
    virtual int countW();
    void updateMe(int x, int y) override {}
    void draw(float x, float y) override;

    UString alignWord() const;

    static TTextPtr createFromList(UStringView name, const TEntryList& entries);
    // Resolves a "[file|n]" reference to that line of the file.
    static UString odczytajTekst(UStringView ref);

private:
    int drawBox(float x, float y);
};

TTextPtr createText(UStringView id, UStringView text, int x, int y, int w, const TFontPtr& font,
                    UStringView align, int visible, int active);
