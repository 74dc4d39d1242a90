#!/usr/bin/env bash
# A new game on a first run, driven with real X input: "play" with no saved
# dog opens the breed carousel, "anuluj" goes back to the menu, "next" turns
# the ring, "ok" opens the naming screen, a typed name and Enter create the
# dog: its save file and index entry are written and the in-game screen runs.
source "$(dirname "$0")/harness.sh"
e2e_require_content


e2e_start_game
e2e_wait_stdout "$(e2e_shown TMainMenu)" || E2E_FAILURES=$((E2E_FAILURES + 1))
menu="$(e2e_until_shot menu 'menu_settled "$shot"')"

# The ring prints its front dog once it is drawn.
e2e_click_then "$(e2e_shown TPanelNowejGry)" 410 290 || E2E_FAILURES=$((E2E_FAILURES + 1))
e2e_wait_stdout "FRONT DOG : " || E2E_FAILURES=$((E2E_FAILURES + 1))
carousel="$(shot carousel)"
e2e_check '! same_pixel "$menu" "$carousel" 400 150' "carousel: its picture covers the menu"
e2e_click_then "$(e2e_shown TMainMenu)" 320 545 || E2E_FAILURES=$((E2E_FAILURES + 1))
back="$(e2e_until_shot carousel_closed 'same_pixel "$menu" "$shot" 400 150')"
e2e_check 'same_pixel "$menu" "$back" 400 150' "carousel: anuluj goes back to the menu"
e2e_check 'e2e_running' "carousel: cancelling does not end the game"

e2e_click_then "$(e2e_shown TPanelNowejGry)" 410 290 || E2E_FAILURES=$((E2E_FAILURES + 1))
e2e_click_then "FRONT DOG : " 630 400 || E2E_FAILURES=$((E2E_FAILURES + 1))   # next: the ring turns
turned="$(shot carousel_turned)"
e2e_click_then "$(e2e_shown TPanelEdycjiPsa)" 480 545 || E2E_FAILURES=$((E2E_FAILURES + 1))
naming="$(shot naming)"
e2e_check '! same_pixel "$turned" "$naming" 150 300' "naming: its picture replaces the carousel"
e2e_type r e k s || E2E_FAILURES=$((E2E_FAILURES + 1))
e2e_key_then "$(e2e_shown TMainGame)" Return || E2E_FAILURES=$((E2E_FAILURES + 1))
shot in_game >/dev/null
saves="$E2E_HOME/The-Furbel/saves"
e2e_check '[ -f "$saves/114-101-107-115/save.dat" ]' "new game: save.dat in the dog's folder"
e2e_check 'grep -q "name = \"reks\"" "$saves/114-101-107-115/save.dat"' "new game: the save holds the name"
e2e_check 'grep -q "name = \"reks\"" "$saves/dogs.dat"' "new game: the index lists the dog"
e2e_finish
