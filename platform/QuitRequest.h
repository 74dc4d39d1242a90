// Requests to end the program that come from outside the game: the window's
// close button, and the signals of a log-out or a shutdown (SIGTERM, SIGHUP)
// or of Ctrl+C in a terminal (SIGINT). A signal only sets a flag; the frame
// tick of whatever screen is running acts on it between two frames.
#pragma once

enum TQuitRequest { QUIT_NONE = 0, QUIT_WINDOW = 1, QUIT_SIGNAL = 2 };

// Installs the handlers of SIGTERM, SIGINT and SIGHUP (system calls they
// interrupt are restarted, so a save in progress is not cut short).
void CatchQuitSignals();
// A caught signal comes first: unlike a person closing the window, whoever
// sent it will not wait for an answer.
TQuitRequest PendingQuitRequest();
void ClearQuitRequest();
// The signal caught last (kept after ClearQuitRequest), 0 when none.
int CaughtQuitSignal();
