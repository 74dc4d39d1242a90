// Program start-up: the user folder, the window, the fonts and the set-up of
// every screen, in stages that each print their milliseconds.
#pragma once

#include "game/shell/TOptions.h"  // openGameScreen
#include "platform/Text.h"

// The program's entry after main(); a second call returns 0 at once.
int programMain();
// Runs entry and gives its result; an error that nothing caught has its text
// printed to stderr and shown in the message box, and gives 255.
int runGuarded(int (*entry)());
// Makes the long-lived objects of Globals.h in start-up order; their
// constructors read no files.
void createGlobals();
// The loading sequence, one stdout line per stage.
void setupAll();
// Makes CommonAppDataFolder()/The-Furbel with data/ and saves/ and sets
// gUserFolder; when any of them cannot be made, a message box and exit 1.
void createUserFolders();
// The application-data folder for the shell's folder id (0x23, the common
// one); "" for any other id.
UString getSpecialFolder(int csidl);
// The four named cursors into gMouse, "normal" selected.
void loadCursors();
void runMainLoop();
void showSystemMouse();
