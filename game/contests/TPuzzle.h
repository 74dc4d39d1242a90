// The photo jigsaw (gPuzzle): a photo cut into 5 x 5 pieces and shuffled.
// Clicking one piece and then another swaps them; a piece that lands in its
// own cell locks with a burst of confetti; when every piece is in place the
// game asks whether to play again.
//
// Opened by a direct call within game/contests: the camera (TAparat) after a
// photo.
#pragma once

#include <memory>

#include "game/shell/TEkran.h"
#include "game/shell/TFoto.h"
#include "platform/Draw2D.h"
#include "toolkit/gui/TDim.h"
#include "toolkit/gui/TGui.h"

// One piece.
class TPuzel {
public:
    static constexpr int kCellW = 160, kCellH = 120;  // of the 800 x 600 photo
    static constexpr float kScale = 0.7f;             // shown 112 x 84

    TImagePtr img;   // the 25 cells, shared by all pieces; handles centred
    int frame = 0;   // the cell it shows, row by row from the top left
    TDim dim;        // its centre on the screen
    TDim puzDim;     // the cell it lies in now (x column, y row)
    UString state;   // "" loose, "OK" locked in its own cell
    TDim wlasciwaPozycja;  // its own cell: (frame mod 5, frame div 5)

    // The screen centre of cell (c, r).
    static float cellX(int c) { return 177.0f + 112.0f * c; }
    static float cellY(int r) { return 132.0f + 84.0f * r; }

    // over: the piece under the pointer; selected: the chosen one.
    void draw(bool over, bool selected) const;
    // In its own cell: locked, with a burst of confetti.
    void checkPosition();
    // 1 when it lies in its own cell.
    int checkPosition1() const;
    // Places dim at its cell's centre; 1 when it is loose and under the pointer.
    int update();
    bool locked() const { return state == u"OK"; }
};
using TPuzelPtr = std::shared_ptr<TPuzel>;

class TPuzzle : public TEkran {
public:
    static constexpr int kSide = 5;
    static constexpr float kFadeStep = 0.05f;
    TPuzzle() : TEkran(kFadeStep) {}

    TImagePtr back;  // "gfx/gui/puzzle/laka.jpg"
    TGuiPtr gui;     // "data/gui_puzzle.gui": EXIT
    TPuzelPtr puzzle[kSide][kSide];  // [column][row], in the order made
    TPuzelPtr over, clicked;
    TFotoPtr foto;
    TImagePtr ramka;  // "gfx/gui/puzzle/ramka.png", the selection frame
    // Lines 1..3 of "txt/puzzle.txt"; line 4 tells that a photo cannot be
    // played with.
    UString txtTytul, txtCzyJeszczeRaz, txtCzyWyjsc, txtBrakZdjecia;

    int update() override;
    int draw() override;

    virtual void setup();
    virtual void _drawBack();
    virtual void _drawCien() {}
    virtual void _drawFade();
    virtual void _drawPuzzels();
    virtual void _drawGUI();
    virtual void _updateFade();
    virtual void _updatePuzzles();
    virtual void _updateGUI();
    virtual void clickPuzzel(const TPuzelPtr& piece);
    // By value: the caller may hand in `clicked` itself, which this clears.
    virtual void changePosition(TPuzelPtr a, TPuzelPtr b);
    virtual void changePositionShuffle(const TPuzelPtr& a, const TPuzelPtr& b);
    virtual void _prepareFade();
    // The photo's 25 cells (its file read again, kept as "/temp.png" in the
    // user folder); null when the photo cannot be read.
    virtual TImagePtr _prepareImg();
    virtual void _preparePuzzles();
    virtual void _prepareShuffle();
    virtual void _prepareDelta();
    virtual void prepare();
    virtual void setPhoto(const TFotoPtr& photo) { foto = photo; }
    // Plays with the photo set. A photo whose file cannot be read is told
    // and not played with.
    virtual void mainLoop();

    // Every piece lies in its own cell.
    bool solved() const;
    // The piece lying in cell (c, r).
    TPuzelPtr pieceAt(int c, int r) const;

protected:
    bool react() override;
    // The yes/no question over the jigsaw.
    virtual int ask(UStringView text);

private:
    TImagePtr cells_;
};
using TPuzzlePtr = std::shared_ptr<TPuzzle>;

extern TPuzzlePtr gPuzzle;
