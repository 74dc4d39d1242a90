#!/usr/bin/env bash
# The breed carousel and the naming screen with real X input: the dog in
# front is whole in the picture and faces the player, on the ring and after
# a turn; on the naming screen the chosen dog is whole and facing too, and
# in the garden whole and at its rooms' size; a chihuahua, a labrador and a
# bernese in the garden and the living room at their breeds' sizes. The
# name entry refuses an empty and a blank-only name with a message, takes
# Polish letters typed as text and stops at 13 characters, saying so; the
# save then holds exactly the letters that were taken.
source "$(dirname "$0")/harness.sh"
e2e_require_content

# Pixels that differ between two screenshots inside a logical rectangle.
region_diff() { e2e_region_diff "$@"; }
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
wait_lines() { e2e_wait_until "[ \"\$(grep -c \"^$1\" \"\$E2E_OUT\")\" -ge $2 ]"; }

# The Polish letters on keys of their own: typed as plain key presses,
# they reach the game as typed text like any letter. (Through AltGr, or a
# key xdotool maps for a moment, a busy X server can lose them.)
e2e_start_display
polish=(aogonek cacute eogonek lstroke nacute oacute sacute zacute zabovedot)
spare=(93 97 103 120 132 149 154 168 178)   # keycodes the server leaves unmapped
for i in "${!polish[@]}"; do
  xmodmap -display "$DISPLAY" -e "keycode ${spare[i]} = ${polish[i]}" 2>/dev/null || echo "note: no key for ${polish[i]}"
done
e2e_start_game
e2e_wait_stdout "$(e2e_shown TMainMenu)" || E2E_FAILURES=$((E2E_FAILURES + 1))
e2e_click_then "$(e2e_shown TPanelNowejGry)" 410 290 || E2E_FAILURES=$((E2E_FAILURES + 1))
wait_lines "FRONT DOG : " 1 || E2E_FAILURES=$((E2E_FAILURES + 1))
carousel="$(shot carousel)"
e2e_check 'whole_and_facing "FRONT DOG : " 1' "carousel: the front dog is whole and faces the player"
e2e_click 630 400
wait_lines "FRONT DOG : " 2 || E2E_FAILURES=$((E2E_FAILURES + 1))
e2e_check 'whole_and_facing "FRONT DOG : " 2' "carousel: after a turn the new front dog is whole and facing"
e2e_check '[ "$(grep "^FRONT DOG" "$E2E_OUT" | sed -n 1p | cut -d" " -f4)" != "$(grep "^FRONT DOG" "$E2E_OUT" | sed -n 2p | cut -d" " -f4)" ]' \
  "carousel: the turn brought another breed to the front"
moving="$(e2e_until_shot carousel_idle '[ "$(region_diff "$carousel" "$shot" 250 40 550 340)" -gt 0 ]')"
e2e_check '[ "$(region_diff "$carousel" "$moving" 250 40 550 340)" -gt 0 ]' "carousel: the dogs idle, not frozen"

e2e_click_then "$(e2e_shown TPanelEdycjiPsa)" 480 545 || E2E_FAILURES=$((E2E_FAILURES + 1))
wait_lines "NAMED DOG : " 1 || E2E_FAILURES=$((E2E_FAILURES + 1))
naming="$(shot naming)"
e2e_check 'whole_and_facing "NAMED DOG : " 1' "naming: the chosen dog is whole and faces the player"

# An empty name and a name of blanks get a message, not a game.
e2e_key_then "$(e2e_shown TPopUp)" Return || E2E_FAILURES=$((E2E_FAILURES + 1))
empty="$(shot naming_empty)"
e2e_check '[ "$(region_diff "$naming" "$empty" 250 250 550 350)" -gt 500 ]' "naming: an empty name shows a message"
e2e_key_then "$(e2e_shown TPanelEdycjiPsa)" Escape || E2E_FAILURES=$((E2E_FAILURES + 1))
e2e_type space space space || E2E_FAILURES=$((E2E_FAILURES + 1))
e2e_key_then "$(e2e_shown TPopUp)" Return || E2E_FAILURES=$((E2E_FAILURES + 1))
blank="$(shot naming_blank)"
e2e_check '[ "$(region_diff "$naming" "$blank" 250 250 550 350)" -gt 500 ]' "naming: a blank name shows a message"
e2e_key_then "$(e2e_shown TPanelEdycjiPsa)" Escape || E2E_FAILURES=$((E2E_FAILURES + 1))
e2e_check '! grep -q "^LOKACJA : " "$E2E_OUT"' "naming: neither started a game"

# Polish letters arrive as typed text, each taken by the field; the
# fourteenth character is refused and the field says so.
e2e_type lstroke a t k a space zabovedot oacute lstroke cacute aogonek eogonek x ||
  E2E_FAILURES=$((E2E_FAILURES + 1))
e2e_check 'grep -a "^IMIE : " "$E2E_OUT" | tail -1 | grep -qx "IMIE : łatka żółćąęx"' \
  "naming: the field holds the thirteen letters typed"
