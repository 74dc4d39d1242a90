# The road to a contest for the contest tests (source it after harness.sh):
# a new dog, its save prepared for a contest today, the dog continued from
# the saved-dogs list, today's contest tile of the location chooser, and the
# podium's award.

lines() { e2e_count "$1"; }
# Waits until more than N stdout lines hold TEXT.
wait_more() { e2e_wait_count "$1" $(( $2 + 1 )) >/dev/null; }

ROAD_SAVE="$E2E_HOME/The-Furbel/saves/114-101-107-115/save.dat"  # the dog "reks"

# A first run: a new dog "reks", in the garden.
road_new_dog() {
  e2e_start_game
  e2e_wait_stdout "$(e2e_shown TMainMenu)" || E2E_FAILURES=$((E2E_FAILURES + 1))
  e2e_new_dog r e k s || E2E_FAILURES=$((E2E_FAILURES + 1))
}

# The location chooser opens from its button and closes on its own way out.
road_has_chooser() {
  e2e_until_screen TPanelLokacji "e2e_click 152 566" || return 1
  e2e_key_then "$(e2e_shown TMainGame)" Escape
}

# Back to the main menu the player's way: the pause menu's "main", which
# saves the game.
road_to_menu() {
  # Escape again should the in-game screen still be fading in (it drops keys).
  e2e_until_screen TPauza "e2e_key Escape" || return 1
  e2e_click_then "$(e2e_shown TMainMenu)" 405 324
}

# Ends the game from the in-game screen through the main menu (the game
# answers a plain kill with its quit question) and reports: road_finish
# [STATUS] exits with STATUS when given, else as e2e_finish does.
road_finish() {
  if e2e_running; then
    road_to_menu || E2E_FAILURES=$((E2E_FAILURES + 1))
    e2e_key Escape
    e2e_wait_exit || E2E_FAILURES=$((E2E_FAILURES + 1))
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
# read again): "play", the first dog, "wybierz".
road_continue() {
  e2e_click_then "$(e2e_shown TPanelWyboruPsa)" 410 290 || return 1
  e2e_click 400 178
  e2e_click_then "$(e2e_shown TMainGame)" 550 485 || return 1
}

# Today's contest from the chooser: the contests category shows only its
# tile; the first click picks it (and checks it), the second goes.
road_pick_contest() {
  e2e_until_screen TPanelLokacji "e2e_click 152 566" || return 1
  e2e_click_then "KATEGORIA : 3" 610 80 || return 1
  e2e_click_then "WYBRANO : " 400 280
}
road_enter_contest() {
  road_pick_contest || { E2E_FAILURES=$((E2E_FAILURES + 1)); return 1; }
  e2e_click 400 280
}

# Once the race's screens have closed: the in-game screen takes input again.
# A click of the race that reached the garden may have opened a message
# there (no toys yet): its "ok".
road_after_race() {
  e2e_next_line "$agility_from" '^EKRAN : (TMainGame|TPopUp)$' || return 1
  local at=$E2E_LINE_AT
  [ "$E2E_LINE" = "EKRAN : TMainGame" ] && ! e2e_shown_within "$at" 20 TPopUp && return 0
  e2e_mark; at=$E2E_MARK
  e2e_click 400 278
  e2e_wait_after "$at" "$(e2e_shown TMainGame)" >/dev/null
}

# The obedience trial once its help is closed: every icon the ring takes is
# answered with its own button (the trial says which: "W KOLE : id x y"),
# until the results rank the dog ("MIEJSCE : n").
road_obedience_answers() {
  local from x y
  e2e_mark; from=$E2E_MARK
  while e2e_next_line "$from" '^(W KOLE|MIEJSCE) : '; do
    from=$E2E_LINE_AT
    [[ $E2E_LINE == "MIEJSCE : "* ]] && return 0
    read -r _ _ _ _ x y <<<"$E2E_LINE"
    e2e_click_fast "$x" "$y"
  done
  return 1
}

# After the results: the podium, a click that ends it, and the award's "ok"
# when the ceremony opens one (first place only), all as the game's lines
# say: "POZIOM : " (prepared), "EKRAN : TPodium" (shown), "PODIUM KONIEC : n"
# (ended at place n). FROM: the stdout lines before this podium (by default,
# the last podium of the run).
road_podium_award() {
  local n at end
  if [ -n "${1:-}" ]; then
    e2e_next_line "$1" '^POZIOM : ' || { fail; return 1; }
    n=$((E2E_LINE_AT - 1))
  else
    e2e_wait_stdout "POZIOM : " || { fail; return 1; }
    n="$(( $(grep -n "POZIOM : " "$E2E_OUT" | tail -1 | cut -d: -f1) - 1 ))"
  fi
  e2e_next_line "$n" '^EKRAN : TPodium$' || { fail; return 1; }
  at=$E2E_LINE_AT
  # A click of the road before may have ended it already: a pass of its own
  # first, so that whatever the podium took has been acted on.
  e2e_polls 2
  if [ "$(e2e_count "PODIUM KONIEC : " "$at")" -eq 0 ]; then
    shot podium >/dev/null
    e2e_click 100 100   # clear of the award's ok
  fi
  e2e_next_line "$at" '^PODIUM KONIEC : ' || { fail; return 1; }
  end=$E2E_LINE_AT
  [ "${E2E_LINE#PODIUM KONIEC : }" = 1 ] || return 0   # no award below first place
  e2e_next_line "$end" '^EKRAN : TOfiarowanieTrofeum$' || { fail; return 1; }
  shot award >/dev/null
  e2e_click 410 450
}

# The agility race, once its help is closed: the four obstacle buttons in
# turn, then the results' "ok" (525, 452) once it opens, until the podium
# (its award is the caller's), the in-game screen is back, or the step's limit.
# (Checked before every click: once the garden is back, a click there would
# open its buttons' screens.)
road_agility_race() {
  local start=$SECONDS from xy
  e2e_mark; from=$E2E_MARK
  road_results_up() { [ "$(e2e_count "EKRAN : TWynikiKonkursuAgility" "$from")" -gt 0 ]; }
  road_race_over() {
    [ "$(e2e_count "POZIOM : " "$from")" -gt 0 ] || [ "$(e2e_count "EKRAN : TMainGame" "$from")" -gt 0 ] ||
      [ $((SECONDS - start)) -ge "$E2E_STEP_LIMIT" ] || ! e2e_running
  }
  until road_results_up || road_race_over; do
    for xy in "250 550" "350 550" "450 550" "550 550"; do
      road_results_up && break
      e2e_click $xy
    done
  done
  # The results' ok; again only should the results still stand after it (a
  # click that came while they faded in): the race's screen says it is back.
  until road_race_over; do
    e2e_click 525 452
    e2e_shown_within "$E2E_MARK" 150 TKonkursAgility && break
  done
  e2e_wait_until road_race_over >/dev/null
}
