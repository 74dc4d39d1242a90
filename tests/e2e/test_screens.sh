#!/usr/bin/env bash
# The screens of a first run, driven with real X input: the loading screen
# fills its dots, the main menu opens with its logo and music, the credits
# open and close, the options change the music volume and write it, the quit
# question can be declined, and Escape ends the game at once with status 0.
# A second run quits through the Quit button and its question.
source "$(dirname "$0")/harness.sh"
e2e_require_content

# Honey (a full dot, a lit button), cream (an empty dot, paper), or neither.
# Pixels that differ between two screenshots in the logical square of side
# SIZE centred on (X, Y).
region_diff() {
  e2e_region_diff "$1" "$2" $(( $3 - $5 / 2 )) $(( $4 - $5 / 2 )) $(( $3 + $5 / 2 )) $(( $4 + $5 / 2 ))
}
# The little dog of the menu changes its picture within a few of its frames
# (some frames repeat a picture, so one pair of shots may match).
dog_moves() {
  local i n
  for i in $(seq 40); do
    e2e_nap 0.15
    n="$(region_diff "$menu" "$(shot "menu_dog$i")" 170 472 110)"
    [ "$n" -gt 0 ] 2>/dev/null && return 0
  done
  return 1
}
# Stops the game the moment it prints TEXT (tail follows the file through
# inotify), so that a moment of a fraction of a second can be grabbed however
# slow the machine; freeze_wait waits for the stop, e2e_thaw goes on.
freeze_at() {
  # The stop is inside the pipeline: tail itself only ends at its next write.
  ( tail -n +1 -f --pid="$E2E_PID" "$E2E_OUT" 2>/dev/null |
      { grep -q -m1 -F -- "$1" && kill -STOP "$E2E_PID"; } ) &
  freeze_pid=$!
}
# Waits for the stop itself, not for tail, which ends once the game writes.
freeze_wait() {
  local i
  for i in $(seq 300); do
    [ "$(ps -o stat= -p "$E2E_PID" 2>/dev/null | cut -c1)" = T ] && return 0
    e2e_nap 0.1
  done
  return 1
}
e2e_thaw() { kill -CONT "$E2E_PID"; }

# Every step is done by the objects' stage line; the sounds stage adds none,
# and then the fade's own step fills the last dot. The stop lands a moment
# after the line, which on a loaded machine can be after that fade step:
# then the start-up is run again, to catch the moment once more.
catch_loading() {
  e2e_start_game
  freeze_at "Loady (obiekty) : "
  e2e_wait_stdout "Loady (obiekty) : " || return 1
  freeze_wait
  load="$(shot loading)"
}
for attempt in 1 2 3; do
  catch_loading || { E2E_FAILURES=$((E2E_FAILURES + 1)); break; }
  is_cream "$(lpix "$load" 680 365)" && break
  [ "$attempt" = 3 ] && break
  echo "the stop came after the fade's step: starting again"
  kill -KILL "$E2E_PID"; wait "$E2E_PID" 2>/dev/null; kill "$freeze_pid" 2>/dev/null
  E2E_PID=""; rm -rf "$E2E_WORK/xdg"   # a first run again
done
freeze_at "VOLUME : 0.899999976"
e2e_thaw
e2e_check 'is_honey "$(lpix "$load" 100 365)"' "loading: the first dot is full"
# A dot fills one step behind: the start-up's 30 steps show 29 full dots,
# and the fade's own step fills the last.
e2e_check 'is_honey "$(lpix "$load" 660 365)"' "loading: the start-up's steps fill dot 29"
e2e_check 'is_cream "$(lpix "$load" 680 365)"' "loading: the last dot is still empty"