before="$(shot naming_thirteen)"
e2e_key_then "(PELNE)" y || E2E_FAILURES=$((E2E_FAILURES + 1))
limit="$(e2e_until_shot naming_limit '[ "$(region_diff "$before" "$shot" 545 134 790 152)" -gt 30 ]')"
e2e_check '[ "$(region_diff "$before" "$limit" 545 134 790 152)" -gt 30 ]' "naming: the field says it is full"
e2e_key_then "$(e2e_shown TMainGame)" Return || E2E_FAILURES=$((E2E_FAILURES + 1))
shot in_game >/dev/null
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
e2e_check '[ "$name" = "łatka żółćąęx" ]' "naming: the index holds the thirteen letters, in order ($name)"

# A chihuahua, a labrador and a bernese (the smallest, the middle and the
# largest breed), each a new game: in front on the carousel each is whole,
# facing and 120 px high or more, on the naming rug whole and as high; arrived in the garden and in the living
# room, each is whole and 80 to 260 px high, the labrador 130 to 200, the
# chihuahua smaller than it and the bernese larger.
# placed NAME PLACE: "x0 y0 x1 y1" of the dog's box there, or nothing.
declare -A placed
new_dog_in() {  # BREED NAME
  local mark i
  # The pause menu's "main menu", "play" (the saved dogs), "new".
  e2e_key_then "$(e2e_shown TPauza)" Escape && e2e_click_then "$(e2e_shown TMainMenu)" 405 324 &&
    e2e_click_then "$(e2e_shown TPanelWyboruPsa)" 410 290 &&
    e2e_mark && mark=$E2E_MARK && e2e_click 400 485 && e2e_wait_after "$mark" "FRONT DOG : " &&
    e2e_wait_after "$mark" "$(e2e_shown TPanelNowejGry)" || return 1   # the ring takes clicks once shown
  for i in $(seq 16); do
    grep -a "^FRONT DOG : " "$E2E_OUT" | tail -1 | grep -q "^FRONT DOG : $1 " && break
    e2e_mark && mark=$E2E_MARK && e2e_click 630 400 && e2e_wait_after "$mark" "FRONT DOG : " || return 1
  done
  placed[$1 FRONT]="$(grep -a "^FRONT DOG : $1 " "$E2E_OUT" | tail -1 | awk '{print $5, $6, $7, $8, $9}')"
  e2e_mark && mark=$E2E_MARK
  e2e_click_then "$(e2e_shown TPanelEdycjiPsa)" 480 545 && e2e_wait_after "$mark" "NAMED DOG : " && e2e_type $2 || return 1
  placed[$1 NAMED]="$(tail -n "+$((mark + 1))" "$E2E_OUT" | grep -a -m1 "^NAMED DOG : " | awk '{print $4, $5, $6, $7, $8}')"
  for place in OGROD SALON; do
    e2e_mark && mark=$E2E_MARK
    if [ $place = OGROD ]; then e2e_key Return; else e2e_click 80 300; fi
    e2e_wait_after "$mark" "PLACED DOG : $place " || return 1
    placed[$1 $place]="$(tail -n "+$((mark + 1))" "$E2E_OUT" | grep -a -m1 "^PLACED DOG : $place " | awk '{print $5, $6, $7, $8}')"
  done
}
for breed in CHIHUAHUA:c LABRADOR:l BERNENCZYK:b; do
  new_dog_in "${breed%:*}" "${breed#*:}" || E2E_FAILURES=$((E2E_FAILURES + 1))
done
height() { set -- ${placed[$1 $2]:-0 0 0 0}; echo $(($4 - $2)); }
whole() { set -- ${placed[$1 $2]:-x}; [ "$#" -ge 4 ] && [ "$1" -ge 0 ] && [ "$2" -ge 0 ] && [ "$3" -le 800 ] && [ "$4" -le 600 ]; }
for breed in CHIHUAHUA LABRADOR BERNENCZYK; do
  e2e_check 'whole $breed NAMED && [ "$(height $breed NAMED)" -ge 120 ]' \
    "naming: the $(echo $breed | tr A-Z a-z) is whole and 120 px high or more (${placed[$breed NAMED]:-no line})"
  e2e_check 'whole $breed FRONT && [ "$(height $breed FRONT)" -ge 120 ] && [ "${placed[$breed FRONT]##* }" = facing ]' \
    "carousel: the $(echo $breed | tr A-Z a-z) in front is whole, facing and 120 px high or more (${placed[$breed FRONT]:-no line})"
done
for place in OGROD SALON; do
  for breed in CHIHUAHUA LABRADOR BERNENCZYK; do
    e2e_check "whole $breed $place && [ \$(height $breed $place) -ge 80 ] && [ \$(height $breed $place) -le 260 ]" \
      "$place: the $(echo $breed | tr A-Z a-z) is whole and 80 to 260 px high (${placed[$breed $place]:-no line})"
  done
  lab=$(height LABRADOR $place)
  e2e_check '[ "$lab" -ge 130 ] && [ "$lab" -le 200 ]' "$place: the labrador is 130 to 200 px high ($lab)"
  e2e_check '[ "$(height CHIHUAHUA $place)" -lt "$lab" ] && [ "$lab" -lt "$(height BERNENCZYK $place)" ]' \
    "$place: the chihuahua smaller than it, the bernese larger ($(height CHIHUAHUA $place), $(height BERNENCZYK $place))"
done
e2e_finish
