/*
 * Stores a function rather than a screen, so each inGame() call asks afresh which one exists.
 */
#include "game/shell/TInGameView.h"

namespace {
TInGameView* (*gLent)() = nullptr;
}  // namespace

void TInGameView::lend(TInGameView* (*screen)()) { gLent = screen; }

TInGameView* inGame() { return gLent ? gLent() : nullptr; }

TEkran* inGameScreen() { return inGame() ? inGame()->screen() : nullptr; }
