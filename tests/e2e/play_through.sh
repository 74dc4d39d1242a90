#!/usr/bin/env bash
# A play-through of every screen the player can reach, then seeded random
# input, ending by the main menu's Quit: status 0 and, for a sanitized game,
# no sanitizer report on stderr. CI runs it in the sanitizer phase
# (scripts/test-all.sh) over the sanitized executable beside the normal
# build's content; by hand, over any build:
#   FURBEL_GAME=build/game/furbel FURBEL_GAME_DIR=build/game E2E_WORK=/tmp/play \
#     bash tests/e2e/play_through.sh
#   FURBEL_PLAY_SEED       the random input's seed (default 23)
#   FURBEL_PLAY_SECONDS    how long the random input lasts (default 120)
#
# The road: the credits and the options; a new dog through the carousel and
# the naming screen; in the garden a state window, the toys' refusal, the
# shop, the belongings, a ball thrown, a photo and its sale offer, the
# calendar with its next day, the album and a jigsaw, the pause menu's save,
# training and the practice track with its obstacle shop, the tug of war;
# through the location chooser the park, the meadow, the lake, the vet, the
# groomer and home; in the house the trophy shelf, the fridge, the night's
# sleep, the bath and the brushing. Then back in the main menu the save is
# given a contest for today and a known trick, and the dog is continued:
# the trick bar, the beauty show with its results and podium, the obedience
# trial and the agility contest, each on its day.
source "$(dirname "$0")/harness.sh"
source "$(dirname "$0")/home_steps.sh"
source "$(dirname "$0")/contest_road.sh"
source "$(dirname "$0")/outings_lib.sh"
source "$(dirname "$0")/text_contrast.sh"
e2e_require_content
# Every text every run draws is rated against what lies behind it.
export FURBEL_TEXT_CONTRAST="$E2E_WORK/text-contrast.log"
rm -f "$FURBEL_TEXT_CONTRAST"

E2E_OUT_TAIL=200   # a line a frame: only the end of it on a failure
seed="${FURBEL_PLAY_SEED:-23}"
random_seconds="${FURBEL_PLAY_SECONDS:-120}"
t0=$SECONDS
runs=0        # runs of the game ended, each checked
restarts=0    # of them, ended by the random input

# Each step's name and start, with a picture of where it starts
# (step<N>.png) to look at when a road goes astray.
steps=0
step() {
  steps=$((steps + 1))
  echo "--- $1 ($((SECONDS - t0)) s)"
  e2e_running && e2e_screenshot "step$steps" >/dev/null
}
# Waits for a stdout line holding TEXT after the first FROM lines; a road
# that does not lead where it should is a failure.
expect_after() { wait_after "$1" "$2" "${3:-30}"; }

