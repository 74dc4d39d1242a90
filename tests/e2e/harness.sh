# End-to-end harness: source it from a test script. It runs the real game
# from the assembled program folder, in an Xvfb server of its own, with a
# fresh user folder, and drives it with real X input.
#
# Set by CTest (tests/e2e/CMakeLists.txt):
#   FURBEL_GAME       the executable, build/game/furbel
#   FURBEL_GAME_DIR   the program folder
#   E2E_WORK          this test's scratch folder (emptied at start)
#
#   e2e_require_content        skip the test (status 77) when the program folder has no content
#   e2e_start_game             Xvfb + the game; stdout in $E2E_OUT, stderr in $E2E_ERR
#   e2e_wait_stdout TEXT [s]   wait until a stdout line contains TEXT (fails on timeout or exit)
#   e2e_wait_after N TEXT [s]  the same for a line after stdout's first N lines
#   e2e_lines                  how many lines stdout has now
#   e2e_click_then TEXT X Y    a click, then wait for a new line with TEXT
#   e2e_key_then TEXT KEY...   keys, then wait for a new line with TEXT
#   e2e_shown SCREEN           the line a screen prints once it is shown and takes
#                              input ("EKRAN : TKapiel"), for the waits above
#   e2e_type KEY...            keys into the naming field, each waited for by the game's
#                              "IMIE : " line
#   e2e_new_dog KEY...         from the main menu, a new dog named KEY... up to the garden
#   e2e_wait_exit [s]          wait for the game to end; its status in $E2E_STATUS
#   e2e_game_frames N          wait for N more passes of the in-game screen (a line each)
#   e2e_wait_until COND        wait until the shell condition COND holds (a file written,
#                              a count reached); fails at the limit or when the game ends
#   e2e_until_shot NAME COND   screenshots as $E2E_WORK/NAME.png until COND holds with
#                              $shot naming the newest; its path printed, fails at the limit
#   e2e_running                true while the game runs
#   e2e_key KEY...             real key presses (xdotool key names: Escape, Return, a, ...)
#   e2e_click X Y [BUTTON]     a real click at logical 800x600 coordinates
#   e2e_move X Y               move the pointer to logical coordinates
#   e2e_screenshot NAME        the whole screen as $E2E_WORK/NAME.png (path printed)
#   shot NAME                  the same, quietly; prints the path
#   e2e_pixel FILE X Y         "r g b" of the screen pixel (X, Y) of a screenshot
#   lpix FILE X Y              the same at logical 800x600 coordinates
#   e2e_logical_to_screen X Y  screen coordinates of a logical point
#   e2e_remember_window        look the window and its place up once for this run of the
#                              game (every later click is quicker), and focus it
#   e2e_expect_in_order RE...  stdout has lines matching the extended regexes, in order
#   e2e_check COND MESSAGE     a failed check is reported; e2e_finish exits 1 after any
#   e2e_finish                 status 0 when every check held (on a failure it prints
#                              stdout, its last $E2E_OUT_TAIL lines when set, and stderr)
#
# The user folder is $E2E_HOME/The-Furbel (XDG_DATA_HOME=$E2E_HOME).
#
# Every wait is for the game's own state, never for time: the limit a step
# gives is raised to E2E_STEP_LIMIT seconds (default 240), which only a hang
# reaches however busy the machine.

set -uo pipefail

: "${FURBEL_GAME:?set by CTest}" "${FURBEL_GAME_DIR:?set by CTest}" "${E2E_WORK:?set by CTest}"
export FURBEL_HEADLESS=1 LIBGL_ALWAYS_SOFTWARE=1
# The software renderer draws on the game's own thread: tests run side by
# side, and its own threads only fight them for the cores.
export LP_NUM_THREADS="${LP_NUM_THREADS:-0}"

rm -rf "$E2E_WORK"
mkdir -p "$E2E_WORK"
E2E_OUT="$E2E_WORK/stdout.txt"
E2E_ERR="$E2E_WORK/stderr.txt"
E2E_HOME="$E2E_WORK/xdg/share"   # missing, parents too: a first run on a fresh account
E2E_STATUS=""
E2E_FAILURES=0
E2E_XVFB_PID=""
E2E_PID=""
E2E_GEOM=""   # "X Y W H" of the game's window once remembered
E2E_STEP_LIMIT="${E2E_STEP_LIMIT:-240}"

# A step's limit in whole seconds, at least E2E_STEP_LIMIT.
e2e_limit() {
  local l="${1:-0}"
  l="${l%.*}"
  [ "${l:-0}" -gt "$E2E_STEP_LIMIT" ] 2>/dev/null && echo "$l" || echo "$E2E_STEP_LIMIT"
}

e2e_cleanup() {
  if [ -n "$E2E_PID" ] && kill -0 "$E2E_PID" 2>/dev/null; then kill "$E2E_PID"; fi
  if [ -n "$E2E_XVFB_PID" ]; then kill "$E2E_XVFB_PID" 2>/dev/null; fi
}
trap e2e_cleanup EXIT

