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

lines() { wc -l <"$E2E_OUT"; }
UNITS_A_PASS=10   # the sleep screen's clock: ten time units (a minute) a pass
# The one dog's save, whatever folder its name gave.
saved_units() {
  local f; f="$(e2e_save_file)"
  [ -n "$f" ] && sed -n 's/.*units = \([0-9]*\).*/\1/p' "$f" | head -1
}
# A change of place through an exit button, done when the new place's line comes.
go() {
  local from; from="$(lines)"
  e2e_click "$1" "$2"
  e2e_wait_after "$from" "LOKACJA : $3" || fail
  frames 12
}
# Back in the in-game screen: its line again after the screen's own lines.
back_in_game() {
  local from; from="$(lines)"
  e2e_wait_after "$from" "LOKACJA : $1" || fail
  frames 12
}

e2e_start_game
e2e_wait_stdout "$(e2e_shown TMainMenu)" || fail
e2e_new_dog r e k s || fail
frames 12
# A new game starts in the garden; the living room is left of it (the
# exit is clicked at its right edge, clear of the state icons).
if tail -n 1 "$E2E_OUT" | grep -q "LOKACJA : OGROD"; then go 53 300 "SALON"; fi

# --- bed and wake -------------------------------------------------------------
go 770 300 "Sypialnia"
units_before="$(saved_units)"
from="$(lines)"
e2e_click 566 295            # the basket: the dog walks there and falls asleep
e2e_wait_after "$from" "$(e2e_shown TEkranSnu)" || fail
asleep="$(shot sleep)"
e2e_check '[ "$(lpix "$asleep" 10 300)" != "0 0 0" ]' "sleep: the bedroom at night is shown"
# The night's clock runs a number of time units a pass (the sleep screen
# prints a line each pass): the saved clock must have moved on by at least
# the passes the game itself counted.
e2e_wait_until "[ \$(tail -n +$((from + 1)) \"\$E2E_OUT\" | grep -c '^ROT : ') -ge 60 ]" >/dev/null || fail
from="$(lines)"
e2e_click 400 300            # a click wakes the dog
back_in_game "Sypialnia"
woken="$(shot woken)"
e2e_check '! cmp -s "$asleep" "$woken"' "sleep: the in-game bedroom is back"
units_after="$(saved_units)"
passes="$(grep -c '^ROT : ' "$E2E_OUT")"
e2e_check '[ -n "$units_after" ] && [ "$units_after" -ge $((units_before + passes * UNITS_A_PASS)) ]' \
  "sleep: the saved clock moved on by the night's $passes passes (${units_before:-?} -> ${units_after:-?})"

# --- bath and brushing without soap or brush ----------------------------------
go 400 92 "LAZIENKA"
from="$(lines)"
e2e_click 275 85             # the tub
e2e_wait_after "$from" "$(e2e_shown TPopUp)" || fail
refused="$(shot bath_refused)"
e2e_key Escape               # the message: no soap
back_in_game "LAZIENKA"
e2e_check 'e2e_running' "bath: refused without soap, back in the bathroom"

# The tub's body below its rim is the tub's front: it shows "Bath" too and
# opens the bath as the rim does.
from="$(lines)"
e2e_click 275 175            # the tub's body
e2e_check 'e2e_wait_after "$from" "$(e2e_shown TPopUp)"' "bath: a click on the tub's body opens the bath"
e2e_key Escape               # the message: no soap
back_in_game "LAZIENKA"

from="$(lines)"
e2e_click 505 357            # the rug
e2e_wait_after "$from" "$(e2e_shown TPopUp)" || fail
shot brushing_refused >/dev/null
e2e_key Escape               # the message: no brush
back_in_game "LAZIENKA"
e2e_check 'e2e_running' "brushing: refused without a brush, back in the bathroom"

# Pressed on the rug and held while the brushing opens: that press reaches
# nothing there, so the one refusal that applies (no brush) is all it says.
from="$(lines)"
e2e_move 505 357
e2e_mousedown
e2e_wait_after "$from" "$(e2e_shown TPopUp)" || fail
held="$(shot brushing_held)"
e2e_check '[ "$(lpix "$held" 60 60)" != "0 0 0" ]' "brushing held: its one message stands over the brushing screen, not over black"
e2e_key Escape               # the message: no brush
back_in_game "LAZIENKA"
e2e_mouseup
frames 12
e2e_check '[ "$(e2e_count "$(e2e_shown TPopUp)" "$from")" -eq 1 ]' \
  "brushing held: one message only, not 'choose a brush' before 'no brush'"
e2e_finish