# Any report of AddressSanitizer, LeakSanitizer or UBSan on stderr.
sanitizer_report() { grep -qE "ERROR: (Address|Leak)Sanitizer|runtime error:|SUMMARY: [A-Za-z]*Sanitizer" "$E2E_ERR"; }
# The run that just ended: its status and its stderr, kept as run<N>.err.
check_run() {
  runs=$((runs + 1))
  cp "$E2E_ERR" "$E2E_WORK/run$runs.err"
  e2e_check '[ "$E2E_STATUS" = 0 ]' "run $runs ($1): status 0 (got $E2E_STATUS)"
  e2e_check '! sanitizer_report' "run $runs ($1): no sanitizer report"
  sanitizer_report && sed -n '/Sanitizer\|runtime error/,$p' "$E2E_ERR" | head -60
}
# The game started again on its main menu.
start_menu() {
  e2e_start_game
  e2e_wait_stdout "$(e2e_shown TMainMenu)" || fail "no main menu"
  e2e_remember_window
}
menu_shown() {
  local f; f="$(shot menu_probe)"
  is_honey "$(lpix "$f" 400 65)" && is_honey "$(lpix "$f" 410 360)"
}
is_honey() { set -- $1; [ "${1:-0}" -gt 200 ] && [ "${2:-0}" -gt 140 ] && [ "${2:-0}" -lt 225 ] && [ "${3:-255}" -lt 160 ]; }
# The in-game screen runs: it prints a line each pass (a screen over it
# stops them). A pass of a sanitized game on a busy machine is slow: the
# answer "no" waits a few seconds for a line that does not come.
in_game() {
  local n i; n="$(count "LOKACJA : ")"
  for i in $(seq 50); do
    [ "$(count "LOKACJA : ")" -gt "$n" ] && return 0
    e2e_running || return 1
    sleep 0.1
  done
  return 1
}
# Leaves a screen for the in-game screen by ACTION (eval'd), tried again
# while the in-game screen does not come back (a slow screen may still be
# fading in, and drops its keys and clicks while it does).
leave_to_game() {
  local try
  for try in 1 2 3 4 5; do
    in_game && return 0
    eval "$1"
    sleep 1.5
  done
  in_game || { fail "stuck: '$1' does not lead back to the in-game screen"; return 1; }
}
# Waits until the in-game screen stops for a screen over it.
wait_modal() { wait_for '! in_game' "${1:-20}"; }
# From the in-game screen to the main menu: the pause menu's "main" (saves).
to_menu() {
  e2e_game_frames 12   # the in-game screen's fade-in drops keys
  e2e_key_then "$(e2e_shown TPauza)" Escape || return 1
  local n; n="$(out_lines)"
  press 405 324
  e2e_wait_after "$n" "$(e2e_shown TMainMenu)"
}
# A click on a control after the pointer rested on it (the game needs a
# frame of the pointer over a button before its press).
press() { e2e_move "$1" "$2" || return 1; sleep 0.5; xdotool click "${3:-1}"; }
# A change of place by an exit of the scene.
go_exit() {
  local n; n="$(out_lines)"
  press "$1" "$2"
  expect_after "$n" "LOKACJA : $3"
  frames 6
}
# A place of the location chooser: category, tile.
go_place() {  # CATEGORY (its x and number) TILE_X TILE_Y PLACE
  local n; n="$(out_lines)"
  open_chooser "$1" "$2"
  go_to_tile "$3" "$4"
  expect_after "$n" "LOKACJA : $5"
  frames 6
}
# Today's contest: its tile, the only one of the contests category, picked
# and entered by "Let's go!".
enter_contest() {
  road_pick_contest || { fail "no contest tile"; return 1; }
  press 650 545
}
# The dog's trick list in the save, before it is continued.
give_tricks() {
  perl -0pi -e 's/(znane \{\n(\s*))i = 0/$1i = 3\n$2sztuczka1 = "siad"\n$2sztuczka2 = "czolganie"\n$2sztuczka3 = "chowajSie"/' "$ROAD_SAVE"
}

# --- the main menu: credits, options -------------------------------------------
step "main menu"
start_menu
# A press and the screen it opens, waited for.
press_then() { local n; n="$(out_lines)"; press "$2" "$3"; e2e_wait_after "$n" "$(e2e_shown "$1")"; }
press_then TAutorzy 410 410 || fail "no credits"
e2e_key_then "$(e2e_shown TMainMenu)" Escape || fail "the credits do not close"
press_then TOptions 410 350 || fail "no options"   # music one step down, then "ok"
press 260 200
e2e_wait_stdout "VOLUME : 0.800000012" || fail "options: no volume change"
press_then TMainMenu 400 445 || fail "the options do not close"

# --- a new dog -----------------------------------------------------------------
step "new game"
press_then TPanelNowejGry 410 290 || fail "no carousel"   # play: the carousel
n="$(out_lines)"
press 630 400                  # the ring turns
expect_after "$n" "FRONT DOG : "
press_then TPanelEdycjiPsa 480 545 || fail "no naming screen"   # ok: naming
e2e_type r e k s || fail "naming: the name is not typed"
e2e_key_then "LOKACJA : OGROD" Return || fail "the new game is not in the garden"
frames 15

# --- the in-game controls ---------------------------------------------------------
step "in-game controls"
e2e_move 25 250                # the state icons slide in under the pointer,
frames 20; sleep 0.3
click_again                    # and the first opens its window
wait_modal || fail "no state window"
leave_to_game 'e2e_key Escape'
press 264 566                  # toys: none owned yet, a refusal
wait_modal || fail "no refusal of the toys"
leave_to_game 'e2e_key Escape'

