/*
 * Builds text widgets from declarations and draws them wrapped and aligned. createFromList gathers
 * the entries in whatever order they come and builds the widget through createText. Drawing and
 * measuring share drawBox, whose result is the height, so a text's height becomes known by drawing
 * it.
 */
#include "toolkit/gui/TText.h"

#include "toolkit/TTxtFile.h"
#include "toolkit/TextHelpers.h"
#include "toolkit/gui/TVexFont.h"

namespace {
// Without a width a text wraps nowhere.
constexpr int kNoWrap = 10000000;

// The fallback decides what an unknown word means: setAlign passes the present alignment and so
// keeps it, while createText passes TEXT_LEFT.
int alignCode(UStringView word, int fallback) {
    const UString w = UpperCase(Trim(word));
    if (w == u"LEFT") return TEXT_LEFT;
    if (w == u"RIGHT") return TEXT_RIGHT;
    if (w == u"CENTER") return TEXT_CENTER;
    if (w == u"JUSTIFY") return TEXT_JUSTIFY;
    return fallback;
}
}  // namespace

TText::TText() { _class = GUI_TEXT; }

void TText::setAlign(UStringView word) { _align = alignCode(word, _align); }

// drawTextBox takes the alignment as a word, so the code is turned back into one here; a code
// outside the enum reads as LEFT.
UString TText::alignWord() const {
    switch (_align) {
    case TEXT_RIGHT: return u"RIGHT";
    case TEXT_CENTER: return u"CENTER";
    case TEXT_JUSTIFY: return u"JUSTIFY";
    default: return u"LEFT";
    }
}

int TText::drawBox(float x, float y) {
    // A text without a colour of its own is drawn black, unlike the white of applyColorOrWhite.
    if (rgb)
        SetColor(rgb->r, rgb->g, rgb->b);
    else
        SetColor(0, 0, 0);
    SetAlpha(_alpha);
    SetScale(_scale, _scale);
    return drawTextBox(_txt, int(x + dim.x), int(y + dim.y), float(dim.w), alignWord(),
                       int(_adh), _font, int(_adW));
}

void TText::draw(float x, float y) {
    // A fully faded text skips the drawing, so dim.h keeps the height from the last time it was
    // drawn.
    if (_alpha == 0) return;
    dim.h = drawBox(x, y);
}

int TText::countW() { return drawBox(0, 0); }

UString TText::odczytajTekst(UStringView ref) { return resolveTextReference(ref); }

TTextPtr createText(UStringView id, UStringView text, int x, int y, int w, const TFontPtr& font,
                    UStringView align, int visible, int active) {
    auto t = std::make_shared<TText>();
    t->_id = UString(id);
    t->_txt = UString(text);
    t->dim = createDim(x, y);
    t->dim.w = w;
    t->_font = font;
    t->_align = alignCode(align, TEXT_LEFT);
    t->_v = visible;
    t->_a = active;
    t->rgb = TRGB{};
    return t;
}

TTextPtr TText::createFromList(UStringView name, const TEntryList& entries) {
    std::vector<int> pos{0, 0, kNoWrap};
    UString txt, align = u"LEFT";
    TFontPtr font;
    std::optional<TRGB> colour = TRGB{};
    int visible = 1, active = 1;
    // A repeated key overwrites the earlier value, and unknown keys are passed over.
    for (const TSimpleEntry& e : entries) {
        const UString key = entryKey(e);
        if (key == u"POSITION") {
            const size_t given = splitOutsideBrackets(e._value, u" ").size();
            pos = entryInts(e._value, 3);
            // entryInts reads a missing width as 0, so the parts are counted separately: "10 20"
            // becomes 10, 20, kNoWrap, while an explicit third number is kept.
            if (given < 3) pos[2] = kNoWrap;
        } else if (key == u"TXT") {
            txt = entryText(e._value);
        } else if (key == u"FONT") {
            // An unknown font is fatal here, so fonts must be declared before the texts that name
            // them.
            font = requireFont(e._value);
        } else if (key == u"RGB") {
            const std::vector<int> c = entryInts(e._value, 3);
            // A red of -1 means no own colour, whatever the other two numbers are.
            colour = c[0] == -1 ? std::nullopt : std::optional<TRGB>(TRGB{c[0], c[1], c[2]});
        } else if (key == u"ALIGN") {
            align = e._value;
        } else if (key == u"VISIBLE") {
            visible = entryTrue(e._value);
        } else if (key == u"ACTIVE") {
            active = entryTrue(e._value);
        }
    }
    TTextPtr t = createText(name, txt, pos[0], pos[1], pos[2], font, align, visible, active);
    // createText has set the default colour, so the declared one must be stored after it.
    t->rgb = colour;
    return t;
}
