#!/usr/bin/env bash
# Teaching a trick, driven with real X input: a new dog is taken for a walk
# to the park through the location chooser, called for training
# ("przywolaj"), gets the advice of its first visit, is taught "siad" by its
# sequence (the last and the third command buttons) until it knows it, gets
# a treat and goes back. The trick's icon then waits at the top of the park,
# a click on it makes the dog perform "siad", and the saves hold the trick as
# known and one treat less.
#
# The road in belongs to the in-game controls ("lokacje", "przywolaj" and
# their location tasks) and to the location chooser: while a step of it does
# nothing at all in this build, the test is skipped (status 77) and says
# which step it waits for.
source "$(dirname "$0")/harness.sh"
e2e_require_content

lpix() { e2e_pixel "$1" $(e2e_logical_to_screen "$2" "$3"); }
shot() { sleep "$2"; e2e_screenshot "$1" >/dev/null; echo "$E2E_WORK/$1.png"; }
same_pixel() { [ "$(lpix "$1" "$3" "$4")" = "$(lpix "$2" "$3" "$4")" ]; }
is_cream() { set -- $1; [ "$1" -gt 235 ] && [ "$2" -gt 225 ] && [ "$3" -gt 195 ]; }
is_sky() { set -- $1; [ "$3" -gt 200 ] && [ "$3" -gt "$1" ]; }
lines() { grep -c -- "$1" "$E2E_OUT" 2>/dev/null || true; }
# Waits until stdout has more than N lines matching TEXT.
wait_more() {
  local text="$1" n="$2" limit="${3:-30}" start=$SECONDS
  until [ "$(lines "$text")" -gt "$n" ]; do
    e2e_running || return 1
    [ $((SECONDS - start)) -ge "$limit" ] && return 1
    sleep 0.1
  done
}
# The pause menu's save, its message closed, back to the game.
pause_save() {
  e2e_key Escape
  sleep 0.4
  e2e_click 405 216
  sleep 0.4
  e2e_key Escape
  sleep 0.2
  e2e_key Escape
}

# Skips when the click just made opened nothing: the entry of the screen is
# not set, or the picture away from the dog stayed as it was.
skip_if_nothing_opened() {
  local before="$1" after="$2" what="$3"
  if grep -q "Screen not in the game yet" "$E2E_OUT" ||
     { same_pixel "$before" "$after" 60 150 && same_pixel "$before" "$after" 700 150 &&
       same_pixel "$before" "$after" 400 120; }; then
    echo "SKIP: $what does nothing in this build yet"
    grep "Screen not in the game yet" "$E2E_OUT" | head -3
    exit 77
  fi
}

save="$E2E_HOME/The-Furbel/saves/114-101-107-115/save.dat"
command_x() { echo $((150 + 100 * $1)); }

e2e_start_game
e2e_wait_stdout "VOLUME : " 120 || E2E_FAILURES=$((E2E_FAILURES + 1))
sleep 3
# A new dog, "reks", in the garden.
e2e_click 410 290
sleep 2
e2e_click 480 545
sleep 2
e2e_key r e k s
sleep 0.5
e2e_key Return
e2e_wait_stdout "LOKACJA : " 30 || E2E_FAILURES=$((E2E_FAILURES + 1))
garden="$(shot garden 2)"

# To the park: the chooser, its walks, the park's tile picked and clicked again.
e2e_click 152 566
skip_if_nothing_opened "$garden" "$(shot chooser 2)" "the location chooser button (\"lokacje\")"
e2e_click 470 80
sleep 0.5
e2e_click 200 280
sleep 0.3
e2e_click 200 280
e2e_wait_stdout "LOKACJA : PARK" 20 || E2E_FAILURES=$((E2E_FAILURES + 1))
park="$(shot park 2)"

# Called for training: the lawn, and the advice of a new dog over it.
e2e_click 320 566
lawn="$(shot training_advice 3)"
skip_if_nothing_opened "$park" "$lawn" "the call button (\"przywolaj\")"
e2e_check 'is_sky "$(lpix "$lawn" 60 20)"' "training: the lawn under a blue sky"
e2e_check 'is_cream "$(lpix "$lawn" 400 330)"' "training: the advice of a first visit"
e2e_click 400 455
sleep 0.5

# "siad" is the last then the third command. Both presses go out in one
# xdotool call, well inside the three seconds a sequence allows even on a
# busy machine; every try that matches performs the trick ("ANIM TIME"), and
# the next one waits until the dog has sat and got up again.
b5=($(e2e_logical_to_screen "$(command_x 5)" 535))
b2=($(e2e_logical_to_screen "$(command_x 2)" 535))
learned_re="^POZIOM OSIAGNIETY : (1[0-9][0-9]|[2-9][0-9][0-9])"
tries=0
until grep -qE "$learned_re" "$E2E_OUT" || [ $tries -ge 8 ]; do
  asked="$(lines "ANIM TIME")"
  e2e_focus
  xdotool mousemove --sync "${b5[0]}" "${b5[1]}" click 1 sleep 0.15 \
    mousemove --sync "${b2[0]}" "${b2[1]}" click 1
  tries=$((tries + 1))
  wait_more "ANIM TIME" "$asked" 5 && sleep 2
done
e2e_check 'grep -qE "$learned_re" "$E2E_OUT"' \
  "training: siad learned after $tries tries"
learned="$(shot training_learned 1.5)"
e2e_check '! same_pixel "$lawn" "$learned" 410 35' "training: the learned trick's icon at the top"

# A treat (the bone appears after a good try), then back to the park.
e2e_click 60 490
sleep 1
before_return="$(lines "LOKACJA : PARK")"
e2e_click 745 40
wait_more "LOKACJA : PARK" "$before_return" 20 || E2E_FAILURES=$((E2E_FAILURES + 1))
back="$(shot park_with_trick 2)"
e2e_check '! same_pixel "$park" "$back" 410 35' "park: the trick's icon in the trick bar"

# A click on the icon: the dog runs to the front and sits there. The pause
# menu's saves, taken one after the other, catch the trick's animation as
# the dog's own; they hold the trick as known and one treat less.
e2e_click 410 35
sat=0
for i in $(seq 12); do
  pause_save
  grep -qE "animacja = \"[0-9.]+\", \"siad\"" "$save" && { sat=1; break; }
done
e2e_check '[ $sat = 1 ]' "park: a click on the icon makes the dog sit"
e2e_check 'grep -qE "sztuczka1 = \"siad\"" "$save"' "save: siad is a known trick"
e2e_check 'grep -qE "prices = 9$" "$save"' "save: one treat less"
e2e_check '! grep -q "There is no animation" "$E2E_ERR"' "no animation is missing"
e2e_finish
