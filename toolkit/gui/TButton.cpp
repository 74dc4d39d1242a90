/*
 * Builds, animates and draws the six kinds of button. CreateFromList gathers the values of a
 * declaration and hands them to the factory of its kind, which sets the anchor, the picture or
 * font, and the box around the anchor. On each update, updateMe turns the inherited mouse state
 * into scale and alpha targets or a change of animation; draw then shows the result through
 * currentCell or drawCaption. Font, colour, alpha and scale are shared drawing state, so measuring
 * and drawing code sets them again instead of relying on earlier values.
 */
#include "toolkit/gui/TButton.h"

#include "toolkit/TDeltaTime.h"
#include "toolkit/TextHelpers.h"
#include "toolkit/gui/TGuiFatal.h"
#include "toolkit/gui/TVexFont.h"

namespace {

// A frame number longer than this can never name a cell of a strip.
constexpr size_t kMaxFrameDigits = 6;

// Size and corners stay 0 here, so the calling factory has to fill the box before the button
// covers any area.
TButtonPtr makeButton(UStringView id, int typ, int x, int y, int visible, int active) {
    auto b = std::make_shared<TButton>();
    b->_id = UString(id);
    b->_v = visible;
    b->_a = active;
    b->_typ = typ;
    b->dim = createDim(x, y);
    return b;
}

// BLEND and FSTEP buttons differ only in their type and how many cells the
// strip holds; both start with the highlight faded out.
TButtonPtr makeStripButton(UStringView id, int typ, int frames, UStringView path, int x, int y,
                           int dir, int visible, int active) {
    TButtonPtr b = makeButton(id, typ, x, y, visible, active);
    // loadStrip reads _dir to choose the cutting direction, so it must be set before that call.
    b->_dir = dir;
    b->frames = frames;
    b->_buttonAlpha = 0;
    b->loadStrip(path, frames);
    return b;
}

// A first component of -1 means no colour: an outline is then not drawn, and a caption falls back
// to white.
std::optional<TRGB> colourValue(UStringView value) {
    const std::vector<int> c = entryInts(value, 3);
    if (c[0] == -1) return std::nullopt;
    return TRGB{c[0], c[1], c[2]};
}

// The position in the list is the type number, so its order must match the enum in TButton.h:
// BLEND_BUTTON is found at 2. Case matters, and -1 makes CreateFromList return null.
int typFromName(UStringView name) {
    static const char16_t* const names[] = {u"SIMPLE_BUTTON", u"ANIM_BUTTON",
                                            u"BLEND_BUTTON",  u"FSTEP_BUTTON",
                                            u"TEXT_BUTTON",   u"TEXT_SPEC_BUTTON1"};
    for (int i = 0; i < 6; ++i)
        if (name == names[i]) return i;
    return -1;
}

// Without a font the current one stays selected, and text is measured and drawn with that.
void useFont(const TFontPtr& font) {
    if (font) SetCurrentFont(font);
}

void setColour(const std::optional<TRGB>& c) {
    if (c)
        SetColor(c->r, c->g, c->b);
    else
        SetColor(255, 255, 255);
}

}  // namespace

TButton::TButton() { _class = GUI_BUTTON; }

void TButton::setDeltaTime(int ms, int index) {
    if (index >= 0 && index < TAnimData::kMaxAnims) _animData.frameDelta[index] = ms;
}

