#!/usr/bin/env bash
# The obedience trial, driven with real X input: a dog that knows three
# tricks (its save prepared for a local trial today) is continued from the
# main menu's saved-dogs list and enters the trial from the location
# chooser's contest tile. The help message is closed, and through the commands the three
# answer buttons are clicked in turn, so each command in the ring gets its
# right answer and wrong ones cost nothing. The results rank the dog first,
# the podium awards the rosette; the save holds it, the prize and the
# promotion to regional trials.
source "$(dirname "$0")/harness.sh"
source "$(dirname "$0")/contest_road.sh"
e2e_require_content

road_new_dog
road_has_chooser || { fail "the location chooser opens"; road_finish; }
road_to_menu || E2E_FAILURES=$((E2E_FAILURES + 1))

# Today a local trial; the dog knows three tricks of 4 and 5 points, so even
# half the ten commands beat the best a rival can score (20).
road_today 2 0
perl -0pi -e 's/(znane \{\n(\s*))i = 0/$1i = 3\n$2sztuczka1 = "zdechlPies"\n$2sztuczka2 = "czolganie"\n$2sztuczka3 = "chowajSie"/' "$ROAD_SAVE"
cash_before="$(road_cash)"

road_continue || { fail "the saved dog continues"; road_finish; }
n="$(e2e_lines)"
road_enter_contest
e2e_wait_after "$n" "$(e2e_shown TKonkursPosluszenstwa)" || E2E_FAILURES=$((E2E_FAILURES + 1))
shot obedience_help >/dev/null
e2e_key Escape      # the help message of the first trial of a run
# Every icon in the ring answered with its button until the results open;
# then clicks on the answer row (buttons of 48-pixel icons at 400 - 1.5 w,
# - 0.5 w, + 0.5 w) go on as they open, and must leave them shown.
road_obedience_answers || E2E_FAILURES=$((E2E_FAILURES + 1))
e2e_check 'grep -q "ANIM TIME : " "$E2E_OUT"' "obedience: the dog performed the answered tricks"
e2e_require 'grep -q "MIEJSCE : 1$" "$E2E_OUT"' "obedience: the results rank the dog first"
e2e_wait_stdout "$(e2e_shown TWynikiKonkursu)" || E2E_FAILURES=$((E2E_FAILURES + 1))
for x in 328 376 424 328 376 424; do e2e_click "$x" 500; done
shot obedience_results >/dev/null
# Their "ok" at (525, 452), clear of the answer row, leads to the podium,
# and nothing before it did.
from="$(wc -l <"$E2E_OUT")"
e2e_click 525 452
e2e_check 'e2e_wait_after "$from" "POZIOM : "' "obedience: the results' ok leads to the podium"
e2e_check '! head -n "$from" "$E2E_OUT" | grep -q "POZIOM : "' \
  "obedience: the clicks on the answer row left the results shown"
road_podium_award
e2e_wait_until "grep -q 'trofeum1 = ' \"$ROAD_SAVE\"" >/dev/null
e2e_check 'grep -q "trofeum1 = \"kokarda\", \"0\"" "$ROAD_SAVE"' "save: the rosette of a local trial"
e2e_check '[ "$(road_cash)" -eq $((cash_before + 250)) ]' "save: the prize of 250 added to the money"
e2e_check 'grep -qE "poziom = [0-9]+, [0-9]+, 1" "$ROAD_SAVE"' "save: regional trials open to the dog"
road_finish
