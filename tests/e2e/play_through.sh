#!/usr/bin/env bash
# A play-through of every screen the player can reach, then seeded random
# input, ending by the main menu's Quit: status 0 and, for a sanitized game,
# no sanitizer report on stderr. CI runs it in the sanitizer phase
# (scripts/test-all.sh) over the sanitized executable beside the normal
# build's content; by hand, over any build:
#   FURBEL_GAME=build/game/furbel FURBEL_GAME_DIR=build/game E2E_WORK=/tmp/play \
#     bash tests/e2e/play_through.sh
#   FURBEL_PLAY_SEED       the random input's seed (default 23)
#   FURBEL_PLAY_BURSTS     how many bursts of random input (default 200)
#   FURBEL_PLAY_BREED      the breed to play (its id, e.g. CHIHUAHUA; by
#                          default the ring's next after one turn)
#
# Wherever the road shows the dog it says where it stands ("PLACED DOG"
# lines, and the carousel's "FRONT DOG" and the naming's "NAMED DOG"); each
# is checked high enough and whole in the picture: 80 to 260 px in the
# house, the garden and on the walks (where it may still be coming in
# through a door), 120 or more in front on the carousel, on the naming
# rug and on the close-up screens, 60 or more on the track and the podium.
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
random_bursts="${FURBEL_PLAY_BURSTS:-200}"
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
# The screen that said last that it takes input is SCREEN.
last_screen_is() { [ "$(grep '^EKRAN : ' "$E2E_OUT" | tail -1)" = "$(e2e_shown "$1")" ]; }
# The in-game screen takes input again (it says so after every fade in and
# every screen it opened).
in_game() { last_screen_is TMainGame; }
# A click on a control: the pointer rests on it for a frame, then presses.
press() { e2e_click "$1" "$2" "${3:-1}"; }
# A press and the screen it opens, waited for.
press_then() { e2e_click_then "$(e2e_shown "$1")" "$2" "$3" "${4:-1}"; }
key_then() { e2e_key_then "$(e2e_shown "$1")" "$2"; }
shown_within() { e2e_shown_within "$@"; }
until_screen() { e2e_until_screen "$@" >/dev/null; }
# Leaves a screen by ACTION (eval'd) for the in-game screen, once it takes
# input again.
leave_to_game() {
  e2e_mark
  local n=$E2E_MARK
  eval "$1"
  e2e_wait_after "$n" "$(e2e_shown TMainGame)" >/dev/null ||
    { fail "stuck: '$1' does not lead back to the in-game screen"; return 1; }
}
# From the in-game screen to the main menu: the pause menu's "main" (saves).
to_menu() {
  key_then TPauza Escape || return 1
  press_then TMainMenu 405 324
}
# A change of place by an exit of the scene.
go_exit() {
  local n; e2e_mark; n=$E2E_MARK
  press "$1" "$2"
  expect_after "$n" "LOKACJA : $3"
  expect_after "$n" "$(e2e_shown TMainGame)"
}
# A place of the location chooser: category, tile.
go_place() {  # CATEGORY (its x and number) TILE_X TILE_Y PLACE
  local n; e2e_mark; n=$E2E_MARK
  open_chooser "$1" "$2"
  go_to_tile "$3" "$4"
  expect_after "$n" "LOKACJA : $5"
  expect_after "$n" "$(e2e_shown TMainGame)"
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
press_then TAutorzy 410 410 || fail "no credits"
key_then TMainMenu Escape || fail "the credits do not close"
press_then TOptions 410 350 || fail "no options"   # music one step down, then "ok"
press 260 200
e2e_wait_stdout "VOLUME : 0.800000012" || fail "options: no volume change"
press_then TMainMenu 400 445 || fail "the options do not close"

# --- a new dog -----------------------------------------------------------------
step "new game"
press_then TPanelNowejGry 410 290 || fail "no carousel"   # play: the carousel
e2e_mark; n=$E2E_MARK
press 630 400                  # the ring turns
expect_after "$n" "FRONT DOG : "
if [ -n "${FURBEL_PLAY_BREED:-}" ]; then
  for _ in $(seq 16); do
    grep -a "^FRONT DOG : " "$E2E_OUT" | tail -1 | grep -q "^FRONT DOG : $FURBEL_PLAY_BREED " && break
    e2e_mark; n=$E2E_MARK
    press 630 400
    expect_after "$n" "FRONT DOG : "
  done
  e2e_check 'grep -a "^FRONT DOG : " "$E2E_OUT" | tail -1 | grep -q "^FRONT DOG : $FURBEL_PLAY_BREED "' \
    "the carousel brings the $FURBEL_PLAY_BREED to the front"
fi
press_then TPanelEdycjiPsa 480 545 || fail "no naming screen"   # ok: naming
e2e_type r e k s || fail "naming: the name is not typed"
e2e_key_then "LOKACJA : OGROD" Return || fail "the new game is not in the garden"
e2e_wait_stdout "$(e2e_shown TMainGame)" || fail "the garden does not take input"

# --- the in-game controls ---------------------------------------------------------
step "in-game controls"
# The state icons stand in a column from y 450 up (as many as the dog has
# states): the lowest is always there, and opens its window.
until_screen TStatePopUp 'press 25 450' || fail "no state window"
leave_to_game 'e2e_key Escape'
press_then TPopUp 264 566 || fail "no refusal of the toys"   # toys: none owned yet
leave_to_game 'e2e_key Escape'

press_then TZakupy 96 566 || fail "no shop"
basket="$(count "000000000000000000000000000")"
take() { basket=$((basket + 1)); press "$1" "$2"; wait_count "000000000000000000000000000" $basket || fail "shop: $3 not taken"; }
take 140 200 food
take 140 293 water
e2e_click_then "KATEGORIA : 2" 374 110 || fail "shop: no cosmetics"
take 140 200 soap
take 140 293 brush
e2e_click_then "KATEGORIA : 5" 462 110 || fail "shop: no toys"
take 140 200 ball
take 140 293 rope
leave_to_game 'press 730 560'  # buy
wait_for 'grep -q "ZABAWKA SZNOR" "$save" 2>/dev/null' || fail "shop: nothing bought"

press_then TPrzedmioty 40 566 || fail "no belongings"
e2e_click_then "WYBRANO : " 226 169 || fail "belongings: the food is not picked"
leave_to_game 'e2e_key Escape'

press_then TPrzedmioty 264 566 || fail "no toy chooser"   # toys: the ball, used and thrown
e2e_click_then "WYBRANO : " 226 169 || fail "toys: the ball is not picked"
leave_to_game 'press 594 460'
step "ball thrown"
press 400 380
frames 25
press 400 300 3                # put away
frames 4

step "photo, calendar, album, jigsaw"
e2e_mark; n=$E2E_MARK
press 598 470                  # a photo; its sale offer, if any, declined
wait_for '[ -f "$(dirname "$save")/foto1.jpg" ]' || fail "no photo"
# The in-game screen goes on, or the offer comes up over it.
shown_within "$n" 40 TSprzedazFot && leave_to_game 'e2e_key Escape'
press_then TKalendarz 208 566 || fail "no calendar"
e2e_key Right                  # the next day: the calendar shows it
press_then TAparat 310 505 || fail "no album"
press_then TPuzzle 332 258 || fail "no jigsaw"   # a jigsaw of the first photo
e2e_click_then "PUZZEL : " 177 132 || fail "jigsaw: no piece selected"
press 289 132                  # the two pieces swapped
key_then TYesOrNo Escape || fail "jigsaw: no question to stop"
press_then TAparat 320 360 || fail "the jigsaw does not go back to the album"   # yes
press_then TKalendarz 772 30 || fail "the album does not go back to the calendar"
leave_to_game 'press 560 505'  # the calendar's ok

step "pause, save"
key_then TPauza Escape || fail "no pause menu"
before="$(stat -c %Y.%N "$save" 2>/dev/null)"
press_then TPopUp 405 216 || fail "pause: no message"   # save, its message
wait_for '[ "$(stat -c %Y.%N "$save" 2>/dev/null)" != "$before" ]' || fail "pause: not saved"
key_then TPauza Escape
leave_to_game 'e2e_key Escape'

step "training"
press_then TPoradaUczenia 320 566 || fail "no training"   # the dog called: the advice
press_then TPanelUczenia 400 455 || fail "training: the advice does not close"
press 650 535; press 350 535   # a command sequence
leave_to_game 'press 745 40'   # back to the garden

step "practice track"
press_then TTorCwiczen 690 190 || fail "no practice track"   # the track sign
press_then TKupnoAgility 560 40 || fail "no obstacle shop"
key_then TTorCwiczen Escape || fail "the obstacle shop does not close"
leave_to_game 'e2e_key Escape' # back to the garden

step "tug of war"
press_then TPrzedmioty 264 566 || fail "no toy chooser"   # toys: the rope
e2e_click_then "WYBRANO : " 323 169 || fail "toys: the rope is not picked"
press_then TPanelPrzeciagania 594 460 || fail "no tug of war"
e2e_wait_stdout "SZNUR : " || fail "tug of war: no pull"
leave_to_game 'press 540 565'  # its own "Leave", as its top line says

# --- out of the house -------------------------------------------------------------
step "places"
go_place $WALKS_CAT 200 280 PARK
go_place $WALKS_CAT 400 280 LAKA
go_place $WALKS_CAT 600 280 JEZIORO
open_chooser $CARE_CAT          # the vet: a look, then leave
e2e_mark; n=$E2E_MARK
go_to_tile 300 280
expect_after "$n" "$(e2e_shown TWeterynarz)" || fail "no vet"
leave_to_game 'press 440 505'
open_chooser $CARE_CAT          # the groomer
e2e_mark; n=$E2E_MARK
go_to_tile 500 280
expect_after "$n" "$(e2e_shown TKosmetyczka)" || fail "no groomer"
leave_to_game 'press 320 565'
go_place $HOME_CAT 500 370 OGROD

# --- in the house -------------------------------------------------------------------
step "house"
go_exit 80 300 SALON
press_then TPanelTrofeow 545 52 || fail "no trophy shelf"
leave_to_game 'e2e_key Escape'
go_exit 82 300 KUCHNIA
press_then TPrzedmioty 655 186 || fail "no fridge"
leave_to_game 'e2e_key Escape'
go_exit 770 300 SALON
go_exit 770 300 Sypialnia
press_then TEkranSnu 566 295 || fail "no sleep"   # the basket: a night's sleep, a click wakes
e2e_mark; n=$E2E_MARK
press 400 300
expect_after "$n" "LOKACJA : Sypialnia"
expect_after "$n" "$(e2e_shown TMainGame)"
go_exit 400 92 LAZIENKA
press_then TKapiel 275 85 || fail "no bath"   # the tub: a bath with the soap
press 400 300
leave_to_game 'press 540 565'  # its exit
press_then TSzczotkowanie 505 357 || fail "no brushing"   # the rug
press 400 108   # its advice's ok, over the shelf
leave_to_game 'press 540 565'

# --- contests, each on its day, and the trick bar -----------------------------------
# contest_day KIND: the dog continued from the saved dogs with KIND today
# (0 beauty, 1 agility, 2 obedience); before the first, it learns three tricks.
contest_day() {
  to_menu
  [ "$1" = 0 ] && give_tricks
  road_today "$1" 0
  sed -i -E 's/^(\s*)potrzeba([678]) = .*/\1potrzeba\2 = 100.000000/' "$ROAD_SAVE"
  e2e_mark
  local n=$E2E_MARK
  road_continue || fail "the saved dog is not continued"
  expect_after "$n" "$(e2e_shown TMainGame)"
}
step "beauty show"
contest_day 0
press 410 35                   # the trick bar: the first trick
frames 25
e2e_mark; n=$E2E_MARK
enter_contest
expect_after "$n" "$(e2e_shown TKonkursPieknosci)"
press 400 460                  # start: the treats fall
start=$SECONDS
until grep -q "MIEJSCE : " "$E2E_OUT" || [ $((SECONDS - start)) -ge "$E2E_STEP_LIMIT" ] || ! e2e_running; do
  for x in 60 150 240 330 420 490; do e2e_click "$x" 320; done
done
grep -q "MIEJSCE : " "$E2E_OUT" || fail "beauty: no results"
expect_after "$n" "$(e2e_shown TWynikiKonkursuPieknosci)"
press 525 452                  # results' ok: the podium
road_podium_award
expect_after "$n" "$(e2e_shown TMainGame)"

step "obedience trial"
contest_day 2
e2e_mark; n=$E2E_MARK
enter_contest
# Its help opens once the contest has faded in; an Escape before that would
# ask to leave. The rivals' breeds load first, slowly in a sanitized game.
expect_after "$n" "$(e2e_shown TKonkursPosluszenstwa)"
e2e_key Escape                 # its help
n="$(count "ANIM TIME")"
e2e_mark; from=$E2E_MARK
# The first icon in the ring answered with its button, then the results at once.
e2e_next_line "$from" '^W KOLE : ' && { read -r _ _ _ _ x y <<<"$E2E_LINE"; e2e_click_fast "$x" "$y"; }
e2e_wait_count "ANIM TIME" $((n + 1)) >/dev/null
e2e_check '[ "$(count "ANIM TIME")" -gt "$n" ]' "obedience: the dog performed"
e2e_key o
expect_after "$from" "$(e2e_shown TWynikiKonkursuPosluszenstwa)" || fail "obedience: no results"
e2e_mark; n=$E2E_MARK
press 525 452                  # their ok: the podium, or the game
e2e_wait_count "^(POZIOM : |EKRAN : TMainGame$)" 1 "$n" regex >/dev/null
grep -q "POZIOM : " <(tail -n +"$from" "$E2E_OUT") && road_podium_award "$from"
expect_after "$from" "$(e2e_shown TMainGame)"

step "agility contest"
contest_day 1
e2e_mark; n=$E2E_MARK
enter_contest
expect_after "$n" "$(e2e_shown TKonkursAgility)"
press 400 460                  # the help's ok: the race
e2e_wait_stdout "SX : " || fail "agility: no race"
agility_from="$(e2e_lines)"
road_agility_race
grep -q "OSTATNIA PRZESZKODA" "$E2E_OUT" || fail "agility: the race did not end"
grep -q "POZIOM : " <(tail -n +"$agility_from" "$E2E_OUT") && road_podium_award "$agility_from"
road_after_race || fail "agility: the game does not come back"
e2e_check 'grep -q "konkurs = 1, 0, 1" "$ROAD_SAVE"' "agility: held, as the save says"

# --- seeded random input --------------------------------------------------------------
# Moves, clicks (left and right) and keys anywhere in the picture, Escape
# among them: a run that ends is checked and the dog continued again.
step "the dog's sizes"
# "... x0 y0 x1 y1 facing|away" ends every such line: LOW to HIGH px high
# and, unless it may be walking in through a door (ROOM), whole.
sized() {  # LINE LOW HIGH [ROOM]
  local room="${4:-}"
  set -- $(echo "$1" | awk '{print $(NF-4), $(NF-3), $(NF-2), $(NF-1)}') "$2" "$3"
  [ "$#" -eq 6 ] && [ $(($4 - $2)) -ge "$5" ] && [ $(($4 - $2)) -le "$6" ] || return 1
  if [ -n "$room" ]; then
    [ "$3" -gt 0 ] && [ "$1" -lt 800 ] && [ "$4" -gt 0 ] && [ "$2" -lt 600 ]
  else
    [ "$1" -ge 0 ] && [ "$2" -ge 0 ] && [ "$3" -le 800 ] && [ "$4" -le 600 ]
  fi
}
while IFS= read -r line; do
  case "$line" in
    "PLACED DOG : OGROD "*|"PLACED DOG : SALON "*|"PLACED DOG : KUCHNIA "*|"PLACED DOG : LAZIENKA "*|\
      "PLACED DOG : Sypialnia "*|"PLACED DOG : PARK "*|"PLACED DOG : LAKA "*|"PLACED DOG : JEZIORO "*)
      low=80 high=260 room=room ;;
    "PLACED DOG : TOR "*|"PLACED DOG : PODIUM"*) low=60 high=600 room= ;;
    *) low=120 high=600 room= ;;
  esac
  what="whole and"; [ -n "$room" ] && what="in the picture and"
  e2e_check 'sized "$line" $low $high $room' "$what $low to $high px high: $line"
