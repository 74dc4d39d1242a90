#include "game/care/TTrickBar.h"

#include "game/dog/TDog.h"
#include "game/dog/TSztuczka.h"
#include "game/shell/TGame.h"
#include "game/shell/TInGameView.h"
#include "toolkit/gui/TMouse.h"

namespace {
constexpr float kHoverScale = 1.1f, kRestScale = 1.0f;

TDog* dogInPlay() { return GAME && GAME->dog ? GAME->dog.get() : nullptr; }
}  // namespace

void TTrickBar::_updateCheckSztuczki() {
    TDog* dog = dogInPlay();
    TInGameView* screen = inGame();
    if (!dog || !screen) return;
    for (const TSztuczkaPtr& trick : dog->znaneSztuczki) {
        if (!trick) continue;
        if (trick->over2(TSztuczka::kBarScale)) {
            screen->clearPlaceHovers();
        }
        if (trick->over(TSztuczka::kBarScale)) {
            trick->ds = kHoverScale;
            screen->setHoveredTrick(trick);
        } else {
            trick->ds = kRestScale;
        }
    }
}

bool TTrickBar::_controlTricksGui() {
    TDog* dog = dogInPlay();
    if (!dog || !gMouse.leftPressed) return false;
    // The click box is the icon as drawn: a box of the full picture would
    // reach into the neighbour's icon, and the left one would win.
    for (const TSztuczkaPtr& trick : dog->znaneSztuczki) {
        if (!trick || !trick->over(TSztuczka::kBarScale)) continue;
        dog->PROCEDURE_playTrickSpec(trick, u"", 1, 1);
        return false;
    }
    return false;
}
