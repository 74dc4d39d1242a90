// Window services shared inside the platform layer only.
#pragma once

#include <SDL2/SDL.h>

// The game window, or null before OpenWindow / after CloseWindow.
SDL_Window* PlatformSdlWindow();
// Bumped whenever a GL context is created or destroyed: GL names made under
// an older generation are gone and must not be deleted or used.
unsigned GlContextGeneration();
bool GlContextAlive();
// Window (event) coordinates <-> logical 800x600 coordinates.
void WindowToLogical(int wx, int wy, int& lx, int& ly);
void LogicalToWindow(int lx, int ly, int& wx, int& wy);
// The pointer moved to logical (lx, ly): while the game draws its own
// pointer, the system's shows only outside the logical picture.
void FollowPointer(int lx, int ly);
// SDL video/events initialised on demand (input injection before a window).
bool EnsureSdlEvents();
// A logical rectangle (y down) in GL window coordinates (origin bottom-left).
void LogicalRectToGl(int x, int y, int w, int h, int& gx, int& gy, int& gw, int& gh);
// True when the logical picture leaves bars of the drawable uncovered.
bool LetterboxBarsShow();
// Makes a desktop-full-screen window really cover the desktop where no
// window manager does it (a no-op elsewhere).
void FitFullScreenWindowToDesktop(SDL_Window* window);
// Where the system's pointer is, in window coordinates, asked of the
// display server itself; false where it cannot be asked.
bool SystemPointerInWindow(SDL_Window* window, int& wx, int& wy);
