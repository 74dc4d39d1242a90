#include "Input.h"

#include <array>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <string>
#include <vector>

#include "Console.h"

#include "InputInternal.h"
#include "WindowInternal.h"

namespace {

struct InputState {
    std::array<bool, 256> keyDown{};
    std::array<int, 256> keyHits{};
    std::array<bool, 4> mouseDown{};
    std::array<int, 4> mouseHits{};
    int x = 0, y = 0;  // logical
    int wheel = 0;
    std::deque<char16_t> typed;
};

// Where the injected pointer is, so a button injected right after a move
// (before any Poll) lands at the new place.
int gInjectedX = -1, gInjectedY = -1;

// Injected mouse events carry this device id. Once the mouse has been
// injected, the real pointer's motion is ignored: on a display shared with
// other windows it could move the pointer between an injected click and the
// screen's look at where it was.
constexpr Uint32 kInjectedMouse = 0x46424C;
bool gMouseInjected = false;
// Once anything has been injected, what is held down is the injector's, not
// a person's: another window taking the focus does not let it go.
bool gInputInjected = false;

InputState& in() {
    static InputState s;
    return s;
}

// What a poll took from the player, told on stdout once the poll is over
// when FURBEL_INPUT_LINES=1: whoever drives the game from outside (the
// end-to-end tests) waits for these lines, so that each press reaches its
// own frame.
bool inputLinesWanted() {
    const char* v = std::getenv("FURBEL_INPUT_LINES");
    return v && std::strcmp(v, "1") == 0;
}

struct InputEcho {
    std::vector<std::string> lines;
    bool moved = false;
};

InputEcho& echo() {
    static InputEcho e;
    return e;
}

void echoButton(const char* what, int button) {
    echo().lines.push_back(std::string(what) + std::to_string(button) + " " + std::to_string(in().x) +
                           " " + std::to_string(in().y));
}

// The side-specific modifier codes also drive the generic one.
int genericModifier(int vk) {
    switch (vk) {
        case VK_LSHIFT: case VK_RSHIFT: return VK_SHIFT;
        case VK_LCONTROL: case VK_RCONTROL: return VK_CONTROL;
        case 0xA4: case 0xA5: return VK_MENU;
        default: return 0;
    }
}

void keyEvent(int vk, bool down, bool repeat) {
    InputState& s = in();
    if (vk <= 0 || vk >= 256) return;
    if (down && !repeat) ++s.keyHits[vk];
    s.keyDown[vk] = down;
    if (int g = genericModifier(vk)) {
        if (down && !repeat) ++s.keyHits[g];
        const int pair[2][2] = {{VK_LSHIFT, VK_RSHIFT}, {VK_LCONTROL, VK_RCONTROL}};
        if (g == VK_SHIFT) s.keyDown[g] = s.keyDown[pair[0][0]] || s.keyDown[pair[0][1]];
        else if (g == VK_CONTROL) s.keyDown[g] = s.keyDown[pair[1][0]] || s.keyDown[pair[1][1]];
        else s.keyDown[g] = s.keyDown[0xA4] || s.keyDown[0xA5];
    }
    // Text entry edits with these two; they repeat while held.
    if (down && vk == VK_BACK) s.typed.push_back(8);
    if (down && vk == VK_RETURN) s.typed.push_back(13);
}

int buttonIndex(Uint8 sdlButton) {
    switch (sdlButton) {
        case SDL_BUTTON_LEFT: return 1;
        case SDL_BUTTON_RIGHT: return 2;
        case SDL_BUTTON_MIDDLE: return 3;
        default: return 0;
    }
}

void setPointerFromWindow(int wx, int wy) {
    WindowToLogical(wx, wy, in().x, in().y);
    FollowPointer(in().x, in().y);
}

}  // namespace

void HandleInputEvent(const SDL_Event& e) {
    InputState& s = in();
    switch (e.type) {
        case SDL_KEYDOWN:
        case SDL_KEYUP:
            keyEvent(VirtualKeyFromSdl(e.key.keysym), e.type == SDL_KEYDOWN, e.key.repeat != 0);
            if (e.type == SDL_KEYDOWN && !e.key.repeat)
                echo().lines.push_back("KLAWISZ : " + std::to_string(VirtualKeyFromSdl(e.key.keysym)));
            break;
        case SDL_TEXTINPUT: {
            for (char16_t c : fromUtf8(e.text.text)) s.typed.push_back(c);
            // A key with no code of its own (a letter of another layout)
            // arrives as text alone.
            echo().lines.push_back(std::string("TEKST : ") + e.text.text);
            break;
        }
        case SDL_MOUSEMOTION:
            if (gMouseInjected && e.motion.which != kInjectedMouse) break;
            setPointerFromWindow(e.motion.x, e.motion.y);
            echo().moved = true;
            break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            setPointerFromWindow(e.button.x, e.button.y);
            int b = buttonIndex(e.button.button);
            if (!b) break;
            if (e.type == SDL_MOUSEBUTTONDOWN) ++s.mouseHits[b];
            s.mouseDown[b] = e.type == SDL_MOUSEBUTTONDOWN;
            echoButton(e.type == SDL_MOUSEBUTTONDOWN ? "KLIK : " : "PUSC : ", b);
            break;
        }
        case SDL_MOUSEWHEEL:
            s.wheel += e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -e.wheel.y : e.wheel.y;
            break;
        default: break;
    }
}

void EchoPolledInput() {
    InputEcho& e = echo();
    if (!inputLinesWanted()) {
        e = InputEcho();
        return;
    }
    if (e.moved) PrintLine("MYSZ : " + std::to_string(in().x) + " " + std::to_string(in().y));
    for (const std::string& line : e.lines) PrintLine(line);
    e = InputEcho();
}

