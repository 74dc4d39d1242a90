#!/usr/bin/env bash
# Saved dogs, driven with real X input over two runs. The first run makes a
# dog, goes back to the menu through the pause menu, finds it on the saved
# dogs screen that "play" now opens, and starts a second dog there with
# "new". Between the runs the first dog's save gets other money, hunger and
# place, and the second dog's save is cut short. The second run shows both
# on "play"; choosing the damaged one shows a message and nothing else
# happens; the first dog then continues in its place with its money and
# hunger, as the next save shows.
source "$(dirname "$0")/harness.sh"
e2e_require_content

# The dark name board of the saved dogs screen.
wait_file() {
  local start=$SECONDS
  until [ -f "$1" ]; do
    [ $((SECONDS - start)) -ge "$E2E_STEP_LIMIT" ] && { echo "FAIL: no $1"; return 1; }
    e2e_nap 0.1
  done
}
# "play" in the main menu: the saved dogs screen.
open_list() {
  e2e_click_then "$(e2e_shown TPanelWyboruPsa)" 410 290 || return 1
  is_board "$(lpix "$(shot "$1")" 400 330)"
}
# The list's lines: 165 + row * the height of the 24-pixel menu font.
ROW0=178 ROW1=208
saves="$E2E_HOME/The-Furbel/saves"
reks="$saves/114-101-107-115" azor="$saves/97-122-111-114"

# After the click that opened the carousel (stdout then had FROM lines):
# the front breed, named KEY..., each screen waited for.
new_dog() {
  local from="$1"
  shift
  e2e_wait_after "$from" "$(e2e_shown TPanelNowejGry)" || return 1
  e2e_click_then "$(e2e_shown TPanelEdycjiPsa)" 480 545 || return 1
  e2e_type "$@" || return 1
  e2e_key_then "LOKACJA : " Return
}
to_menu() {  # in-game: pause menu, "main" (which saves), the menu fades in
  e2e_game_frames 12   # the in-game screen's fade-in drops keys
  e2e_until_screen TPauza "e2e_key Escape" || return 1
  e2e_click_then "$(e2e_shown TMainMenu)" 405 324
}

# --- first run ----------------------------------------------------------------
e2e_start_game
e2e_wait_stdout "$(e2e_shown TMainMenu)" || E2E_FAILURES=$((E2E_FAILURES + 1))
n="$(e2e_lines)"
e2e_click 410 290
new_dog "$n" r e k s || E2E_FAILURES=$((E2E_FAILURES + 1))
to_menu || E2E_FAILURES=$((E2E_FAILURES + 1))
e2e_check 'open_list list_one' "play with a saved dog opens the saved dogs screen"
n="$(e2e_lines)"
e2e_click 400 485
new_dog "$n" a z o r || E2E_FAILURES=$((E2E_FAILURES + 1))
wait_file "$azor/save.dat" || E2E_FAILURES=$((E2E_FAILURES + 1))
to_menu || E2E_FAILURES=$((E2E_FAILURES + 1))
e2e_key Escape
e2e_wait_exit || E2E_FAILURES=$((E2E_FAILURES + 1))
e2e_check '[ "$E2E_STATUS" = 0 ]' "first run: Escape in the menu ends it"
e2e_check 'grep -q "name = \"reks\"" "$saves/dogs.dat" && grep -q "name = \"azor\"" "$saves/dogs.dat"' \
  "both dogs are listed"

# --- between the runs ----------------------------------------------------------
sed -i 's/kasa = [-0-9]*/kasa = 4321/; s/potrzeba1 = [-0-9.e]*/potrzeba1 = 12.5000000/;
        s/lokacja = "[A-Za-z]*"/lokacja = "SALON"/' "$reks/save.dat"
head -c 300 "$azor/save.dat" >"$E2E_WORK/cut.dat" && cp "$E2E_WORK/cut.dat" "$azor/save.dat"

# --- second run -------------------------------------------------------------------
e2e_start_game
e2e_wait_stdout "$(e2e_shown TMainMenu)" || E2E_FAILURES=$((E2E_FAILURES + 1))
e2e_check 'open_list list_two' "second run: play opens the saved dogs screen"
e2e_click 400 "$ROW1"
e2e_click_then "$(e2e_shown TPopUp)" 550 485 || E2E_FAILURES=$((E2E_FAILURES + 1))
damaged="$(shot damaged)"
e2e_check 'grep -q "^ZAPIS: nie mozna wczytac psa azor" "$E2E_OUT"' "damaged save: not read"
e2e_check '! is_board "$(lpix "$damaged" 400 300)"' "damaged save: its message covers the list"
e2e_key_then "$(e2e_shown TPanelWyboruPsa)" Escape || E2E_FAILURES=$((E2E_FAILURES + 1))
after="$(shot after_message)"
e2e_check 'is_board "$(lpix "$after" 400 330)" && e2e_running' "damaged save: the game goes on in the list"
e2e_check '! grep -q "^LOKACJA : " "$E2E_OUT"' "damaged save: no game was started"

e2e_click 400 "$ROW0"
n="$(e2e_lines)"
e2e_click_then "LOKACJA : SALON" 550 485 || E2E_FAILURES=$((E2E_FAILURES + 1))
e2e_wait_after "$n" "$(e2e_shown TMainGame)" || E2E_FAILURES=$((E2E_FAILURES + 1))
shot continued >/dev/null
e2e_until_screen TPauza "e2e_key Escape" || E2E_FAILURES=$((E2E_FAILURES + 1))
# "save": written once its message shows
e2e_click_then "$(e2e_shown TPopUp)" 405 216 || E2E_FAILURES=$((E2E_FAILURES + 1))
e2e_check 'grep -qP "^\t\t\tkasa = 4321$" "$reks/save.dat"' "continued dog: its money as saved"
hunger="$(sed -n 's/^\t\t\tpotrzeba1 = //p' "$reks/save.dat")"
e2e_check 'awk -v h="$hunger" "BEGIN { exit !(h > 10 && h <= 12.5) }"' "continued dog: its hunger as saved ($hunger)"
e2e_check 'grep -q "lokacja = \"SALON\"" "$reks/save.dat"' "continued dog: in its place"
e2e_check 'cmp -s "$azor/save.dat" "$E2E_WORK/cut.dat" && grep -q "name = \"azor\"" "$saves/dogs.dat"' \
  "damaged save: left as it was, the dog still listed"
e2e_key Escape
e2e_finish