// Reads names, each with an optional time in round brackets, followed by their frame numbers.
// "NORMAL(100) 1 2 OVER 3" gives NORMAL the frames 1 and 2 at 100 ms, OVER the frame 3 at the
// default 500 ms, and sets frames to 3, the highest number used.
void TButton::interpretujSchemat(UStringView schema, int dir) {
    _dir = dir;
    _activeFlag = _overFlag = _unactiveFlag = 0;
    const UString whole(schema);
    bool hasNormal = false;
    int current = -1;
    for (const UString& part : dropBlank(splitOutsideBrackets(schema, u" ", u"[", u"]"))) {
        if (isAllDigits(part)) {
            // Cells count from 1: frame 0, or a frame before any name, has no cell.
            const int n = part.size() > kMaxFrameDigits ? 0 : parseIntPrefix(part);
            // A number of more than six digits was turned into 0 above, so it ends here too
            // instead of overflowing the parse.
            if (current < 0 || n < 1) guiFatal(u"Nieprawidlowy schemat :" + whole);
            _animData.addFrame(current, n);
            continue;
        }
        checkTags(part, u'(', u')');
        const std::vector<UString> time = extractTagged(part, u'(', u')', 1);
        UString name;
        int ms = 500;
        if (time.size() == 1) {
            ms = parseIntPrefix(time[0]);
            name = removeTagged(part, u'(', u')', 1);
        } else {
            name = Trim(part);
        }
        // Frame numbers that follow belong to this index until the next name replaces it.
        current = _animData.dodajNazwe(name);
        setDeltaTime(ms, current);
        const UString upper = UpperCase(name);
        if (upper == u"ACTIVE") {
            _activeFlag = 1;
            _animActive = current;
        } else if (upper == u"OVER") {
            _overFlag = 1;
            _animOver = current;
        } else if (upper == u"UNACTIVE") {
            _unactiveFlag = 1;
            _animUnActive = current;
        } else if (upper == u"NORMAL") {
            _animNormal = current;
            hasNormal = true;
        }
    }
    if (!hasNormal)
        guiFatal(u"Blad! Nie okreslono znacznika animacji [NORMAL] w schemacie:" + whole);
    // The factory cuts the strip into this many cells, so it must call loadStrip after this
    // method.
    frames = _animData.liczbaKlatek();
    playAnim(u"NORMAL");
}

void TButton::playAnim(UStringView name) { playIndex(_animData.getAnimByName(name)); }

// Clears _wykonano as well, so the state rules wait for a full run of the new animation. The index
// is not checked and must be within 0 to kMaxAnims - 1.
void TButton::playIndex(int index) {
    aktAnim = index;
    aktFrame = 0;
    _wykonano = 0;
    _animData.animTime = getGuiTime() + uint32_t(_animData.frameDelta[aktAnim]);
}

void TButton::animUpdate() {
    const uint32_t now = getGuiTime();
    if (!timeReached(now, _animData.animTime)) return;
    // The next frame is timed from now, not from the missed deadline, so a long pause advances one
    // frame instead of racing through several.
    _animData.animTime = now + uint32_t(_animData.frameDelta[aktAnim]);
    if (++aktFrame >= _animData.maxFrames[aktAnim]) {
        aktFrame = 0;
        // Stays set while the animation loops, until playIndex starts one again.
        _wykonano = 1;
    }
}

// Picks the next animation from the mouse state. ACTIVE runs to its end before it gives way, while
// NORMAL and OVER can be interrupted at once. The tests run in order, so when two states share an
// index the first match decides.
void TButton::sprawdzAnimacje() {
    // By index: an unnamed state's index 0 is the first named animation.
    const auto play = [this](int index) { playIndex(index); };
    if (aktAnim == _animActive) {
        if (_wykonano) {
            if (!_over)
                play(_animNormal);
            else if (_overFlag)
                play(_animOver);
        }
    } else if (aktAnim == _animOver) {
        if (!_over) play(_animNormal);
        if (_clicked && _activeFlag) play(_animActive);
    } else if (aktAnim == _animNormal) {
        if (_clicked && _activeFlag) play(_animActive);
        if (_over && _overFlag) play(_animOver);
    } else if (aktAnim != _animUnActive) {
        // Animations started under other names play through once and then return to NORMAL.
        if (_wykonano) play(_animNormal);
    } else {
        if (_wykonano) play(_a ? _animNormal : _animUnActive);
        // Leaving here keeps the last test from restarting UNACTIVE at its first frame on every
        // update.
        return;
    }
    // Comes last so that a disabled button overrides whatever was chosen above.
    if (!_a && _unactiveFlag) play(_animUnActive);
}

