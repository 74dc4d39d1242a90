#!/usr/bin/env bash
# Contests and trophies, driven with real X input.
#
# Run 1: a new dog walks from the garden into the living room, where the
# trophy shelf opens empty from its element and closes on Escape.
# Run 2 continues that dog through the saved-dogs list with its save set to
# a local beauty show today and a well-kept coat: the location chooser's
# contest tile opens the show, the treats are clicked, the results rank the
# dog first, the podium awards the ribbon; the money holds the prize, the
# shelf shows the ribbon, and a second entry the same day is refused.
#
# Run 2 needs the location chooser and the saved-dogs list; while either is
# not in the game it is reported as waiting and only run 1 is checked.
source "$(dirname "$0")/harness.sh"
source "$(dirname "$0")/contest_road.sh"
e2e_require_content

# The shelf's wood: a warm brown, darker than the cream panels.
is_wood() { set -- $1; [ "$1" -gt 70 ] && [ "$1" -lt 150 ] && [ "$1" -gt "$2" ] && [ "$2" -gt "$3" ]; }
dogsave="$ROAD_SAVE"

# --- run 1: a new dog, the empty shelf ------------------------------------------
road_new_dog
e2e_click 52 300    # the garden's left exit (right of the state icons): the living room
e2e_wait_stdout "LOKACJA : SALON" 20 || E2E_FAILURES=$((E2E_FAILURES + 1))
sleep 2
e2e_click 545 52    # the trophy shelf
e2e_wait_stdout "COUNT GAME.TROFEA : 0" 20 || E2E_FAILURES=$((E2E_FAILURES + 1))
shelf="$(shot shelf_empty 1.5)"
e2e_check 'is_wood "$(lpix "$shelf" 400 120)"' "shelf: its wall fills the screen"
salon_lines="$(lines "LOKACJA : SALON")"
e2e_key Escape
wait_more "LOKACJA : SALON" "$salon_lines" 10
e2e_check '[ $? -eq 0 ]' "shelf: Escape goes back to the living room"
sleep 1
e2e_check 'grep -q "trofea {" "$dogsave" && grep -A1 "trofea {" "$dogsave" | grep -q "i = 0"' \
  "shelf: the save written when it opened lists no trophy"

road_has_chooser || e2e_finish
road_stop

# --- the save for run 2 ------------------------------------------------------------
# Today a local beauty show; coat, cleanliness and condition full (20 points:
# no rival of a local show reaches 15).
road_today 0 0
sed -i -E 's/^(\s*)potrzeba([678]) = .*/\1potrzeba\2 = 100.000000/' "$dogsave"
cash_before="$(road_cash)"

# --- run 2: the beauty show ----------------------------------------------------------
road_continue || e2e_finish
road_enter_contest
sleep 3
shot beauty_help 0 >/dev/null
e2e_click 400 460   # start: the treats fall
# Sweep the treats' column until the results are ranked.
start=$SECONDS
until grep -q "MIEJSCE : " "$E2E_OUT" || [ $((SECONDS - start)) -ge 60 ] || ! e2e_running; do
  for x in 60 150 240 330 420 490; do e2e_click "$x" 320; done
done
e2e_expect_in_order "^MAX POINTS : 14$" "^MIEJSCE : 1$"
shot beauty_results 1 >/dev/null
e2e_click 400 482   # the results' ok: fade, then the podium
salon_lines="$(lines "LOKACJA : SALON")"
road_podium_award
wait_more "LOKACJA : SALON" "$salon_lines" 20
e2e_check '[ $? -eq 0 ]' "beauty: back in the living room after the podium"

# A second entry the same day is refused at the tile.
maxes="$(lines "MAX POINTS : ")"
e2e_click 152 566
sleep 2
e2e_click 610 80
sleep 1
e2e_click 400 280
sleep 1
shot refused 0.5 >/dev/null
e2e_key Escape      # the message
sleep 0.5
e2e_click 400 280
sleep 2
e2e_check '[ "$(lines "MAX POINTS : ")" -eq "$maxes" ]' "beauty: no second show the same day"
e2e_key Escape      # any message left, then the chooser's exit
e2e_click 150 545
sleep 2

# The ribbon on the shelf, the prize in the money, both in the save.
e2e_click 545 52
e2e_wait_stdout "COUNT GAME.TROFEA : 1" 20 || E2E_FAILURES=$((E2E_FAILURES + 1))
e2e_expect_in_order "TROFEUM : wstega  poziom : 0"
shot shelf_ribbon 1.5 >/dev/null
e2e_key Escape
sleep 2
e2e_check 'grep -q "trofeum1 = \"wstega\", \"0\"" "$dogsave"' "save: the ribbon of a local show"
cash_after="$(road_cash)"
e2e_check '[ "$cash_after" -eq $((cash_before + 250)) ]' "save: the prize of 250 added to the money"
e2e_check 'grep -q "konkurs = 0, 0, 1" "$dogsave"' "save: today's contest marked as held"
e2e_finish
