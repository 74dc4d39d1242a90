// The one place the game is wired together: every screen entry and every
// hook one part of the game lends another is set in game/top/Wiring.cpp.
//
// Where a screen opens: a screen of another folder of game/ through its entry
// of gScreens (game/shell/TScreenEntries.h), which the wiring sets; a screen
// of its own folder, and a dialog of game/shell (pop-up, yes-or-no, pause,
// options, state window), by a direct call. An entry stays within one folder
// only where a test stands in for the screen it opens (the location chooser,
// the new game, the saved dogs, the belongings from the toys, the agility
// results). Each screen's header says which entry or call opens it.
#pragma once

// All of it; start-up runs it once the globals exist, before any set-up.
void wireGame();

// Parts of it, for tests that build one corner of the game:
// inGame() gives gMainGame (the dog, the care screens and the contests see
// the in-game screen only through it);
void lendInGameScreen();
// the in-game screen's loop reaches the dog's panels and state icons and the
// camera's film, and the shop adds bought film to the camera;
void wireInGameScreen();
// of which the toy in play: the treat button it clears;
void wireToyInPlay();
// the dog answers the tricks (whether it plays one) and the toys (its height,
// its runs to play and after a thrown toy);
void wireDogBehaviour();
// the clock asks the dog for its needs, its sleep and its escape, and weakens
// its traits at midnight;
void wireDogToClock();
// the dog starts, runs and names its diseases from the disease catalogue;
void wireDiseases();
// the locations ask the equipment catalogue about the pieces they hold, and
// their backgrounds draw the garden decorations;
void wireEquipment();
void wireGardenDecorations();
// the game asks the owned items' catalogue entries for their classes;
void wireItemClasses();
// the clock names today's contest with the contest panel's level and kind names.
void wireContestNames();
