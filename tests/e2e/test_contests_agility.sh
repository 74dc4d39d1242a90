#!/usr/bin/env bash
# The agility contest, driven with real X input: a dog whose save is
# prepared for a local agility contest today is continued from the main
# menu's saved-dogs list and enters it from the location chooser's contest
# tile. The help is closed with its "ok"; through the race the four obstacle
# buttons are clicked in turn, so each obstacle gets its command; the race
# reaches the last obstacle, the results window opens over it and its "ok"
# ends the contest (a podium, when the dog places, is left by its award).
# The save marks today's contest as held.
source "$(dirname "$0")/harness.sh"
source "$(dirname "$0")/contest_road.sh"
e2e_require_content

road_new_dog
road_to_menu || E2E_FAILURES=$((E2E_FAILURES + 1))
road_today 1 0
road_continue || { fail "the saved dog continues"; road_finish; }
n="$(e2e_lines)"
road_enter_contest
e2e_wait_after "$n" "$(e2e_shown TKonkursAgility)" || E2E_FAILURES=$((E2E_FAILURES + 1))
in_game="$(lines "LOKACJA : ")"
shot agility_help >/dev/null
e2e_click 400 460   # the help's "ok": the countdown, then the race
e2e_wait_stdout "SX : " || E2E_FAILURES=$((E2E_FAILURES + 1))
agility_from="$(e2e_lines)"
road_agility_race
e2e_check 'grep -q "OSTATNIA PRZESZKODA" "$E2E_OUT"' "agility: the race reached its last obstacle"
if grep -q "POZIOM : " "$E2E_OUT"; then
  road_podium_award "$agility_from"
fi
road_after_race || E2E_FAILURES=$((E2E_FAILURES + 1))
shot after_contest >/dev/null
e2e_check 'grep -q "konkurs = 1, 0, 1" "$ROAD_SAVE"' "save: today's agility contest marked as held"
road_finish