void TButton::updateMe(int x, int y) {
    switch (_typ) {
    case SIMPLE_BUTTON:
        _dButtonScale = _over ? 1.1f : 1.0f;
        // A click snaps the scale back to 1.0; if the mouse is still over the button, it then
        // grows towards 1.1 again.
        if (_clicked) _buttonScale = 1.0f;
        break;
    case ANIM_BUTTON:
        // The state rules run before the frame advances, so they see a finished run on the update
        // after it ended.
        sprawdzAnimacje();
        animUpdate();
        break;
    case BLEND_BUTTON:
        _dButtonAlpha = _over ? 1.0f : 0.0f;
        approachValue(_buttonAlpha, _dButtonAlpha, wzr * gFrameDelta);
        break;
    case TEXT_BUTTON:
        _dButtonScale = _over ? 1.1f : 1.0f;
        if (_clicked || _holded) _buttonScale = 1.0f;
        break;
    case TEXT_SPEC_BUTTON1:
        updateTextSpec();
        break;
    default:
        break;
    }
    updateScaleAndAlpha();
}

// Moves a wave through the caption that swells one letter at a time. The whole part of _chrN is
// the letter and the fraction its phase; all other letters are reset to 1.0 first. With
// gFrameDelta at 1 the wave needs 12.5 updates per letter.
void TButton::updateTextSpec() {
    const int len = int(_txt.size());
    _textScale.assign(_txt.size(), 1.0f);
    if (!_over) {
        _chrN = 0;
        return;
    }
    _chrN += 0.08f * gFrameDelta;
    if (_chrN >= float(len)) _chrN = 0;
    // A blank has nothing to swell, so the wave jumps over it: in "A B" it goes from 1.0 to 2.0.
    if (int(_chrN) < len && _txt[size_t(_chrN)] == u' ') _chrN += 1.0f;
    const int i = int(_chrN);
    if (i >= len) return;  // the wave stepped past a trailing blank
    const float d = _chrN - float(i);
    if (d < 0.5f)
        _textScale[i] = 1.0f + d * _bigText;
    else if (d > 0.5f)
        _textScale[i] = 1.5f - (d - 0.5f) * _bigText;
    else
        _textScale[i] = 1.5f + _bigText * 0.5f;
}

// Multiplying by gFrameDelta ties the glide to elapsed frame time instead of the number of
// updates.
void TButton::updateScaleAndAlpha() {
    const float step = 0.05f * gFrameDelta;
    approachValue(_buttonScale, _dButtonScale, step);
    approachValue(_buttonAlpha, _dButtonAlpha, step);
}

// Centres the box on the anchor, reaching one full font height above and below it. A caption 40
// wide and 12 high at (100, 50) gets corners (80, 38) and (120, 62).
void TButton::setTextBox() {
    useFont(_font);
    dim.w = StringWidth(_txt);
    dim.h = FontHeight();
    dim.x1 = int(dim.x - float(dim.w / 2));
    dim.y1 = int(dim.y - float(dim.h));
    dim.x2 = int(dim.x + float(dim.w / 2));
    dim.y2 = int(dim.y + float(dim.h));
}

void TButton::countDims2() {
    useFont(_font);
    int w = 0;
    // Letters are measured singly with 3 added to each, the same advance drawMyTextSpec uses; the
    // two must stay in step.
    for (char16_t c : _txt) w += StringWidth(UStringView(&c, 1)) + 3;
    const int h = int(_textHeight);
    dim.w = w;
    dim.h = h;
    dim.x1 = int(dim.x - float(w / 2));
    dim.y1 = int(dim.y - float(h));
    dim.x2 = int(dim.x + float(w / 2));
    dim.y2 = int(dim.y);
}

