/*
 * Applies each payment to the balance, counts only positive amounts as earned, and logs balances,
 * dropping the oldest beyond 500.
 */
#include "game/shell/TCashManager.h"

#include "game/shell/TLoading.h"
#include "game/shell/globalSnd.h"

TCashManagerPtr gCashManager;

void TCashManager::setup() {
    if (gLoading) gLoading->addField();
}

void TCashManager::addCash(int n) {
    globalSnd::play(5);
    kasa += n;
    if (n > 0) zarobione += n;
}

void TCashManager::update() {
    zmiany.push_back(TCash{kasa});
    while (zmiany.size() > kHistory) zmiany.pop_front();
}
