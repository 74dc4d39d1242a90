// Brushing (gSzczotkowanie): the dog on the bathroom rug, brushed with one of
// the brushes the player owns. Holding the button with the brush on the dog
// raises the coat need; once it is full the screen says so and the brush is
// put down. The game clock keeps running here, as in the in-game screen.
//
// Opened by its entry gScreens.brushing (the in-game screen's "BRUSHING").
#pragma once

#include <memory>

#include "game/care/TDogStage.h"
#include "game/shell/TEkran.h"
#include "platform/Draw2D.h"
#include "toolkit/gui/TGui.h"

class TEntity;
class TStuff;

class TSzczotkowanie : public TEkran {
public:
    static constexpr float kFadeStep = 0.05f;
    static constexpr float kSwing = 25;  // the brush swings between -25 and +25 degrees
    // The advice and refusals stand over the wall's shelf, clear of the dog
    // on the table.
    static constexpr int kMessageTop = 30;

    TSzczotkowanie() : TEkran(kFadeStep) {}

    TImagePtr img;
    TImagePtr panel;  // behind the small needs panel, as in the bath
    TGuiPtr gui, pomGui;
    float zaawansowanie = 0;
    TEntity* szczotka = nullptr;  // the 3D brush, kept hidden
    int bylaPorada = 0;           // the advice is shown once per run
    int mozna = 1;                // a brush is owned
    int sprawdzanie = 0;          // the refusal was shown
    int wyszczotkowany = 0;       // the coat became perfect in this visit: its text stays up
    std::shared_ptr<TStuff> wybrana;  // the chosen brush
    float rot = 0;
    UString poradatxt, niemaSzczotkitxt, piesWyszczotkowanyTxt, piesKoniecTxt, nieWybranoTxt,
        txtTwoje;
    int _lastAnim = 0;
    TEntity* pick = nullptr;
    float kier = 1;  // swing direction; kept from one visit to the next

    void setup();
    int mainLoop();
    void prepare();
    void finish();

    int update() override;
    int draw() override;

    // The first owned item of that id (compared upper-cased) becomes the
    // brush; unchanged when none is owned.
    void wybierzSzczotke(UStringView id);
    // One frame of brushing with the brush on the dog.
    void szczotkuj();
    // 1 when no cosmetic of the brush type is owned.
    int _nieMaSzczotki() const;

    void _prepareGui();
    void _updateAnim();
    void _controlGui();
    void _controlBrush();

protected:
    bool react() override;

private:
    void message(const UString& text);
    void _drawSzczotka();
    void _drawInstruction() const;
    bool overWidget() const;

protected:
    TDogStage stage_;
};
using TSzczotkowaniePtr = std::shared_ptr<TSzczotkowanie>;

extern TSzczotkowaniePtr gSzczotkowanie;
