/*
 * Translates between SDL keys and virtual-key codes. Both directions work out letters, digits,
 * F-keys and keypad digits as offsets within a range and search one shared table for the rest.
 * From SDL, the key code is tried first and the key's position second.
 */
#include <iterator>

#include "Input.h"
#include "InputInternal.h"

namespace {

// The table is searched from either side, and the first match wins: both Enter keys give
// VK_RETURN, while VK_RETURN gives back SDLK_RETURN.
struct KeyPair {
    SDL_Keycode sdl;
    int vk;
};

// Named keys; letters, digits and F-keys are ranges handled below. The first
// entry for a code is the key injection presses.
const KeyPair kKeys[] = {
    {SDLK_BACKSPACE, VK_BACK}, {SDLK_TAB, VK_TAB}, {SDLK_RETURN, VK_RETURN},
    {SDLK_KP_ENTER, VK_RETURN}, {SDLK_LSHIFT, VK_LSHIFT}, {SDLK_RSHIFT, VK_RSHIFT},
    {SDLK_LCTRL, VK_LCONTROL}, {SDLK_RCTRL, VK_RCONTROL}, {SDLK_LALT, 0xA4}, {SDLK_RALT, 0xA5},
    {SDLK_PAUSE, VK_PAUSE}, {SDLK_CAPSLOCK, VK_CAPITAL}, {SDLK_ESCAPE, VK_ESCAPE},
    {SDLK_SPACE, VK_SPACE}, {SDLK_PAGEUP, VK_PRIOR}, {SDLK_PAGEDOWN, VK_NEXT}, {SDLK_END, VK_END},
    {SDLK_HOME, VK_HOME}, {SDLK_LEFT, VK_LEFT}, {SDLK_UP, VK_UP}, {SDLK_RIGHT, VK_RIGHT},
    {SDLK_DOWN, VK_DOWN}, {SDLK_INSERT, VK_INSERT}, {SDLK_DELETE, VK_DELETE},
    {SDLK_KP_MULTIPLY, VK_MULTIPLY}, {SDLK_KP_PLUS, VK_ADD}, {SDLK_KP_MINUS, VK_SUBTRACT},
    {SDLK_KP_PERIOD, VK_DECIMAL}, {SDLK_KP_DIVIDE, VK_DIVIDE}, {SDLK_NUMLOCKCLEAR, 0x90},
    {SDLK_SCROLLLOCK, 0x91}, {SDLK_LGUI, 0x5B}, {SDLK_RGUI, 0x5C}, {SDLK_APPLICATION, 0x5D},
    {SDLK_PRINTSCREEN, 0x2C},
    {SDLK_SEMICOLON, VK_OEM_1}, {SDLK_EQUALS, VK_OEM_PLUS}, {SDLK_PLUS, VK_OEM_PLUS},
    {SDLK_COMMA, VK_OEM_COMMA}, {SDLK_MINUS, VK_OEM_MINUS}, {SDLK_PERIOD, VK_OEM_PERIOD},
    {SDLK_SLASH, VK_OEM_2}, {SDLK_BACKQUOTE, VK_OEM_3}, {SDLK_LEFTBRACKET, 0xDB},
    {SDLK_BACKSLASH, 0xDC}, {SDLK_RIGHTBRACKET, 0xDD}, {SDLK_QUOTE, 0xDE},
};

// SDL's letter codes are the lower-case characters, the virtual-key codes the upper-case ones:
// SDLK_c gives 0x41 + 2 = 0x43.
int fromKeycode(SDL_Keycode k) {
    if (k >= SDLK_a && k <= SDLK_z) return VK_A + (k - SDLK_a);
    if (k >= SDLK_0 && k <= SDLK_9) return VK_0 + (k - SDLK_0);
    if (k >= SDLK_F1 && k <= SDLK_F12) return VK_F1 + (k - SDLK_F1);
    // SDL numbers the keypad 1 to 9 and then 0, so zero needs its own line. Keypad 3 gives 0x60 +
    // 1 + 2 = 0x63.
    if (k >= SDLK_KP_1 && k <= SDLK_KP_9) return VK_NUMPAD0 + 1 + (k - SDLK_KP_1);
    if (k == SDLK_KP_0) return VK_NUMPAD0;
    for (const KeyPair& p : kKeys)
        if (p.sdl == k) return p.vk;
    return 0;
}

// Layouts whose letter keys give non-Latin key codes still have positions.
int fromScancode(SDL_Scancode s) {
    if (s >= SDL_SCANCODE_A && s <= SDL_SCANCODE_Z) return VK_A + (s - SDL_SCANCODE_A);
    if (s >= SDL_SCANCODE_1 && s <= SDL_SCANCODE_9) return VK_0 + 1 + (s - SDL_SCANCODE_1);
    if (s == SDL_SCANCODE_0) return VK_0;
    return 0;
}

}  // namespace

int VirtualKeyFromSdl(const SDL_Keysym& key) {
    int vk = fromKeycode(key.sym);
    // No key maps to code 0, so 0 can stand for "not found" and start the search by position.
    return vk ? vk : fromScancode(key.scancode);
}

SDL_Keycode SdlKeyFromVirtualKey(int vk) {
    if (vk >= VK_A && vk <= VK_A + 25) return SDLK_a + (vk - VK_A);
    if (vk >= VK_0 && vk <= VK_0 + 9) return SDLK_0 + (vk - VK_0);
    if (vk >= VK_F1 && vk <= VK_F1 + 11) return SDLK_F1 + (vk - VK_F1);
    if (vk == VK_NUMPAD0) return SDLK_KP_0;
    if (vk > VK_NUMPAD0 && vk <= VK_NUMPAD0 + 9) return SDLK_KP_1 + (vk - VK_NUMPAD0 - 1);
    // The table knows only the left and right modifiers, so the neutral codes are answered with
    // the left key. Translated back, that key gives VK_LSHIFT, not VK_SHIFT.
    if (vk == VK_SHIFT) return SDLK_LSHIFT;
    if (vk == VK_CONTROL) return SDLK_LCTRL;
    if (vk == VK_MENU) return SDLK_LALT;
    for (const KeyPair& p : kKeys)
        if (p.vk == vk) return p.sdl;
    return SDLK_UNKNOWN;
}
