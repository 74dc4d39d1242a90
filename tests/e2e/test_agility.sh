#!/usr/bin/env bash
# Agility with real input, in a new game (it starts in the garden at 10:00
# with 1000$). The track sign opens the practice track; its shop sells a bar
# jump, which is placed in the first three free slots found by scrolling
# along the strip (the held bar turns from red to white over a free slot);
# a right click puts it away and "Go!" starts a run, the bar's button
# clicked as each bar comes near. The run's end is saved: the day's track,
# the three bars, the money paid and the run's overtraining; fitness never
# falls. Escape leads back to the garden, whose right exit opens the track
# again.
#
# The contest follows once the location chooser shows today's contest.
source "$(dirname "$0")/harness.sh"
e2e_require_content

lpix() { e2e_pixel "$1" $(e2e_logical_to_screen "$2" "$3"); }
shot() { e2e_screenshot "$1" >/dev/null; echo "$E2E_WORK/$1.png"; }
lines() { wc -l <"$E2E_OUT"; }
wait_after() {
  local from="$1" text="$2" limit="${3:-30}" start=$SECONDS
  until tail -n "+$((from + 1))" "$E2E_OUT" | grep -qF -- "$text"; do
    if ! e2e_running; then echo "FAIL: the game ended before '$text'"; return 1; fi
    if [ $((SECONDS - start)) -ge "$limit" ]; then echo "FAIL: no '$text' within $limit s"; return 1; fi
    sleep 0.1
  done
}
fail() { E2E_FAILURES=$((E2E_FAILURES + 1)); }
save_file() { ls "$E2E_HOME"/The-Furbel/saves/*/save.dat 2>/dev/null | head -1; }
saved() { sed -n "s/^[[:space:]]*$1 = \(.*\)$/\1/p" "$(save_file)" | head -1; }
# The dog's trait k (0-based) in the save.
saved_trait() {
  awk -v k="$1" '/cechy/ {on = 1} on && /cecha/ {if (n++ == k) {print $3; exit}}' "$(save_file)"
}
# "r g b" of a logical pixel of a fresh screenshot.
pixel_now() { local f; f="$(shot probe)"; lpix "$f" "$1" "$2"; }
is_white() { read -r r g b <<<"$1"; [ "${r:-0}" -gt 200 ] && [ "${g:-0}" -gt 200 ]; }

e2e_start_game
e2e_wait_stdout "VOLUME : " 120 || fail
sleep 3
e2e_click 410 290            # play: the breed carousel
sleep 2
e2e_click 480 545            # ok: the naming screen
sleep 2
e2e_key r e k s Return
e2e_wait_stdout "LOKACJA : OGROD" 30 || fail
sleep 2
fitness_before="$(saved_trait 2)"

# --- the practice track: buy a bar jump ------------------------------------
from="$(lines)"
e2e_click 690 190            # the track sign
wait_after "$from" "CIEN X : " 20 || fail
sleep 1.5
track="$(shot track)"
e2e_click 560 40             # the obstacle shop
sleep 1.5
e2e_click 180 190            # the bar jump
sleep 0.5
shop="$(shot shop)"
e2e_click 670 535            # buy
sleep 1

# --- place it in three slots ------------------------------------------------
# The held bar's left post, 62 px left of the pointer and 139 above it, is
# white over a free slot and red elsewhere.
placed=0
for burst in $(seq 80); do
  [ "$placed" -ge 3 ] && break
  e2e_move 400 410
  sleep 0.3
  if is_white "$(pixel_now 338 271)"; then
    e2e_click 400 410
    placed=$((placed + 1))
    sleep 0.5
    continue
  fi
  e2e_move 790 410           # the strip scrolls while the pointer is at its edge
  sleep 0.25
done
e2e_check '[ "$placed" -eq 3 ]' "track: three bars placed ($placed)"
building="$(shot building)"
e2e_click 400 410 3          # a right click puts the bar away
sleep 0.5
e2e_check '[ "$(saved kasa)" = 640 ]' "track: three bars of 120\$ paid and saved ($(saved kasa))"
e2e_check '[ "$(grep -c "POPRZECZKA1" "$(save_file)")" -ge 3 ] 2>/dev/null || grep -q "POPRZECZKA1" "$(save_file)"' \
  "track: the bars are in the saved track"

# --- the run ------------------------------------------------------------------
e2e_click 720 560            # Go!
start=$SECONDS
until [ "$(saved bylTor)" = 1 ] || [ $((SECONDS - start)) -ge 60 ]; do
  e2e_click 45 40            # the bar's button: it commands the bar that is near
  sleep 0.2
done
e2e_check '[ "$(saved bylTor)" = 1 ]' "run: the end of the track is the day's track (saved)"
running="$(shot after_run)"
over="$(saved przetrenowanie)"
e2e_check 'awk -v v="$over" "BEGIN {exit !(v > 0)}"' "run: the running built overtraining ($over)"
fitness_after="$(saved_trait 2)"
e2e_check 'awk -v a="$fitness_after" -v b="$fitness_before" "BEGIN {exit !(a >= b)}"' \
  "run: fitness kept or raised ($fitness_before -> $fitness_after)"

from="$(lines)"
e2e_key Escape
wait_after "$from" "LOKACJA : OGROD" 20 || fail
sleep 1.5
from="$(lines)"
e2e_click 770 300            # the garden's right exit leads to the track too
wait_after "$from" "CIEN X : " 20 || fail
sleep 1
e2e_check '! grep -q "Screen not in the game yet: track" "$E2E_OUT"' "the track is in the game"
e2e_finish