press 96 566                   # the shop
wait_modal || fail "no shop"
basket="$(count "000000000000000000000000000")"
take() { basket=$((basket + 1)); press "$1" "$2"; wait_count "000000000000000000000000000" $basket || fail "shop: $3 not taken"; }
take 140 200 food
take 140 293 water
e2e_move 305 110; e2e_click_then "KATEGORIA : 2" 305 110 || fail "shop: no cosmetics"
take 140 200 soap
take 140 293 brush
e2e_move 370 110; e2e_click_then "KATEGORIA : 5" 370 110 || fail "shop: no toys"
take 140 200 ball
take 140 293 rope
press 730 560                  # buy
wait_for 'grep -q "ZABAWKA SZNOR" "$save" 2>/dev/null' 60 || fail "shop: nothing bought"
frames 12

n="$(count "CLASS: ALL")"
press 40 566                   # belongings
wait_count "CLASS: ALL" $((n + 1)) || fail "no belongings"
sleep 1
press 226 169                  # the food picked
sleep 0.5
leave_to_game 'e2e_key Escape'

n="$(count "CLASS: ZABAWKA")"
press 264 566                  # toys: the ball, used and thrown
wait_count "CLASS: ZABAWKA" $((n + 1)) || fail "no toy chooser"
press 226 169
sleep 0.5
press 472 470
frames 4
step "ball thrown"
press 400 380
frames 25
press 400 300 3                # put away
frames 4

step "photo, calendar, album, jigsaw"
press 598 470                  # a photo; its sale offer, if any, declined
wait_for '[ -f "$(dirname "$save")/foto1.jpg" ]' 60 || fail "no photo"
sleep 3
in_game || e2e_key Escape      # the in-game screen stops under the offer
frames 4
press 208 566                  # the calendar
wait_modal || fail "no calendar"
sleep 1
e2e_key Right                  # the next day
sleep 1.5
press 310 505                  # the album
e2e_wait_stdout "AKT STRONA OK" 20 || fail "no album"
sleep 1.5
press 332 258                  # a jigsaw of the first photo
e2e_wait_stdout "PUZZLE : " || fail "no jigsaw"
e2e_wait_stdout "$(e2e_shown TPuzzle)" || fail "the jigsaw is not shown"
sleep 2
press 177 132; sleep 0.3; press 289 132   # two pieces swapped
sleep 1
n="$(out_lines)"
e2e_key Escape                 # "stop playing?"
expect_after "$n" "$(e2e_shown TYesOrNo)"
n="$(out_lines)"
press 320 360                  # yes: back to the album
expect_after "$n" "AKT STRONA OK" || fail "the jigsaw does not go back to the album"
sleep 1
# The album's exit, then the calendar's ok.
leave_to_game 'press 772 30; sleep 2; press 560 505'

step "pause, save"
e2e_key Escape                 # the pause menu: save, its message
sleep 1
before="$(stat -c %Y.%N "$save" 2>/dev/null)"
press 405 216
wait_for '[ "$(stat -c %Y.%N "$save" 2>/dev/null)" != "$before" ]' 15 || fail "pause: not saved"
sleep 0.5
e2e_key Escape                 # its message
sleep 0.5
leave_to_game 'e2e_key Escape'

step "training"
n="$(out_lines)"
press 320 566                  # the dog called for training: the advice
wait_modal 30 || fail "no training"
sleep 1.5
press 400 455
sleep 0.5
press 650 535; sleep 0.15; press 350 535   # a command sequence
sleep 2
leave_to_game 'press 745 40'   # back to the garden

step "practice track"
n="$(out_lines)"
press 690 190                  # the track sign
expect_after "$n" "CIEN X : " 20
sleep 1.5
press 560 40                   # the obstacle shop, closed
sleep 1.5
e2e_key Escape
sleep 1
leave_to_game 'e2e_key Escape' # back to the garden

step "tug of war"
n="$(count "CLASS: ZABAWKA")"
press 264 566                  # toys: the rope
wait_count "CLASS: ZABAWKA" $((n + 1)) || fail "no toy chooser"
press 323 169
sleep 0.5
press 472 470
n="$(out_lines)"
expect_after "$n" "SZNUR : " 30
sleep 2
n="$(out_lines)"
press 540 565                  # its own "Leave", as its top line says
expect_after "$n" "LOKACJA : " 30
leave_to_game 'e2e_key Escape'

