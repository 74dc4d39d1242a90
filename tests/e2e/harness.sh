# End-to-end harness: source it from a test script. It runs the real game
# from the assembled program folder, in an Xvfb server of its own, with a
# fresh user folder, and drives it with real X input.
#
# Set by CTest (tests/e2e/CMakeLists.txt):
#   FURBEL_GAME       the executable, build/game/furbel
#   FURBEL_GAME_DIR   the program folder
#   E2E_WORK          this test's scratch folder (emptied at start)
#   E2E_SCREEN        the screen probe (tests/e2e/screen_probe.cpp); by default
#                     the one beside the program folder's build
#
#   e2e_require_content        skip the test (status 77) when the program folder has no content
#   e2e_start_game             Xvfb + the game; stdout in $E2E_OUT, stderr in $E2E_ERR
#   e2e_wait_stdout TEXT [s]   wait until a stdout line contains TEXT (fails on timeout or exit)
#   e2e_wait_after N TEXT [s]  the same for a line after stdout's first N lines
#   e2e_lines                  how many lines stdout has now
#   e2e_mark                   the same into $E2E_MARK (no subshell)
#   e2e_count TEXT [N]         how many stdout lines after the first N contain TEXT
#   e2e_wait_count TEXT MIN [N] [regex]  wait until at least MIN lines after the first N
#                              contain TEXT (with "regex": match the extended regex TEXT)
#   e2e_next_line N RE         wait for the first line after the first N that matches the
#                              extended regex RE: the line in $E2E_LINE, the count of lines
#                              up to it in $E2E_LINE_AT (the test's own shell only)
#   e2e_polls N                N polls of whatever screen is up: a nudge of the pointer each,
#                              taken by the game in a pass of its own (a clock of frames
#                              for screens that print nothing a pass)
#   e2e_shown_within N P [SCREEN]  true once a screen (SCREEN, or any) says it is shown after
#                              the first N lines; false when P polls go by without it
#   e2e_until_screen SCREEN ACTION   ACTION (eval'd) again every 40 polls until SCREEN is shown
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
#   e2e_until_shot NAME COND   screenshots as $E2E_WORK/NAME.ppm until COND holds with
#                              $shot naming the newest; its path printed, fails at the limit
#   e2e_running                true while the game runs
#   e2e_key KEY...             real key presses (xdotool key names: Escape, Return, a, ...)
#   e2e_click X Y [BUTTON]     a real click at logical 800x600 coordinates
#   e2e_click_here [BUTTON]    a real click where the pointer is
#   e2e_click_fast X Y [B]     the move and the click in one go (one pass of the game)
#   e2e_move X Y               move the pointer to logical coordinates
#   e2e_mousedown [B] / e2e_mouseup [B]   a button pressed / let go where the pointer is
#                              (every move, click, press and key waits until the game
#                              has polled it: its "MYSZ", "KLIK", "PUSC", "KLAWISZ" or
#                              "TEKST" line)
#   e2e_screenshot NAME        the whole screen as $E2E_WORK/NAME.ppm (path printed)
#   shot NAME                  the same, quietly; prints the path
#   e2e_pixel FILE X Y         "r g b" of the screen pixel (X, Y) of a screenshot
#   lpix FILE X Y              the same at logical 800x600 coordinates
#   e2e_region_diff A B X0 Y0 X1 Y1 [FUZZ]   pixels that differ between two screenshots
#                              in a logical box (FUZZ: colour distance in %)
#   e2e_changed_box A B X0 Y0 X1 Y1 FUZZ     "w h x y" (screen pixels, x y from the box's
#                              corner) round the pixels that differ
#   e2e_logical_to_screen X Y  screen coordinates of a logical point
#   e2e_remember_window        look the window and its place up once for this run of the
#                              game (every later click is quicker), and focus it
#   e2e_expect_in_order RE...  stdout has lines matching the extended regexes, in order
#   e2e_check COND MESSAGE     a failed check is reported; e2e_finish exits 1 after any
#   e2e_finish                 status 0 when every check held (on a failure it prints
#                              stdout, its last $E2E_OUT_TAIL lines when set, and stderr)
#   e2e_nap SECONDS            a pause without starting a process (only between polls)
#
# Shared by the tests:
#   fail [MESSAGE]             a failure counted (and said, with a message)
#   frames N                   N more passes of the in-game screen
#   same_pixel A B X Y         the logical pixel is the same in two screenshots
#   is_honey / is_cream / is_board "r g b"   the palette's honey (a lit button, a full
#                              dot), cream paper, the saved dogs' dark name board
#   menu_settled FILE          the main menu's logo lies level in the screenshot
#   e2e_save_file              the save.dat of the first saved dog
#
# The user folder is $E2E_HOME/The-Furbel (XDG_DATA_HOME=$E2E_HOME).
#
# Every wait is for the game's own state, never for time: the limit a step
# gives is raised to E2E_STEP_LIMIT seconds (default 600), which only a hang
# reaches however busy the machine. The waits poll without starting
# processes where they can (the game's stdout is followed through one open
# file), so that a test leaves the cores to the game it drives.

