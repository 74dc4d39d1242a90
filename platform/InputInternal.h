// Input plumbing inside the platform layer: Poll hands events to the input
// state; KeyMap translates between SDL keys and virtual-key codes.
#pragma once

#include <SDL2/SDL.h>

void HandleInputEvent(const SDL_Event& e);
// With FURBEL_INPUT_LINES=1, prints what the poll just handled: "MYSZ : x y"
// when the pointer moved,
// then "KLIK : b x y" / "PUSC : b x y" per button pressed / let go and
// "KLAWISZ : vk" per key pressed (0 for a key without a code) and
// "TEKST : text" per piece of typed text.
void EchoPolledInput();
// Keys and buttons are let go (focus lost), without counting hits.
void ReleaseHeldInput();
void ResetInputState();
// The picture moved under a still pointer (a change of window mode, the
// window resized or moved): the pointer is read again from the system's,
// so that the game draws it, and a click without a move lands, where it
// really is. An injected pointer keeps its logical place.
void TakePointerFromSystem();

// 0 when the key has no virtual-key code.
int VirtualKeyFromSdl(const SDL_Keysym& key);
// SDLK_UNKNOWN when the code has no key.
SDL_Keycode SdlKeyFromVirtualKey(int vk);