void TButton::CountDims() {
    // The last button drawn may have left another scale set, so measuring starts from 1.
    SetScale(1, 1);
    if (_typ == TEXT_BUTTON) {
        setTextBox();
    } else if (_typ != TEXT_SPEC_BUTTON1 && _image) {
        // The handle is the point of the image that lies on the anchor, so subtracting it gives
        // the top left corner.
        dim.x1 = int(dim.x - _image->handleX);
        dim.y1 = int(dim.y - _image->handleY);
        dim.x2 = dim.x1 + _image->width();
        dim.y2 = dim.y1 + _image->height();
    }
}

// Schema frames count from 1 and strip cells from 0, hence the minus 1. FSTEP cells are 0 for
// normal, 1 for hovered, 2 for pressed and 3 for inactive; hovering is tested first, so it also
// wins on an inactive button.
int TButton::currentCell() const {
    switch (_typ) {
    case ANIM_BUTTON: {
        const std::vector<int>& list = _animData.frameN[aktAnim];
        return aktFrame < int(list.size()) ? list[aktFrame] - 1 : -1;
    }
    case FSTEP_BUTTON:
        if (_over) return (_clicked || _holded) ? 2 : 1;
        return _a ? 0 : 3;
    default:
        return 0;
    }
}

void TButton::draw(float x, float y) {
    const float px = x + dim.x, py = y + dim.y;
    if (_typ == TEXT_BUTTON || _typ == TEXT_SPEC_BUTTON1) {
        // Measured again on every draw, so the box follows a changed caption or font.
        if (_typ == TEXT_BUTTON) CountDims();
        const float s = _scale * _buttonScale;
        SetAlpha(_alpha);
        SetScale(s, s);
        useFont(_font);
        if (_typ == TEXT_BUTTON) {
            // Half the width is multiplied by the scale to keep a growing caption centred: at
            // width 40 and scale 1.1 it starts 22 left of the anchor.
            drawCaption(float(int(px - float(StringWidth(_txt) / 2) * s)),
                        float(int(py - float(FontHeight() / 2) * s)));
        } else {
            // Letters are centred on their pen position and on the anchor's
            // y, so the pen starts half a letter into the box.
            const int first = _txt.empty() ? 0 : StringWidth(UStringView(_txt).substr(0, 1));
            drawCaption(x + float(dim.x1 + first / 2), py);
        }
        return;
    }
    const int cell = currentCell();
    // Covers an animation without frames, a picture that failed to load and a frame beyond the
    // strip; nothing is drawn then.
    if (cell < 0 || !_image || cell >= _image->cells()) return;
    applyColorOrWhite();
    SetAlpha(_alpha);
    const float s = _typ == SIMPLE_BUTTON ? _scale * _buttonScale : _scale;
    SetScale(s, s);
    DrawImage(_image, px, py, cell);
    // The highlight cell goes over the base cell, and its alpha follows the hover fade.
    if (_typ == BLEND_BUTTON) {
        SetAlpha(_alpha * _buttonAlpha);
        DrawImage(_image, px, py, 1);
    }
}

void TButton::drawCaption(float m, float n) {
    const bool special = _typ == TEXT_SPEC_BUTTON1;
    const auto put = [&](float cx, float cy) {
        if (special)
            drawMyTextSpec(_txt, cx, cy);
        else
            DrawString(_txt, cx, cy);
    };
    // The outline is four copies shifted diagonally by one, drawn first so that the caption itself
    // covers their middle.
    if (outLine) {
        if (_a)
            SetColor(outLine->r, outLine->g, outLine->b);
        else
            SetColor(150, 150, 150);
        put(m - 1, n - 1);
        put(m + 1, n - 1);
        put(m - 1, n + 1);
        put(m + 1, n + 1);
    }
    if (_a)
        setColour(rgb);
    else
        SetColor(100, 100, 100);
    put(m, n);
}

