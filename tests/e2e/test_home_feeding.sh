#!/usr/bin/env bash
# Feeding and petting at home, driven with real X input in a new game: food
# and water bought in the shop; the living room's cabinet;
# in the kitchen both bowls are filled from the fridge and the dog eats and
# drinks (its food and water needs rise in the saved file); the dog is
# petted; the pause button answers.
source "$(dirname "$0")/harness.sh"
source "$(dirname "$0")/home_steps.sh"
e2e_require_content

new_game

# --- the shop: food and water -------------------------------------------------------
e2e_click_then "$(e2e_shown TZakupy)" 96 566 || E2E_FAILURES=$((E2E_FAILURES + 1))
e2e_check 'until_shown shop "$garden" 300 400 >/dev/null' "shop: its picture covers the garden"
e2e_click 140 200   # dog food
wait_count "000000000000000000000000000" 1 || E2E_FAILURES=$((E2E_FAILURES + 1))
e2e_click 140 293   # water
wait_count "000000000000000000000000000" 2 || E2E_FAILURES=$((E2E_FAILURES + 1))
e2e_click 730 560   # buy
e2e_wait_until "grep -q 'item2 = \"WATER WODA' \"$save\" 2>/dev/null"
e2e_check 'grep -q "item2 = \"WATER WODA 10\"" "$save"' "shop: the food and the water are bought"
frames 12

# --- into the house: the living-room cabinet -----------------
e2e_click 82 300
e2e_wait_stdout "LOKACJA : SALON" || E2E_FAILURES=$((E2E_FAILURES + 1))
frames 12
e2e_click 366 179
wait_count "CLASS: ZABAWKA" 1 || E2E_FAILURES=$((E2E_FAILURES + 1))
e2e_check '[ "$(count "CLASS: ZABAWKA")" -ge 1 ]' "the living-room cabinet shows the toys"
e2e_key Escape
frames 3
e2e_click 82 300
e2e_wait_stdout "LOKACJA : KUCHNIA" || E2E_FAILURES=$((E2E_FAILURES + 1))
frames 12
food_before="$(saved potrzeba1)"
water_before="$(saved potrzeba2)"

# --- the kitchen: both bowls filled from the fridge --------------------------------
e2e_click 655 186
wait_count "CLASS: ALL-FOOD" 1 || E2E_FAILURES=$((E2E_FAILURES + 1))
e2e_click 226 169   # the food
e2e_click 594 460   # use
frames 3
e2e_click 655 186
wait_count "CLASS: ALL-FOOD" 2 || E2E_FAILURES=$((E2E_FAILURES + 1))
e2e_click 323 169   # the water
e2e_click 594 460
frames 3
e2e_click 300 350   # the food bowl: its own browser of food
wait_count "CLASS: FOOD" 1 || E2E_FAILURES=$((E2E_FAILURES + 1))
e2e_key Escape
frames 3
fed=0
for _ in $(seq 30); do
  frames 40
  save_now || break
  if greater "$(saved potrzeba1)" "$food_before" && greater "$(saved potrzeba2)" "$water_before"; then
    fed=1
    break
  fi
done
e2e_check '[ $fed = 1 ]' "the dog ate and drank: food $food_before -> $(saved potrzeba1), water $water_before -> $(saved potrzeba2)"

# --- petting: the held button over the dog ------------------------------------------
# The dog is found where two pictures a few frames apart differ (it breathes,
# wags or walks), within the room above the panels.
dog_at() {
  local a b w h x y x0 y0
  e2e_move 400 590
  a="$(shot still1)"; frames 4; b="$(shot still2)"
  read -r x0 y0 <<<"$(e2e_logical_to_screen 60 60)"
  read -r w h x y <<<"$(e2e_changed_box "$a" "$b" 60 60 740 420 6)"
  [ -n "$w" ] && [ "$w" -gt 4 ] && [ "$h" -gt 4 ] || return 1
  echo "$((x0 + x + w / 2)) $((y0 + y + h / 2))"
}
for _ in $(seq 10); do
  spot="$(dog_at)" || { frames 10; continue; }
  read -r px py <<<"$spot"
  xdotool mousemove --sync "$px" "$py"; e2e_mousedown
  for d in -8 8 -8 8 -8 8; do
    xdotool mousemove "$((px + d))" "$py"
    frames 2
  done
  e2e_mouseup
  frames 2
  save_now
  greater "$(saved glasknie)" 0 && break
done
e2e_check 'greater "$(saved glasknie)" 0' "petting: the dog was stroked (glasknie $(saved glasknie))"

# --- the pause menu answers ----------------------------------------------------------
before="$(shot kitchen)"
e2e_click 772 28
e2e_check 'until_shown pause "$before" 400 300 >/dev/null' "the pause button opens the pause menu"
e2e_key Escape
frames 3
e2e_check 'e2e_running' "the game still runs"
e2e_finish
