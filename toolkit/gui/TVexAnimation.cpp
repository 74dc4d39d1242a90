/*
 * Plays named frame sequences cut from one image strip. interpretujSchemat splits the schema into
 * sequences, starts NORMAL and counts the distinct cells; loadGFX then needs that count to cut the
 * strip. Each frame updateMe moves _frame when its time is due, and draw shows the cell that
 * currentCell finds for it. Switching sequences goes through playAnim, which restarts position and
 * timer.
 */
#include "toolkit/gui/TVexAnimation.h"

#include "toolkit/TextHelpers.h"
#include "toolkit/gui/TGuiFatal.h"

int TVexAnim::cellAt(int position) const {
    return position >= 0 && position < int(frame.size()) ? frame[position] : 0;
}

TVexAnimation::TVexAnimation() { _class = GUI_ANIMATION; }

// Cuts before each "[": "[NORMAL] 0 [RUN LOOP 80] 0 1 2" gives "[NORMAL] 0" and "[RUN LOOP 80] 0 1
// 2". Text that is empty or does not start with "[" is fatal.
std::vector<UString> TVexAnimation::_pobierzDeklaracje(UStringView schema) {
    const UString trimmed = Trim(schema);
    if (trimmed.empty() || trimmed[0] != u'[')
        guiFatal(u"Nieprawidlowa definicja schematu : " + trimmed);
    std::vector<UString> pieces;
    size_t start = 0;
    while (start < trimmed.size()) {
        // Searching from start + 1 steps over the bracket that opens this piece, so every pass
        // moves forward.
        size_t next = trimmed.find(u'[', start + 1);
        if (next == UString::npos) next = trimmed.size();
        UString piece = Trim(UStringView(trimmed).substr(start, next - start));
        if (!piece.empty()) pieces.push_back(std::move(piece));
        start = next;
    }
    return pieces;
}

void TVexAnimation::interpretujSchemat(UStringView schema) {
    std::vector<UString> cellTexts;
    TVexAnimPtr normal;
    for (const UString& piece : _pobierzDeklaracje(schema)) {
        auto anim = std::make_shared<TVexAnim>();
        checkTags(piece, u'[', u']');
        const std::vector<UString> tags = extractTagged(piece, u'[', u']', 1);
        // A piece without its closing "]" has no words and no cells.
        if (!tags.empty()) {
            // The words may come in any order: "[RUN LOOP 80]" gives id RUN, loop 1 and interwal
            // 80. With several other words, the last becomes the id.
            for (const UString& word : splitOutsideBrackets(tags[0], u" ")) {
                if (UpperCase(word) == u"LOOP")
                    anim->loop = 1;
                else if (isAllDigits(word))
                    anim->interwal = parseIntPrefix(word);
                else
                    anim->id = UpperCase(word);
            }
        }
        if (anim->id == u"NORMAL") normal = anim;
        const UString rest = Trim(removeTagged(piece, u'[', u']', 1));
        for (const UString& cell : splitOutsideBrackets(rest, u" ")) {
            anim->frame.push_back(parseIntPrefix(cell));
            // Cells are compared as text across all sequences, so "1" and "01" count as two. The
            // total is taken as the number of cells in the strip: naming 0, 1 and 2 anywhere means
            // a strip of three.
            if (!_czyZawiera(cell, cellTexts)) cellTexts.push_back(cell);
        }
        anim->maxFrames = int(anim->frame.size());
        animsList.push_back(anim);
    }
    // NORMAL is the sequence a new widget starts with, so a schema without it is fatal.
    if (!normal)
        guiFatal(u"Schemat :" + UString(schema) + u" - nie uwzglednil animacji NORMAL!");
    playAnim(normal);
    allFrames = int(cellTexts.size());
}

int TVexAnimation::_czyZawiera(UStringView text, const std::vector<UString>& list) const {
    for (const UString& item : list)
        if (item == text) return 1;
    return 0;
}