set -uo pipefail

: "${FURBEL_GAME:?set by CTest}" "${FURBEL_GAME_DIR:?set by CTest}" "${E2E_WORK:?set by CTest}"
: "${E2E_SCREEN:=$FURBEL_GAME_DIR/../tests/e2e/e2e_screen}"
export FURBEL_HEADLESS=1 LIBGL_ALWAYS_SOFTWARE=1
# The game tells every move, button and key it polls (e2e_input_taken).
export FURBEL_INPUT_LINES=1
# Its clock moves on by 1/60 s a frame shown: what is timed in the game (a
# contest's flying commands, a countdown, a night) takes as many frames on a
# busy machine as on an idle one, so a test's answers keep their frames.
export FURBEL_FRAME_CLOCK=1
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
E2E_STEP_LIMIT="${E2E_STEP_LIMIT:-600}"
E2E_MARK=0
E2E_SHELL=$BASHPID   # waits in a subshell (a $(...)) cannot follow stdout

# A step's limit in whole seconds, at least E2E_STEP_LIMIT.
e2e_limit() {
  local l="${1:-0}"
  l="${l%.*}"
  [ "${l:-0}" -gt "$E2E_STEP_LIMIT" ] 2>/dev/null && echo "$l" || echo "$E2E_STEP_LIMIT"
}

# A read that times out on a pipe nobody writes to: a pause with no process.
exec {E2E_NAP_FD}<> <(:)
e2e_nap() { read -r -t "${1:-0.1}" -u "$E2E_NAP_FD" _ || true; }

e2e_cleanup() {
  if [ -n "$E2E_PID" ] && kill -0 "$E2E_PID" 2>/dev/null; then kill "$E2E_PID"; fi
  if [ -n "$E2E_XVFB_PID" ]; then kill "$E2E_XVFB_PID" 2>/dev/null; fi
}
trap e2e_cleanup EXIT
# Ended from outside (ctest's time limit, a person): the game and its X
# server go with the test.
trap 'exit 143' TERM HUP
trap 'exit 130' INT

e2e_require_content() {
  local f
  for f in fonts/aklatan.ttf fonts/bluehigh.ttf data txt gfx; do
    if [ ! -e "$FURBEL_GAME_DIR/$f" ]; then
      echo "SKIP: the program folder has no content ($FURBEL_GAME_DIR/$f is missing;" \
           "the sanitizer and fuzz builds do not generate it)"
      exit 77
    fi
  done
  [ -x "$E2E_SCREEN" ] || { echo "FAIL: no screen probe at $E2E_SCREEN (set E2E_SCREEN)"; exit 1; }
}

