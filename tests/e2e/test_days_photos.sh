#!/usr/bin/env bash
# Days and photos, driven with real X input on a new game: three photos use
# three films (each stored and saved), the calendar shows today's thumbnails,
# the developer's right arrow adds a new day with its text and takes today's
# contest from the queue, the album shows the photos, deletes one after its
# question, and a jigsaw of a photo is solved from the pieces' cells the
# game prints. Then the game is saved through the pause menu, continued
# from the saved dogs, and the next photo uses the film read back.
source "$(dirname "$0")/harness.sh"
e2e_require_content

# The window's place on the screen, looked up once for the many pixels and
# clicks below.
map_window() { e2e_remember_window; }
# The calendar's title band (F4A3B0, a light berry).
is_berry() { set -- $1; [ "$1" -gt 220 ] && [ "$2" -gt 140 ] && [ "$2" -lt 185 ] && [ "$3" -gt 150 ] && [ "$3" -lt 200 ]; }
is_dark() { set -- $1; [ $(( $1 + $2 + $3 )) -lt 300 ]; }
# The dark window frame (6D4C41) of the sale offer and the pause menu.
is_frame() { set -- $1; [ "$1" -gt 95 ] && [ "$1" -lt 125 ] && [ "$2" -gt 60 ] && [ "$2" -lt 92 ] && [ "$3" -gt 50 ] && [ "$3" -lt 82 ]; }
# The album's empty slot (E8DCC4).
is_slot() { set -- $1; [ "$1" -gt 222 ] && [ "$1" -lt 242 ] && [ "$2" -gt 210 ] && [ "$2" -lt 230 ] && [ "$3" -gt 186 ] && [ "$3" -lt 206 ]; }
not() { ! "$@"; }
# A step the rest of the road needs: its failure ends the test.
waits() { fail "$1"; e2e_finish; }

# Screenshots until the logical pixel (X, Y) passes TEST (called with its
# ARGS and then the pixel's "r g b"), for at most LIMIT seconds; the last
# one's path is printed. Frames may be slow on a loaded machine: the test
# waits for what the screen shows rather than for a fixed time.
wait_shot() {
  local name="$1" x="$2" y="$3" limit start=$SECONDS file
  limit="$(e2e_limit "$4")"
  shift 4
  while :; do
    e2e_nap 0.1
    file="$(shot "$name")"
    "$@" "$(lpix "$file" "$x" "$y")" && { echo "$file"; return 0; }
    [ $((SECONDS - start)) -ge "$limit" ] && { echo "$file"; return 1; }
  done
}

# The yes/no question: its two honey buttons.
wait_question() {
  local start=$SECONDS file
  while :; do
    e2e_nap 0.1
    file="$(shot "question_$1")"
    # Beside the captions, inside the pills.
    is_honey "$(lpix "$file" 272 352)" && is_honey "$(lpix "$file" 432 352)" && return 0
    [ $((SECONDS - start)) -ge "$E2E_STEP_LIMIT" ] && { echo "FAIL: no question ($1)"; return 1; }
  done
}

