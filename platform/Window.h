// The one game window with its OpenGL context, and the event pump.
//
// The game draws an 800x600 logical picture. In a window it is the whole
// drawable; in desktop full screen it is scaled and letterboxed, and the
// pointer is mapped back to logical coordinates. Anything that sets a GL
// viewport or scissor (the engine's cameras, the 2D layer, grabs) goes
// through LogicalViewport/LogicalScissor so both cases draw the same.
#pragma once

#include <cstdint>

#include "Pixmap.h"

// mode: 0 or 1 = desktop full screen, 2 = window (3 = full screen too).
// Opens SDL video, a compatibility OpenGL context with a depth buffer and,
// when the driver has one, an accumulation buffer; initialises GLEW.
// Returns false when no window or context can be made.
bool OpenWindow(int width, int height, int mode, int rate);
void CloseWindow();
// Without a session bus (no DBUS_SESSION_BUS_ADDRESS, no $XDG_RUNTIME_DIR/bus)
// the window layer's input-method and screen-saver lookups would have libdbus
// fork a bus launcher and wait on its pipe, which can block the start for
// good (a fork of a many-threaded process). Sets the address to one that
// fails at once; a desktop's bus is left as it is. Call before any thread
// starts, as it changes the environment.
void KeepOffMissingSessionBus();

// Starts loading the display's GL driver on a thread of its own, so that
// the first OpenWindow finds it loaded; OpenWindow lets the thread go once
// its context holds the driver (ReleaseGlDriverAhead). Once per program.
void LoadGlDriverAhead();
// Waits for that thread's load: true when it loaded a driver (false when it
// was never started or found no display).
bool GlDriverLoadedAhead();
void ReleaseGlDriverAhead();
// The OpenGL entry points of the open window's context, fetched once per
// context (OpenWindow already did); false without a context or when GLEW
// cannot serve it.
bool LoadGlEntryPoints();
bool WindowIsOpen();
int LogicalWidth();
int LogicalHeight();
bool IsFullScreen();
bool HasAccumBuffer();
// Switches between full screen and window while running (options screen).
void SetWindowMode(int mode);

// Viewport and scissor in logical pixels (origin top-left of the logical
// picture, y down, as the engine's cameras give them).
void LogicalViewport(int x, int y, int w, int h);
void LogicalScissor(int x, int y, int w, int h);

// Pumps the window's events into the input state (Input.h). Called by the
// frame tick once per pass. A close request sets WindowCloseRequested().
void Poll();
bool WindowCloseRequested();
void ClearWindowCloseRequest();

// Presents the frame. sync -1: vertical sync in full screen, paced to 60 fps
// in a window; 0: no wait at all (benchmarks); 1: vertical sync.
void Flip(int sync = -1);
// Turns display pacing off for the whole run (benchmarks): Flip waits never.
void SetPacingDisabled(bool disabled);

// The back buffer's logical 800x600 picture (top row first).
TPixmap GrabBackBuffer();

// The game draws its own pointer over the logical picture; while it does,
// the system pointer is hidden there and shown over the letterbox bars.
void HideSystemPointer();
void ShowSystemPointer();
