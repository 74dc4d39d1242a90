#!/usr/bin/env bash
# Teaching a trick, driven with real X input: a new dog starts in the garden,
# a walk, where it is called for training ("przywolaj"), gets the advice of
# its first visit, is taught "siad" by its sequence (the last and the third
# command buttons) until it knows it, gets a treat and goes back. The trick's
# icon then waits at the top of the garden, a click on it makes the dog
# perform "siad", and the saves hold the trick as known and one treat less.
source "$(dirname "$0")/harness.sh"
e2e_require_content

# The window never moves: its place is looked up once.
read_window() { e2e_remember_window; }
tap() { e2e_click "$1" "$2"; }
keys() { e2e_key "$@"; }
is_sky() { set -- $1; [ "$3" -gt 200 ] && [ "$3" -gt "$1" ]; }
lines() { e2e_count "$1"; }
# Waits until stdout has more than N lines matching TEXT.
# A limit given is kept (a trick's answer either comes or the try is over);
# without one, the step's generous limit.
wait_more() {
  local text="$1" n="$2" limit="${3:-$E2E_STEP_LIMIT}" start=$SECONDS
  until [ "$(lines "$text")" -gt "$n" ]; do
    e2e_running || return 1
    [ $((SECONDS - start)) -ge "$limit" ] && return 1
    e2e_nap 0.1
  done
}
# Screenshots NAME until CHECK (given the file) holds, at most LIMIT seconds.
shot_until() {
  local name="$1" check="$2" limit start=$SECONDS file
  limit="$(e2e_limit "$3")"
  while :; do
    file="$(shot "$name")"
    "$check" "$file" && break
    [ $((SECONDS - start)) -ge "$limit" ] && break
    e2e_nap 0.1
  done
  echo "$file"
}
advice_shown() { is_cream "$(lpix "$1" 400 330)"; }
saved_at() { stat -c %.9Y "$(e2e_save_file)" 2>/dev/null || echo none; }
# The pause menu's save, its message closed, back to the game. The click on
# "Save game" is repeated until the file is written: on a busy machine the
# menu may come up late.
pause_save() {
  local n
  n="$(e2e_lines)"
  keys Escape
  e2e_wait_after "$n" "$(e2e_shown TPauza)" || return 1
  n="$(e2e_lines)"
  tap 405 216
  e2e_wait_after "$n" "$(e2e_shown TPopUp)" || return 1   # saved: its message
  n="$(e2e_lines)"
  keys Escape
  e2e_wait_after "$n" "$(e2e_shown TPauza)" || return 1
  n="$(e2e_lines)"
  keys Escape
  e2e_wait_after "$n" "LOKACJA : "
}
command_x() { echo $((150 + 100 * $1)); }

e2e_start_game
e2e_wait_stdout "$(e2e_shown TMainMenu)" || fail
read_window || fail
# A new dog, "reks", in the garden.
n="$(e2e_lines)"
tap 410 290
e2e_wait_after "$n" "$(e2e_shown TPanelNowejGry)" || fail
n="$(e2e_lines)"
tap 480 545
e2e_wait_after "$n" "$(e2e_shown TPanelEdycjiPsa)" || fail
e2e_type r e k s || fail
n="$(e2e_lines)"
keys Return
e2e_wait_after "$n" "LOKACJA : " || fail
wait_more "LOKACJA : " "$(( $(lines "LOKACJA : ") + 10 ))"   # the garden's fade
garden="$(shot garden)"
e2e_check 'tail -n 1 "$E2E_OUT" | grep -q "LOKACJA : OGROD"' "a new dog starts in the garden"

# Called for training: the dog comes and turns to the trainer, the screen
# fades to the lawn with the advice of a new dog over it.
tap 320 566
lawn="$(shot_until training_advice advice_shown 15)"
e2e_check 'is_sky "$(lpix "$lawn" 60 20)"' "training: the lawn under a blue sky"
e2e_check 'advice_shown "$lawn"' "training: the advice of a first visit"
tap 400 455

# "siad" is the last then the third command, well inside the three seconds
# a sequence allows even on a busy machine; every try that matches performs
# the trick ("ANIM TIME"), and the next one waits until the buttons listen
# again ("NAUKA : GOTOWE"). A try that did not match is let lapse (its three
# seconds) before the next.
learned_re="^POZIOM OSIAGNIETY : (1[0-9][0-9]|[2-9][0-9][0-9])"
tries=0
until grep -qE "$learned_re" "$E2E_OUT" || [ $tries -ge 8 ]; do
  asked="$(lines "ANIM TIME")" ready="$(lines "NAUKA : GOTOWE")"
  tap "$(command_x 5)" 535
  tap "$(command_x 2)" 535
  tries=$((tries + 1))
  wait_more "ANIM TIME" "$asked" 5 && wait_more "NAUKA : GOTOWE" "$ready"
done
e2e_check 'grep -qE "$learned_re" "$E2E_OUT"' "training: siad learned after $tries tries"
learned="$(shot training_learned)"
e2e_check '! same_pixel "$lawn" "$learned" 410 35' "training: the learned trick's icon at the top"
e2e_check 'is_board "$(lpix "$learned" 400 476)"' "training: the presses are answered over the buttons"

# A treat (the bone appears after a good try), then back to the garden.
tap 60 490
before_return="$(lines "LOKACJA : OGROD")"
tap 745 40
wait_more "LOKACJA : OGROD" "$before_return" || fail
wait_more "LOKACJA : " "$(( $(lines "LOKACJA : ") + 10 ))"   # the garden's fade
back="$(shot garden_with_trick)"
e2e_check '! same_pixel "$garden" "$back" 410 35' "garden: the trick's icon in the trick bar"

# A click on the icon: the dog runs to the front and sits there. The pause
# menu's saves, taken one after the other, catch the trick's animation as
# the dog's own; they hold the trick as known and one treat less.
# (The icon is clicked again before each save until the dog is seen to sit:
# a click in the garden's fade-in, or while the dog is busy, is not taken.)
sat=0
for i in $(seq 8); do
  wait_more "LOKACJA : " "$(( $(lines "LOKACJA : ") + 12 ))"
  tap 410 35
  wait_more "LOKACJA : " "$(( $(lines "LOKACJA : ") + 30 ))"   # the dog's run and sit go on
  pause_save
  grep -qE "animacja = \"[0-9.]+\", \"siad\"" "$(e2e_save_file)" && { sat=1; break; }
done
save="$(e2e_save_file)"
e2e_check '[ $sat = 1 ]' "garden: a click on the icon makes the dog sit (save $i)"
e2e_check 'grep -qE "sztuczka1 = \"siad\"" "$save"' "save: siad is a known trick"
e2e_check 'grep -qE "prices = 9$" "$save"' "save: one treat less"
e2e_check '! grep -q "There is no animation" "$E2E_ERR"' "no animation is missing"
# The in-game screen does not end on SIGTERM (the harness's way out): the
# test would wait for its display to go.
kill -KILL "$E2E_PID" 2>/dev/null
e2e_finish