void ReleaseHeldInput() {
    if (gInputInjected) return;
    in().keyDown.fill(false);
    in().mouseDown.fill(false);
}

void ResetInputState() { in() = InputState(); }

void TakePointerFromSystem() {
    SDL_Window* w = PlatformSdlWindow();
    if (gMouseInjected || !w) return;
    int wx = 0, wy = 0;
    if (!SystemPointerInWindow(w, wx, wy)) return;
    const int x = in().x, y = in().y;
    setPointerFromWindow(wx, wy);
    // SDL replays its own idea of the place on later window events.
    SDL_WarpMouseInWindow(w, wx, wy);
    if (in().x != x || in().y != y) echo().moved = true;
}

int KeyHitCount(int vk) {
    if (vk <= 0 || vk >= 256) return 0;
    int n = in().keyHits[vk];
    in().keyHits[vk] = 0;
    return n;
}

bool KeyDown(int vk) { return vk > 0 && vk < 256 && in().keyDown[vk]; }

int MouseHitCount(int button) {
    if (button < 1 || button > 3) return 0;
    int n = in().mouseHits[button];
    in().mouseHits[button] = 0;
    return n;
}

bool IsMouseDown(int button) { return button >= 1 && button <= 3 && in().mouseDown[button]; }

int PointerX() { return in().x; }
int PointerY() { return in().y; }

int MouseWheelDelta() {
    int d = in().wheel;
    in().wheel = 0;
    return d;
}

void MovePointer(int x, int y) {
    gInjectedX = x;
    gInjectedY = y;
    in().x = x;
    in().y = y;
    if (SDL_Window* w = PlatformSdlWindow()) {
        int wx, wy;
        LogicalToWindow(x, y, wx, wy);
        SDL_WarpMouseInWindow(w, wx, wy);
    }
}

void ClearMouse() {
    in().mouseHits.fill(0);
    in().wheel = 0;
}

void ClearKeyboard() {
    in().keyHits.fill(0);
    in().typed.clear();
}

int NextTypedChar() {
    auto& q = in().typed;
    if (q.empty()) return 0;
    int c = q.front();
    q.pop_front();
    return c;
}

// --- injection through SDL's queue -----------------------------------------

namespace {
Uint32 windowId() {
    SDL_Window* w = PlatformSdlWindow();
    return w ? SDL_GetWindowID(w) : 0;
}
}  // namespace

void InjectKey(int vk, bool down) {
    if (!EnsureSdlEvents()) return;
    gInputInjected = true;
    SDL_Event e{};
    e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    e.key.timestamp = SDL_GetTicks();
    e.key.windowID = windowId();
    e.key.state = down ? SDL_PRESSED : SDL_RELEASED;
    e.key.keysym.sym = SdlKeyFromVirtualKey(vk);
    e.key.keysym.scancode = SDL_GetScancodeFromKey(e.key.keysym.sym);
    SDL_PushEvent(&e);
}

void InjectText(UStringView text) {
    if (!EnsureSdlEvents()) return;
    gInputInjected = true;
    // One event holds up to 31 bytes; split between whole characters.
    const std::string utf8 = toUtf8(text);
    size_t pos = 0;
    while (pos < utf8.size()) {
        size_t end = pos;
        while (end < utf8.size()) {
            size_t len = 1;
            unsigned char b = utf8[end];
            if (b >= 0xF0) len = 4;
            else if (b >= 0xE0) len = 3;
            else if (b >= 0xC0) len = 2;
            if (end + len - pos > SDL_TEXTINPUTEVENT_TEXT_SIZE - 1) break;
            end += len;
        }
        SDL_Event e{};
        e.type = SDL_TEXTINPUT;
        e.text.timestamp = SDL_GetTicks();
        e.text.windowID = windowId();
        utf8.copy(e.text.text, end - pos, pos);
        SDL_PushEvent(&e);
        pos = end;
    }
}

void InjectMouseMove(int x, int y) {
    if (!EnsureSdlEvents()) return;
    int wx, wy;
    gInjectedX = x;
    gInjectedY = y;
    gMouseInjected = gInputInjected = true;
    LogicalToWindow(x, y, wx, wy);
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion.timestamp = SDL_GetTicks();
    e.motion.windowID = windowId();
    e.motion.which = kInjectedMouse;
    e.motion.x = wx;
    e.motion.y = wy;
    SDL_PushEvent(&e);
}

void InjectWindowClose() {
    if (!EnsureSdlEvents()) return;
    SDL_Event e{};
    e.type = SDL_QUIT;
    e.quit.timestamp = SDL_GetTicks();
    SDL_PushEvent(&e);
}

void InjectMouseButton(int button, bool down) {
    if (!EnsureSdlEvents() || button < 1 || button > 3) return;
    static const Uint8 kButtons[4] = {0, SDL_BUTTON_LEFT, SDL_BUTTON_RIGHT, SDL_BUTTON_MIDDLE};
    int wx, wy;
    if (gInjectedX < 0) gInjectedX = in().x, gInjectedY = in().y;
    gMouseInjected = gInputInjected = true;
    LogicalToWindow(gInjectedX, gInjectedY, wx, wy);
    SDL_Event e{};
    e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
    e.button.timestamp = SDL_GetTicks();
    e.button.windowID = windowId();
    e.button.which = kInjectedMouse;
    e.button.button = kButtons[button];
    e.button.state = down ? SDL_PRESSED : SDL_RELEASED;
    e.button.clicks = 1;
    e.button.x = wx;
    e.button.y = wy;
    SDL_PushEvent(&e);
}
