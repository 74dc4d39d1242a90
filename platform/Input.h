// Polled input. Keys are Windows virtual-key codes (VK_*), as the game's
// data and screens use them. The state is filled by Poll() (Window.h).
#pragma once

#include "Text.h"

enum VirtualKey {
    VK_BACK = 0x08, VK_TAB = 0x09, VK_RETURN = 0x0D, VK_SHIFT = 0x10, VK_CONTROL = 0x11,
    VK_MENU = 0x12, VK_PAUSE = 0x13, VK_CAPITAL = 0x14, VK_ESCAPE = 0x1B, VK_SPACE = 0x20,
    VK_PRIOR = 0x21, VK_NEXT = 0x22, VK_END = 0x23, VK_HOME = 0x24, VK_LEFT = 0x25,
    VK_UP = 0x26, VK_RIGHT = 0x27, VK_DOWN = 0x28, VK_INSERT = 0x2D, VK_DELETE = 0x2E,
    VK_0 = 0x30,  // '0'..'9' are 0x30..0x39
    VK_A = 0x41,  // 'A'..'Z' are 0x41..0x5A
    VK_NUMPAD0 = 0x60, VK_MULTIPLY = 0x6A, VK_ADD = 0x6B, VK_SUBTRACT = 0x6D,
    VK_DECIMAL = 0x6E, VK_DIVIDE = 0x6F,
    VK_F1 = 0x70,  // F1..F12 are 0x70..0x7B
    VK_LSHIFT = 0xA0, VK_RSHIFT = 0xA1, VK_LCONTROL = 0xA2, VK_RCONTROL = 0xA3,
    VK_OEM_1 = 0xBA, VK_OEM_PLUS = 0xBB, VK_OEM_COMMA = 0xBC, VK_OEM_MINUS = 0xBD,
    VK_OEM_PERIOD = 0xBE, VK_OEM_2 = 0xBF, VK_OEM_3 = 0xC0
};

// Presses of the key since the last call for that key (then reset); code 0
// and codes out of range give 0.
int KeyHitCount(int vk);
bool KeyDown(int vk);
// Mouse buttons 1 left, 2 right, 3 middle.
int MouseHitCount(int button);
bool IsMouseDown(int button);
// Pointer in logical 800x600 coordinates.
int PointerX();
int PointerY();
int MouseWheelDelta();  // since the last call
void MovePointer(int x, int y);
void ClearMouse();      // hits and wheel
void ClearKeyboard();   // key hits and the typed-character queue
// Next typed character (UTF-16 code unit) from the queue, or 0. Backspace
// arrives as 8 and Enter as 13.
int NextTypedChar();

// Tests: feed events as the window would. They go through SDL's own event
// queue, so Poll() handles them exactly like real input.
void InjectKey(int vk, bool down);
void InjectText(UStringView text);
void InjectMouseMove(int x, int y);            // logical coordinates
void InjectMouseButton(int button, bool down);
void InjectWindowClose();  // the window manager's close request