done < <(grep -a "^PLACED DOG : \|^FRONT DOG : \|^NAMED DOG : " "$E2E_OUT" | sort -u)
for family in "FRONT DOG" "NAMED DOG" "PLACED DOG : OGROD" "PLACED DOG : UCZENIE" "PLACED DOG : TOR" \
  "PLACED DOG : PRZECIAGANIE" "PLACED DOG : WETERYNARZ" "PLACED DOG : KOSMETYCZKA" "PLACED DOG : KOSZYK" \
  "PLACED DOG : WANNA" "PLACED DOG : DYWANIK" "PLACED DOG : PODIUM1"; do
  e2e_check 'grep -aq "^$family " "$E2E_OUT"' "the road showed the dog: $family"
done

step "random input (seed $seed, $random_bursts bursts)"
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
bursts=0
while [ $bursts -lt "$random_bursts" ]; do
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
# Each way is tried until a screen says it is shown, or for 60 polls.
ways_out=("e2e_key Escape" "press 540 565" "e2e_key Escape" "press 745 40" "press 525 452" "press 560 505")
for i in $(seq 24); do
  e2e_running || break
  last_screen_is TMainMenu && break
  e2e_mark; n=$E2E_MARK
  if in_game; then e2e_key Escape
  elif last_screen_is TPauza; then press 405 324
  else eval "${ways_out[i % ${#ways_out[@]}]}"
  fi
  shown_within "$n" 60 || true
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
