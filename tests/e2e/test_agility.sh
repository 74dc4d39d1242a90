#!/usr/bin/env bash
# Agility with real input, in a new game (it starts in the garden at 10:00
# with 1000$). The track sign opens the practice track; its shop sells a bar
# jump, which is carried along the strip to the first slot (the held bar is
# red away from a free slot, white over one) and placed; a right click puts
# it away and "Go!" starts a run, the bar's button clicked until the bar is
# near. The run's end says how it went and is saved: the day's track, the
# bar, the money paid and the run's overtraining; fitness never falls. Escape leads back to the
# garden, whose right exit opens the track again.
#
# The agility contest is entered from the location chooser, not in the game
# yet; its race is driven with real clicks in tests/agility.
source "$(dirname "$0")/harness.sh"
e2e_require_content

lines() { e2e_lines; }
saved() { sed -n "s/^[[:space:]]*$1 = \(.*\)$/\1/p" "$(e2e_save_file)" | head -1; }
# The dog's trait k (0-based) in the save.
saved_trait() {
  awk -v k="$1" '/cechy/ {on = 1} on && /cecha/ {if (n++ == k) {print $3; exit}}' "$(e2e_save_file)"
}
# "r g b" of a logical pixel of a fresh screenshot.
pixel_now() { local f; f="$(shot probe)"; lpix "$f" "$1" "$2"; }
is_white() { read -r r g b <<<"$1"; [ "${r:-0}" -gt 200 ] && [ "${g:-0}" -gt 200 ]; }
click_here() { e2e_click_here "$@"; }

# N more passes of the game's loop (the in-game screen and the track both
# print a line each pass).
frames() { e2e_mark; e2e_wait_count '^(LOKACJA|CIEN X) : ' "$1" "$E2E_MARK" regex >/dev/null; }

e2e_start_game
e2e_wait_stdout "$(e2e_shown TMainMenu)" || fail
e2e_new_dog r e k s || fail
frames 12
fitness_before="$(saved_trait 2)"

# --- the practice track: buy a bar jump ------------------------------------
from="$(lines)"
e2e_click 690 190            # the track sign
e2e_wait_after "$from" "$(e2e_shown TTorCwiczen)" || fail
track="$(shot track)"
e2e_click_then "$(e2e_shown TKupnoAgility)" 560 40 || fail   # the obstacle shop
e2e_click 180 190            # the bar jump
shop="$(shot shop)"
e2e_click_then "$(e2e_shown TTorCwiczen)" 670 535 || fail    # buy

# --- place it in the first slot --------------------------------------------
# The held bar's left post, 62 px left of the pointer and 139 above it, is
# red away from a free slot and white over one. The strip scrolls 15 px a
# frame while the pointer is at its right edge; the game prints a line a
# frame, so the scroll is counted in frames: slot 1 (x 1500) comes under
# the pointer at x 400 after about 73.
e2e_move 400 410
frames 3
held="$(shot held)"
e2e_check '! is_white "$(lpix "$held" 338 271)"' "track: the held bar is red away from a slot"
# No free slot on the screen: a line above "Right-click when you are done."
# says which way to scroll, and goes once slot 1 is in view.
e2e_check 'is_board "$(lpix "$held" 400 501)"' "track: the held bar says where the free slots are"
read -r mx my <<<"$(e2e_logical_to_screen 400 410)"
read -r ex ey <<<"$(e2e_logical_to_screen 790 410)"
placed=0
for frames in 70 8 8 8 8 8; do
  e2e_mark; from=$E2E_MARK
  xdotool mousemove "$ex" "$ey"
  e2e_wait_count "CIEN X" "$frames" "$from" >/dev/null
  xdotool mousemove "$mx" "$my"
  frames 3
  if is_white "$(pixel_now 338 271)"; then placed=1; break; fi
done
e2e_check '[ "$placed" -eq 1 ]' "track: the held bar turns white over the first slot"
building="$(shot building)"
e2e_check '! is_board "$(lpix "$building" 400 501)"' "track: no hint once a free slot is in view"
click_here
frames 3
xdotool mousemove --sync "$((mx + 2))" "$my"
click_here 3                 # a right click puts the bar away
frames 3
e2e_wait_until '[ "$(saved kasa)" = 880 ]' >/dev/null
e2e_check '[ "$(saved kasa)" = 880 ]' "track: the bar's 120\$ paid and saved ($(saved kasa))"
e2e_check 'grep -q "POPRZECZKA1" "$(e2e_save_file)"' "track: the bar is in the saved track"

# --- the run ------------------------------------------------------------------
# The bar's button is clicked again and again: it commands the bar only
# once it is near. The run ends past the bar, and that end is saved.
e2e_click 720 560            # Go!
read -r bx by <<<"$(e2e_logical_to_screen 45 40)"
xdotool mousemove --sync "$bx" "$by"
start=$SECONDS
until [ "$(saved bylTor)" = 1 ] || [ $((SECONDS - start)) -ge "$E2E_STEP_LIMIT" ] || ! e2e_running; do
  click_here
  frames 2
done
e2e_check '[ "$(saved bylTor)" = 1 ]' "run: the end of the track is the day's track (saved)"
e2e_check 'grep -q "^TOR : [01] of 1 obstacles taken" "$E2E_OUT"' "run: its end shows how many obstacles were taken"
running="$(shot after_run)"
over="$(saved przetrenowanie)"
e2e_check 'awk -v v="$over" "BEGIN {exit !(v > 0)}"' "run: the running built overtraining ($over)"
fitness_after="$(saved_trait 2)"
e2e_check 'awk -v a="$fitness_after" -v b="$fitness_before" "BEGIN {exit !(a >= b)}"' \
  "run: fitness kept or raised ($fitness_before -> $fitness_after)"

from="$(lines)"
e2e_key Escape
e2e_wait_after "$from" "LOKACJA : OGROD" || fail
frames 12
from="$(lines)"
e2e_click 770 300            # the garden's right exit leads to the track too
e2e_wait_after "$from" "$(e2e_shown TTorCwiczen)" || fail
e2e_finish
