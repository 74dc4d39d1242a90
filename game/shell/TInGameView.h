// What the dog, the care screens and the contests need of the in-game screen
// (gMainGame), without its header: start-up's wiring (game/top/Wiring.cpp) lends
// them the screen through inGame(), which gives null before that and while
// there is no in-game screen.
#pragma once

#include <memory>

#include "platform/Draw2D.h"
#include "platform/Text.h"

class TCamera;
class TEkran;
class TState;
class TSztuczka;
class TZabawka;

class TInGameView {
public:
    // The screen itself: drawn behind an overlay, the owner of a message.
    virtual TEkran* screen() = 0;
    virtual TCamera* sceneCamera() const = 0;
    // A fade in or out is under way.
    virtual bool fading() const = 0;
    // The dog does something the player may not interrupt.
    virtual bool dogLocked() const = 0;
    virtual void lock() = 0;
    virtual void unlock() = 0;
    // The toy in play; null when none is.
    virtual std::shared_ptr<TZabawka> toy() const = 0;
    virtual void setToy(std::shared_ptr<TZabawka> toy) = 0;
    // The treat button.
    virtual void enableTreat(bool on) = 0;
    virtual const TImagePtr& bowlPicture() const = 0;
    virtual void setHoveredState(std::shared_ptr<TState> state) = 0;
    // A trick icon near the pointer: the equipment and element hovers go.
    virtual void clearPlaceHovers() = 0;
    virtual void setHoveredTrick(std::shared_ptr<TSztuczka> trick) = 0;
    virtual void clearTooltip() = 0;
    virtual const UString& noTreatsText() const = 0;
    // The 8:00 money is due; the screen pays it at its next still pass.
    virtual void moneyDue() = 0;
    // The playing task (a toy chosen), and its end.
    virtual void startPlaying() = 0;
    virtual void stopPlaying() = 0;

    // The wiring's: the in-game screen inGame() gives.
    static void lend(TInGameView* (*screen)());

protected:
    ~TInGameView() = default;
};

// The in-game screen, or null.
TInGameView* inGame();
// The in-game screen as a screen (behind a message, under an overlay), or null.
TEkran* inGameScreen();