saves="$E2E_HOME/The-Furbel/saves"
dog="$saves/114-101-107-115"
save="$dog/save.dat"
film() { sed -n 's/^\t\taparat = //p' "$save"; }
# Waits for a file to appear.
wait_file() { e2e_wait_until "[ -f '$1' ]" >/dev/null; }
# A photo with the in-game button: once it is written, the in-game screen
# goes on (its line a pass) or the sale offer opens over it, and is declined.
photo() {
  local n
  n="$(e2e_lines)"
  e2e_click 598 470
  wait_file "$dog/foto$1.jpg" || return 1
  e2e_wait_until "tail -n +$((n + 1)) \"\$E2E_OUT\" | grep -q '^EKRAN : TSprzedazFot' ||
    [ \$(tail -n +$((n + 1)) \"\$E2E_OUT\" | grep -c '^LOKACJA : ') -ge 40 ]" >/dev/null || return 1
  if tail -n +$((n + 1)) "$E2E_OUT" | grep -q '^EKRAN : TSprzedazFot'; then
    shot "offer$1" >/dev/null
    n="$(e2e_lines)"
    e2e_key Escape
    e2e_wait_after "$n" "LOKACJA : " >/dev/null || return 1
  fi
  shot "after_photo$1" >/dev/null
}
# The save file once it holds a line matching the pattern (saves land after
# the screens that make them).
wait_save() { e2e_wait_until "grep -qP -- '$1' '$save' 2>/dev/null" >/dev/null; }
locks() { tail -n +"$mark" "$E2E_OUT" | grep -c '^PUZDIM : '; }
# Waits until more than N pieces locked: for a few seconds (TENTHS), or for
# the step's limit when TENTHS is "all".
wait_locks() {
  local i
  if [ "$2" = all ]; then e2e_wait_count "PUZDIM : " $(($1 + 1)) $((mark - 1)) >/dev/null; return; fi
  for i in $(seq "$2"); do [ "$(locks)" -gt "$1" ] && return 0; e2e_nap 0.1; done
  return 1
}

e2e_start_game
e2e_wait_stdout "$(e2e_shown TMainMenu)" || E2E_FAILURES=$((E2E_FAILURES + 1))
e2e_new_dog r e k s || E2E_FAILURES=$((E2E_FAILURES + 1))
map_window
wait_save '^\t\taparat = 10$' || E2E_FAILURES=$((E2E_FAILURES + 1))
e2e_check '[ "$(film)" = 10 ]' "new game: ten films"

# --- the camera ------------------------------------------------------------------
photo 1 || waits 'photo 1: the in-game "foto" button takes a photo'
wait_save '^\t\taparat = 9$'
e2e_check '[ "$(film)" = 9 ]' "photo 1: one film used and saved"
photo 2 || E2E_FAILURES=$((E2E_FAILURES + 1))
wait_save '^\t\taparat = 8$'
e2e_check '[ "$(film)" = 8 ]' "photo 2: one film more"
queued="$(sed -n 's/^\t\t\tdzien1 = \([0-9]*\), \([0-9]*\), 0$/\1, \2/p' "$save")"

# --- the calendar: today's photos, then a new day --------------------------------
e2e_click 208 566
cal="$(wait_shot calendar 300 116 20 is_berry)" || waits 'the calendar opens from the in-game "kalendarz" button'
e2e_check '! is_cream "$(lpix "$cal" 230 315)" && ! is_cream "$(lpix "$cal" 280 315)"' \
  "calendar: today's two thumbnails"
e2e_check 'is_cream "$(lpix "$cal" 380 315)"' "calendar: no third thumbnail"
e2e_key Right
day2="$(wait_shot calendar_day2 230 315 20 is_cream)"
e2e_check 'is_cream "$(lpix "$day2" 230 315)"' "calendar: the new day's page, without photos"
e2e_click 560 505               # ok
wait_shot in_game 300 116 20 not is_berry >/dev/null
photo 3 || E2E_FAILURES=$((E2E_FAILURES + 1))
wait_save '^\t\taparat = 7$'
e2e_check '[ "$(film)" = 7 ]' "photo 3: one film more"
e2e_check 'sed -n "/^\t\tkalendarz {/{n;p}" "$save" | grep -qP "^\t\t\ti = 2$"' "save: two calendar days"
text2="$(sed -n '/^\t\t\tday2 {/,/}/s/^\t\t\t\ttxt = "\(.*\)"$/\1/p' "$save")"
e2e_check 'tail -n +2 "$FURBEL_GAME_DIR/txt/teksty.txt" | grep -qxF -- "$text2"' \
  "save: the new day's text is a later day's text ($text2)"
e2e_check 'grep -qP "^\t\t\t\tfotki = 1, 3$" "$save"' "save: photo 3 belongs to the new day"
e2e_check 'grep -qP "^\t\tkonkurs = $queued, 0$" "$save"' "save: today's contest is the old queue head ($queued)"

# --- the album: three photos, delete the second ----------------------------------
e2e_click 208 566
wait_shot calendar_again 300 116 20 is_berry >/dev/null
e2e_click 310 505
e2e_wait_stdout "AKT STRONA OK" || E2E_FAILURES=$((E2E_FAILURES + 1))
album="$(wait_shot album 260 155 20 not is_slot)"
e2e_check '! is_slot "$(lpix "$album" 600 155)" && ! is_slot "$(lpix "$album" 260 405)"' \
  "album: three photos on the first page"
e2e_check 'is_slot "$(lpix "$album" 600 405)"' "album: the fourth slot is empty"
e2e_click 540 258               # "Delete" under the second photo
wait_question delete || E2E_FAILURES=$((E2E_FAILURES + 1))
e2e_click 320 360               # yes
deleted="$(wait_shot album_deleted 260 405 20 is_slot)"
e2e_check 'is_slot "$(lpix "$deleted" 260 405)" && ! is_slot "$(lpix "$deleted" 600 155)"' \
  "album: the photo is gone and the third moved up"

# --- the jigsaw of the first photo ---------------------------------------------------
mark=$(wc -l <"$E2E_OUT")
e2e_click 332 258               # "Jigsaw" under the first photo
e2e_wait_stdout "PUZZLE : " || E2E_FAILURES=$((E2E_FAILURES + 1))
read -ra cell <<<"$(tail -n +"$mark" "$E2E_OUT" | sed -n 's/^PUZZLE : //p' | head -1)"
# Faded in once the meadow beside the board is no longer dark; it takes
# clicks once it says it is shown (a press begun before that is dropped).
wait_shot jigsaw 60 300 20 not is_dark >/dev/null
e2e_wait_after "$mark" "$(e2e_shown TPuzzle)" || E2E_FAILURES=$((E2E_FAILURES + 1))
cx() { echo $(( 177 + 112 * ($1 % 5) )); }
cy() { echo $(( 132 + 84 * ($1 / 5) )); }
loose=0
for ((t = 0; t < 25; t++)); do [ "${cell[t]}" != "$t" ] && loose=$((loose + 1)); done
# Piece t lies in cell u: select the piece in cell t (the jigsaw says so),
# then swap it with u.
for ((t = 0; t < 25; t++)); do
  [ "${cell[t]}" = "$t" ] && continue
  for ((u = t + 1; u < 25; u++)); do [ "${cell[u]}" = "$t" ] && break; done
  before=$(locks)
  n="$(e2e_lines)"
  e2e_click "$(cx $t)" "$(cy $t)"   # selected: its line
  e2e_wait_after "$n" "PUZZEL : " >/dev/null || E2E_FAILURES=$((E2E_FAILURES + 1))
  e2e_click "$(cx $u)" "$(cy $u)"   # swapped: piece t locks in its cell
  wait_locks "$before" all
  cell[u]=${cell[t]}; cell[t]=$t
done
wait_locks $((loose - 1)) all
e2e_check '[ "$(locks)" = "$loose" ]' "jigsaw: every loose piece locked once ($(locks) of $loose)"
# Solved, it asks whether to play again; the answer goes in once the
# question says it takes input (its line, then its picture).
e2e_wait_after "$mark" "$(e2e_shown TYesOrNo)" || E2E_FAILURES=$((E2E_FAILURES + 1))
wait_question play_again || E2E_FAILURES=$((E2E_FAILURES + 1))
e2e_mark; back=$E2E_MARK
e2e_key Escape                  # no more: fades out to the album
e2e_next_line "$back" '^EKRAN : ' || E2E_FAILURES=$((E2E_FAILURES + 1))
e2e_check '[ "$E2E_LINE" = "EKRAN : TAparat" ] && [ "$(e2e_count "AKT STRONA OK" "$back")" -gt 0 ]' \
  "jigsaw: back in the album"
e2e_click_then "$(e2e_shown TKalendarz)" 772 30 || E2E_FAILURES=$((E2E_FAILURES + 1))  # album exit
wait_shot calendar_last 300 116 20 is_berry >/dev/null
e2e_click_then "$(e2e_shown TMainGame)" 560 505 || E2E_FAILURES=$((E2E_FAILURES + 1))  # calendar ok
wait_shot in_game_last 300 116 20 not is_berry >/dev/null

# --- save through the pause menu, continue the saved dog -----------------------------
e2e_key_then "$(e2e_shown TPauza)" Escape || E2E_FAILURES=$((E2E_FAILURES + 1))
wait_shot pause 300 250 20 is_frame >/dev/null
e2e_mark; menu_from=$E2E_MARK
e2e_click 405 324               # to the main menu (saves)
wait_save '^\t\t\t\tfotki = 1, 1$'
e2e_check 'grep -qP "^\t\t\t\tfotki = 1, 1$" "$save"' "save: the deleted photo left its day"
e2e_check '[ "$(film)" = 7 ]' "save: seven films"
# The menu drops a click while it fades in: its line first.
e2e_wait_after "$menu_from" "$(e2e_shown TMainMenu)" || E2E_FAILURES=$((E2E_FAILURES + 1))
wait_shot menu 400 65 30 is_honey >/dev/null
mark=$(wc -l <"$E2E_OUT")
e2e_click_then "$(e2e_shown TPanelWyboruPsa)" 410 290 || E2E_FAILURES=$((E2E_FAILURES + 1))  # play
e2e_click 400 178               # reks
e2e_click 550 485               # wybierz
e2e_wait_after "$mark" "$(e2e_shown TMainGame)" || waits "the saved dog continues from the saved-dogs screen"
photo 4 || E2E_FAILURES=$((E2E_FAILURES + 1))
wait_save '^\t\taparat = 6$'
e2e_check '[ "$(film)" = 6 ]' "continued: the film read back, one more used"
e2e_finish