// Each letter is centred on the pen and scaled about its own middle. The pen advances by the
// unscaled width plus 3, so a swelling letter does not push its neighbours: a letter 10 wide at
// scale 1.5 starts 7.5 left of the pen, and the next pen position is 13 further on.
void TButton::drawMyTextSpec(UStringView text, float x, float y) {
    SetAlpha(_a ? _alpha : _alpha * 0.3f);
    float cx = x;
    for (size_t i = 0; i < text.size(); ++i) {
        const UStringView c = text.substr(i, 1);
        // The scales are rebuilt on update, so a caption that grew since then draws its extra
        // letters at normal size.
        const float s = i < _textScale.size() ? _textScale[i] : 1.0f;
        const int cw = StringWidth(c);
        SetScale(s, s);
        DrawString(c, cx - float(cw) * s / 2, y - _textHeight * s / 2);
        cx += float(cw + 3);
    }
}

// Loads the picture once whole to learn its size and again cut into cells. A 400 by 100 strip of 4
// cells gives cells of 100 by 100 with _dir 0, and of 400 by 25 otherwise. On failure _image stays
// null and the box is left as it was.
void TButton::loadStrip(UStringView path, int cells) {
    _image = nullptr;
    const TImagePtr whole = cells > 0 ? LoadImageFile(path, IMG_DEFAULT) : nullptr;
    if (!whole) return;
    const int W = ImageWidth(whole), H = ImageHeight(whole);
    const int cw = _dir ? W : W / cells;
    const int ch = _dir ? H / cells : H;
    // Division rounds down, so a strip with fewer pixels than cells gives size 0 and cannot be
    // cut.
    if (cw < 1 || ch < 1) return;
    _image = LoadImageCells(path, cw, ch, 0, cells, IMG_DEFAULT);
    if (!_image) return;
    SetImageHandle(_image, float(cw / 2), float(ch / 2));
    dim.w = cw;
    dim.h = ch;
    dim.x1 = int(dim.x - float(cw / 2));
    dim.y1 = int(dim.y - float(ch / 2));
    dim.x2 = int(dim.x + float(cw / 2));
    dim.y2 = int(dim.y + float(ch / 2));
}

TButtonPtr createSimpleButton(UStringView id, const TImagePtr& image, int x, int y, int visible,
                              int active) {
    TButtonPtr b = makeButton(id, SIMPLE_BUTTON, x, y, visible, active);
    b->_image = image;
    if (image) {
        b->dim.w = image->width();
        b->dim.h = image->height();
    }
    b->CountDims();
    return b;
}

TButtonPtr createSimpleButton(UStringView id, UStringView path, int x, int y, int visible,
                              int active) {
    TImagePtr image = LoadImageFile(path, IMG_MASKED | IMG_FILTERED | IMG_MIPMAPPED);
    // The handle must be centred before the other overload computes the box, because CountDims
    // derives the corners from it.
    if (image) CenterImageHandle(image);
    return createSimpleButton(id, image, x, y, visible, active);
}

TButtonPtr createAnimButton(UStringView id, UStringView path, int x, int y, UStringView schema,
                            int dir, int visible, int active) {
    if (schema.empty()) guiFatal(u"Nieprawidlowy schemat :" + UString(schema));
    TButtonPtr b = makeButton(id, ANIM_BUTTON, x, y, visible, active);
    // The schema has to come first: it supplies both _dir and the cell count that loadStrip needs.
    b->interpretujSchemat(schema, dir);
    b->loadStrip(path, b->frames);
    return b;
}

TButtonPtr createBlendButton(UStringView id, UStringView path, int x, int y, int dir,
                             int visible, int active) {
    return makeStripButton(id, BLEND_BUTTON, 2, path, x, y, dir, visible, active);
}

TButtonPtr createFStepButton(UStringView id, UStringView path, int x, int y, int dir,
                             int visible, int active) {
    return makeStripButton(id, FSTEP_BUTTON, 4, path, x, y, dir, visible, active);
}

