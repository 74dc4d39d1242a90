/*
 * Loads the shelf's screen file, the catalogue and the background, then reports one more loading
 * step.
 */
#include "game/contests/TTrofea.h"

#include "game/contests/TTrofeum.h"
#include "game/shell/ShellHelpers.h"
#include "game/shell/TLoading.h"

TTrofeaPtr gTrofea;

void TTrofea::setup() {
    gui = loadGui(u"data/gui_trofea.gui");
    loadTrophyCatalogue();
    img = loadImageChecked(u"gfx/gui/trofea/back.jpg");
    loadingStep();
}
