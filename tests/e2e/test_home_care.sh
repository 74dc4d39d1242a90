#!/usr/bin/env bash
# Looking after the dog at home, driven with real X input in a new game:
# a state icon opens its window; the in-game buttons open their screens (or
# say on stdout that the screen is not in the game yet) or show their
# refusal; the shop sells food, water, milk and a jump bar placed in the
# garden; the belongings hold what was bought and sell the milk; from the
# kitchen's fridge both bowls are filled and the dog eats and drinks (its
# food and water needs rise in the saved file); the dog is petted.
source "$(dirname "$0")/harness.sh"
e2e_require_content

lpix() { e2e_pixel "$1" $(e2e_logical_to_screen "$2" "$3"); }
shot() { sleep "$2"; e2e_screenshot "$1" >/dev/null; echo "$E2E_WORK/$1.png"; }
same_pixel() { [ "$(lpix "$1" "$3" "$4")" = "$(lpix "$2" "$3" "$4")" ]; }
count() { grep -cF -- "$1" "$E2E_OUT" 2>/dev/null; }
# Waits until stdout holds TEXT at least N times.
wait_count() {
  local text="$1" n="$2" limit="${3:-30}" start=$SECONDS
  until [ "$(count "$text")" -ge "$n" ]; do
    e2e_running || { echo "FAIL: the game ended before '$text' x$n"; return 1; }
    [ $((SECONDS - start)) -ge "$limit" ] && { echo "FAIL: no '$text' x$n within $limit s"; return 1; }
    sleep 0.1
  done
}
# N more passes of the in-game loop (it prints one line a pass): fades
# (ten passes) are waited for in frames, whatever the machine's speed.
frames() { wait_count "LOKACJA : " $(( $(count "LOKACJA : ") + $1 )) 60; }
# Screenshots until the pixel X Y differs from REF's (a window has opened);
# the last one's path on stdout.
until_shown() {
  local name="$1" ref="$2" x="$3" y="$4" f i
  for i in 1 2 3 4 5 6 7 8; do
    f="$(shot "$name" 0.3)"
    if ! same_pixel "$ref" "$f" "$x" "$y"; then echo "$f"; return 0; fi
  done
  echo "$f"
  return 1
}
# A click at X Y prints the line of the entry NAME once more: the road to
# that screen (built by another part of the game) is taken; then FRAMES
# passes for the picture to fade back in (12 after a fade, else 2).
opens() {
  local line="Screen not in the game yet: $3" n
  n=$(( $(count "$line") + 1 ))
  e2e_click "$1" "$2"
  wait_count "$line" "$n"
  e2e_check "[ \"\$(count '$line')\" -ge $n ]" "$4 leads to the $3 entry"
  frames "${5:-12}"
}
save="$E2E_HOME/The-Furbel/saves/114-101-107-115/save.dat"
saved() { sed -n "s/^[[:space:]]*$1 = //p" "$save" | head -1; }
greater() { awk -v a="$1" -v b="$2" 'BEGIN { exit !(a > b) }'; }
# The fridge opened and left without a choice writes the game.
save_now() {
  local n
  n=$(( $(count "CLASS: ALL-FOOD") + 1 ))
  e2e_click 655 186
  wait_count "CLASS: ALL-FOOD" "$n" || return 1
  e2e_key Escape
  frames 3
}

e2e_start_game
e2e_wait_stdout "VOLUME : " 120 || E2E_FAILURES=$((E2E_FAILURES + 1))
sleep 2
e2e_click 410 290
sleep 2
e2e_click 480 545
sleep 2
e2e_key r e k s
sleep 0.5
e2e_key Return
e2e_wait_stdout "LOKACJA : OGROD" 40 || E2E_FAILURES=$((E2E_FAILURES + 1))
frames 15
garden="$(shot garden 0)"

# --- a state icon opens its window -----------------------------------------------
e2e_click 25 250
e2e_check 'until_shown state_window "$garden" 400 165 >/dev/null' "a state icon opens its window"
e2e_key Escape
frames 3

# --- the garden: refusals and the screens of other parts -----------------------
e2e_click 264 566  # toys: none owned yet
e2e_check 'until_shown toys_refused "$garden" 400 215 >/dev/null' "toys: the refusal's window is shown"
e2e_key Escape
frames 3
opens 320 566 training "the call button"
opens 700 215 track "the track"
opens 770 300 track "the garden's right exit"
opens 598 470 camera "the photo button" 2
opens 208 566 calendar "the calendar button" 2
opens 152 566 locations "the places button"

# --- the shop: food, water, milk and a jump bar for the garden --------------------
e2e_click 96 566
e2e_check 'until_shown shop "$garden" 300 400 >/dev/null' "shop: its picture covers the garden"
basket=0
take() { basket=$((basket + 1)); e2e_click "$1" "$2"; wait_count "000000000000000000000000000" $basket || E2E_FAILURES=$((E2E_FAILURES + 1)); }
take 140 200        # dog food
take 140 293        # water
take 237 293        # milk
e2e_click 240 110   # the equipment of this place
sleep 1
e2e_click 140 200   # the jump bar (one piece of a kind, no storage count)
sleep 1
e2e_click 305 110   # cosmetics
sleep 1
take 140 200        # soap
take 140 293        # a brush
e2e_click 370 110   # toys
sleep 1
take 140 200        # a rubber ball
shot shop_basket 0 >/dev/null
e2e_click 730 560   # buy
for _ in $(seq 150); do grep -q 'OGROD = "POPRZECZKA"' "$save" 2>/dev/null && break; sleep 0.2; done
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
e2e_click 420 169   # the milk
sleep 1
shot belongings_picked 0 >/dev/null
n=$(count "CLASS: ALL")
e2e_click 350 470   # sell
sleep 1
shot sell_question 0 >/dev/null
e2e_key Return      # yes
wait_count "CLASS: ALL" $((n + 1)) || E2E_FAILURES=$((E2E_FAILURES + 1))
e2e_key Escape
frames 3

