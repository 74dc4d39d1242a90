# Helpers of the out-of-the-house tests: source after harness.sh.

# The game's window and its place, looked up once per run of the game.
remember_window() { e2e_remember_window || fail "no game window"; }
# Waits until a stdout line after the first $1 lines contains $2.
wait_after() { e2e_wait_after "$@" || { E2E_FAILURES=$((E2E_FAILURES + 1)); return 1; }; }
out_lines() { e2e_lines; }
# The chooser: the in-game map button, then a category button; each
# waited for by the chooser's line.
open_chooser() {
  e2e_until_screen TPanelLokacji "e2e_click 152 566" || fail "no chooser"
  e2e_click_then "KATEGORIA : $2" "$1" 80 || fail "no category $2"
}
# A second click where the pointer is.
click_again() { e2e_click_here; }
# A tile picked (its line), then clicked again: the road there.
go_to_tile() { e2e_click_then "WYBRANO : " "$1" "$2" || fail "no tile at $1 $2"; click_again; }
# A treatment: the pointer rests on it, picks it (its line) and buys it.
buy_treatment() {
  e2e_move "$(($1 + 3))" "$(($2 + 3))"
  e2e_click_then "WYBRANO : " "$1" "$2" || fail "no treatment at $1 $2"
  click_again
}
HOME_CAT="190 0" CARE_CAT="330 1" WALKS_CAT="470 2"
# Waits until the shell condition $1 holds; the save is written when the
# chooser's road returns, later on a busy machine.
wait_for() { e2e_wait_until "$1" >/dev/null; }
kasa_in() { sed -n 's/^[[:space:]]*kasa = //p' "$1"; }
