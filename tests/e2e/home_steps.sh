# Steps shared by the home care end-to-end tests: source it after harness.sh.
# new_game starts the game, names a dog "reks" and waits in the garden; its
# picture is then $garden.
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
  e2e_wait_stdout "VOLUME : " 120 || E2E_FAILURES=$((E2E_FAILURES + 1))
  sleep 2
  e2e_new_dog r e k s || E2E_FAILURES=$((E2E_FAILURES + 1))
  frames 15
  garden="$(shot garden 0)"
}
