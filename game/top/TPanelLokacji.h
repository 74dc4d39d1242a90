// The location chooser (gPanelLokacji): the map screen of the in-game
// "lokacje" button. Its tiles stand in four categories (home, care, walks,
// contests); a first click picks a tile, a second click on it (or "go")
// checks the opening hours, the obedience contest's trick minimum, one
// contest a day and the player's contest level, and leaves. Rooms and walks
// change the in-game location; the vet, the groomer and today's contest are
// screens run from here, after which the in-game screen goes on where it was.
//
// Opened by its entry gScreens.locations (the in-game screen's "SCREEN"
// LOCATIONS), an entry within game/top that the in-game screen's tests stand
// in for.
#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "game/shell/TEkran.h"
#include "game/shell/TLocationPanel.h"
#include "platform/Draw2D.h"
#include "platform/Text.h"
#include "toolkit/gui/TGui.h"

class TLokacja;

class TPanelLokacji : public TEkran {
public:
    static constexpr float kFadeStep = 0.05f;
    enum { DOM = 0, ZABIEGI = 1, SPACER = 2, KONKURSY = 3 };

    TPanelLokacji() : TEkran(kFadeStep) {}

    TGuiPtr gui;  // "data/gui_lokacje.gui"
    TImagePtr back, ramka;
    TLocationPanelPtr overed;  // the tile under the pointer
    TLocationPanelPtr picked;  // the tile of the first click
    std::vector<TLocationPanelPtr> panels;
    int category = DOM;
    UString txtZaPoznoKosmetyczka, txtZaPoznoWeterynarz, txtZaPoznoKonkursy;
    // The obedience contest's "too few tricks" messages for levels 0..3.
    UString txtMaloSztuczek[4];
    // Told when today's contest has no screen in the game.
    UString txtKonkursZamkniety;

    // Start-up: pictures, widgets and texts.
    void setup();
    // The tiles of the location loader (data/locs.dat).
    void _preparePanels();
    // Each entry: black, home category, nothing picked.
    void prepare();
    // Runs the chooser, then goes where the player picked. Returns 0.
    int mainLoop();

    void setCategory(int n);
    // The opening hours and the obedience minimum; a refusal is told in
    // the message window and gives 0.
    int moznaUdacSieDoLokacji(const TLokacja& location);
    // The "go" button.
    void checkPicked();
    // After the loop: into the picked place, or through its screen.
    void PROCEDURE_goToPicked();

    int update() override;
    int draw() override;
    void _updateGui();
    void _updatePanels();
    // The player's level in today's contest kind must reach today's level.
    void _updatePickedCheck();

    // One of the three contest places.
    static bool isContest(const TLokacja& location);
    // The contest place of today's kind (0 beauty, 1 agility, 2 obedience).
    static UString todaysContestId();
    // The fewest known tricks an obedience contest of that level admits.
    static int obedienceMinimum(int level);

protected:
    bool react() override;

private:
    bool levelAllows() const;
    void refuse(UStringView text);
};
using TPanelLokacjiPtr = std::shared_ptr<TPanelLokacji>;

extern TPanelLokacjiPtr gPanelLokacji;
