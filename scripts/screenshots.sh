#!/usr/bin/env bash
# A screenshot set of the game's screens for looking at them in one glance
# (not a test): every screen the play-through reaches, in the 800x600 window
# and full screen at 1280x720.
#   scripts/screenshots.sh [build folder] [output folder] [window|full]
# Without a mode both sets are made, in OUTPUT/window and OUTPUT/full. Each set
# is one PNG per screen and all of them on sheet.png. Every picture is taken
# once the game has said that its screen is up and whole (its own stdout
# line, then the screen's "EKRAN : " line or, in the house, ten passes of the in-game loop).
# The roads are the end-to-end tests' own (tests/e2e: the harness, the
# contest road, the outings' chooser), in the play-through's order.
set -uo pipefail
build=$(cd "${1:-build}" && pwd)
out=$(mkdir -p "${2:-screenshots}" && cd "${2:-screenshots}" && pwd)
mode="${3:-}"
if [ -z "$mode" ]; then
  status=0
  for m in window full; do bash "$0" "$build" "$out/$m" "$m" || status=1; done
  exit $status
fi

# A program folder of the set's own: the executable (a copy, so that the game
# finds this folder) beside links to the content, with "screen.txt" for a window.
prog="$out/program"
rm -rf "$prog" && mkdir -p "$prog"
for f in "$build/game"/*; do
  [ "$(basename "$f")" = furbel ] || ln -s "$f" "$prog/"
done
ln "$build/game/furbel" "$prog/furbel" 2>/dev/null || cp "$build/game/furbel" "$prog/furbel"
rm -f "$prog/screen.txt"
[ "$mode" = window ] && touch "$prog/screen.txt"

export FURBEL_GAME="$prog/furbel" FURBEL_GAME_DIR="$prog" E2E_WORK="$out/run"
export E2E_SCREEN="${E2E_SCREEN:-$build/tests/e2e/e2e_screen}"
here="$(dirname "$0")/../tests/e2e"
source "$here/harness.sh"
source "$here/home_steps.sh"
source "$here/contest_road.sh"
source "$here/outings_lib.sh"
e2e_require_content
rm -f "$out"/[0-9]*.png "$out/sheet.png"

# The display: as large as the window (no window manager places it), or a
# 1280x720 screen for the full-screen picture.
size=800x600
[ "$mode" = full ] && size=1280x720
Xvfb -displayfd 3 -screen 0 "${size}x24" -nolisten tcp 3>"$E2E_WORK/display" 2>"$E2E_WORK/xvfb.log" &
E2E_XVFB_PID=$!
until [ -s "$E2E_WORK/display" ]; do
  kill -0 "$E2E_XVFB_PID" 2>/dev/null || { echo "Xvfb did not start"; exit 1; }
  e2e_nap 0.1
done
export DISPLAY=":$(tr -d '\n' <"$E2E_WORK/display")"

shots=0
take() {
  shots=$((shots + 1))
  local name; name="$(printf '%02d' $shots)_$1"
  e2e_screenshot "$name" >/dev/null && convert "$E2E_WORK/$name.ppm" "$out/$name.png" && echo "$out/$name.png"
}
# mark, an action, then up TEXT: TEXT printed after the mark, and the screen
# whole.
mark() { N="$(out_lines)"; }
line_after() { awk -v n="$1" -v t="$2" 'NR > n && index($0, t) { print NR; exit }' "$E2E_OUT"; }
up() { e2e_wait_after "$N" "$1" "${2:-60}" && e2e_wait_after "$N" "EKRAN : " 60; }
# The in-game screen at PLACE, after its fade (ten passes).
in_place() { e2e_wait_after "$N" "LOKACJA : $1" "${2:-60}" && frames 12; }
# A click once the pointer rested on the control (a button needs a frame of
# the pointer over it before its press).
press() { e2e_click "$1" "$2" "${3:-1}"; }
# The "ok" of an activity's first advice, then passes of the activity (which
# prints TEXT in each) again.
advice_ok() { press 400 "${2:-278}"; passes "$1" 10; }
# K more passes of a screen that prints TEXT in each.
passes() { wait_count "$1" $(( $(count "$1") + $2 )) 60; }
exit_to() { mark; press "$1" "$2"; in_place "$3" && take "$3"; }
# Leaves a screen over the in-game screen by ACTION (eval'd) until the
# in-game loop runs again.
back_to_game() {
  local try n
  for try in 1 2 3 4 5 6; do
    n="$(count "LOKACJA : ")"
    eval "$1"
    wait_count "LOKACJA : " $((n + 12)) 6 >/dev/null 2>&1 && return 0
  done
  echo "stuck: '$1' does not lead back to the in-game screen"
  return 1
}

e2e_start_game
N=0
up "VOLUME : " 120 && e2e_remember_window && e2e_polls 30 && take menu   # after its fade-in
mark; press 410 410; up "$(e2e_shown TAutorzy)" && e2e_polls 30 && take credits
mark; e2e_key Escape; up "$(e2e_shown TMainMenu)"
mark; press 410 350; up "$(e2e_shown TOptions)" && take options
mark; press 400 445; up "$(e2e_shown TMainMenu)"
mark; press 410 470; up "$(e2e_shown TYesOrNo)" && take quit_question
mark; press 480 360; up "$(e2e_shown TMainMenu)"
mark; press 410 290; up "FRONT DOG : " && take carousel
mark; press 630 400; e2e_wait_after "$N" "FRONT DOG : " 30 && take carousel_turned
# Three turns back: a breed whose description takes three lines.
for turn in 1 2 3; do mark; press 170 400; e2e_wait_after "$N" "FRONT DOG : " 30; done
take carousel_long_text
mark; press 480 545; up "NAMED DOG : " && take naming
e2e_key r e k s
take naming_typed
mark; e2e_key Return; in_place OGROD && take garden
e2e_until_screen TStatePopUp 'press 25 450' >/dev/null && e2e_polls 4 && take state_window
back_to_game 'e2e_key Escape'
mark; press 264 566; up "$(e2e_shown TPopUp)" && take message
back_to_game 'e2e_key Escape'
mark; press 780 432; frames 12; take needs_hidden
press 775 572; frames 12   # the eye shows the panels again

# The garden's controls: the shop, the belongings.
mark; press 96 566; up "EKRAN : " && take shop
basket="$(count "000000000000000000000000000")"
buy() { basket=$((basket + 1)); press "$1" "$2"; wait_count "000000000000000000000000000" $basket; }
buy 140 200; buy 140 293
press 374 110; sleep 0.5; buy 140 200; buy 140 293   # cosmetics: soap, brush
press 462 110; sleep 0.5; buy 140 200; buy 140 293   # toys: ball, rope
take shop_basket
mark; press 730 560; wait_for 'grep -q "ZABAWKA SZNOR" "$save" 2>/dev/null' 60; in_place OGROD
mark; press 40 566; up "CLASS: ALL" && take belongings
back_to_game 'e2e_key Escape'

# A photo (its sale offer, when one comes), the calendar, the album, a jigsaw.
mark; press 598 470
wait_for '[ -f "$(dirname "$save")/foto1.jpg" ]' 60
# The sale offer comes by chance: the offer, or the in-game loop going on.
n="$(count "LOKACJA : ")"
wait_for '[ -n "$(line_after "$N" "EKRAN : ")" ] || [ "$(count "LOKACJA : ")" -gt $((n + 20)) ]' 60
if [ -n "$(line_after "$N" "EKRAN : ")" ]; then take photo_sale; back_to_game 'e2e_key Escape'; fi
mark; press 208 566; up "KALENDARZ" && take calendar
mark; press 560 445; up "EKRAN : " && take levels
mark; e2e_key Escape; up "$(e2e_shown TKalendarz)"   # the calendar again, ready for a click
mark; press 310 505; up "AKT STRONA OK" && take album
mark; press 332 258; up "PUZZLE : " && take jigsaw
mark; e2e_key Escape; up "EKRAN : " && take jigsaw_leave
mark; press 320 360; e2e_wait_after "$N" "AKT STRONA OK" 30
press 772 30
back_to_game 'press 560 505'

# Training, the practice track, the tug of war.
# The training screen says it is up, then its first advice opens over it.
mark; press 320 566; up "$(e2e_shown TPoradaUczenia)" 30; take training_advice
press 400 455; take training
back_to_game 'press 745 40'
mark; press 690 190; up "CIEN X : " && take track
back_to_game 'e2e_key Escape'
n="$(count "CLASS: ZABAWKA")"
press 264 566; wait_count "CLASS: ZABAWKA" $((n + 1)) && take toys
e2e_click_then "WYBRANO : " 323 169 >/dev/null && e2e_polls 4 && take toys_picked
mark; press 594 460; up "SZNUR : " && take tug_of_war
back_to_game 'e2e_key Escape'

# The walks, the vet and the groomer through the location chooser.
mark; open_chooser $WALKS_CAT; up "EKRAN : " && take chooser
mark; go_to_tile 200 280; in_place PARK && take PARK
mark; open_chooser $WALKS_CAT; go_to_tile 400 280; in_place LAKA && take LAKA
mark; open_chooser $WALKS_CAT; go_to_tile 600 280; in_place JEZIORO && take JEZIORO
mark; e2e_key Escape; up "$(e2e_shown TPauza)" && take pause
back_to_game 'e2e_key Escape'
mark; open_chooser $CARE_CAT; up "EKRAN : "
mark; go_to_tile 300 280; up "ZABIEGI : " && take vet
e2e_click_then "WYBRANO : " 60 110 >/dev/null && e2e_polls 4 && take vet_picked
back_to_game 'press 440 505'
open_chooser $CARE_CAT; mark; go_to_tile 500 280; up "ZABIEGI : " && take groomer
e2e_click_then "WYBRANO : " 120 270 >/dev/null && e2e_polls 4 && take groomer_picked
back_to_game 'press 320 565'
mark; open_chooser $HOME_CAT; go_to_tile 500 370; in_place OGROD

# The house: the rooms, the trophy shelf, the sleep, the bath, the brushing.
exit_to 80 300 SALON
mark; press 545 52; up "COUNT GAME.TROFEA" && take shelf
back_to_game 'e2e_key Escape'
exit_to 82 300 KUCHNIA
mark; press 655 186; up "$(e2e_shown TPrzedmioty)" && take fridge
back_to_game 'e2e_key Escape'
exit_to 770 300 SALON
exit_to 770 300 Sypialnia
mark; press 566 295; e2e_wait_after "$N" "ROT : " 60 && wait_count "ROT : " $(($(count "ROT : ") + 90)) && take sleep
mark; press 400 300; in_place Sypialnia
exit_to 400 92 LAZIENKA
mark; press 275 85; up "CIEN X : " && take bath_advice
advice_ok "CIEN X : "
e2e_move 430 330; passes "CIEN X : " 3; take bath
e2e_mousedown; passes "CIEN X : " 40; take bath_showering; e2e_mouseup
back_to_game 'press 540 565'
mark; press 505 357; up "CIEN X : " && take brushing_advice
advice_ok "CIEN X : " 108   # brushing's advice stands over the shelf
press 50 100; e2e_move 420 330; passes "CIEN X : " 3; take brushing
back_to_game 'press 540 565'

# The contests on their days, by the play-through's roads: the beauty show
# (results, podium, award), the obedience trial and the agility contest.
# The obedience trial asks for three known tricks: the save is given them.
give_tricks() {
  perl -0pi -e 's/(znane \{\n(\s*))i = 0/$1i = 3\n$2sztuczka1 = "siad"\n$2sztuczka2 = "czolganie"\n$2sztuczka3 = "chowajSie"/' "$ROAD_SAVE"
}
contest_day() {
  mark; e2e_key Escape; up "$(e2e_shown TPauza)"
  mark; press 405 324; up "$(e2e_shown TMainMenu)"   # "main": saved, the main menu
  [ "$1" = 0 ] && give_tricks
  road_today "$1" 0
  sed -i -E 's/^(\s*)potrzeba([678]) = .*/\1potrzeba\2 = 100.000000/' "$ROAD_SAVE"
  if [ "$1" = 0 ]; then   # road_continue, with a picture of the saved dogs
    mark; press 410 290; up "$(e2e_shown TPanelWyboruPsa)"
    press 400 178; e2e_polls 2; take saved_dogs
    mark; press 550 485; in_place ""
  else
    mark; road_continue && in_place ""
  fi
}
# The podium and the award, as the contest road meets them: its pictures
# taken into the set under the contest's name.
shot() { take "${contest}_$1" >/dev/null; echo "$E2E_WORK/$1.ppm"; }
podium_award() { mark; road_podium_award "${1:-}"; in_place ""; }
enter_contest() { mark; road_pick_contest && take "${contest}_chooser"; mark; press 650 545; }

