/*
 * Cuts a photo into a square grid, shuffles the cells and lets the player swap two at a time until
 * each is home. A piece's puzDim is the cell it lies in and wlasciwaPozycja the cell it belongs
 * to; a swap exchanges puzDim alone, so puzzle[c][r] keeps its piece and a place has to be
 * searched for. `foto` must be set before mainLoop(), which cuts the picture, prepares a round and
 * runs the loop. Each frame finds the piece under the pointer, tests for a finished picture and
 * only then takes a click.
 */
#include "game/contests/TPuzzle.h"

#include <utility>

#include "game/contests/TAparat.h"
#include "game/shell/Globals.h"
#include "game/shell/ShellHelpers.h"
#include "game/shell/TGame.h"
#include "game/shell/TParticle.h"
#include "game/shell/TPopUp.h"
#include "game/shell/TYesOrNo.h"
#include "platform/Console.h"
#include "platform/Input.h"
#include "platform/Random.h"
#include "platform/Window.h"
#include "toolkit/TextHelpers.h"
#include "toolkit/gui/TPalette.h"
#include "toolkit/TDeltaTime.h"
#include "toolkit/TTxtFile.h"
#include "toolkit/gui/TMouse.h"

TPuzzlePtr gPuzzle;

namespace {

const int kShownW = int(TPuzel::kCellW * TPuzel::kScale);  // 112
const int kShownH = int(TPuzel::kCellH * TPuzel::kScale);  // 84
const int kBurst = 16;
const int kStarParticle = 3;
const float kSteadyFactor = 1.2f;
// Bounds the wait in _prepareDelta, so that a machine with steadily slow frames still gets to
// play.
const int kMaxSettleFrames = 120;

// Cells are whole numbers kept in floats, so they are compared as integers.
bool sameCell(const TDim& a, const TDim& b) { return int(a.x) == int(b.x) && int(a.y) == int(b.y); }

TDim cellDim(int c, int r) {
    TDim d;
    d.x = float(c);
    d.y = float(r);
    return d;
}

UString cellText(const TDim& d) { return IntToText(int(d.x)) + u", " + IntToText(int(d.y)); }

}  // namespace

// --- a piece -----------------------------------------------------------------------

int TPuzel::checkPosition1() const { return sameCell(puzDim, wlasciwaPozycja) ? 1 : 0; }

// The drawn centre follows puzDim every frame, which is how a swapped piece moves. A locked piece
// reports no hover, so it can't be picked.
int TPuzel::update() {
    dim.x = cellX(int(puzDim.x));
    dim.y = cellY(int(puzDim.y));
    if (locked()) return 0;
    // dim is the centre, so the hit box starts half a piece away: about 56 pixels left and 42 up
    // for 112 by 84.
    const int left = int(dim.x - kCellW * kScale / 2), top = int(dim.y - kCellH * kScale / 2);
    return gMouse.inRect(left, top, kShownW, kShownH);
}

void TPuzel::checkPosition() {
    if (!checkPosition1()) return;
    // Called right after a swap, when dim still holds the old cell; without this the stars would
    // burst there.
    dim.x = cellX(int(puzDim.x));
    dim.y = cellY(int(puzDim.y));
    PrintLine(u"PUZDIM : " + cellText(puzDim) + u"   wlasciwaPozycja: " + cellText(wlasciwaPozycja));
    state = u"OK";
    const int left = int(dim.x - kCellW * kScale / 2), top = int(dim.y - kCellH * kScale / 2);
    for (int i = 0; i < kBurst; ++i) {
        const float x = float(left + RandomInt(0, kShownW)), y = float(top + RandomInt(0, kShownH));
        const float vx = float(RandomDouble(-0.2, 0.2)), vy = float(RandomDouble(-0.2, 0.2));
        const TRGB colour{RandomInt(1, 255), RandomInt(1, 255), RandomInt(1, 255)};
        addParticle(kStarParticle, x, y, 20000, vx, vy, 1, 0, 1, 1, 0.02f, 0.02f, colour);
    }
}

