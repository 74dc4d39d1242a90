// Desktop full screen under an X server without a window manager (Xvfb in
// CI, kiosk sessions): nobody answers the full-screen request, so the window
// keeps its old size while SDL already reports the desktop's. Kept apart
// from the other sources because Xlib's macros clash with ordinary names.
#include <SDL2/SDL.h>
#include <SDL2/SDL_syswm.h>
#include <X11/Xlib.h>

#include "WindowInternal.h"

void FitFullScreenWindowToDesktop(SDL_Window* window) {
    if (!window) return;
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return;
    SDL_DisplayMode desktop;
    if (SDL_GetDesktopDisplayMode(SDL_GetWindowDisplayIndex(window), &desktop) != 0) return;
    Display* display = info.info.x11.display;
    XSync(display, False);
    XWindowAttributes attrs;
    if (!XGetWindowAttributes(display, info.info.x11.window, &attrs)) return;
    if (attrs.x == 0 && attrs.y == 0 && attrs.width == desktop.w && attrs.height == desktop.h) return;
    SDL_Rect bounds;
    if (SDL_GetDisplayBounds(SDL_GetWindowDisplayIndex(window), &bounds) != 0) bounds = {0, 0, desktop.w, desktop.h};
    XMoveResizeWindow(display, info.info.x11.window, bounds.x, bounds.y, unsigned(desktop.w), unsigned(desktop.h));
    XRaiseWindow(display, info.info.x11.window);
    XSync(display, False);
}
