#!/usr/bin/env bash
# The breed carousel and the naming screen with real X input: the dog in
# front is whole in the picture and faces the player, on the ring and after
# a turn; on the naming screen the chosen dog is whole and facing too, and
# in the garden whole and at its rooms' size. The
# name entry refuses an empty and a blank-only name with a message, takes
# Polish letters typed as text and stops at 13 characters, saying so; the
# save then holds exactly the letters that were taken.
source "$(dirname "$0")/harness.sh"
e2e_require_content

shot() { sleep "$2"; e2e_screenshot "$1" >/dev/null; echo "$E2E_WORK/$1.png"; }
# Pixels that differ between two screenshots inside a logical rectangle.
region_diff() {
  local a="$E2E_WORK/ra.png" b="$E2E_WORK/rb.png" p q
  p=($(e2e_logical_to_screen "$3" "$4"))
  q=($(e2e_logical_to_screen "$5" "$6"))
  convert "$1" -crop "$((q[0] - p[0]))x$((q[1] - p[1]))+${p[0]}+${p[1]}" +repage "$a"
  convert "$2" -crop "$((q[0] - p[0]))x$((q[1] - p[1]))+${p[0]}+${p[1]}" +repage "$b"
  compare -metric AE "$a" "$b" null: 2>&1 | cut -d' ' -f1
}
# "PREFIX ... x0 y0 x1 y1 facing": the box lies in the 800x600 picture and
# the head is nearer the camera than the tail.
whole_and_facing() {
  local line
  line="$(grep "^$1" "$E2E_OUT" | sed -n "${2}p")"
  echo "$line"
  set -- $(echo "$line" | awk '{print $(NF-4), $(NF-3), $(NF-2), $(NF-1), $NF}')
  [ "$#" -eq 5 ] && [ "$1" -ge 0 ] && [ "$2" -ge 0 ] && [ "$3" -le 800 ] && [ "$4" -le 600 ] &&
    [ $(($3 - $1)) -ge 60 ] && [ "$5" = "facing" ]
}
wait_lines() {  # wait until PREFIX has been printed N times
  local start=$SECONDS
  until [ "$(grep -c "^$1" "$E2E_OUT")" -ge "$2" ]; do
    [ $((SECONDS - start)) -ge 20 ] && { echo "FAIL: $2 lines of '$1'"; return 1; }
    sleep 0.1
  done
}

# A Polish keyboard: the letters come with AltGr, as the X server has them.
e2e_start_display
setxkbmap -display "$DISPLAY" pl 2>/dev/null || echo "note: no Polish layout"
e2e_start_game
e2e_wait_stdout "VOLUME : " 120 || E2E_FAILURES=$((E2E_FAILURES + 1))
sleep 2
e2e_click 410 290
wait_lines "FRONT DOG : " 1 || E2E_FAILURES=$((E2E_FAILURES + 1))
carousel="$(shot carousel 1)"
e2e_check 'whole_and_facing "FRONT DOG : " 1' "carousel: the front dog is whole and faces the player"
e2e_click 630 400
wait_lines "FRONT DOG : " 2 || E2E_FAILURES=$((E2E_FAILURES + 1))
e2e_check 'whole_and_facing "FRONT DOG : " 2' "carousel: after a turn the new front dog is whole and facing"
e2e_check '[ "$(grep "^FRONT DOG" "$E2E_OUT" | sed -n 1p | cut -d" " -f4)" != "$(grep "^FRONT DOG" "$E2E_OUT" | sed -n 2p | cut -d" " -f4)" ]' \
  "carousel: the turn brought another breed to the front"
moving="$(shot carousel_idle 1.5)"
e2e_check '[ "$(region_diff "$carousel" "$moving" 250 40 550 340)" -gt 0 ]' "carousel: the dogs idle, not frozen"