void TPuzel::draw(bool over, bool selected) const {
    SetScale(kScale, kScale);
    SetAlpha(1);
    const int grey = locked() ? 255 : over ? 235 : 200;
    SetColor(grey, grey, grey);
    DrawImage(img, dim.x, dim.y, frame);
    // The selected piece gets no outline because the picture frame is drawn around it instead.
    if (!locked() && !selected) {
        SetScale(1, 1);
        SetColor(0, 0, 0);
        SetAlpha(0.7f);
        const float hw = kCellW * kScale / 2, hh = kCellH * kScale / 2;
        DrawRectOutline(dim.x - hw, dim.y - hh, 2 * hw, 2 * hh);
    }
    SetScale(1, 1);
    SetAlpha(1);
    SetColor(255, 255, 255);
}

// --- the jigsaw ------------------------------------------------------------------------

void TPuzzle::setup() {
    const TTxtFilePtr texts = loadTextFile(u"txt/puzzle.txt");
    txtTytul = textLine(texts, 1);
    txtCzyJeszczeRaz = textLine(texts, 2);
    txtCzyWyjsc = textLine(texts, 3);
    txtBrakZdjecia = textLine(texts, 4);
    back = loadImageChecked(u"gfx/gui/puzzle/laka.jpg");
    ramka = LoadImageFile(u"gfx/gui/puzzle/ramka.png");
    CenterImageHandle(ramka);
    gui = loadGui(u"data/gui_puzzle.gui");
}

// Gives null when any step fails: no photo, an unreadable file, a failed save or a wrong number of
// cells. The photo goes through a temporary file because the cells are loaded from a path.
TImagePtr TPuzzle::_prepareImg() {
    const UString file = foto ? foto->url : UString();
    const TPixmapPtr photo = file.empty() ? nullptr : LoadPixmap(file);
    if (!photo) return nullptr;
    const UString temp = gUserFolder + u"/temp.png";
    if (!SavePixmapAsPng(*photo, temp, 5)) return nullptr;
    TImagePtr cells = LoadImageCells(temp, TPuzel::kCellW, TPuzel::kCellH, 0, kSide * kSide,
                                     IMG_FILTERED | IMG_MIPMAPPED);
    // A picture of another size would leave pieces without a cell.
    if (!cells || cells->cells() != kSide * kSide) return nullptr;
    CenterImageHandle(cells);
    return cells;
}

void TPuzzle::_prepareFade() { TEkran::_prepareFade(); }

void TPuzzle::_preparePuzzles() {
    // A further round reuses the cut picture, while the pieces are made anew and so lose their
    // "OK" state.
    if (!cells_) cells_ = _prepareImg();
    for (int r = 0; r < kSide; ++r)
        for (int c = 0; c < kSide; ++c) {
            auto piece = std::make_shared<TPuzel>();
            piece->img = cells_;
            // Cells are numbered row by row: column 1 of row 2 shows cell 2 * kSide + 1.
            piece->frame = kSide * r + c;
            piece->puzDim = piece->wlasciwaPozycja = cellDim(c, r);
            piece->dim.x = TPuzel::cellX(c);
            piece->dim.y = TPuzel::cellY(r);
            puzzle[c][r] = piece;
        }
    over = clicked = nullptr;
}

void TPuzzle::changePositionShuffle(const TPuzelPtr& a, const TPuzelPtr& b) {
    std::swap(a->puzDim, b->puzDim);
}

// Swapping pairs keeps exactly one piece in each cell, so pieceAt() below finds one for every
// cell. A piece may also be swapped with itself, which changes nothing.
void TPuzzle::_prepareShuffle() {
    for (int r = 0; r < kSide; ++r)
        for (int c = 0; c < kSide; ++c) {
            const int rc = RandomInt(0, kSide - 1), rr = RandomInt(0, kSide - 1);
            changePositionShuffle(puzzle[c][r], puzzle[rc][rr]);
        }
    // Where every piece lies, row by row: the frame shown in each cell.
    UString layout = u"PUZZLE :";
    for (int r = 0; r < kSide; ++r)
        for (int c = 0; c < kSide; ++c) layout += u" " + IntToText(pieceAt(c, r)->frame);
    PrintLine(layout);
}

void TPuzzle::_prepareDelta() {
    // The slow preparation would make the first fade step jump.
    for (int i = 0; i < kMaxSettleFrames; ++i) {
        Cls();
        frameTick();
        draw();
        Flip(-1);
        if (gFrameDelta < kSteadyFactor) break;
    }
}

void TPuzzle::prepare() {
    _prepareFade();
    _preparePuzzles();
    _prepareShuffle();
    _prepareDelta();
}

