#!/usr/bin/env bash
# Out of the house, driven with real X input. A new dog in the garden: the
# map button opens the location chooser, the walks lead to the park and the
# home category back to the garden; the groomer is paid from the money, the
# price shown as it is paid and in the save file. (The vet, its cure and its hours:
# test_outings_saved.sh; the vaccination is a unit test's.)
source "$(dirname "$0")/harness.sh"
e2e_require_content

source "$(dirname "$0")/outings_lib.sh"

# --- a new dog in the garden ------------------------------------------------
e2e_start_game
e2e_wait_stdout "$(e2e_shown TMainMenu)" || fail "no menu"
remember_window
e2e_new_dog r e k s || fail "the new game does not start in the garden"
frames 15   # the garden's fade is over
garden="$(shot garden)"

# --- a walk in the park and back home ----------------------------------------
n="$(out_lines)"
open_chooser $WALKS_CAT
walks="$(shot chooser_walks)"
e2e_check '! same_pixel "$garden" "$walks" 400 300' "chooser: it opens from the map button"
go_to_tile 200 280
wait_after "$n" "LOKACJA : PARK"
e2e_check 'tail -n "+$((n + 1))" "$E2E_OUT" | grep "^VOLUME : " >/dev/null' "park: the outside music starts"
park="$(e2e_until_shot park '! same_pixel "$garden" "$shot" 400 200')"
e2e_check '! same_pixel "$garden" "$park" 400 200' "park: its picture is shown"

n="$(out_lines)"
open_chooser $HOME_CAT
go_to_tile 500 370
wait_after "$n" "LOKACJA : OGROD"
home="$(e2e_until_shot home_again 'same_pixel "$garden" "$shot" 400 60')"
e2e_check 'same_pixel "$garden" "$home" 400 60' "home: the garden is back"

# --- the groomer ---------------------------------------------------------------
save="$E2E_HOME/The-Furbel/saves/114-101-107-115/save.dat"  # "reks"
money="$(kasa_in "$save")"
open_chooser $CARE_CAT
n="$(out_lines)"
go_to_tile 500 280
wait_after "$n" "$(e2e_shown TKosmetyczka)"
groomer="$(shot groomer)"
e2e_check '! same_pixel "$garden" "$groomer" 400 120' "groomer: its screen is shown"
n="$(wc -l <"$E2E_OUT")"
buy_treatment 120 270   # perfume
e2e_wait_after "$n" "PAID : " 20 || fail "groomer: no payment"
e2e_check 'tail -n "+$((n + 1))" "$E2E_OUT" | grep -q "^PAID : 25 LEFT : $((money - 25))$"' \
  "groomer: the price is shown paid as it is paid, before leaving"
e2e_click 320 565       # leave
paid='[ "$(kasa_in "$save")" = "$((money - 25))" ]'
wait_for "$paid"
e2e_check "$paid" "groomer: the perfume is paid (saved: $(kasa_in "$save") of $money)"

e2e_finish
