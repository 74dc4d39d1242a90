#!/usr/bin/env bash
# A screenshot set of the game's screens for looking at them in one glance
# (not a test): the menu, the breed carousel (and after a turn), the naming
# screen, the garden and the rooms of the house reached through their exits.
#   scripts/screenshots.sh [build folder] [output folder]
# Writes one PNG per screen and all of them on sheet.png.
set -uo pipefail
build=$(cd "${1:-build}" && pwd)
out=$(mkdir -p "${2:-screenshots}" && cd "${2:-screenshots}" && pwd)
export FURBEL_GAME="$build/game/furbel" FURBEL_GAME_DIR="$build/game" E2E_WORK="$out/run"
source "$(dirname "$0")/../tests/e2e/harness.sh"
e2e_require_content

take() { sleep "$2"; e2e_screenshot "$1" >/dev/null; convert "$E2E_WORK/$1.png" "$out/$1.png"; echo "$out/$1.png"; }
place() { grep '^LOKACJA : ' "$E2E_OUT" | tail -1 | cut -d' ' -f3; }
# Clicks an exit button and waits until the location has changed.
go() {
  local from start=$SECONDS
  from="$(place)"
  e2e_move 400 450
  sleep 0.5
  e2e_click "$1" "$2"
  until [ "$(place)" != "$from" ]; do
    [ $((SECONDS - start)) -ge 40 ] && { echo "no way out of $from at $1,$2"; return 1; }
    sleep 0.2
  done
  take "$(printf '%02d' "$3")_$(place)" 3
}

e2e_start_game
e2e_wait_stdout "VOLUME : " 120
take 01_menu 3
e2e_click 410 290
take 02_carousel 2
e2e_click 630 400
take 03_carousel_turned 1.5
e2e_click 480 545
take 04_naming 2
e2e_key r e k s Return
e2e_wait_stdout "LOKACJA : " 30
take "05_$(place)" 3
go 80 300 6 && go 80 300 7 && go 770 300 8 && go 770 300 9 && go 400 92 10
montage -geometry 400x300+4+4 -tile 4x "$out"/[0-9]*.png "$out/sheet.png"
echo "$out/sheet.png"
