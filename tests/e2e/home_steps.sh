# Steps shared by the home care end-to-end tests: source it after harness.sh.
# new_game starts the game, names a dog "reks" and waits in the garden; its
# picture is then $garden.
count() { e2e_count "$1"; }
# Waits until stdout holds TEXT at least N times.
wait_count() { e2e_wait_count "$1" "$2"; }
# Screenshots until the pixel X Y differs from REF's (a window has opened);
# the last one's path on stdout.
until_shown() { e2e_until_shot "$1" "! same_pixel \"$2\" \"\$shot\" $3 $4"; }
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

new_game() {
  e2e_start_game
  e2e_wait_stdout "$(e2e_shown TMainMenu)" || E2E_FAILURES=$((E2E_FAILURES + 1))
  e2e_new_dog r e k s || E2E_FAILURES=$((E2E_FAILURES + 1))
  frames 15
  garden="$(shot garden)"
}