contest=beauty; contest_day 0
mark; press 410 35; frames 70; take trick_bar   # once the icons have flown to their slots
enter_contest; up "$(e2e_shown TKonkursPieknosci)" && take beauty_show
mark; press 400 460
until grep -q "MIEJSCE : " <(tail -n "+$N" "$E2E_OUT") || ! e2e_running; do
  for x in 60 150 240 330 420 490; do e2e_click "$x" 320; done
done
up "MIEJSCE : " && take beauty_results
press 525 452; podium_award

contest=obedience; contest_day 2
# The trial fades in, then its help opens over it.
enter_contest; up "$(e2e_shown TKonkursPosluszenstwa)" && N="$(line_after "$N" "EKRAN : ")" && up "EKRAN : "
take obedience_help
e2e_key Escape
n="$(count "ANIM TIME")"
mark
e2e_next_line "$N" '^W KOLE : ' && { read -r _ _ _ _ x y <<<"$E2E_LINE"; e2e_click_fast "$x" "$y"; }
e2e_polls 4; take obedience_answer
e2e_wait_count "ANIM TIME" $((n + 1)) >/dev/null && take obedience
mark; e2e_key o; up "MIEJSCE : " && take obedience_results
mark; press 525 452
e2e_wait_count "^(POZIOM : |EKRAN : TMainGame$)" 1 "$N" regex >/dev/null
grep -q "POZIOM : " <(tail -n +"$N" "$E2E_OUT") && podium_award

contest=agility; contest_day 1
enter_contest; up "$(e2e_shown TKonkursAgility)" && take agility_help
press 400 460; e2e_wait_stdout "SX : " && e2e_polls 20 && take agility
agility_from="$(e2e_lines)"
road_agility_race
# The podium when the race placed the dog (the road takes its pictures while
# it stands and the award only when the ceremony opens one).
grep -q "POZIOM : " <(tail -n +"$agility_from" "$E2E_OUT") && podium_award "$agility_from"
road_after_race

road_to_menu
e2e_key Escape
e2e_wait_exit 30
E2E_PID=""
montage -geometry 400x300+4+4 -tile 4x "$out"/[0-9]*.png "$out/sheet.png"
echo "$out/sheet.png"