e2e_require_content() {
  local f
  for f in fonts/aklatan.ttf fonts/bluehigh.ttf data txt gfx; do
    if [ ! -e "$FURBEL_GAME_DIR/$f" ]; then
      echo "SKIP: the program folder has no content ($FURBEL_GAME_DIR/$f is missing;" \
           "the sanitizer and fuzz builds do not generate it)"
      exit 77
    fi
  done
}

# An Xvfb server on a free display; -displayfd picks it without races.
e2e_start_display() {
  local dfile="$E2E_WORK/display" i
  # -noreset: the server keeps what a client set up (a key map) when the
  # last client leaves, as between a test's runs of the game.
  Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp -noreset 3>"$dfile" 2>"$E2E_WORK/xvfb.log" &
  E2E_XVFB_PID=$!
  for i in $(seq 100); do
    [ -s "$dfile" ] && break
    sleep 0.1
  done
  [ -s "$dfile" ] || { echo "FAIL: Xvfb did not start"; cat "$E2E_WORK/xvfb.log"; exit 1; }
  export DISPLAY=":$(tr -d '\n' <"$dfile")"
}

e2e_start_game() {
  [ -n "$E2E_XVFB_PID" ] || e2e_start_display
  # Started from another folder: the game must find its content by itself.
  (cd / && XDG_DATA_HOME="$E2E_HOME" exec "$FURBEL_GAME" >"$E2E_OUT" 2>"$E2E_ERR") &
  E2E_PID=$!
  E2E_GEOM=""   # a new window
}

e2e_running() { [ -n "$E2E_PID" ] && kill -0 "$E2E_PID" 2>/dev/null; }

e2e_wait_stdout() {
  local text="$1" limit start=$SECONDS
  limit="$(e2e_limit "${2:-}")"
  until grep -qF -- "$text" "$E2E_OUT" 2>/dev/null; do
    if ! e2e_running; then echo "FAIL: the game ended before printing '$text'"; return 1; fi
    if [ $((SECONDS - start)) -ge "$limit" ]; then echo "FAIL: no '$text' within $limit s"; return 1; fi
    sleep 0.1
  done
}

# Like e2e_wait_stdout, for a line after the first FROM lines of stdout.
e2e_wait_after() {
  local from="$1" text="$2" limit start=$SECONDS
  limit="$(e2e_limit "${3:-}")"
  until tail -n "+$((from + 1))" "$E2E_OUT" 2>/dev/null | grep -qF -- "$text"; do
    if ! e2e_running; then echo "FAIL: the game ended before printing '$text'"; return 1; fi
    if [ $((SECONDS - start)) -ge "$limit" ]; then echo "FAIL: no '$text' within $limit s"; return 1; fi
    sleep 0.1
  done
}

e2e_lines() { wc -l <"$E2E_OUT" 2>/dev/null || echo 0; }
e2e_shown() { echo "EKRAN : $1"; }

e2e_click_then() {
  local text="$1" n
  n="$(e2e_lines)"
  e2e_click "$2" "$3" "${4:-1}" || return 1
  e2e_wait_after "$n" "$text"
}

e2e_key_then() {
  local text="$1" n
  shift
  n="$(e2e_lines)"
  e2e_key "$@" || return 1
  e2e_wait_after "$n" "$text"
}

# One key at a time, each waited for: the field's line changes with every
# key the game took (a key past the limit makes it say full).
e2e_type() {
  local k n
  for k in "$@"; do
    n="$(e2e_lines)"
    e2e_key "$k"
    e2e_wait_after "$n" "IMIE : " || return 1
  done
}

# From the main menu, a new dog of the carousel's front breed named KEY...
# (xdotool key names), up to the garden. Each screen is waited for, so that
# no click or key lands on the one before it however slow the machine.
e2e_new_dog() {
  e2e_click_then "$(e2e_shown TPanelNowejGry)" 410 290 || return 1  # play: the carousel
  e2e_click_then "$(e2e_shown TPanelEdycjiPsa)" 480 545 || return 1  # ok: the naming screen
  e2e_type "$@" || return 1
  e2e_key_then "LOKACJA : OGROD" Return
}

e2e_wait_exit() {
  local limit start=$SECONDS
  limit="$(e2e_limit "${1:-}")"
  while e2e_running; do
    if [ $((SECONDS - start)) -ge "$limit" ]; then
      echo "FAIL: the game still runs after $limit s"; E2E_STATUS="timeout"; return 1
    fi
    sleep 0.1
  done
  wait "$E2E_PID"
  E2E_STATUS=$?
  E2E_PID=""
}

# The game's window (SDL sets _NET_WM_PID).
e2e_window() {
  local i wid
  for i in $(seq 100); do
    wid="$(xdotool search --onlyvisible --pid "$E2E_PID" 2>/dev/null | head -1)"
    [ -n "$wid" ] && { echo "$wid"; return 0; }
    e2e_running || return 1
    sleep 0.1
  done
  return 1
}

