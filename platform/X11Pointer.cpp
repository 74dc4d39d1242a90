// Where the system's pointer stands in the window, asked of the X server:
// SDL knows it only from motion events, and a change of window mode moves
// the window under a pointer that sends none. Apart from the other sources
// because Xlib's macros clash with ordinary names.
#include <SDL2/SDL.h>
#include <SDL2/SDL_syswm.h>
#include <X11/Xlib.h>

#include "WindowInternal.h"

bool SystemPointerInWindow(SDL_Window* window, int& wx, int& wy) {
    if (!window) return false;
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return false;
    Display* display = info.info.x11.display;
    XSync(display, False);
    ::Window root = 0, child = 0;
    int rootX = 0, rootY = 0;
    unsigned mask = 0;
    return XQueryPointer(display, info.info.x11.window, &root, &child, &rootX, &rootY, &wx, &wy, &mask) == True;
}
