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

lpix() { e2e_pixel "$1" $(e2e_logical_to_screen "$2" "$3"); }
shot() { sleep "$2"; e2e_screenshot "$1" >/dev/null; echo "$E2E_WORK/$1.png"; }
# The dark name board of the saved dogs screen.
is_board() { set -- $1; [ "$1" -lt 130 ] && [ "$2" -lt 100 ] && [ "$3" -lt 90 ]; }
wait_file() {
  local i
  for i in $(seq 300); do [ -f "$1" ] && return 0; sleep 0.1; done
  echo "FAIL: no $1"; return 1
}
# Waits for the n-th stdout line holding TEXT.
wait_nth() {
  local i
  for i in $(seq 300); do
    [ "$(grep -cF -- "$1" "$E2E_OUT")" -ge "$2" ] && return 0
    e2e_running || break
    sleep 0.1
  done
  echo "FAIL: no line $2 with '$1'"; return 1
}
# "play" in the main menu until the saved dogs screen shows (a click in the
# menu's fade-in is dropped; on the list the same point is an empty line).
open_list() {
  local i shot_file
  for i in 1 2 3 4 5; do
    e2e_click 410 290
    shot_file="$(shot "$1" 1.5)"
    is_board "$(lpix "$shot_file" 400 330)" && return 0
  done
  return 1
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
  e2e_wait_after "$from" "FRONT DOG : " 60 || return 1
  sleep 1
  from="$(wc -l <"$E2E_OUT")"
  e2e_click 480 545
  e2e_wait_after "$from" "NAMED DOG : " 30 || return 1
  sleep 0.5
  e2e_key "$@"
  sleep 0.5
  e2e_key Return
}
to_menu() {  # in-game: pause menu, "main" (which saves), the menu fades in
  sleep 1
  e2e_key Escape
  sleep 1
  e2e_click 405 324
  sleep 1.5
}

# --- first run ----------------------------------------------------------------
e2e_start_game
e2e_wait_stdout "VOLUME : " 120 || E2E_FAILURES=$((E2E_FAILURES + 1))
sleep 2
n="$(wc -l <"$E2E_OUT")"
e2e_click 410 290
new_dog "$n" r e k s || E2E_FAILURES=$((E2E_FAILURES + 1))
wait_nth "LOKACJA : " 1 || E2E_FAILURES=$((E2E_FAILURES + 1))
to_menu
e2e_check 'open_list list_one' "play with a saved dog opens the saved dogs screen"
n="$(wc -l <"$E2E_OUT")"
e2e_click 400 485
new_dog "$n" a z o r || E2E_FAILURES=$((E2E_FAILURES + 1))
wait_file "$azor/save.dat" || E2E_FAILURES=$((E2E_FAILURES + 1))
to_menu
sleep 1
e2e_key Escape
e2e_wait_exit 20 || E2E_FAILURES=$((E2E_FAILURES + 1))
e2e_check '[ "$E2E_STATUS" = 0 ]' "first run: Escape in the menu ends it"
e2e_check 'grep -q "name = \"reks\"" "$saves/dogs.dat" && grep -q "name = \"azor\"" "$saves/dogs.dat"' \
  "both dogs are listed"

# --- between the runs ----------------------------------------------------------
sed -i 's/kasa = [-0-9]*/kasa = 4321/; s/potrzeba1 = [-0-9.e]*/potrzeba1 = 12.5000000/;
        s/lokacja = "[A-Za-z]*"/lokacja = "SALON"/' "$reks/save.dat"
head -c 300 "$azor/save.dat" >"$E2E_WORK/cut.dat" && cp "$E2E_WORK/cut.dat" "$azor/save.dat"

# --- second run -------------------------------------------------------------------
e2e_start_game
e2e_wait_stdout "VOLUME : " 120 || E2E_FAILURES=$((E2E_FAILURES + 1))
sleep 2
e2e_check 'open_list list_two' "second run: play opens the saved dogs screen"
e2e_click 400 "$ROW1"
sleep 0.5
e2e_click 550 485
damaged="$(shot damaged 2)"
e2e_check 'grep -q "^ZAPIS: nie mozna wczytac psa azor" "$E2E_OUT"' "damaged save: not read"
e2e_check '! is_board "$(lpix "$damaged" 400 300)"' "damaged save: its message covers the list"
e2e_key Escape
sleep 1
after="$(shot after_message 0.5)"
e2e_check 'is_board "$(lpix "$after" 400 330)" && e2e_running' "damaged save: the game goes on in the list"
e2e_check '! grep -q "^LOKACJA : " "$E2E_OUT"' "damaged save: no game was started"

e2e_click 400 "$ROW0"
sleep 0.5
e2e_click 550 485
e2e_wait_stdout "LOKACJA : SALON" 20 || E2E_FAILURES=$((E2E_FAILURES + 1))
shot continued 2 >/dev/null
e2e_key Escape
sleep 1
e2e_click 405 216
sleep 1
e2e_check 'grep -qP "^\t\t\tkasa = 4321$" "$reks/save.dat"' "continued dog: its money as saved"
hunger="$(sed -n 's/^\t\t\tpotrzeba1 = //p' "$reks/save.dat")"
e2e_check 'awk -v h="$hunger" "BEGIN { exit !(h > 10 && h <= 12.5) }"' "continued dog: its hunger as saved ($hunger)"
e2e_check 'grep -q "lokacja = \"SALON\"" "$reks/save.dat"' "continued dog: in its place"
e2e_check 'cmp -s "$azor/save.dat" "$E2E_WORK/cut.dat" && grep -q "name = \"azor\"" "$saves/dogs.dat"' \
  "damaged save: left as it was, the dog still listed"
e2e_key Escape
e2e_finish
