#!/usr/bin/env bash
# Looking after the dog at home, in the garden, driven with real X input in a
# new game: a state icon opens its window; the toys button shows its
# refusal (the other buttons' screens have end-to-end tests of their own);
# the shop sells food, water, milk, a jump bar placed in the
# garden, soap, a brush and a ball; the belongings hold what was bought and
# sell the milk; the ball is thrown, fetched, and a treat given.
source "$(dirname "$0")/harness.sh"
source "$(dirname "$0")/home_steps.sh"
e2e_require_content

new_game

# --- a state icon opens its window -----------------------------------------------
# The icons stand in a column from y 450 up, as many as the dog has states:
# the lowest is always there.
e2e_check 'e2e_until_screen TStatePopUp "e2e_click 25 450" >/dev/null' "a state icon opens its window"
e2e_check '! same_pixel "$garden" "$(shot state_window)" 400 165' "the state window covers the garden"
e2e_key_then "$(e2e_shown TMainGame)" Escape

# --- the garden: a refusal -------------------------------------------------------
e2e_check 'e2e_click_then "$(e2e_shown TPopUp)" 264 566 >/dev/null' "toys: the refusal's window is shown"   # none owned yet
e2e_check '! same_pixel "$garden" "$(shot toys_refused)" 400 215' "toys: the refusal covers the garden"
e2e_key_then "$(e2e_shown TMainGame)" Escape

# --- the shop: food, water, milk and a jump bar for the garden --------------------
e2e_click_then "$(e2e_shown TZakupy)" 96 566 || E2E_FAILURES=$((E2E_FAILURES + 1))
e2e_check 'until_shown shop "$garden" 300 400 >/dev/null' "shop: its picture covers the garden"
basket=0
take() { basket=$((basket + 1)); e2e_click "$1" "$2"; wait_count "000000000000000000000000000" $basket || E2E_FAILURES=$((E2E_FAILURES + 1)); }
take 140 200        # dog food
take 140 293        # water
take 237 293        # milk
tab() { e2e_click_then "KATEGORIA : $3" "$1" "$2" || E2E_FAILURES=$((E2E_FAILURES + 1)); }
tab 286 110 1       # the equipment of this place
n="$(e2e_lines)"
e2e_click 140 200   # the jump bar (one piece of a kind, no storage count): its kind's line
e2e_wait_until "[ \$(e2e_lines) -gt $n ]" || E2E_FAILURES=$((E2E_FAILURES + 1))
tab 374 110 2       # cosmetics
take 140 200        # soap
take 140 293        # a brush
tab 462 110 5       # toys
take 140 200        # a rubber ball
shot shop_basket >/dev/null
e2e_click 730 560   # buy
e2e_wait_until "grep -q 'OGROD = \"POPRZECZKA\"' \"$save\" 2>/dev/null" || E2E_FAILURES=$((E2E_FAILURES + 1))
e2e_check 'grep -q "item1 = \"FOOD KARMA 5\"" "$save"' "shop: the food is saved with its portions"
e2e_check 'grep -q "item2 = \"WATER WODA 10\"" "$save"' "shop: the water is saved with its portions"
e2e_check 'grep -q "item3 = \"WATER MLEKO" "$save"' "shop: the milk is saved"
e2e_check 'grep -q "OGROD = \"POPRZECZKA\"" "$save"' "shop: the jump bar stands in the garden"
e2e_check 'grep -q ZWYKLEMYDLO "$save" && grep -q szczotka1 "$save" && grep -q PILKA-GUM "$save"' \
  "shop: the soap, the brush and the ball are saved"
e2e_check '[ "$(saved kasa)" = 800 ]' "shop: 20 + 5 + 12 + 120 + 8 + 10 + 25 paid (kasa $(saved kasa))"
frames 12

# --- the belongings hold what was bought; the milk is sold ---------------------------
e2e_click 40 566
wait_count "CLASS: ALL" 1 || E2E_FAILURES=$((E2E_FAILURES + 1))
belongings="$(until_shown belongings "$garden" 300 100)"
e2e_check '[ -n "$belongings" ] && ! same_pixel "$garden" "$belongings" 300 100' \
  "belongings: the window covers the scene"
e2e_check '[ "$(lpix "$belongings" 226 190)" != "$(lpix "$belongings" 420 376)" ]' \
  "belongings: the first tile holds the food, the last is empty"
e2e_click_then "WYBRANO : " 420 169 || E2E_FAILURES=$((E2E_FAILURES + 1))  # the milk
shot belongings_picked >/dev/null
n=$(count "CLASS: ALL")
e2e_click_then "$(e2e_shown TYesOrNo)" 594 366 || E2E_FAILURES=$((E2E_FAILURES + 1))  # sell
shot sell_question >/dev/null
e2e_key Return      # yes
wait_count "CLASS: ALL" $((n + 1)) || E2E_FAILURES=$((E2E_FAILURES + 1))
e2e_key Escape
frames 3

# --- the ball: chosen, thrown, fetched, and the treat given -------------------------
n=$(count "CLASS: ZABAWKA")
e2e_click 264 566   # toys
wait_count "CLASS: ZABAWKA" $((n + 1)) || E2E_FAILURES=$((E2E_FAILURES + 1))
e2e_click_then "WYBRANO : " 226 169 || E2E_FAILURES=$((E2E_FAILURES + 1))  # the ball
e2e_click 594 460   # use
frames 3
playing="$(shot playing)"
e2e_check '! same_pixel "$garden" "$playing" 264 566' "toys: the ball in play hides the buttons"
e2e_click 400 380   # throw
treat=""
for _ in $(seq 40); do
  frames 10
  f="$(shot fetched)"
  if ! same_pixel "$garden" "$f" 100 505; then treat=1; break; fi
done
e2e_check '[ -n "$treat" ]' "toys: the dog brought the ball back and the treat button shows"
e2e_click 100 505   # a treat
e2e_wait_until '[ "$(saved prices)" = 9 ]' >/dev/null
e2e_check '[ "$(saved prices)" = 9 ]' "the treat was given (prices $(saved prices))"
e2e_check '[ "$(saved kasa)" = 803 ] && ! grep -q MLEKO "$save"' "belongings: the milk sold for 3 (kasa $(saved kasa))"
e2e_click 400 300 3 # stop playing
frames 3
stopped="$(shot stopped)"
e2e_check 'same_pixel "$garden" "$stopped" 264 566' "toys: put away, the buttons are back"

e2e_check 'e2e_running' "the game still runs"
e2e_finish
