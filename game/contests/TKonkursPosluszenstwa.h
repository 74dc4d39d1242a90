// The obedience contest (gKonkursPosluszenstwa): the judge's commands fly
// as trick icons from right to left across the top; while one passes the
// ring in the middle, the player clicks the button of that trick among the
// buttons of every trick the dog knows. A right answer scores the trick's
// points and the dog performs it in the arena.
//
// Opened by its entry gScreens.obedienceContest (the location chooser).
#pragma once

#include <deque>
#include <memory>
#include <vector>

#include "game/care/TDogStage.h"
#include "game/shell/TEkran.h"
#include "game/shell/TParticle.h"
#include "platform/Draw2D.h"
#include "toolkit/gui/TDim.h"
#include "toolkit/gui/TGui.h"

class TSztuczka;

// One command flying across the top.
class TLecacaSztuczka {
public:
    TImagePtr img;
    UString id;  // the commanded trick
    float x = 0, y = 60;
    float a = 0;  // opacity from x: rising to 1 at the ring, falling after
    int sprawdzona = 0;  // 1 once answered right

    // Flies `speed` pixels per 60-Hz frame; 1 while it is in the ring
    // (370 < x < 430).
    int update(float speed);
    void draw() const;
    static float opacityAt(float x);
};
using TLecacaSztuczkaPtr = std::shared_ptr<TLecacaSztuczka>;

// One answer button: a known trick's picture centred on dim.
class TSztuczkaButton {
public:
    TImagePtr img;
    TDim dim;
    float s = 1;  // 1.1 while hovered
    std::shared_ptr<TSztuczka> trick;

    void draw() const;
    // 1 while the pointer is over the picture.
    int update();
};
using TSztuczkaButtonPtr = std::shared_ptr<TSztuczkaButton>;

class TKonkursPosluszenstwa : public TEkran {
public:
    static constexpr float kFadeStep = 0.1f;
    TKonkursPosluszenstwa() : TEkran(kFadeStep) {}

    // Commands, icon speed and the rival's best draw per command, by level
    // (any other level as level 0).
    struct TLevel {
        int commands;
        float speed;
        int rivalPerCommand;  // each command adds RandomInt(0, this)
    };
    static TLevel levelTable(int level);

    TImagePtr img, okrag;
    UString state;  // "PREPARE", "GO", "END"
    TGuiPtr myGui;  // "data/gui_konkursP.gui": "exit"
    float txtAlpha = 0;
    int punkty = 0;
    std::deque<std::shared_ptr<TSztuczka>> tasks;  // answered, not yet performed
    std::shared_ptr<TSztuczka> aktTrick;
    TDogStage stage;  // the dog, borrowed for the contest
    std::vector<TSztuczkaButtonPtr> knownTricks;
    // The answer's lines now rising ("good" or "wrong", and its points): a
    // new answer ends them, so that lines never pile up on each other.
    std::vector<std::shared_ptr<TTextParticle>> feedback;
    std::vector<TLecacaSztuczkaPtr> zadania;  // in flying order
    TLecacaSztuczkaPtr wKole;                 // the icon in the ring this frame
    TLecacaSztuczkaPtr toldInRing_;           // the last icon said to be in the ring
    float predkosc = 1;                       // the icons' speed
    int licznikSztuczek = 0;                  // icons still right of x = 400
    int trafione = 0;
    uint32_t startTime = 0;
    int licz = 0;
    int help = 1;  // the help message is shown once per program run
    int maxscore = 0;
    UString txtDobrze, txtZle, txtMaloSztuczek_lokalny, txtMaloSztuczek_regionalny,
        txtMaloSztuczek_krajowy, txtMaloSztuczek_miedzynarodowy, txtNaPewno, txtDoWykonania,
        txtPunkty, txtPunktyPlus;
    UString txtStart[3];  // the countdown shouts of the agility contest's text

    void setup();
    // The whole contest; returns 0. Leaving through the question ends it
    // without results.
    int mainLoop();
    void prepare();
    void _prepareDog();
    void _prepareTricks();
    void _prepareCiag();
    void _prepareGame();
    TLecacaSztuczkaPtr _prepareSingleTrick();
    static int countMaxScore(int count, int level);
    void STATE_start() { state = u"GO"; }
    void retireFeedback();
    void wcisnieto(const TSztuczkaButton& button);
    // The dog, its task and the particles back as they were.
    void _finish();
    void finish();
    // The results window, once: later calls while it ends do nothing.
    void openResults();

    int update() override;
    int draw() override;
    void _updateGui();
    void _updateAnim();
    void _updateLecace();
    void tellInRing();

    void _drawBack();
    void _drawGui();
    void _drawLecace();

protected:
    bool react() override;

private:
    bool left_ = false;  // left through the question
    void _shadowKeys();
    void countdownShout();
};
using TKonkursPosluszenstwaPtr = std::shared_ptr<TKonkursPosluszenstwa>;

extern TKonkursPosluszenstwaPtr gKonkursPosluszenstwa;
