// The training screen (gPanelUczenia): the dog stands on a lawn and the
// player presses six command buttons in short sequences. A known sequence is
// a trick command: a dog that knows the trick performs it, any other dog
// makes learning progress (and performs it as well as it can). After a good
// try the player may reward the dog with a treat.
//
// A sequence is a run of presses each less than three seconds after the one
// before; a lit button stays yellow for those three seconds. Presses while
// the dog performs a trick are ignored.
//
// Opened by its entry gScreens.training (the in-game screen's
// "GO_TO_LEARNING").
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "game/dog/TDogModel.h"
#include "game/shell/TBorrowedDog.h"
#include "game/shell/TEkran.h"
#include "platform/Draw2D.h"
#include "toolkit/gui/TButton.h"
#include "toolkit/gui/TGui.h"

class TDog;

// One command button and how long it stays lit.
class TLearnPanel {
public:
    std::optional<uint32_t> time;  // clock reading until which it is lit; empty when idle
    TButtonPtr button;
};
using TLearnPanelPtr = std::shared_ptr<TLearnPanel>;

class TPanelUczenia : public TEkran {
public:
    static constexpr float kFadeStep = 0.05f;
    static constexpr uint32_t kPressWindowMs = 3000;

    // A trick command: the command buttons (0..5, in the order of
    // "data/gui_uczenie.gui") pressed in this order, and the trick's id.
    struct TKomenda {
        std::vector<int> presses;
        UString trick;
    };
    // Every trick command of the game; no two-press command begins a longer one.
    static const std::vector<TKomenda>& wszystkieKomendy();

    TPanelUczenia() : TEkran(kFadeStep) {}

    TGuiPtr gui;  // "data/gui_uczenie1.gui": "exit", "help", "kosc"
    TImagePtr img;
    int _givePrice = 0;  // a treat may be given now; kept between visits
    std::vector<TDim> pozycje;
    TGuiPtr guiUczenia;  // "data/gui_uczenie.gui": the command buttons
    std::vector<TLearnPanelPtr> uczenie;       // the sequence pressed so far
    std::vector<TLearnPanelPtr> learnButtons;  // one per button of guiUczenia
    std::optional<uint32_t> _clickTime;        // until then the sequence stays open
    bool _trickPlaying = false;                // presses wait until it is over
    // The advice is not due (1) or due at the next visit (0). A new game
    // makes it due; a loaded game or a run's first game does not.
    int bylaPorada = 1;
    // The commands this game can teach: those whose trick the catalogue has.
    std::vector<TKomenda> komendy = wszystkieKomendy();
    // What the screen answers to the last press, over the command buttons:
    // the sequence so far, the trick it asked for, that no trick goes like
    // that, or that the dog is busy. Empty until the first press.
    UString odpowiedz;

    void setup();
    void _setupPositions();
    void _setupLearning();
    // After the trick catalogue is loaded: a command whose trick the
    // catalogue lacks is refused, with one line on stdout, and then matches
    // nothing.
    void refuseUnknownTricks();

    int mainLoop();
    void prepare();
    void finish();

    int update() override;
    int draw() override;

    void PROCEDURE_givePrice();
    void dajParticle();
    void resetLearningButtons();
    // The dog learned a trick: a treat is due, and with `particles` the burst.
    void trickLearned(bool particles);

    void _updateGui();
    void _updateAnim();
    void _updateLearning();
    // Compares the sequence with the commands; 1 on a match (the dog was asked).
    int _updateLearningCheck();
    // The dog's tasks take one step; 1 when the running task ended in it.
    int _animEnd(TDog& dog);

    void _drawBack();
    void _drawDog();
    void _drawDayAndNight();
    void _drawGui();

protected:
    bool react() override;

private:
    void press(const TLearnPanelPtr& panel, uint32_t now);
    // The names of the commands pressed so far, joined for an answer.
    UString sequenceNames() const;
    void answerMatch(const TKomenda& k);
    void _drawAnswer() const;
    void _drawTooltip() const;
    std::vector<UString> nazwyKomend;  // short names, one per command button
    std::vector<UString> nazwySztuczek;  // trick names, one per command of wszystkieKomendy
    UString sequenceTxt, matchTxt, noMatchTxt, busyTxt;
    void placeOnLawn() const;
    TBorrowedDog<TDogModel> kept_;
    float factor_ = 1;  // the dog's size on the lawn, fitted as the screen opens
    void _placeShadow() const;
};
using TPanelUczeniaPtr = std::shared_ptr<TPanelUczenia>;

extern TPanelUczeniaPtr gPanelUczenia;