# An Xvfb server on a free display; -displayfd picks it without races. The
# screen is the game's own 800x600: a full-screen game draws no more pixels
# than its picture (E2E_SCREEN_SIZE sets another).
e2e_start_display() {
  local dfile="$E2E_WORK/display" i
  # -noreset: the server keeps what a client set up (a key map) when the
  # last client leaves, as between a test's runs of the game.
  Xvfb -displayfd 3 -screen 0 "${E2E_SCREEN_SIZE:-800x600}x24" -nolisten tcp -noreset \
    3>"$dfile" 2>"$E2E_WORK/xvfb.log" &
  E2E_XVFB_PID=$!
  for i in $(seq 100); do
    [ -s "$dfile" ] && break
    e2e_nap 0.1
  done
  [ -s "$dfile" ] || { echo "FAIL: Xvfb did not start"; cat "$E2E_WORK/xvfb.log"; exit 1; }
  export DISPLAY=":$(tr -d '\n' <"$dfile")"
}

# --- the game's stdout, followed -------------------------------------------
# The lines of this run of the game, read through one open file as they come
# (e2e_pump), kept by their number in a sparse array: the last few thousand
# only, since the shell copies what it holds into every subshell it starts.
# Only the test's own shell keeps them; a subshell, or a wait from a line no
# longer kept, reads the file instead.
E2E_LOG=()
E2E_LOG_N=0      # lines read
E2E_LOG_BASE=0   # the first line still kept
E2E_LOG_FD=""
E2E_LOG_PART=""
E2E_LOG_KEEP=3000

e2e_follow_start() {
  [ -n "$E2E_LOG_FD" ] && exec {E2E_LOG_FD}<&-
  E2E_LOG=() E2E_LOG_N=0 E2E_LOG_BASE=0 E2E_LOG_PART=""
  : >"$E2E_OUT"
  exec {E2E_LOG_FD}<"$E2E_OUT"
}

# Takes in what the game printed since the last call; false in a subshell.
e2e_pump() {
  [ "$BASHPID" = "$E2E_SHELL" ] && [ -n "$E2E_LOG_FD" ] || return 1
  local line i
  while IFS= read -r -u "$E2E_LOG_FD" line; do
    E2E_LOG[E2E_LOG_N]="$E2E_LOG_PART$line"
    E2E_LOG_N=$((E2E_LOG_N + 1))
    E2E_LOG_PART=""
  done
  E2E_LOG_PART+="$line"
  if [ $((E2E_LOG_N - E2E_LOG_BASE)) -gt $((2 * E2E_LOG_KEEP)) ]; then
    for ((i = E2E_LOG_BASE; i < E2E_LOG_N - E2E_LOG_KEEP; i++)); do unset "E2E_LOG[$i]"; done
    E2E_LOG_BASE=$((E2E_LOG_N - E2E_LOG_KEEP))
  fi
  return 0
}

e2e_lines() {
  if e2e_pump; then echo "$E2E_LOG_N"; else wc -l <"$E2E_OUT" 2>/dev/null || echo 0; fi
}
e2e_mark() {
  if e2e_pump; then E2E_MARK=$E2E_LOG_N; else E2E_MARK="$(e2e_lines)"; fi
}

# Whether the kept lines from FROM on can be scanned here (the test's own
# shell, FROM still kept); pumps first.
e2e_followed_from() { e2e_pump && [ "$1" -ge "$E2E_LOG_BASE" ]; }

# Does line I match PATTERN as MODE says: "fixed" (contains it), "prefix"
# (starts with it) or "regex" (an extended regex)?
e2e_line_matches() {
  case "$3" in
    prefix) [[ ${E2E_LOG[$1]} == "$2"* ]] ;;
    regex) [[ ${E2E_LOG[$1]} =~ $2 ]] ;;
    *) [[ ${E2E_LOG[$1]} == *"$2"* ]] ;;
  esac
}

# Lines after the first FROM of the file that match PATTERN as MODE says.
e2e_file_count() {
  case "$3" in
    prefix) tail -n "+$(($1 + 1))" "$E2E_OUT" 2>/dev/null | grep -cF -- "$2" ;;
    regex) tail -n "+$(($1 + 1))" "$E2E_OUT" 2>/dev/null | grep -cE -- "$2" ;;
    *) tail -n "+$(($1 + 1))" "$E2E_OUT" 2>/dev/null | grep -cF -- "$2" ;;
  esac
}