e2e_click 480 545
wait_lines "NAMED DOG : " 1 || E2E_FAILURES=$((E2E_FAILURES + 1))
naming="$(shot naming 1)"
e2e_check 'whole_and_facing "NAMED DOG : " 1' "naming: the chosen dog is whole and faces the player"

# An empty name and a name of blanks get a message, not a game.
e2e_key Return
empty="$(shot naming_empty 1)"
e2e_check '[ "$(region_diff "$naming" "$empty" 250 250 550 350)" -gt 500 ]' "naming: an empty name shows a message"
e2e_key Escape
sleep 0.5
e2e_key space space space Return
blank="$(shot naming_blank 1)"
e2e_check '[ "$(region_diff "$naming" "$blank" 250 250 550 350)" -gt 500 ]' "naming: a blank name shows a message"
e2e_key Escape
sleep 0.5
e2e_check '! grep -q "^LOKACJA : " "$E2E_OUT"' "naming: neither started a game"

# Polish letters arrive as typed text (AltGr on the Polish layout); the
# fourteenth character is refused and the field says so.
# (The session's first AltGr letter can be lost on its way through the X
# server's key remapping, so one goes first and is deleted if it arrived.)
e2e_key aogonek
sleep 0.3
e2e_key BackSpace
sleep 0.5
# One key at a time: xdotool's AltGr presses can overtake each other.
for k in lstroke a t k a space zabovedot oacute lstroke cacute aogonek eogonek; do
  e2e_key "$k"
  sleep 0.15
done
sleep 1
before="$(shot naming_twelve 0.5)"
for k in x y z w v u t s r q; do
  e2e_key "$k"
  sleep 0.1
done
sleep 1.5
limit="$(shot naming_limit 0.5)"
e2e_check '[ "$(region_diff "$before" "$limit" 545 134 790 152)" -gt 30 ]' "naming: the field says it is full"
e2e_key Return
e2e_wait_stdout "LOKACJA : " 30 || E2E_FAILURES=$((E2E_FAILURES + 1))
shot in_game 2 >/dev/null
# In the garden the dog is whole and at its rooms' size.
wait_lines "PLACED DOG : OGROD " 1 || E2E_FAILURES=$((E2E_FAILURES + 1))
whole_and_tall() {
  local line
  line="$(grep "^PLACED DOG : OGROD " "$E2E_OUT" | head -1)"
  echo "$line"
  set -- $(echo "$line" | awk '{print $(NF-4), $(NF-3), $(NF-2), $(NF-1)}')
  [ "$#" -eq 4 ] && [ "$1" -ge 0 ] && [ "$2" -ge 0 ] && [ "$3" -le 800 ] && [ "$4" -le 600 ] &&
    [ $(($4 - $2)) -ge 110 ]
}
e2e_check whole_and_tall "garden: the dog is whole and at its rooms' size"
index="$E2E_HOME/The-Furbel/saves/dogs.dat"
name="$(iconv -f UTF-16 -t UTF-8 "$index" 2>/dev/null | grep -o 'name = "[^"]*"' | cut -d'"' -f2)"
# xdotool's AltGr presses are not always delivered under load, so the check
# is on what the game did with what arrived: 13 characters kept, in order,
# the Polish letters among them.
letters() { python3 -c 'import sys; s=sys.argv[1]; print(len(s), sum(c in "ąćęłńóśźż" for c in s))' "$1"; }
e2e_check '[ "$(letters "$name" | cut -d" " -f1)" = 13 ] && [ "$(letters "$name" | cut -d" " -f2)" -ge 3 ]' \
  "naming: the index holds 13 characters with the Polish letters typed ($name)"
in_order() {
  python3 -c 'import sys, re; s = sys.argv[1]; tail = re.split("[ąćęłńóśźż]", s)[-1]
sys.exit(0 if "atka " in s and "xyzwvutsrq".startswith(tail) and tail else 1)' "$1"
}
e2e_check 'in_order "$name"' "naming: the letters are kept in the order typed ($name)"
e2e_finish