# --- out of the house -------------------------------------------------------------
step "places"
go_place $WALKS_CAT 200 280 PARK
go_place $WALKS_CAT 400 280 LAKA
go_place $WALKS_CAT 600 280 JEZIORO
open_chooser $CARE_CAT          # the vet: a look, then leave
go_to_tile 300 280
wait_modal || fail "no vet"
sleep 1
leave_to_game 'press 440 505'
open_chooser $CARE_CAT          # the groomer
go_to_tile 500 280
wait_modal || fail "no groomer"
sleep 1
leave_to_game 'press 320 565'
go_place $HOME_CAT 500 370 OGROD

# --- in the house -------------------------------------------------------------------
step "house"
go_exit 80 300 SALON
n="$(count "COUNT GAME.TROFEA")"
press 545 52                   # the trophy shelf
wait_count "COUNT GAME.TROFEA" $((n + 1)) || fail "no trophy shelf"
sleep 1
leave_to_game 'e2e_key Escape'
go_exit 82 300 KUCHNIA
n="$(count "CLASS: ALL-FOOD")"
press 655 186                  # the fridge
wait_count "CLASS: ALL-FOOD" $((n + 1)) || fail "no fridge"
leave_to_game 'e2e_key Escape'
go_exit 770 300 SALON
go_exit 770 300 Sypialnia
n="$(out_lines)"
press 566 295                  # the basket: a night's sleep, a click wakes
expect_after "$n" "$(e2e_shown TEkranSnu)"
n="$(out_lines)"
press 400 300
expect_after "$n" "LOKACJA : Sypialnia"
frames 10
go_exit 400 92 LAZIENKA
n="$(out_lines)"
press 275 85                   # the tub: a bath with the soap
expect_after "$n" "$(e2e_shown TKapiel)"
press 400 300
sleep 1
leave_to_game 'press 540 565'  # its exit
n="$(out_lines)"
press 505 357                  # the rug: brushing
expect_after "$n" "$(e2e_shown TSzczotkowanie)"
press 400 300
sleep 1
leave_to_game 'press 540 565'

# --- contests, each on its day, and the trick bar -----------------------------------
# contest_day KIND: the dog continued from the saved dogs with KIND today
# (0 beauty, 1 agility, 2 obedience); before the first, it learns three tricks.
contest_day() {
  to_menu
  [ "$1" = 0 ] && give_tricks
  road_today "$1" 0
  sed -i -E 's/^(\s*)potrzeba([678]) = .*/\1potrzeba\2 = 100.000000/' "$ROAD_SAVE"
  road_continue || fail "the saved dog is not continued"
  frames 10
}
step "beauty show"
contest_day 0
press 410 35                   # the trick bar: the first trick
frames 25
n="$(out_lines)"
enter_contest
expect_after "$n" "$(e2e_shown TKonkursPieknosci)"
press 400 460                  # start: the treats fall
start=$SECONDS
until grep -q "MIEJSCE : " "$E2E_OUT" || [ $((SECONDS - start)) -ge "$E2E_STEP_LIMIT" ] || ! e2e_running; do
  for x in 60 150 240 330 420 490; do e2e_click "$x" 320; done
done
grep -q "MIEJSCE : " "$E2E_OUT" || fail "beauty: no results"
expect_after "$n" "$(e2e_shown TWynikiKonkursu)"
press 525 452                  # results' ok: the podium
road_podium_award
frames 10

step "obedience trial"
contest_day 2
n="$(out_lines)"
enter_contest
# Its help opens once the contest has faded in; an Escape before that would
# ask to leave. The rivals' breeds load first, slowly in a sanitized game.
expect_after "$n" "$(e2e_shown TKonkursPosluszenstwa)"
e2e_key Escape                 # its help
n="$(count "ANIM TIME")"
from="$(out_lines)"
start=$SECONDS
until [ "$(count "ANIM TIME")" -gt "$n" ] || [ $((SECONDS - start)) -ge "$E2E_STEP_LIMIT" ] || ! e2e_running; do
  for x in 328 376 424; do e2e_click "$x" 500; done