# Scans the kept lines from $E2E_SCAN on for one matching PATTERN as MODE
# says; E2E_SCAN moves past what was read. True when found, the line in
# $E2E_LINE.
e2e_scan() {
  local i
  for ((i = E2E_SCAN; i < E2E_LOG_N; i++)); do
    if e2e_line_matches "$i" "$1" "${2:-fixed}"; then
      E2E_LINE=${E2E_LOG[i]} E2E_SCAN=$((i + 1))
      return 0
    fi
  done
  E2E_SCAN=$E2E_LOG_N
  return 1
}

e2e_start_game() {
  [ -n "$E2E_XVFB_PID" ] || e2e_start_display
  e2e_follow_start
  # Started from another folder: the game must find its content by itself.
  (cd / && XDG_DATA_HOME="$E2E_HOME" exec "$FURBEL_GAME" >"$E2E_OUT" 2>"$E2E_ERR") &
  E2E_PID=$!
  E2E_GEOM=""   # a new window
}

e2e_running() { [ -n "$E2E_PID" ] && kill -0 "$E2E_PID" 2>/dev/null; }

# Waits for the first line after the first FROM lines that matches PATTERN
# as MODE says (fixed, prefix, regex), for at most LIMIT seconds; the line
# in $E2E_LINE, the number of lines up to it in $E2E_LINE_AT (the test's
# own shell).
e2e_wait_match() {
  local from="$1" pattern="$2" limit="$3" mode="${4:-fixed}" start=$SECONDS
  if ! e2e_followed_from "$from"; then
    local flag=-F found
    [ "$mode" = regex ] && flag=-E
    # grep's own status: in a pipe, tail's broken pipe (grep stops at the
    # first match, early in a long file) would fail the wait under pipefail.
    until found="$(grep -n -m1 $flag -- "$pattern" < <(tail -n "+$((from + 1))" "$E2E_OUT" 2>/dev/null))"; do
      if ! e2e_running; then echo "FAIL: the game ended before printing '$pattern'"; return 1; fi
      if [ $((SECONDS - start)) -ge "$limit" ]; then echo "FAIL: no '$pattern' within $limit s"; return 1; fi
      e2e_nap 0.1
    done
    E2E_LINE="${found#*:}" E2E_LINE_AT=$((from + ${found%%:*}))
    return 0
  fi
  E2E_SCAN=$from
  until e2e_scan "$pattern" "$mode"; do
    if ! e2e_running; then
      e2e_pump; e2e_scan "$pattern" "$mode" && break
      echo "FAIL: the game ended before printing '$pattern'"; return 1
    fi
    if [ $((SECONDS - start)) -ge "$limit" ]; then echo "FAIL: no '$pattern' within $limit s"; return 1; fi
    e2e_nap 0.03
    e2e_pump
  done
  E2E_LINE_AT=$E2E_SCAN
}

e2e_wait_stdout() { e2e_wait_match 0 "$1" "$(e2e_limit "${2:-}")"; }
e2e_wait_after() { e2e_wait_match "$1" "$2" "$(e2e_limit "${3:-}")"; }
e2e_next_line() { e2e_wait_match "$1" "$2" "$E2E_STEP_LIMIT" regex; }

# Lines after the first N (default 0) that contain TEXT.
e2e_count() {
  local text="$1" from="${2:-0}" i c=0
  if e2e_followed_from "$from"; then
    for ((i = from; i < E2E_LOG_N; i++)); do [[ ${E2E_LOG[i]} == *"$text"* ]] && c=$((c + 1)); done
    echo "$c"
  else
    e2e_file_count "$from" "$text" fixed
  fi
}

e2e_wait_count() {
  local text="$1" min="$2" from="${3:-0}" mode="${4:-fixed}" start=$SECONDS c=0 i
  if ! e2e_followed_from "$from"; then
    e2e_wait_until "[ \"\$(e2e_file_count $from '$text' $mode)\" -ge $min ]" >/dev/null
    return
  fi
  i=$from
  while :; do
    for (( ; i < E2E_LOG_N; i++)); do e2e_line_matches "$i" "$text" "$mode" && c=$((c + 1)); done
    [ "$c" -ge "$min" ] && return 0
    if ! e2e_running; then echo "FAIL: the game ended before $min lines with '$text'"; return 1; fi
    if [ $((SECONDS - start)) -ge "$E2E_STEP_LIMIT" ]; then
      echo "FAIL: $c of $min lines with '$text' within $E2E_STEP_LIMIT s"; return 1
    fi
    e2e_nap 0.03
    e2e_pump
  done
}

