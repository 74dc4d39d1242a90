/*
 * Defines the user folder path and the shared font handles, which loadFonts fills.
 */
#include "game/shell/Globals.h"

UString gUserFolder;

TFontPtr gFontAklatan12, gFontAklatan14, gFontAklatan18, gFontAklatan20, gFontAklatan24,
    gFontAklatan30, gFontAklatan36, gFontAklatan42;
TFontPtr gFontBlueHigh10a, gFontBlueHigh10b, gFontBlueHigh10c;
TFontPtr gFontBlueHigh12a, gFontBlueHigh12b;

namespace {
TFontPtr aklatan(int size) { return LoadFont(u"fonts/aklatan.ttf", size, 4); }
TFontPtr blueHigh(int size) { return LoadFont(u"fonts/bluehigh.ttf", size, 4); }
}  // namespace

// Has to run before any text is drawn with these handles; TObWyposarzenie::_drawData, for one,
// selects gFontAklatan24 without a check. Calling it again loads every font anew and replaces the
// handles.
void loadFonts() {
    gFontAklatan12 = aklatan(12);
    gFontAklatan14 = aklatan(14);
    gFontAklatan18 = aklatan(18);
    gFontAklatan20 = aklatan(20);
    gFontAklatan24 = aklatan(24);
    gFontAklatan30 = aklatan(30);
    gFontAklatan36 = aklatan(36);
    gFontAklatan42 = aklatan(42);
    gFontBlueHigh10a = blueHigh(10);
    gFontBlueHigh10b = blueHigh(10);
    gFontBlueHigh10c = blueHigh(10);
    gFontBlueHigh12a = blueHigh(12);
    gFontBlueHigh12b = blueHigh(12);
    // No screen reads bluehigh at any other size, so no other loads are made.
}