void TVexAnimation::playAnim(const TVexAnimPtr& anim) {
    if (!anim) guiFatal(u"Animacja ktora chcesz wyswietlic, nie istnieje!");
    _frame = 0;
    _maxFrames = anim->maxFrames;
    aktAnim = anim;
    // The new sequence waits one full interval of its own before the first step.
    _animTime = getGuiTime() + uint32_t(anim->interwal);
    _wykonano = 0;
}

void TVexAnimation::playAnim(UStringView name) {
    TVexAnimPtr found;
    // A sequence can be left without an id, so an empty name must not be allowed to match one.
    if (!name.empty()) {
        for (const TVexAnimPtr& a : animsList)
            if (SameIgnoringCase(a->id, name)) {
                found = a;
                break;
            }
    }
    // A name that was not found arrives as null and takes the fatal path of the other overload.
    playAnim(found);
}

void TVexAnimation::updateMe(int x, int y) {
    if (!aktAnim) return;
    const uint32_t now = getGuiTime();
    if (!timePassed(now, _animTime)) return;
    _animTime = now + uint32_t(aktAnim->interwal);
    // _frame runs from 0 up to and including _maxFrames, the number of listed cells. For the list
    // 0 1 2 the positions 1, 2 and 3 show cells 1, 2 and 0, the last because cellAt reads 0 past
    // the list. One step further, a looping sequence returns to position 0 and others stay on
    // position 3.
    if (++_frame > _maxFrames) {
        // For a looping sequence the flag holds until the next step; for one that has ended it is
        // set again at each due step.
        _wykonano = 1;
        _frame = aktAnim->loop ? 0 : _frame - 1;
    } else {
        _wykonano = 0;
    }
}

int TVexAnimation::currentCell() const {
    // Position 0 draws nothing, so a sequence becomes visible with its first step.
    if (!aktAnim || _frame == 0) return -1;
    const int cell = aktAnim->cellAt(_frame);
    // A cell number past the strip has nothing to show.
    return cell >= 0 && cell < allFrames ? cell : -1;
}

void TVexAnimation::draw(float x, float y) {
    const int cell = currentCell();
    if (cell < 0) return;
    SetColor(255, 255, 255);
    SetScale(_scale, _scale);
    SetAlpha(_alpha);
    DrawImage(gfx, x + dim.x, y + dim.y, cell);
}

void TVexAnimation::loadGFX(UStringView path) {
    // Dropped first, so that each early return below leaves no picture instead of the one loaded
    // before.
    gfx = nullptr;
    if (allFrames < 1) return;
    const TImagePtr whole = LoadImageFile(path, IMG_DEFAULT);
    if (!whole) return;
    // A strip 300 wide with three cells gives 100 each; one narrower than its cell count gives 0
    // and is not cut.
    const int cw = ImageWidth(whole) / allFrames;
    const int ch = ImageHeight(whole);
    if (cw < 1 || ch < 1) return;
    gfx = LoadImageCells(path, cw, ch, 0, allFrames, IMG_DEFAULT);
}

TVexAnimationPtr createGuiAnimation(UStringView id, UStringView path, int x, int y,
                                    UStringView schema, int visible, int active) {
    auto a = std::make_shared<TVexAnimation>();
    a->dim = createDim(x, y);
    // The schema must be read before loadGFX, which does nothing while allFrames is 0.
    a->interpretujSchemat(schema);
    a->loadGFX(path);
    a->_id = UString(id);
    a->_v = visible;
    a->_a = active;
    return a;
}

TVexAnimationPtr TVexAnimation::createFromList(UStringView name, const TEntryList& entries) {
    std::vector<int> pos(2, 0);
    UString gfx, schema;
    int visible = 1, active = 1;
    for (const TSimpleEntry& e : entries) {
        const UString key = entryKey(e);
        if (key == u"POSITION") pos = entryInts(e._value, 2);
        else if (key == u"SCHEMAT") schema = e._value;
        else if (key == u"GFX") gfx = e._value;
        else if (key == u"VISIBLE") visible = entryTrue(e._value);
        else if (key == u"ACTIVE") active = entryTrue(e._value);
    }
    return createGuiAnimation(name, gfx, pos[0], pos[1], schema, visible, active);
}