e2e_shown() { echo "EKRAN : $1"; }

# The nudges go to the calm lower right of the picture.
e2e_polls() {
  local i
  for ((i = 0; i < $1; i++)); do e2e_move $((700 + i % 2)) 592 || return 1; done
}

e2e_shown_within() {
  local from="$1" n="$2" screen="${3:-}" i
  for ((i = 0; i <= n; i++)); do
    if e2e_followed_from "$from"; then
      E2E_SCAN=$from
      e2e_scan "EKRAN : $screen" prefix && return 0
    elif [ "$(e2e_file_count "$from" "EKRAN : $screen" prefix)" -gt 0 ]; then
      return 0
    fi
    e2e_running || return 1
    [ "$i" -lt "$n" ] && e2e_polls 1
  done
  return 1
}

# ACTION (eval'd) until SCREEN says it is shown; tried again when 150 polls
# (frames) go by without it: a control not there yet, such as a state icon
# still flying to its place, or a screen still fading in that dropped it. A
# screen that slides or fades in takes up to about a second of frames to
# say so, and a second try on it would press its own controls.
e2e_until_screen() {
  local try
  for try in 1 2 3 4 5 6; do
    e2e_mark
    eval "$2"
    e2e_shown_within "$E2E_MARK" 150 "$1" && return 0
  done
  echo "FAIL: '$2' does not open $1"
  return 1
}

e2e_click_then() {
  local text="$1" n
  e2e_mark; n=$E2E_MARK
  e2e_click "$2" "$3" "${4:-1}" || return 1
  e2e_wait_after "$n" "$text"
}

e2e_key_then() {
  local text="$1" n
  shift
  e2e_mark; n=$E2E_MARK
  e2e_key "$@" || return 1
  e2e_wait_after "$n" "$text"
}

# One key at a time, each waited for: the field's line changes with every
# key the game took (a key past the limit makes it say full).
e2e_type() {
  local k
  for k in "$@"; do
    e2e_key_then "IMIE : " "$k" || return 1
  done
}

# From the main menu, a new dog of the carousel's front breed named KEY...
# (xdotool key names), up to the garden. Each screen is waited for, so that
# no click or key lands on the one before it however slow the machine.
e2e_new_dog() {
  e2e_click_then "$(e2e_shown TPanelNowejGry)" 410 290 || return 1  # play: the carousel
  e2e_click_then "$(e2e_shown TPanelEdycjiPsa)" 480 545 || return 1  # ok: the naming screen
  e2e_type "$@" || return 1
  e2e_key_then "$(e2e_shown TMainGame)" Return
}

e2e_wait_exit() {
  local limit start=$SECONDS
  limit="$(e2e_limit "${1:-}")"
  while e2e_running; do
    if [ $((SECONDS - start)) -ge "$limit" ]; then
      echo "FAIL: the game still runs after $limit s"; E2E_STATUS="timeout"; return 1
    fi
    e2e_nap 0.05
  done
  wait "$E2E_PID"
  E2E_STATUS=$?
  E2E_PID=""
  e2e_pump || true
}

