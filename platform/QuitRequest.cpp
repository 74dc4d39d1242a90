/*
 * Merges caught signals and the window's close request into one value that is polled and then
 * cleared.
 */
#include "QuitRequest.h"

#include <csignal>

#include "Window.h"

namespace {

volatile std::sig_atomic_t gSignalPending = 0;
volatile std::sig_atomic_t gCaughtSignal = 0;

// Runs in signal context, so it only stores to sig_atomic_t variables; the number goes first, so a
// set flag finds it in place.
void onQuitSignal(int signal) {
    gCaughtSignal = signal;
    gSignalPending = 1;
}

}  // namespace

void CatchQuitSignals() {
    struct sigaction action {};
    action.sa_handler = onQuitSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (int signal : {SIGTERM, SIGINT, SIGHUP}) sigaction(signal, &action, nullptr);
}

TQuitRequest PendingQuitRequest() {
    if (gSignalPending != 0) return QUIT_SIGNAL;
    return WindowCloseRequested() ? QUIT_WINDOW : QUIT_NONE;
}

void ClearQuitRequest() {
    gSignalPending = 0;
    ClearWindowCloseRequest();
}

int CaughtQuitSignal() { return gCaughtSignal; }
