#!/usr/bin/env bash
# Out of the house, driven with real X input. A new dog in the garden: the
# map button opens the location chooser, the walks lead to the park and the
# home category back to the garden; the groomer and the vet are paid from
# the money, as the save file shows. (A sick dog and the vet's hours:
# test_outings_saved.sh.)
#
# It needs the in-game "lokacje" button and its "SCREEN" task; until the
# game has them, the test skips with the reason.
source "$(dirname "$0")/harness.sh"
e2e_require_content

source "$(dirname "$0")/outings_lib.sh"

if ! has_symbol 'TMainGame::PROCEDURE_locationsPanel'; then
  echo "SKIP: waits for the in-game 'lokacje' button and its SCREEN task (LOCATIONS)"
  exit 77
fi

# --- a new dog in the garden ------------------------------------------------
e2e_start_game
e2e_wait_stdout "VOLUME : " 120 || fail "no menu"
remember_window
sleep 3
e2e_click 410 290   # play: the breed carousel
sleep 2
e2e_click 480 545   # ok: the naming screen
sleep 2
e2e_key r e k s
sleep 0.3
e2e_key Return
e2e_wait_stdout "LOKACJA : OGROD" 30 || fail "the new game does not start in the garden"
sleep 1
garden="$(shot garden 0)"

# --- a walk in the park and back home ----------------------------------------
n="$(out_lines)"
open_chooser $WALKS_CAT
walks="$(shot chooser_walks 0)"
e2e_check '! same_pixel "$garden" "$walks" 400 300' "chooser: it opens from the map button"
go_to_tile 200 280
wait_after "$n" "LOKACJA : PARK" 20
e2e_check 'tail -n "+$((n + 1))" "$E2E_OUT" | grep "^VOLUME : " >/dev/null' "park: the outside music starts"
park="$(shot park 1.5)"
e2e_check '! same_pixel "$garden" "$park" 400 200' "park: its picture is shown"

n="$(out_lines)"
open_chooser $HOME_CAT
go_to_tile 500 370
wait_after "$n" "LOKACJA : OGROD" 20
home="$(shot home_again 1.5)"
e2e_check 'same_pixel "$garden" "$home" 400 60' "home: the garden is back"

# --- the groomer ---------------------------------------------------------------
save="$E2E_HOME/The-Furbel/saves/114-101-107-115/save.dat"  # "reks"
money="$(kasa_in "$save")"
open_chooser $CARE_CAT
go_to_tile 500 280
sleep 1.5
groomer="$(shot groomer 0)"
e2e_check '! same_pixel "$garden" "$groomer" 400 120' "groomer: its screen is shown"
buy_treatment 120 270   # perfume
e2e_click 320 565       # leave
sleep 2
e2e_check '[ "$(kasa_in "$save")" = "$((money - 25))" ]' "groomer: the perfume is paid (saved)"

# --- the vet, healthy dog: a vaccination ------------------------------------------
money="$(kasa_in "$save")"
shots_before="$(sed -n 's/^[[:space:]]*ostatnieSzczepienie = //p' "$save")"
open_chooser $CARE_CAT
go_to_tile 300 280
sleep 1.5
vet="$(shot vet 0)"
e2e_check '! same_pixel "$groomer" "$vet" 400 120' "vet: its screen is shown"
buy_treatment 60 110    # vaccination
e2e_click 440 505       # leave
sleep 2
e2e_check '[ "$(kasa_in "$save")" = "$((money - 60))" ]' "vet: the vaccination is paid (saved)"
e2e_check '[ "$(sed -n "s/^[[:space:]]*ostatnieSzczepienie = //p" "$save")" != "$shots_before" ]' \
  "vet: the vaccination date moves"

e2e_finish
