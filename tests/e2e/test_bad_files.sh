#!/usr/bin/env bash
# Bad files in the program folder end the game with a message that names the
# file and what is wrong, and with the designed status: an uncaught error 255
# (a damaged model, a missing text file), a fatal one 1 (a breed catalogue
# with no breed, a screen file without a button its screen waits for). Each
# run uses a program folder of its own: the executable and the content, with
# the one file spoiled.
source "$(dirname "$0")/harness.sh"
e2e_require_content

prog="$E2E_WORK/program"
mkdir -p "$prog"
cp "$FURBEL_GAME" "$prog/furbel"
ln -s "$FURBEL_GAME_DIR/fonts" "$FURBEL_GAME_DIR/sfx" "$prog/"
FURBEL_GAME="$prog/furbel"

# Fresh copies of data/ and txt/, gfx/ linked entry by entry (gfx/3d too).
fresh_content() {
  rm -rf "$prog/data" "$prog/txt" "$prog/gfx"
  cp -r "$FURBEL_GAME_DIR/data" "$FURBEL_GAME_DIR/txt" "$prog/"
  mkdir -p "$prog/gfx/3d"
  for f in "$FURBEL_GAME_DIR"/gfx/*; do [ "$(basename "$f")" = 3d ] || ln -s "$f" "$prog/gfx/"; done
  for f in "$FURBEL_GAME_DIR"/gfx/3d/*; do ln -s "$f" "$prog/gfx/3d/"; done
}
# run WHAT STATUS MESSAGE-REGEX: the game ends by itself, on its message.
run() {
  want_status="$2" want_message="$3"
  e2e_start_game
  e2e_wait_exit 120 || E2E_FAILURES=$((E2E_FAILURES + 1))
  e2e_check '[ "$E2E_STATUS" = "$want_status" ]' "$1: status $2 (got $E2E_STATUS)"
  e2e_check 'grep -qE -- "^The Furbel: $want_message" "$E2E_ERR"' "$1: the message names the file"
}

fresh_content
rm "$prog/gfx/3d/cien.b3d" && echo "not a model" >"$prog/gfx/3d/cien.b3d"
run "damaged model" 255 "Invalid b3d file: gfx/3d/cien.b3d"

fresh_content
rm "$prog/txt/main.txt"
run "missing text file" 255 "Error reading from stream: txt/main.txt"

fresh_content
printf 'rasy {\n\tilosc = 4\n}\n' >"$prog/data/rasy.dat"
run "no breed" 1 "data/rasy.dat: .*no dog breed"
e2e_check 'grep -qF " >> BLAD! << : data/rasy.dat" "$E2E_OUT"' "no breed: the fatal line on stdout"

# The main menu without its "play" button: the first pass that asks for it.
fresh_content
awk '/^BUTTON play /{skip=1} !skip{print} skip&&/^}/{skip=0}' "$FURBEL_GAME_DIR/data/gui_mainMenu.gui" \
  >"$prog/data/gui_mainMenu.gui"
run "menu without play" 1 'data/gui_mainMenu.gui: the screen needs the widget "play"'
e2e_finish
