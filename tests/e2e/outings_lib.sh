# Helpers of the out-of-the-house tests: source after harness.sh.

# The game's window and its place, looked up once per run of the game.
remember_window() { e2e_remember_window || fail "no game window"; }
lpix() { e2e_pixel "$1" $(e2e_logical_to_screen "$2" "$3"); }
same_pixel() { [ "$(lpix "$1" "$3" "$4")" = "$(lpix "$2" "$3" "$4")" ]; }
shot() { sleep "$2"; e2e_screenshot "$1" >/dev/null; echo "$E2E_WORK/$1.png"; }
fail() { echo "FAIL: $1"; E2E_FAILURES=$((E2E_FAILURES + 1)); }
# Waits until a stdout line after the first $1 lines contains $2.
wait_after() { e2e_wait_after "$@" || { E2E_FAILURES=$((E2E_FAILURES + 1)); return 1; }; }
out_lines() { wc -l <"$E2E_OUT"; }
# The chooser: the in-game map button, then a category button.
open_chooser() { e2e_click 152 566; sleep 1.5; e2e_click "$1" 80; sleep 0.5; }
# A second click where the pointer is (a synced move to the spot it is on
# can wait for ever).
click_again() { xdotool click 1; }
# A tile picked and clicked again.
go_to_tile() { e2e_click "$1" "$2"; sleep 0.4; click_again; }
# A treatment: the pointer rests on it, then picks it and buys it.
buy_treatment() {
  e2e_move "$(($1 + 3))" "$(($2 + 3))"; sleep 0.3
  e2e_click "$1" "$2"; sleep 0.4
  click_again; sleep 1
}
HOME_CAT=190 CARE_CAT=330 WALKS_CAT=470
# Waits up to $2 s (default 15) until the shell condition $1 holds; the save
# is written when the chooser's road returns, later on a busy machine.
wait_for() {
  local start=$SECONDS
  until eval "$1"; do
    [ $((SECONDS - start)) -ge "${2:-15}" ] && return 1
    sleep 0.2
  done
}
kasa_in() { sed -n 's/^[[:space:]]*kasa = //p' "$1"; }