# --- the ball: chosen, thrown, fetched, and the treat given -------------------------
n=$(count "CLASS: ZABAWKA")
e2e_click 264 566   # toys
wait_count "CLASS: ZABAWKA" $((n + 1)) || E2E_FAILURES=$((E2E_FAILURES + 1))
e2e_click 226 169   # the ball
sleep 1
e2e_click 472 470   # use
frames 3
playing="$(shot playing 0)"
e2e_check '! same_pixel "$garden" "$playing" 264 566' "toys: the ball in play hides the buttons"
e2e_click 400 380   # throw
treat=""
for _ in $(seq 40); do
  frames 10
  f="$(shot fetched 0)"
  if ! same_pixel "$garden" "$f" 100 505; then treat=1; break; fi
done
e2e_check '[ -n "$treat" ]' "toys: the dog brought the ball back and the treat button shows"
e2e_click 100 505   # a treat
for _ in $(seq 50); do [ "$(saved prices)" = 9 ] && break; sleep 0.2; done
e2e_check '[ "$(saved prices)" = 9 ]' "the treat was given (prices $(saved prices))"
e2e_click 400 300 3 # stop playing
frames 3
stopped="$(shot stopped 0)"
e2e_check 'same_pixel "$garden" "$stopped" 264 566' "toys: put away, the buttons are back"

# --- into the house: the trophy shelf and the living-room cabinet -----------------
e2e_click 82 300
e2e_wait_stdout "LOKACJA : SALON" 30 || E2E_FAILURES=$((E2E_FAILURES + 1))
frames 12
opens 545 50 trophies "the trophy shelf"
e2e_click 366 179
wait_count "CLASS: ZABAWKA" 1 || E2E_FAILURES=$((E2E_FAILURES + 1))
e2e_check '[ "$(count "CLASS: ZABAWKA")" -ge 1 ]' "the living-room cabinet shows the toys"
e2e_key Escape
frames 3
e2e_click 82 300
e2e_wait_stdout "LOKACJA : KUCHNIA" 30 || E2E_FAILURES=$((E2E_FAILURES + 1))
frames 12
food_before="$(saved potrzeba1)"
water_before="$(saved potrzeba2)"

# --- the kitchen: both bowls filled from the fridge --------------------------------
e2e_click 655 186
wait_count "CLASS: ALL-FOOD" 1 || E2E_FAILURES=$((E2E_FAILURES + 1))
e2e_click 226 169   # the food
e2e_click 472 470   # use
frames 3
e2e_click 655 186
wait_count "CLASS: ALL-FOOD" 2 || E2E_FAILURES=$((E2E_FAILURES + 1))
e2e_click 323 169   # the water
e2e_click 472 470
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
e2e_check '[ "$(saved kasa)" = 803 ] && ! grep -q MLEKO "$save"' "belongings: the milk sold for 3 (kasa $(saved kasa))"
e2e_check '[ $fed = 1 ]' "the dog ate and drank: food $food_before -> $(saved potrzeba1), water $water_before -> $(saved potrzeba2)"

# --- petting: the held button over the dog ------------------------------------------
# The dog is found where two pictures a few frames apart differ (it breathes,
# wags or walks), within the room above the panels.
dog_at() {
  local a b box w h x y x0 y0 x1 y1
  e2e_move 400 590
  a="$(shot still1 0)"; frames 4; b="$(shot still2 0)"
  read -r x0 y0 <<<"$(e2e_logical_to_screen 60 60)"
  read -r x1 y1 <<<"$(e2e_logical_to_screen 740 420)"
  compare -fuzz 6% "$a" "$b" -compose src -highlight-color white -lowlight-color black \
    "$E2E_WORK/moved.png" 2>/dev/null
  box="$(convert "$E2E_WORK/moved.png" -crop "$((x1 - x0))x$((y1 - y0))+$x0+$y0" +repage \
    -trim -format "%w %h %X %Y" info: 2>/dev/null)"
  read -r w h x y <<<"$box"
  [ -n "$w" ] && [ "$w" -gt 4 ] && [ "$h" -gt 4 ] || return 1
  echo "$((x0 + ${x#+} + w / 2)) $((y0 + ${y#+} + h / 2))"
}
for _ in 1 2 3 4; do
  spot="$(dog_at)" || { frames 10; continue; }
  read -r px py <<<"$spot"
  xdotool mousemove "$px" "$py" mousedown 1
  for d in -8 8 -8 8 -8 8; do
    xdotool mousemove "$((px + d))" "$py"
    frames 2
  done
  xdotool mouseup 1
  frames 2
  save_now
  greater "$(saved glasknie)" 0 && break
done
e2e_check 'greater "$(saved glasknie)" 0' "petting: the dog was stroked (glasknie $(saved glasknie))"

# --- the pause menu answers ----------------------------------------------------------
before="$(shot kitchen 0)"
e2e_click 772 28
e2e_check 'until_shown pause "$before" 400 300 >/dev/null' "the pause button opens the pause menu"
e2e_key Escape
frames 3
e2e_check 'e2e_running' "the game still runs"
e2e_finish
