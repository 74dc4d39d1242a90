#!/usr/bin/env bash
# Every way of ending the game keeps the game in play, over four runs driven
# with real X input. Before the first run the user folder holds what a
# killed save leaves (its temporary file) and an index whose count is huge.
#   1. main menu, the window's close button: status 0, the leftover gone.
#   2. a new dog, in the game: SIGTERM rewrites the save, status 0.
#   3. the dog continued, in the game: the close button rewrites it, status 0.
#   4. the pause menu over the game with the save blocked: the close button
#      tells the player and the game stays; SIGHUP then ends it with status 1
#      and the reason on stderr.
source "$(dirname "$0")/harness.sh"
e2e_require_content

saves="$E2E_HOME/The-Furbel/saves"
reks="$saves/114-101-107-115"

# The window manager's close request (WM_DELETE_WINDOW): Xvfb has no window
# manager, so the client message is sent as one would.
close_window() {
  python3 - "$(e2e_window)" <<'PY'
import ctypes, sys
x = ctypes.cdll.LoadLibrary("libX11.so.6")
x.XOpenDisplay.restype = ctypes.c_void_p
x.XOpenDisplay.argtypes = [ctypes.c_char_p]
x.XInternAtom.restype = ctypes.c_ulong
x.XInternAtom.argtypes = [ctypes.c_void_p, ctypes.c_char_p, ctypes.c_int]
x.XSendEvent.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int, ctypes.c_long, ctypes.c_void_p]
x.XFlush.argtypes = [ctypes.c_void_p]
class Client(ctypes.Structure):
    _fields_ = [("type", ctypes.c_int), ("serial", ctypes.c_ulong), ("send_event", ctypes.c_int),
                ("display", ctypes.c_void_p), ("window", ctypes.c_ulong),
                ("message_type", ctypes.c_ulong), ("format", ctypes.c_int), ("l", ctypes.c_long * 5)]
class Event(ctypes.Union):
    _fields_ = [("xclient", Client), ("pad", ctypes.c_long * 24)]
d = x.XOpenDisplay(None)
e = Event()
e.xclient.type = 33  # ClientMessage
e.xclient.window = int(sys.argv[1])
e.xclient.message_type = x.XInternAtom(d, b"WM_PROTOCOLS", 0)
e.xclient.format = 32
e.xclient.l[0] = x.XInternAtom(d, b"WM_DELETE_WINDOW", 0)
x.XSendEvent(d, e.xclient.window, 0, 0, ctypes.byref(e))
x.XFlush(d)
PY
}
start() {
  e2e_start_game
  e2e_wait_stdout "$(e2e_shown TMainMenu)" || fail
}
# The save is removed, then the road must write it again.
forget_save() { rm -f "$reks/save.dat"; }
ended() {  # STATUS MESSAGE
  e2e_wait_exit || fail
  e2e_check "[ \"\$E2E_STATUS\" = $1 ]" "$2: status $1 (got $E2E_STATUS)"
}
continue_reks() {
  e2e_click_then "$(e2e_shown TPanelWyboruPsa)" 410 290 || { fail; return 1; }
  e2e_check 'is_board "$(lpix "$(shot list)" 400 330)"' "the saved dogs screen is shown"
  e2e_click 400 178
  e2e_click 550 485
}

# --- 1: the main menu ---------------------------------------------------------------
mkdir -p "$saves"
printf 'dogs {\n\ti = 2000000000\n} \n\n' >"$saves/dogs.dat"
echo "half a save" >"$saves/.dogs.dat.tmpAb12Cd"
start
e2e_check '[ ! -e "$saves/.dogs.dat.tmpAb12Cd" ]' "the leftover of a killed save is gone"
close_window
ended 0 "main menu, window closed"

# --- 2: in the game, SIGTERM -------------------------------------------------------------
start
e2e_new_dog r e k s || fail   # "play" opens the carousel: no dog is saved yet
frames 10
forget_save
kill -TERM "$E2E_PID"
ended 0 "in the game, SIGTERM"
e2e_check 'grep -q "^save {" "$reks/save.dat" 2>/dev/null' "SIGTERM: the game was saved"
e2e_check 'grep -q "name = \"reks\"" "$saves/dogs.dat"' "the dog is listed"

# --- 3: the dog continued, the close button in the game -------------------------------
start
continue_reks
e2e_wait_stdout "$(e2e_shown TMainGame)" || fail
forget_save
close_window
ended 0 "in the game, window closed"
e2e_check 'grep -q "^save {" "$reks/save.dat" 2>/dev/null' "window closed: the game was saved"

# --- 4: the pause menu, the save blocked ---------------------------------------------------
start
continue_reks
e2e_wait_stdout "$(e2e_shown TMainGame)" || fail
e2e_until_screen TPauza "e2e_key Escape" || fail
# Root writes anywhere, so the dog's folder is made unusable instead: a file
# stands where the folder must be.
rm -rf "$reks" && echo "in the way" >"$reks"
close_window
e2e_wait_until 'grep -q "The Furbel: .*could not be saved" "$E2E_ERR"' >/dev/null
e2e_check 'grep -q "The Furbel: .*could not be saved" "$E2E_ERR"' "blocked save: the player is told"
e2e_check 'e2e_running' "blocked save, window closed: the game stays open"
kill -HUP "$E2E_PID"
ended 1 "blocked save, SIGHUP"
e2e_check 'grep -q "could not be saved.*(signal 1)" "$E2E_ERR"' "SIGHUP: the failure is on stderr"
e2e_finish
