#include "game/care/TPanelZabawek.h"

#include "engine/Commands.h"
#include "game/dog/TDog.h"
#include "game/dog/TItemCatalogue.h"
#include "game/dog/TStuff.h"
#include "game/dog/TZabawka.h"
#include "game/shell/TGame.h"
#include "game/shell/TLocationTask.h"
#include "game/shell/TMainGame.h"
#include "game/shell/TScreenEntries.h"
#include "platform/Console.h"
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
    if (!gScreens.belongings) {
        PrintLine(u"Screen not in the game yet: belongings");
        return 0;
    }
    const TStuffPtr chosen = gScreens.belongings(u"ZABAWKA", 1);
    if (chosen && chosen->_si) pick(chosen->_si->id);
    return 0;
}

void TPanelZabawek::pick(UStringView id) {
    if (!gMainGame) return;
    goExit = 1;
    if (UpperCase(id) == u"SZNOR") {
        // The tug of war runs at the black point of the playing task.
        gMainGame->task = TLocationTask::createPlayingTask();
        return;
    }
    const TZabawkaPtr toy = findToy(id);
    if (!toy) return;
    if (gMainGame->zabawka) HideEntity(gMainGame->zabawka->model);
    gMainGame->zabawka = toy;
    toy->holdMe();
    ShowEntity(toy->model);
}

void TPanelZabawek::endPlay(TMainGame& screen) {
    if (TDog::hooks.detachToy) TDog::hooks.detachToy();
    TZabawka::hideAll();
    screen.zabawka = nullptr;
    if (GAME && GAME->dog) GAME->dog->TASK_doNothing(1);
}

void TPanelZabawek::updateToy(TMainGame& screen) {
    const TZabawkaPtr toy = screen.zabawka;
    if (!toy) return;
    if (UpperCase(toy->state) == u"LIE") {
        // The dog has just brought it back: one use of it is gone. A toy no
        // longer owned (worn out, or gone from the belongings) is not left
        // in the player's hand.
        const TStuffPtr owned = ownedEntryOf(*toy);
        if (!owned || (GAME && useStuff(GAME->stuff, owned))) {
            endPlay(screen);
            return;
        }
    }
    toy->update();
}

void TPanelZabawek::installPlay() {
    TMainGame::THooks& screen = TMainGame::hooks;
    screen.updateToy = updateToy;
    TZabawka::hooks.clearReward = [] {
        if (gMainGame) gMainGame->_givePrice = 0;
    };
    if (!screen.resetPlay)
        screen.resetPlay = [](TMainGame& g) {
            if (g.zabawka) endPlay(g);
            g.task.reset();
            g._givePrice = 0;
        };
}
