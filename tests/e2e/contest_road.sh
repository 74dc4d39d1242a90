# The road to a contest for the contest tests (source it after harness.sh):
# a new dog, its save prepared for a contest today, the dog continued from
# the saved-dogs list, today's contest tile of the location chooser, and the
# podium's award.

lpix() { e2e_pixel "$1" $(e2e_logical_to_screen "$2" "$3"); }
shot() { sleep "$2"; e2e_screenshot "$1" >/dev/null; echo "$E2E_WORK/$1.png"; }
lines() { grep -c -- "$1" "$E2E_OUT" 2>/dev/null || true; }
# Waits until more than N stdout lines hold TEXT.
wait_more() {
  local text="$1" n="$2" limit="${3:-30}" start=$SECONDS
  until [ "$(lines "$text")" -gt "$n" ]; do
    e2e_running || return 1
    [ $((SECONDS - start)) -ge "$limit" ] && return 1
    sleep 0.1
  done
}

ROAD_SAVE="$E2E_HOME/The-Furbel/saves/114-101-107-115/save.dat"  # the dog "reks"

# A first run: a new dog "reks", in the garden.
road_new_dog() {
  e2e_start_game
  e2e_wait_stdout "VOLUME : " 120 || E2E_FAILURES=$((E2E_FAILURES + 1))
  sleep 3
  e2e_new_dog r e k s || E2E_FAILURES=$((E2E_FAILURES + 1))
  sleep 2
}

# The location chooser is in the game (a click on its button opens it);
# otherwise prints what the test waits for.
road_has_chooser() {
  e2e_click 152 566
  if e2e_wait_stdout "Screen not in the game yet: locations" 5 >/dev/null; then
    echo "WAITS: the location chooser (gScreens.locations)"
    return 1
  fi
  e2e_key Escape    # the chooser's own way out
  sleep 2
}

# Back to the main menu the player's way: the pause menu's "main", which
# saves the game.
road_to_menu() {
  e2e_key Escape
  sleep 1
  e2e_click 405 324
  sleep 2
}

# Ends the game from the in-game screen through the main menu (the game
# answers a plain kill with its quit question) and reports: road_finish
# [STATUS] exits with STATUS when given, else as e2e_finish does.
road_finish() {
  if e2e_running; then
    road_to_menu
    e2e_key Escape
    e2e_wait_exit 20 || E2E_FAILURES=$((E2E_FAILURES + 1))
  fi
  E2E_PID=""
  [ -n "${1:-}" ] && exit "$1"
  e2e_finish
}

# road_today KIND LEVEL: today's contest, not entered yet, at 10:00.
road_today() {
  sed -i -E "s/^(\s*)konkurs = [0-9]+, [0-9]+, [0-9]+/\1konkurs = $1, $2, 0/;
             s/^(\s*)data = ([0-9]+), [0-9]+, [0-9]+/\1data = \2, 0, 10/" "$ROAD_SAVE"
}

# The money the save holds.
road_cash() { sed -n -E 's/^\s*kasa = ([0-9]+).*/\1/p' "$ROAD_SAVE" | head -1; }

# From the main menu, "reks" continued from the saved-dogs list (its save
# read again); false (with what it waits for) when the list does not lead
# into the game.
road_continue() {
  local i from
  from="$(lines "LOKACJA : ")"
  # "play" (a click in the menu's fade-in is dropped), the first dog, "wybierz".
  for i in 1 2 3; do
    e2e_click 410 290
    sleep 1.5
    e2e_click 400 178
    sleep 0.5
    e2e_click 550 485
    wait_more "LOKACJA : " "$from" 6 && break
  done
  if ! wait_more "LOKACJA : " "$from" 1; then
    echo "WAITS: the saved-dogs list (the main menu's play with saved dogs)"
    return 1
  fi
  sleep 2
}

# Today's contest from the chooser: the contests category shows only its
# tile; the first click picks it (and checks it), the second goes.
road_enter_contest() {
  e2e_click 152 566
  sleep 2
  e2e_click 610 80
  sleep 1
  e2e_click 400 280
  sleep 0.5
  e2e_click 400 280
}

# After the results: the podium, a click for the award, its "ok".
road_podium_award() {
  e2e_wait_stdout "POZIOM : 0" 15 || E2E_FAILURES=$((E2E_FAILURES + 1))
  shot podium 2 >/dev/null
  e2e_click 100 100
  sleep 1
  shot award 0.5 >/dev/null
  e2e_click 410 450
}

# The agility race, once its help is closed: the four obstacle buttons in
# turn, then the results' "ok" (525, 452) once it opens, until the podium
# (its award is the caller's), the in-game screen is back, or 90 s.
# (Checked before every click: once the garden is back, a click there would
# open its buttons' screens.)
road_agility_race() {
  local start=$SECONDS from in_game xy
  from="$(wc -l <"$E2E_OUT")"
  in_game="$(lines "LOKACJA : ")"
  road_race_over() {
    tail -n "+$((from + 1))" "$E2E_OUT" | grep -q "POZIOM : " ||
      [ "$(lines "LOKACJA : ")" -gt "$in_game" ] || [ $((SECONDS - start)) -ge 90 ] || ! e2e_running
  }
  until road_race_over; do
    for xy in "250 550" "350 550" "450 550" "550 550" "525 452"; do
      road_race_over && break
      e2e_click $xy
    done
  done
}