void TPuzzle::mainLoop() {
    // Cut afresh at each opening, since the photo may have changed. Without a picture the player
    // gets a message and no round starts.
    cells_ = _prepareImg();
    if (!cells_) {
        PrintLine(u"NO IMG");
        if (gPopUp) gPopUp->mainLoop(txtBrakZdjecia, gAparat.get());
        return;
    }
    prepare();
    runLoop();
    over = clicked = nullptr;
    // The particle list is shared, so stars still flying would show up on the next screen.
    gParticles.clear();
}

int TPuzzle::ask(UStringView text) {
    // Without the question window the answer counts as "no".
    return gYesOrNo ? gYesOrNo->mainLoop(text, this, gFontAklatan24, u"JUSTIFY") : 0;
}

bool TPuzzle::react() {
    const bool escape = KeyHitCount(VK_ESCAPE) > 0;
    // The question waits until the fade-in is over, and the fade-out starts only on a "yes".
    if (fade == 0 && (escape || gui->clickedItem(u"EXIT")) && ask(txtCzyWyjsc) == 1) dFade = 1;
    return false;
}

// Compares cells rather than states, so that pieces the shuffle left at home count too.
bool TPuzzle::solved() const {
    for (const auto& column : puzzle)
        for (const TPuzelPtr& piece : column)
            if (!piece || !piece->checkPosition1()) return false;
    return true;
}

TPuzelPtr TPuzzle::pieceAt(int c, int r) const {
    for (const auto& column : puzzle)
        for (const TPuzelPtr& piece : column)
            if (piece && sameCell(piece->puzDim, cellDim(c, r))) return piece;
    return nullptr;
}

int TPuzzle::update() {
    _updatePuzzles();
    _updateFade();
    _updateGUI();
    updateParticles();
    return 0;
}

void TPuzzle::_updateFade() { TEkran::_updateFade(); }

void TPuzzle::_updateGUI() { gui->update(); }

void TPuzzle::_updatePuzzles() {
    over = nullptr;
    for (const auto& column : puzzle)
        for (const TPuzelPtr& piece : column)
            if (piece && piece->update()) over = piece;
    // The picture stays solved during the fade-out; without the dFade test the question would come
    // back every frame.
    if (solved() && dFade == 0) {
        if (ask(txtCzyJeszczeRaz) == 1)
            prepare();
        else
            dFade = 1;
        return;
    }
    if (over && gMouse.leftPressed) clickPuzzel(over);
}

void TPuzzle::clickPuzzel(const TPuzelPtr& piece) {
    // The first click selects and a click on another piece swaps the two; clicking the selected
    // piece again leaves it selected.
    if (clicked && clicked != piece) {
        changePosition(clicked, piece);
    } else {
        clicked = piece;
        PrintLine(u"PUZZEL : " + cellText(piece->puzDim));
    }
}

// The pointers are taken by value: `a` comes from `clicked`, which is emptied before both pieces
// are checked.
void TPuzzle::changePosition(TPuzelPtr a, TPuzelPtr b) {
    std::swap(a->puzDim, b->puzDim);
    clicked = nullptr;
    a->checkPosition();
    b->checkPosition();
}

int TPuzzle::draw() {
    _drawBack();
    _drawCien();
    _drawPuzzels();
    _drawGUI();
    drawParticles();
    _drawFade();
    return 0;
}

void TPuzzle::_drawBack() {
    resetDrawState();
    DrawImage(back, 0, 0);
    SetCurrentFont(gFontAklatan36);
    const float t = float(400 - StringWidth(txtTytul) / 2);
    drawTextPlate(t, 5, float(StringWidth(txtTytul)), float(FontHeight()));
    SetColor(palette::kHoneyLight.r, palette::kHoneyLight.g, palette::kHoneyLight.b);
    DrawString(txtTytul, t, 5);
    SetColor(255, 255, 255);
}

void TPuzzle::_drawPuzzels() {
    for (const auto& column : puzzle)
        for (const TPuzelPtr& piece : column)
            if (piece) piece->draw(piece == over, piece == clicked);
    SetScale(1, 1);
    SetColor(255, 255, 255);
    // Drawn after all the pieces, so that no neighbour covers the frame of the selected one.
    if (clicked) DrawImage(ramka, clicked->dim.x, clicked->dim.y);
}

void TPuzzle::_drawGUI() { gui->draw(); }

void TPuzzle::_drawFade() { TEkran::_drawFade(); }