# The menu's music starts with the menu (its volume line), then the logo
# spins in over about 90 frames.
e2e_wait_stdout "VOLUME : 0.899999976" || E2E_FAILURES=$((E2E_FAILURES + 1))
freeze_wait
opening="$(shot menu_opening)"
e2e_thaw
e2e_wait_stdout "$(e2e_shown TMainMenu)" || E2E_FAILURES=$((E2E_FAILURES + 1))
# The logo spins in after the fade: its honey lands at the top.
menu="$(e2e_until_shot menu 'menu_settled "$shot"')"
# Taken as the menu starts: still (partly) covered by its fade from black.
darker() { set -- $1 $2; [ "$1" -lt $(( $4 - 40 )) ]; }
e2e_check 'darker "$(lpix "$opening" 100 100)" "$(lpix "$menu" 100 100)"' \
  "menu: it fades in from black"
e2e_check 'dog_moves' "menu: the little dog moves"
e2e_check 'is_honey "$(lpix "$menu" 400 65)"' "menu: the logo is shown"
e2e_check 'is_honey "$(lpix "$menu" 410 360)"' "menu: the options button is shown"
e2e_check '! grep -q "^LOKACJA : " "$E2E_OUT"' "menu: no in-game frame before a game starts"

# Credits: the picture fades in over the menu and out again on Escape,
# which the credits take for themselves (the game goes on).
e2e_click_then "$(e2e_shown TAutorzy)" 410 410 || E2E_FAILURES=$((E2E_FAILURES + 1))
credits="$(shot credits)"
e2e_check '! same_pixel "$menu" "$credits" 410 360' "credits: the picture covers the menu"
e2e_key_then "$(e2e_shown TMainMenu)" Escape || E2E_FAILURES=$((E2E_FAILURES + 1))
back="$(e2e_until_shot credits_closed 'same_pixel "$menu" "$shot" 410 360')"
e2e_check 'same_pixel "$menu" "$back" 410 360' "credits: closed, the menu is back"
e2e_check 'e2e_running' "credits: Escape there does not end the game"

# Options: music down one step is applied at once and written on "ok".
e2e_click_then "$(e2e_shown TOptions)" 410 350 || E2E_FAILURES=$((E2E_FAILURES + 1))
options="$(shot options)"
e2e_check '! same_pixel "$menu" "$options" 400 200' "options: the options screen is shown"
e2e_click 260 200
e2e_wait_stdout "VOLUME : 0.800000012" || E2E_FAILURES=$((E2E_FAILURES + 1))
e2e_click_then "$(e2e_shown TMainMenu)" 400 445 || E2E_FAILURES=$((E2E_FAILURES + 1))
opts="$E2E_HOME/The-Furbel/data/opcje.dat"
e2e_check 'grep -q "music = 0.800000012" "$opts"' "options: the new volume is written"

# Quit, answered "no": the question closes and the menu stays.
e2e_click_then "$(e2e_shown TYesOrNo)" 410 470 || E2E_FAILURES=$((E2E_FAILURES + 1))
question="$(shot question)"
e2e_check '! same_pixel "$menu" "$question" 400 300' "quit: the question is shown"
e2e_click_then "$(e2e_shown TMainMenu)" 480 360 || E2E_FAILURES=$((E2E_FAILURES + 1))
e2e_check 'e2e_running' "quit: declined, the game goes on"

# Escape in the menu: the end, at once, with status 0.
e2e_key Escape
e2e_wait_exit
e2e_check '[ "$E2E_STATUS" = 0 ]' "Escape: exit status 0 (got $E2E_STATUS)"

# Second run: Quit and "yes" end the game with status 0.
e2e_start_game
e2e_wait_stdout "$(e2e_shown TMainMenu)" || E2E_FAILURES=$((E2E_FAILURES + 1))
e2e_click_then "$(e2e_shown TYesOrNo)" 410 470 || E2E_FAILURES=$((E2E_FAILURES + 1))
e2e_click 320 360
e2e_wait_exit
e2e_check '[ "$E2E_STATUS" = 0 ]' "quit confirmed: exit status 0 (got $E2E_STATUS)"
e2e_finish