done
e2e_check '[ "$(count "ANIM TIME")" -gt "$n" ]' "obedience: the dog performed"
e2e_key o                      # the results at once
start=$SECONDS
until tail -n +"$from" "$E2E_OUT" | grep -qE "^(POZIOM|LOKACJA) : " || [ $((SECONDS - start)) -ge "$E2E_STEP_LIMIT" ] || ! e2e_running; do
  press 525 452
  sleep 1
done
grep -q "POZIOM : " <(tail -n +"$from" "$E2E_OUT") && road_podium_award
expect_after "$from" "LOKACJA : "
frames 10

step "agility contest"
contest_day 1
n="$(out_lines)"
enter_contest
expect_after "$n" "$(e2e_shown TKonkursAgility)"
press 400 460                  # the help's ok: the race
e2e_wait_stdout "SX : " || fail "agility: no race"
agility_from="$(out_lines)"
road_agility_race
grep -q "OSTATNIA PRZESZKODA" "$E2E_OUT" || fail "agility: the race did not end"
grep -q "POZIOM : " <(tail -n +"$agility_from" "$E2E_OUT") && road_podium_award
sleep 3
press 400 278                  # a message a queued click opened
frames 10
e2e_check 'grep -q "konkurs = 1, 0, 1" "$ROAD_SAVE"' "agility: held, as the save says"

# --- seeded random input --------------------------------------------------------------
# Moves, clicks (left and right) and keys anywhere in the picture, Escape
# among them: a run that ends is checked and the dog continued again.
step "random input (seed $seed, $random_seconds s)"
RANDOM="$seed"
keys=(a e k r s z 1 2 3 Return space BackSpace Tab Left Right Up Down F1 F5 Escape)
random_burst() {
  local args=() i
  for i in 1 2 3 4 5 6 7 8; do
    case $((RANDOM % 10)) in
      0|1|2) args+=(mousemove $(e2e_logical_to_screen $((RANDOM % 800)) $((RANDOM % 600)))) ;;
      3|4|5|6) args+=(mousemove $(e2e_logical_to_screen $((RANDOM % 800)) $((RANDOM % 600))) click 1) ;;
      7) args+=(click 3) ;;
      8|9) args+=(key "${keys[RANDOM % ${#keys[@]}]}") ;;
    esac
    args+=(sleep 0.0$((RANDOM % 9 + 1)))
  done
  xdotool "${args[@]}" 2>/dev/null
}
random_end=$((SECONDS + random_seconds))
bursts=0
while [ $SECONDS -lt $random_end ]; do
  # The options may have changed the screen mode: the window looked up again.
  bursts=$((bursts + 1))
  [ $((bursts % 10)) = 0 ] && e2e_running && e2e_remember_window
  if ! e2e_running; then
    e2e_wait_exit
    check_run "ended by random input"
    restarts=$((restarts + 1))
    start_menu
    road_continue || true
    continue
  fi
  random_burst
done
step "random input over: $restarts restarts"

# --- back to the main menu and Quit -------------------------------------------------------
step "quit"
e2e_running && e2e_remember_window
# Out of a screen over the game: Escape, or its exit (the bath's and the
# brushing's "leave", training's exit, a results' or the calendar's ok).
ways_out=("e2e_key Escape" "press 540 565" "e2e_key Escape" "press 745 40" "press 525 452" "press 560 505")
for i in $(seq 18); do
  e2e_running || break
  menu_shown && break
  if in_game; then to_menu; else eval "${ways_out[i % ${#ways_out[@]}]}"; sleep 1.5; fi
done
if ! e2e_running; then
  e2e_wait_exit
  check_run "ended on the way to the menu"
  start_menu
fi
press_then TYesOrNo 410 470 || fail "Quit: no question"   # Quit, then "yes"
press 320 360
e2e_wait_exit || fail "Quit: the game did not end"
check_run "Quit"
E2E_PID=""

# --- the texts' contrast: text-contrast.txt lists every text, worst first --------
text_contrast_report "$FURBEL_TEXT_CONTRAST" >"$E2E_WORK/text-contrast.txt"
e2e_check '[ -s "$E2E_WORK/text-contrast.txt" ]' "texts were rated"
unreadable="$(text_contrast_failures "$FURBEL_TEXT_CONTRAST")"
e2e_check '[ -z "$unreadable" ]' "every text stands out from what is behind it"
[ -n "$unreadable" ] && echo "$unreadable" | head -80
step "done: $runs runs"
e2e_finish
