// Input plumbing inside the platform layer: Poll hands events to the input
// state; KeyMap translates between SDL keys and virtual-key codes.
#pragma once

#include <SDL2/SDL.h>

void HandleInputEvent(const SDL_Event& e);
// Keys and buttons are let go (focus lost), without counting hits.
void ReleaseHeldInput();
void ResetInputState();

// 0 when the key has no virtual-key code.
int VirtualKeyFromSdl(const SDL_Keysym& key);
// SDLK_UNKNOWN when the code has no key.
SDL_Keycode SdlKeyFromVirtualKey(int vk);
