#include "game/care/TPanelZabawek.h"

#include "engine/Commands.h"
#include "game/dog/TItemCatalogue.h"
#include "game/dog/TStuff.h"
#include "game/dog/TZabawka.h"
#include "game/shell/TGame.h"
#include "game/shell/TInGameView.h"
#include "game/shell/TScreenEntries.h"
#include "toolkit/TextHelpers.h"

TPanelZabawekPtr gPanelZabawek;

namespace {

// The first owned entry of the toy: the one a fetch wears.
TStuffPtr ownedEntryOf(const TZabawka& toy) {
    if (!GAME) return nullptr;
    const UString id = UpperCase(toy.id);
    for (const TStuffPtr& s : GAME->stuff)
        if (s && s->_si && UpperCase(s->_si->id) == id) return s;
    return nullptr;
}

}  // namespace

void TPanelZabawek::setup() { gui = loadGui(u"data/gui_panelZabawek.gui"); }

int TPanelZabawek::mainLoop() {
    goExit = 0;
    const TStuffPtr chosen = gScreens.belongings(u"ZABAWKA", 1);
    if (chosen && chosen->_si) pick(chosen->_si->id);
    return 0;
}

void TPanelZabawek::pick(UStringView id) {
    if (!inGame()) return;
    goExit = 1;
    if (UpperCase(id) == u"SZNOR") {
        // The tug of war runs at the black point of the playing task.
        inGame()->startPlaying();
        return;
    }
    const TZabawkaPtr toy = findToy(id);
    if (!toy) return;
    if (inGame()->toy()) HideEntity(inGame()->toy()->model);
    inGame()->setToy(toy);
    toy->holdMe();
    ShowEntity(toy->model);
}

void TPanelZabawek::updateToy() {
    TInGameView* screen = inGame();
    const TZabawkaPtr toy = screen ? screen->toy() : nullptr;
    if (!toy) return;
    if (UpperCase(toy->state) == u"LIE") {
        // The dog has just brought it back: one use of it is gone. A toy no
        // longer owned (worn out, or gone from the belongings) is not left
        // in the player's hand.
        const TStuffPtr owned = ownedEntryOf(*toy);
        if (!owned || (GAME && useStuff(GAME->stuff, owned))) {
            screen->stopPlaying();
            return;
        }
    }
    toy->update();
}

void TPanelZabawek::clearReward() {
    if (inGame()) inGame()->enableTreat(false);
}