TButtonPtr createTextButton(UStringView id, UStringView text, const TFontPtr& font, int x, int y,
                            std::optional<TRGB> rgb, std::optional<TRGB> outline, int visible,
                            int active) {
    TButtonPtr b = makeButton(id, TEXT_BUTTON, x, y, visible, active);
    b->_txt = UString(text);
    b->_font = font;
    b->rgb = rgb ? rgb : TRGB{};
    b->outLine = outline;
    SetScale(1, 1);
    b->setTextBox();
    return b;
}

TButtonPtr createTextSpecButton(UStringView id, UStringView text, const TFontPtr& font, int x,
                                int y, std::optional<TRGB> rgb, std::optional<TRGB> outline,
                                int visible, int active) {
    TButtonPtr b = makeButton(id, TEXT_SPEC_BUTTON1, x, y, visible, active);
    b->_txt = UString(text);
    b->_font = font;
    b->rgb = rgb;
    b->outLine = outline;
    SetScale(1, 1);
    useFont(font);
    b->_chrN = 0;
    b->_textWidth = float(StringWidth(u"O"));
    b->_textHeight = float(FontHeight());
    b->_textScale.assign(b->_txt.size(), 1.0f);
    // Takes its height from _textHeight, so the font must be selected and measured before this
    // call.
    b->countDims2();
    return b;
}

// Collects all values before building, so keys may come in any order; a repeated key takes its
// last value and an unknown key is ignored. Text and outline are white unless the declaration says
// otherwise.
TButtonPtr TButton::CreateFromList(UStringView name, const TEntryList& entries) {
    std::vector<int> pos(2, 0);
    int typ = -1, dir = 0, visible = 1, active = 1;
    UString gfx, schema, txt, description;
    TFontPtr font;
    std::optional<TRGB> colour = TRGB{}, outline = TRGB{};
    for (const TSimpleEntry& e : entries) {
        const UString key = entryKey(e);
        if (key == u"POSITION") pos = entryInts(e._value, 2);
        else if (key == u"TYP") typ = typFromName(e._value);
        else if (key == u"GFX") gfx = e._value;
        else if (key == u"SCHEMAT") schema = e._value;
        else if (key == u"DIR") dir = e._value == u"H" ? 0 : 1;
        else if (key == u"TXT") txt = entryText(e._value);
        else if (key == u"FONT") font = requireFont(e._value);
        else if (key == u"RGB") colour = colourValue(e._value);
        else if (key == u"OUTLINE") outline = e._value == u"NONE" ? std::nullopt : colourValue(e._value);
        else if (key == u"VISIBLE") visible = entryTrue(e._value);
        else if (key == u"ACTIVE") active = entryTrue(e._value);
        else if (key == u"DESCRIPTION") description = entryText(e._value);
    }
    TButtonPtr b;
    switch (typ) {
    case SIMPLE_BUTTON: b = createSimpleButton(name, gfx, pos[0], pos[1], visible, active); break;
    case ANIM_BUTTON:
        b = createAnimButton(name, gfx, pos[0], pos[1], schema, dir, visible, active);
        break;
    case BLEND_BUTTON: b = createBlendButton(name, gfx, pos[0], pos[1], dir, visible, active); break;
    // Passes 0 instead of dir, so these strips are cut side by side whatever DIR says.
    case FSTEP_BUTTON: b = createFStepButton(name, gfx, pos[0], pos[1], 0, visible, active); break;
    case TEXT_BUTTON:
        b = createTextButton(name, txt, font, pos[0], pos[1], colour, outline, visible, active);
        break;
    case TEXT_SPEC_BUTTON1:
        b = createTextSpecButton(name, txt, font, pos[0], pos[1], colour, outline, visible, active);
        break;
    default: return nullptr;
    }
    // The picture factories take no colour, so it is added afterwards. The comparison relies on
    // the picture kinds coming before the text kinds in the enum.
    if (typ <= FSTEP_BUTTON) b->rgb = colour;
    b->opis = description;
    return b;
}
