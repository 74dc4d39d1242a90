// Small text helpers shared by the toolkit and the screens: the toolkit's
// fatal error, quote stripping, the splitters, tag extraction for schemas,
// and the shortened and word-wrapped text drawing.
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "platform/Text.h"

class TFont;
using TFontPtr = std::shared_ptr<TFont>;

// Prints " >> BLAD! << : " + text on standard output, shows the text in the
// message box and ends the program with status 1.
[[noreturn]] void fatalError(UStringView text);

UString stripQuotes(UStringView text);  // without any '"'

// Splits at `separator`. With a bracket pair (`open` and `close` not empty,
// one character each) separators inside brackets do not split and the
// bracket characters are dropped. Consecutive separators give empty pieces;
// an empty last piece is dropped; an empty text gives no pieces.
std::vector<UString> splitOutsideBrackets(UStringView text, UStringView separator,
                                          UStringView open = u"", UStringView close = u"");
// The same, and double quotes (kept in the pieces) protect separators too.
std::vector<UString> splitOutsideQuotes(UStringView text, UStringView separator,
                                        UStringView open = u"", UStringView close = u"");

int isAllDigits(UStringView text);  // 1 when every character is 0-9 (also for "")

// The texts enclosed by the one-character tags, e.g. "OVER(200)" -> {"200"}.
// quoteMode 1: double quotes protect tags and are never kept. A nested open
// tag or a stray close tag is a fatal error; a tag open at the end is dropped.
std::vector<UString> extractTagged(UStringView text, char16_t open, char16_t close,
                                   int quoteMode = 1);
// The text with every tagged part removed, e.g. "OVER(200)" -> "OVER".
UString removeTagged(UStringView text, char16_t open, char16_t close, int quoteMode = 1);

// The elements that are not empty after trimming (kept untrimmed), in order.
std::vector<UString> dropBlank(const std::vector<UString>& items);

// String.ParseFloat / String.ParseInt: leading white space skipped, the
// longest prefix that reads as a number converted, nothing convertible gives 0.
float parseFloatPrefix(UStringView text);
int parseIntPrefix(UStringView text);

// Measures a text in pixels (StringWidth of the current font when drawing).
using TTextMeasure = std::function<int(UStringView)>;

// ".." + the longest tail of `text` that fits `width`; "" when none fits.
UString textTail(UStringView text, float width, const TTextMeasure& measure);
// Draws textTail with the current font at (x, y) and returns it.
UString drawTextTail(UStringView text, int x, int y, float width);

enum TTextAlign { ALIGN_LEFT = 0, ALIGN_RIGHT = 1, ALIGN_CENTER = 2, ALIGN_JUSTIFY = 3 };
TTextAlign parseTextAlign(UStringView align);  // trimmed, any case; unknown -> LEFT

// One piece of text that drawTextBox draws at (x, y).
struct TTextRun {
    UString text;
    float x = 0;
    float y = 0;
};
struct TTextBoxLayout {
    std::vector<TTextRun> runs;
    int height = 0;  // line height x (completed lines + 1)
};
// The word wrapping of drawTextBox without drawing; a word wider than the
// box gets a line of its own.
TTextBoxLayout layoutTextBox(UStringView text, int x, int y, float width, TTextAlign align,
                             int lineHeight, const TTextMeasure& measure);

// Draws `text` word-wrapped into a column `width` pixels wide and returns the
// height used. `font` null keeps the current font; `reserved` is not read;
// `spacing` adds pixels between lines.
int drawTextBox(UStringView text, int x, int y, float width, UStringView align, int reserved,
                const TFontPtr& font, int spacing);
// A pill in the current colour: the rect (x, y, w, h) with a half-round end
// of radius h / 2 beyond each side.
void drawPill(float x, float y, float w, float h);
// A warm-brown pill behind a line of text at (x, y), w x h: light text on it
// reads over any picture.
void drawTextPlate(float x, float y, float w, float h);
// drawTextBox (no spacing) on a plate per line, in `fill`; the colour is
// white afterwards.
int drawPlatedTextBox(UStringView text, int x, int y, float width, UStringView align,
                      const TFontPtr& font, int r, int g, int b);
