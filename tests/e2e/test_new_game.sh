#!/usr/bin/env bash
# A new game on a first run, driven with real X input: "play" with no saved
# dog opens the breed carousel, "anuluj" goes back to the menu, "next" turns
# the ring, "ok" opens the naming screen, a typed name and Enter create the
# dog: its save file and index entry are written and the in-game screen runs.
source "$(dirname "$0")/harness.sh"
e2e_require_content

lpix() { e2e_pixel "$1" $(e2e_logical_to_screen "$2" "$3"); }
shot() { sleep "$2"; e2e_screenshot "$1" >/dev/null; echo "$E2E_WORK/$1.png"; }
same_pixel() { [ "$(lpix "$1" "$3" "$4")" = "$(lpix "$2" "$3" "$4")" ]; }

e2e_start_game
e2e_wait_stdout "VOLUME : " 120 || E2E_FAILURES=$((E2E_FAILURES + 1))
menu="$(shot menu 3)"

e2e_click 410 290
# The ring prints its front dog once it is drawn.
e2e_wait_stdout "FRONT DOG : " 60 || E2E_FAILURES=$((E2E_FAILURES + 1))
carousel="$(shot carousel 1)"
e2e_check '! same_pixel "$menu" "$carousel" 400 150' "carousel: its picture covers the menu"
e2e_click 320 545
back="$(shot carousel_closed 2)"
e2e_check 'same_pixel "$menu" "$back" 400 150' "carousel: anuluj goes back to the menu"
e2e_check 'e2e_running' "carousel: cancelling does not end the game"

n="$(grep -c "^FRONT DOG : " "$E2E_OUT")"
e2e_click 410 290
start=$SECONDS
until [ "$(grep -c "^FRONT DOG : " "$E2E_OUT")" -gt "$n" ] || ! e2e_running || [ $((SECONDS - start)) -ge 60 ]; do sleep 0.2; done
sleep 0.5
e2e_click 630 400
turned="$(shot carousel_turned 1)"
e2e_click 480 545
naming="$(shot naming 2)"
e2e_check '! same_pixel "$turned" "$naming" 150 300' "naming: its picture replaces the carousel"
e2e_key r e k s
sleep 0.5
e2e_key Return
e2e_wait_stdout "LOKACJA : " 30 || E2E_FAILURES=$((E2E_FAILURES + 1))
shot in_game 2 >/dev/null

saves="$E2E_HOME/The-Furbel/saves"
e2e_check '[ -f "$saves/114-101-107-115/save.dat" ]' "new game: save.dat in the dog's folder"
e2e_check 'grep -q "name = \"reks\"" "$saves/114-101-107-115/save.dat"' "new game: the save holds the name"
e2e_check 'grep -q "name = \"reks\"" "$saves/dogs.dat"' "new game: the index lists the dog"
e2e_finish