# "X Y W H" of the game's window.
e2e_window_geometry() {
  local wid X Y WIDTH HEIGHT WINDOW SCREEN
  if [ -n "$E2E_GEOM" ]; then echo "$E2E_GEOM"; return 0; fi
  wid="$(e2e_window)" || return 1
  eval "$(xdotool getwindowgeometry --shell "$wid")"
  echo "$X $Y $WIDTH $HEIGHT"
}

# The window never moves under Xvfb (no window manager): on a busy machine
# every xdotool call counts.
e2e_remember_window() {
  local wid
  E2E_GEOM=""
  wid="$(e2e_window)" || return 1
  E2E_GEOM="$(e2e_window_geometry)" || return 1
  xdotool windowfocus --sync "$wid" 2>/dev/null || true
}

# The 800x600 picture fills the window, scaled and centred (letterboxed).
e2e_logical_to_screen() {
  local geom
  geom="$(e2e_window_geometry)" || return 1
  set -- "$1" "$2" $geom
  awk -v x="$1" -v y="$2" -v X="$3" -v Y="$4" -v W="$5" -v H="$6" 'BEGIN {
    s = W / 800; if (H / 600 < s) s = H / 600
    printf "%d %d\n", X + (W - 800 * s) / 2 + x * s, Y + (H - 600 * s) / 2 + y * s }'
}

# A remembered window was focused once.
e2e_focus() {
  [ -n "$E2E_GEOM" ] && return 0
  xdotool windowfocus --sync "$(e2e_window)" 2>/dev/null || true
}

e2e_key() { e2e_focus; xdotool key --delay 60 "$@" 2>/dev/null; }

e2e_move() {
  local pos
  pos="$(e2e_logical_to_screen "$1" "$2")" || return 1
  # --sync waits for the pointer to move: onto the spot it is already on, it
  # would wait many seconds for motion that never comes.
  local X="" Y=""
  eval "$(xdotool getmouselocation --shell 2>/dev/null | grep -E '^[XY]=[0-9]+$')"
  [ "$pos" = "$X $Y" ] && return 0
  # shellcheck disable=SC2086
  xdotool mousemove --sync $pos
}

e2e_click() {
  e2e_move "$1" "$2" || return 1
  e2e_focus
  xdotool click "${3:-1}"
}

e2e_screenshot() {
  local file="$E2E_WORK/$1.png"
  import -window root "$file" && echo "$file"
}
shot() { e2e_screenshot "$1" >/dev/null; echo "$E2E_WORK/$1.png"; }
lpix() { e2e_pixel "$1" $(e2e_logical_to_screen "$2" "$3"); }

e2e_wait_until() {
  local cond="$1" limit start=$SECONDS
  limit="$(e2e_limit "${2:-}")"
  until eval "$cond"; do
    if ! e2e_running; then echo "FAIL: the game ended before: $cond"; return 1; fi
    if [ $((SECONDS - start)) -ge "$limit" ]; then echo "FAIL: not within $limit s: $cond"; return 1; fi
    sleep 0.1
  done
}

e2e_game_frames() {
  local n
  n="$(e2e_lines)"
  e2e_wait_until "[ \$(tail -n +$((n + 1)) \"\$E2E_OUT\" | grep -c '^LOKACJA : ') -ge $1 ]" >/dev/null
}

e2e_until_shot() {
  local name="$1" cond="$2" limit start=$SECONDS
  limit="$(e2e_limit "${3:-}")"
  while :; do
    shot="$(shot "$name")"
    if eval "$cond"; then echo "$shot"; return 0; fi
    if ! e2e_running || [ $((SECONDS - start)) -ge "$limit" ]; then echo "$shot"; return 1; fi
    sleep 0.2
  done
}

e2e_pixel() {
  # No coordinates (no window to map them to): no pixel.
  [ -n "${2:-}" ] && [ -n "${3:-}" ] && [ -f "$1" ] || return 1
  convert "$1" -crop "1x1+$2+$3" -depth 8 txt:- |
    sed -n 's/.*(\([0-9]*\),\([0-9]*\),\([0-9]*\).*/\1 \2 \3/p' | head -1
}

e2e_expect_in_order() {
  local line=0 re n
  for re in "$@"; do
    n="$(tail -n "+$((line + 1))" "$E2E_OUT" | grep -nE -m1 -- "$re" | cut -d: -f1)"
    if [ -z "$n" ]; then
      echo "FAIL: no stdout line matching '$re' after line $line"
      E2E_FAILURES=$((E2E_FAILURES + 1))
      return 1
    fi
    line=$((line + n))
  done
}

e2e_check() {
  if eval "$1"; then echo "ok: $2"; else echo "FAIL: $2"; E2E_FAILURES=$((E2E_FAILURES + 1)); fi
}

e2e_finish() {
  if [ "$E2E_FAILURES" -gt 0 ]; then
    # A long run shows only the end of its output (E2E_OUT_TAIL lines).
    echo "--- stdout"; tail -n "${E2E_OUT_TAIL:-+1}" "$E2E_OUT" 2>/dev/null
    echo "--- stderr"; cat "$E2E_ERR" 2>/dev/null
    exit 1
  fi
  exit 0
}