# The game's window (SDL sets _NET_WM_PID).
e2e_window() {
  local i wid
  for i in $(seq 100); do
    wid="$(xdotool search --onlyvisible --pid "$E2E_PID" 2>/dev/null | head -1)"
    [ -n "$wid" ] && { echo "$wid"; return 0; }
    e2e_running || return 1
    e2e_nap 0.1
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

# The 800x600 picture fills the window, scaled and centred (letterboxed):
# the scale is W/800 or H/600, whichever is smaller. e2e_xy sets E2E_XY
# without a subshell once the window is remembered.
e2e_xy() {
  local geom="$E2E_GEOM" X Y W H num den
  [ -n "$geom" ] || geom="$(e2e_window_geometry)" || return 1
  read -r X Y W H <<<"$geom"
  if [ $((W * 600)) -le $((H * 800)) ]; then num=$W den=800; else num=$H den=600; fi
  E2E_XY="$(( X + (W * den - 800 * num + 2 * $1 * num) / (2 * den) )) $(( Y + (H * den - 600 * num + 2 * $2 * num) / (2 * den) ))"
}
e2e_logical_to_screen() { e2e_xy "$1" "$2" && echo "$E2E_XY"; }

# A remembered window was focused once. The first input of a run of the
# game remembers it (from the test's own shell), so that no later move or
# click has to look the window up again.
e2e_focus() {
  [ -n "$E2E_GEOM" ] && return 0
  [ "$BASHPID" = "$E2E_SHELL" ] && e2e_remember_window && return 0
  xdotool windowfocus --sync "$(e2e_window)" 2>/dev/null || true
}

# Waits until the game has taken, in one of its polls, the input that made
# a line starting with WHAT (alternatives as in an extended regex) after
# the first N lines of stdout (the game
# tells each pointer move, button and key it polls): the next input then
# reaches a later frame. While the game does not run, nothing is waited for.
e2e_input_taken() {
  e2e_running || return 0
  e2e_wait_match "$1" "^($2)" "$E2E_STEP_LIMIT" regex >/dev/null && return 0
  e2e_running || return 0
  echo "FAIL: the game did not take the input ($2) within $E2E_STEP_LIMIT s"
  return 1
}

# Keys one at a time, each waited for until the game has polled it (as a
# key, or as text for a letter with no key code).
e2e_key() {
  local k
  e2e_focus
  for k in "$@"; do
    e2e_mark
    xdotool key "$k" 2>/dev/null || return 1
    e2e_input_taken "$E2E_MARK" "KLAWISZ : |TEKST : " || return 1
  done
}

# True when the pointer is on the screen spot "X Y" already. (xdotool's
# mousemove --sync waits for the pointer to move: onto the spot it is on, it
# would wait many seconds for motion that never comes.)
e2e_pointer_at() {
  local X="" Y=""
  eval "$(xdotool getmouselocation --shell 2>/dev/null | grep -E '^[XY]=[0-9]+$')"
  [ "$1" = "$X $Y" ]
}

e2e_move() {
  local pos
  e2e_focus
  e2e_xy "$1" "$2" || return 1
  pos=$E2E_XY
  e2e_pointer_at "$pos" && return 0
  e2e_mark
  # shellcheck disable=SC2086
  xdotool mousemove --sync $pos || return 1
  # A frame with the pointer there (a control is hovered before its press).
  e2e_input_taken "$E2E_MARK" "MYSZ : "
}

# A button pressed or let go where the pointer is, waited for as above.
e2e_button() {
  e2e_mark
  xdotool "$1" "${2:-1}" || return 1
  e2e_input_taken "$E2E_MARK" "$3"
}
e2e_mousedown() { e2e_button mousedown "${1:-1}" "KLIK : "; }
e2e_mouseup() { e2e_button mouseup "${1:-1}" "PUSC : "; }
e2e_click_here() { e2e_focus; e2e_button click "${1:-1}" "PUSC : "; }

e2e_click() {
  e2e_move "$1" "$2" || return 1
  e2e_button click "${3:-1}" "PUSC : "
}

# A click in one go, the move and the press together: the game takes both
# in one pass (for controls that are judged where the press is, when the
# moment counts).
e2e_click_fast() {
  local pos
  e2e_focus
  e2e_xy "$1" "$2" || return 1
  pos=$E2E_XY
  if e2e_pointer_at "$pos"; then
    e2e_mark
    xdotool click "${3:-1}" || return 1
  else
    e2e_mark
    # shellcheck disable=SC2086
    xdotool mousemove --sync $pos click "${3:-1}" || return 1
  fi
  e2e_input_taken "$E2E_MARK" "PUSC : "
}

e2e_screenshot() {
  local file="$E2E_WORK/$1.ppm"
  "$E2E_SCREEN" grab "$file" && echo "$file"
}
shot() { e2e_screenshot "$1" >/dev/null; echo "$E2E_WORK/$1.ppm"; }
lpix() { e2e_xy "$2" "$3" && e2e_pixel "$1" $E2E_XY; }

e2e_pixel() {
  # No coordinates (no window to map them to): no pixel.
  [ -n "${2:-}" ] && [ -n "${3:-}" ] && [ -f "$1" ] || return 1
  "$E2E_SCREEN" pixel "$1" "$2" "$3"
}

# The logical box X0 Y0 X1 Y1 in screen pixels.
e2e_screen_box() {
  local p
  e2e_xy "$1" "$2" || return 1
  p=$E2E_XY
  e2e_xy "$3" "$4" && echo "$p $E2E_XY"
}
e2e_region_diff() {
  local box
  box="$(e2e_screen_box "$3" "$4" "$5" "$6")" || return 1
  # shellcheck disable=SC2086
  "$E2E_SCREEN" diff "$1" "$2" $box "${7:-0}"
}
e2e_changed_box() {
  local box
  box="$(e2e_screen_box "$3" "$4" "$5" "$6")" || return 1
  # shellcheck disable=SC2086
  "$E2E_SCREEN" changed "$1" "$2" $box "${7:-0}"
}

e2e_wait_until() {
  local cond="$1" limit start=$SECONDS
  limit="$(e2e_limit "${2:-}")"
  until eval "$cond"; do
    if ! e2e_running; then echo "FAIL: the game ended before: $cond"; return 1; fi
    if [ $((SECONDS - start)) -ge "$limit" ]; then echo "FAIL: not within $limit s: $cond"; return 1; fi
    e2e_nap 0.1
  done
}

e2e_game_frames() {
  e2e_mark
  e2e_wait_count "LOKACJA : " "$1" "$E2E_MARK" >/dev/null
}

e2e_until_shot() {
  local name="$1" cond="$2" limit start=$SECONDS
  limit="$(e2e_limit "${3:-}")"
  while :; do
    shot="$(shot "$name")"
    if eval "$cond"; then echo "$shot"; return 0; fi
    if ! e2e_running || [ $((SECONDS - start)) -ge "$limit" ]; then echo "$shot"; return 1; fi
    e2e_nap 0.1
  done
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

# e2e_require COND DESC: e2e_check for a step the rest of the road needs;
# when it fails the test ends here (its cleanup takes the game), instead of
# waiting out every later step's limit.
e2e_require() {
  e2e_check "$1" "$2"
  eval "$1" >/dev/null 2>&1 || e2e_finish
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

# --- shared by the tests ---------------------------------------------------
fail() { [ -n "${1:-}" ] && echo "FAIL: $1"; E2E_FAILURES=$((E2E_FAILURES + 1)); }
frames() { e2e_game_frames "$1"; }
same_pixel() { [ "$(lpix "$1" "$3" "$4")" = "$(lpix "$2" "$3" "$4")" ]; }
is_honey() { set -- $1; [ "${1:-0}" -gt 200 ] && [ "${2:-0}" -gt 140 ] && [ "${2:-0}" -lt 225 ] && [ "${3:-255}" -lt 160 ]; }
is_cream() { set -- $1; [ "${1:-0}" -gt 235 ] && [ "${2:-0}" -gt 225 ] && [ "${3:-0}" -gt 195 ]; }
# The main menu's logo has spun in and lies level: honey at both its ends.
menu_settled() { is_honey "$(lpix "$1" 300 65)" && is_honey "$(lpix "$1" 500 65)"; }
is_board() { set -- $1; [ "${1:-255}" -lt 130 ] && [ "${2:-255}" -lt 100 ] && [ "${3:-255}" -lt 90 ]; }
e2e_save_file() { ls "$E2E_HOME"/The-Furbel/saves/*/save.dat 2>/dev/null | head -1; }
