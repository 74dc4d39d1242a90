#!/usr/bin/env bash
# Care at home with real input, in a new game: the bedroom's basket puts the
# dog to bed, the sleep screen runs the night until a click wakes it, and the
# game returns with its fade (the saved clock has moved on); in the bathroom
# the tub opens the bath and the rug the brushing, each refused for a dog
# owner without soap or brush, and each returns to the in-game screen.
#
# With the shop and the belongings in the game, the same road goes on: buy
# soap and a brush, bathe the dog (its cleanliness rises in the save) and
# brush it. Toys are played on walks: throwing a ball and the tug of war
# follow once the location chooser leads there.
source "$(dirname "$0")/harness.sh"
e2e_require_content

lpix() { e2e_pixel "$1" $(e2e_logical_to_screen "$2" "$3"); }
shot() { e2e_screenshot "$1" >/dev/null; echo "$E2E_WORK/$1.png"; }
lines() { wc -l <"$E2E_OUT"; }
fail() { E2E_FAILURES=$((E2E_FAILURES + 1)); }
# The one dog's save, whatever folder its name gave.
save_file() { ls "$E2E_HOME"/The-Furbel/saves/*/save.dat 2>/dev/null | head -1; }
saved_units() {
  local f; f="$(save_file)"
  [ -n "$f" ] && sed -n 's/.*units = \([0-9]*\).*/\1/p' "$f" | head -1
}
# A change of place through an exit button, done when the new place's line comes.
go() {
  local from; from="$(lines)"
  e2e_click "$1" "$2"
  e2e_wait_after "$from" "LOKACJA : $3" 20 || fail
  sleep 1.5
}
# Back in the in-game screen: its line again after the screen's own lines.
back_in_game() {
  local from; from="$(lines)"
  e2e_wait_after "$from" "LOKACJA : $1" 20 || fail
  sleep 1
}

e2e_start_game
e2e_wait_stdout "VOLUME : " 120 || fail
sleep 3
e2e_new_dog r e k s || fail
sleep 2
# A new game starts in the garden; the living room is left of it (the
# exit is clicked at its right edge, clear of the state icons).
if tail -n 1 "$E2E_OUT" | grep -q "LOKACJA : OGROD"; then go 53 300 "SALON"; fi

# --- bed and wake -------------------------------------------------------------
go 770 300 "Sypialnia"
units_before="$(saved_units)"
from="$(lines)"
e2e_click 566 295            # the basket: the dog walks there and falls asleep
e2e_wait_after "$from" "ROT : " 40 || fail
sleep 1.5
asleep="$(shot sleep)"
e2e_check '[ "$(lpix "$asleep" 10 300)" != "0 0 0" ]' "sleep: the bedroom at night is shown"
from="$(lines)"
e2e_click 400 300            # a click wakes the dog
back_in_game "Sypialnia"
woken="$(shot woken)"
e2e_check '! cmp -s "$asleep" "$woken"' "sleep: the in-game bedroom is back"
units_after="$(saved_units)"
e2e_check '[ -n "$units_after" ] && [ "$units_after" -gt $((units_before + 600)) ]' \
  "sleep: the saved clock moved on by the night (${units_before:-?} -> ${units_after:-?})"

# --- bath and brushing without soap or brush ----------------------------------
go 400 92 "LAZIENKA"
from="$(lines)"
e2e_click 275 85             # the tub
e2e_wait_after "$from" "CIEN X : " 20 || fail
sleep 1
refused="$(shot bath_refused)"
e2e_key Escape               # the message: no soap
back_in_game "LAZIENKA"
e2e_check 'e2e_running' "bath: refused without soap, back in the bathroom"

# The tub's body below its rim is the tub's front: it shows "Bath" too and
# opens the bath as the rim does.
from="$(lines)"
e2e_click 275 175            # the tub's body
e2e_check 'e2e_wait_after "$from" "CIEN X : " 20' "bath: a click on the tub's body opens the bath"
e2e_key Escape
back_in_game "LAZIENKA"

from="$(lines)"
e2e_click 505 357            # the rug
e2e_wait_after "$from" "CIEN X : " 20 || fail
sleep 1
shot brushing_refused >/dev/null
e2e_key Escape               # the message: no brush
back_in_game "LAZIENKA"
e2e_check 'e2e_running' "brushing: refused without a brush, back in the bathroom"

e2e_check '! grep -qE "Screen not in the game yet: (sleep|bath|brushing)" "$E2E_OUT"' \
  "the sleep, bath and brushing screens are in the game"
e2e_finish
