#!/usr/bin/env bash
# Contests and trophies, driven with real X input.
#
# A new dog walks from the garden into the living room, where the trophy
# shelf opens empty from its element and closes on Escape. Back in the main
# menu, the dog is continued from the saved-dogs list, its save given two
# trophies (and one id no catalogue knows, which is skipped): the shelf shows
# them. Then the same run goes on with a
# local beauty show today and a well-kept coat: the chooser's contest tile
# opens the show, the treats are clicked, the results rank the dog first,
# the podium awards the ribbon; the money holds the prize, the shelf shows
# the ribbon, and a second entry the same day is refused.
source "$(dirname "$0")/harness.sh"
source "$(dirname "$0")/contest_road.sh"
e2e_require_content

# The shelf's wood: a warm brown, darker than the cream panels.
is_wood() { set -- $1; [ "$1" -gt 70 ] && [ "$1" -lt 150 ] && [ "$1" -gt "$2" ] && [ "$2" -gt "$3" ]; }
dogsave="$ROAD_SAVE"

# --- a new dog, the empty shelf ------------------------------------------
road_new_dog
e2e_click 80 300    # the garden's left exit (right of the state icons): the living room
e2e_wait_stdout "LOKACJA : SALON" || E2E_FAILURES=$((E2E_FAILURES + 1))
frames 12
e2e_click 545 52    # the trophy shelf
e2e_wait_stdout "COUNT GAME.TROFEA : 0" || E2E_FAILURES=$((E2E_FAILURES + 1))
empty="$(e2e_until_shot shelf_empty 'is_wood "$(lpix "$shot" 400 120)"')"
e2e_check 'is_wood "$(lpix "$empty" 400 120)"' "shelf: its wall fills the screen"
salon_lines="$(lines "LOKACJA : SALON")"
e2e_key Escape
wait_more "LOKACJA : SALON" "$salon_lines"
e2e_check '[ $? -eq 0 ]' "shelf: Escape goes back to the living room"
frames 12
e2e_check 'grep -q "trofea {" "$dogsave" && grep -A1 "trofea {" "$dogsave" | grep -q "i = 0"' \
  "shelf: the save written when it opened lists no trophy"
road_has_chooser || fail "the location chooser opens"
road_to_menu || E2E_FAILURES=$((E2E_FAILURES + 1))

# --- the save, edited in the main menu ------------------------------------------------------------
# A regional rosette, a local ribbon and an id no catalogue holds.
perl -0pi -e 's/(trofea \{\n(\s*))i = 0/$1i = 3\n$2trofeum1 = "kokarda", "1"\n$2trofeum2 = "puchar", "0"\n$2trofeum3 = "wstega", "0"/' "$dogsave"
# Today a local beauty show; coat, cleanliness and condition full (20 points:
# no rival of a local show reaches 15).
road_today 0 0
sed -i -E 's/^(\s*)potrzeba([678]) = .*/\1potrzeba\2 = 100.000000/' "$dogsave"
cash_before="$(road_cash)"

# --- continued: the trophies read back ---------------------------------------------------
road_continue || road_finish
e2e_expect_in_order "^NULL TROFEA!$"
e2e_click 545 52
e2e_wait_stdout "COUNT GAME.TROFEA : 2" || E2E_FAILURES=$((E2E_FAILURES + 1))
e2e_expect_in_order "TROFEUM : kokarda  poziom : 1" "TROFEUM : wstega  poziom : 0"
# The shelf is in once its wall shows beside the rosette.
kept="$(e2e_until_shot shelf_kept 'is_wood "$(lpix "$shot" 400 120)" && ! is_wood "$(lpix "$shot" 342 182)"')"
e2e_check '! is_wood "$(lpix "$kept" 342 182)" && is_wood "$(lpix "$empty" 342 182)"' \
  "shelf: the rosette stands on the upper shelf"
e2e_check '[ "$(lpix "$kept" 480 452)" != "$(lpix "$empty" 480 452)" ]' \
  "shelf: the ribbon lies on the lower shelf"
salon_lines="$(lines "LOKACJA : SALON")"
e2e_key Escape
wait_more "LOKACJA : SALON" "$salon_lines"
frames 12

# --- then the beauty show -------------------------------------------------
n="$(e2e_lines)"
road_enter_contest
e2e_wait_after "$n" "$(e2e_shown TKonkursPieknosci)" || E2E_FAILURES=$((E2E_FAILURES + 1))
shot beauty_help >/dev/null
e2e_click 400 460   # start: the treats fall
# Sweep the treats' column until the results are ranked.
start=$SECONDS
until grep -q "MIEJSCE : " "$E2E_OUT" || [ $((SECONDS - start)) -ge "$E2E_STEP_LIMIT" ] || ! e2e_running; do
  for x in 60 150 240 330 420 490; do e2e_click "$x" 320; done
done
e2e_expect_in_order "^MAX POINTS : 14$" "^MIEJSCE : 1$"
e2e_wait_stdout "$(e2e_shown TWynikiKonkursu)" || E2E_FAILURES=$((E2E_FAILURES + 1))
shot beauty_results >/dev/null
e2e_click 525 452   # the results' ok: fade, then the podium
salon_lines="$(lines "LOKACJA : SALON")"
road_podium_award
wait_more "LOKACJA : SALON" "$salon_lines"
e2e_check '[ $? -eq 0 ]' "beauty: back in the living room after the podium"
frames 12

# A second entry the same day is refused at the tile: the message comes
# with the pick.
maxes="$(lines "MAX POINTS : ")"
e2e_until_screen TPanelLokacji "e2e_click 152 566" || E2E_FAILURES=$((E2E_FAILURES + 1))
e2e_click_then "KATEGORIA : 3" 610 80 || E2E_FAILURES=$((E2E_FAILURES + 1))
e2e_click_then "$(e2e_shown TPopUp)" 400 280 || E2E_FAILURES=$((E2E_FAILURES + 1))
shot refused >/dev/null
e2e_key_then "$(e2e_shown TPanelLokacji)" Escape || E2E_FAILURES=$((E2E_FAILURES + 1))   # the message
e2e_click_then "$(e2e_shown TPopUp)" 400 280 || E2E_FAILURES=$((E2E_FAILURES + 1))
e2e_check '[ "$(lines "MAX POINTS : ")" -eq "$maxes" ]' "beauty: no second show the same day"
e2e_key_then "$(e2e_shown TPanelLokacji)" Escape || E2E_FAILURES=$((E2E_FAILURES + 1))
salon_lines="$(lines "LOKACJA : SALON")"
e2e_click 150 545   # the chooser's exit
wait_more "LOKACJA : SALON" "$salon_lines"
frames 12

# The ribbon on the shelf, the prize in the money, both in the save.
e2e_click 545 52
e2e_wait_stdout "COUNT GAME.TROFEA : 3" || E2E_FAILURES=$((E2E_FAILURES + 1))
e2e_expect_in_order "TROFEUM : wstega  poziom : 0"
e2e_until_shot shelf_ribbon 'is_wood "$(lpix "$shot" 400 120)"' >/dev/null
salon_lines="$(lines "LOKACJA : SALON")"
e2e_key Escape
wait_more "LOKACJA : SALON" "$salon_lines"
frames 12
e2e_check 'grep -q "trofeum3 = \"wstega\", \"0\"" "$dogsave"' "save: the ribbon of a local show"
cash_after="$(road_cash)"
e2e_check '[ "$cash_after" -eq $((cash_before + 250)) ]' "save: the prize of 250 added to the money"
e2e_check 'grep -q "konkurs = 0, 0, 1" "$dogsave"' "save: today's contest marked as held"
road_finish
