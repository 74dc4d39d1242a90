#!/usr/bin/env bash
# Bad files in the program folder end the game with a message that names the
# file and what is wrong, and with the designed status: an uncaught error 255
# (a damaged or truncated model, a missing text file), a fatal one 1 (a breed
# catalogue with no breed, a screen file without a button its screen waits
# for, an empty or garbled in-game screen file; an empty or garbled catalogue
# is named too, and a cut animation catalogue is told once a missing name
# while the game goes on). Each run uses a program
# folder of its own: the executable and the content, with the one file
# spoiled. A damaged index in the user folder does not stop the game.
source "$(dirname "$0")/harness.sh"
e2e_require_content

prog="$E2E_WORK/program"
mkdir -p "$prog"
cp "$FURBEL_GAME" "$prog/furbel"
ln -s "$FURBEL_GAME_DIR/fonts" "$FURBEL_GAME_DIR/sfx" "$prog/"
FURBEL_GAME="$prog/furbel"

# Fresh copies of data/ and txt/, gfx/ linked entry by entry (gfx/3d and
# gfx/psy too).
fresh_content() {
  local sub f
  rm -rf "$prog/data" "$prog/txt" "$prog/gfx"
  cp -r "$FURBEL_GAME_DIR/data" "$FURBEL_GAME_DIR/txt" "$prog/"
  mkdir -p "$prog/gfx/3d" "$prog/gfx/psy"
  for f in "$FURBEL_GAME_DIR"/gfx/*; do
    case "$(basename "$f")" in 3d | psy) ;; *) ln -s "$f" "$prog/gfx/" ;; esac
  done
  for sub in 3d psy; do
    for f in "$FURBEL_GAME_DIR/gfx/$sub"/*; do ln -s "$f" "$prog/gfx/$sub/"; done
  done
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

# The first breed's model cut short: its last chunk runs past the end of the
# file. Breed models are read when a dog of the breed is first shown: "play"
# in the menu shows the first breed in the carousel.
fresh_content
model="$(sed -n 's/^[[:space:]]*mesh = "\(gfx\/psy\/[^"]*\)"/\1/p' "$FURBEL_GAME_DIR/data/rasy.dat" | head -1)"
rm "$prog/$model" && head -c 40000 "$FURBEL_GAME_DIR/$model" >"$prog/$model"
e2e_start_game
e2e_wait_stdout "$(e2e_shown TMainMenu)" || E2E_FAILURES=$((E2E_FAILURES + 1))
e2e_click 410 290
e2e_wait_exit || E2E_FAILURES=$((E2E_FAILURES + 1))
e2e_check '[ "$E2E_STATUS" = 255 ]' "truncated model: status 255 (got $E2E_STATUS)"
e2e_check 'grep -qF -- "The Furbel: Invalid b3d file: $model" "$E2E_ERR"' "truncated model: the message names the file"

fresh_content
rm "$prog/txt/main.txt"
run "missing text file" 255 "Error reading from stream: txt/main.txt"

# Catalogues that name their text file: empty, it names no file and the data
# file itself is named; garbled, the data file is named beside whatever the
# bytes named.
fresh_content
: >"$prog/data/elementy.dat"
run "empty catalogue" 255 "Error reading from stream: data/elementy.dat names no text file at elementy::txt"
fresh_content
head -c 3000 "$FURBEL_GAME_DIR/$model" >"$prog/data/choroby.dat"
run "garbled catalogue" 255 "Error reading from stream: .*data/choroby.dat"

# The animation catalogue cut in half: a new dog's tasks ask for animations
# it lacks every frame; each missing name is told once and the game goes on.
fresh_content
head -c "$(($(wc -c <"$FURBEL_GAME_DIR/data/animacje.dat") / 2))" "$FURBEL_GAME_DIR/data/animacje.dat" \
  >"$prog/data/animacje.dat"
rm -rf "$E2E_HOME/The-Furbel"
e2e_start_game
e2e_wait_stdout "$(e2e_shown TMainMenu)" || E2E_FAILURES=$((E2E_FAILURES + 1))
e2e_new_dog r e k s || E2E_FAILURES=$((E2E_FAILURES + 1))
e2e_wait_until 'grep -q "There is no animation called" "$E2E_ERR"' || E2E_FAILURES=$((E2E_FAILURES + 1))
e2e_game_frames 300 || E2E_FAILURES=$((E2E_FAILURES + 1))
e2e_check '[ -z "$(grep -o "There is no animation called .*" "$E2E_ERR" | sort | uniq -d)" ]' \
  "cut animations: each missing name is told once"
kill -TERM "$E2E_PID" 2>/dev/null
e2e_wait_exit 60 || E2E_FAILURES=$((E2E_FAILURES + 1))
e2e_check '[ "$E2E_STATUS" = 0 ]' "cut animations: the game goes on and quits with status 0 (got $E2E_STATUS)"

fresh_content
printf 'rasy {\n\tilosc = 4\n}\n' >"$prog/data/rasy.dat"
run "no breed" 1 "data/rasy.dat: .*no dog breed"
e2e_check 'grep -qF " >> BLAD! << : data/rasy.dat" "$E2E_OUT"' "no breed: the fatal line on stdout"

# The main menu without its "play" button: the first pass that asks for it.
fresh_content
awk '/^BUTTON play /{skip=1} !skip{print} skip&&/^}/{skip=0}' "$FURBEL_GAME_DIR/data/gui_mainMenu.gui" \
  >"$prog/data/gui_mainMenu.gui"
run "menu without play" 1 'data/gui_mainMenu.gui: the screen needs the widget "play"'

# The in-game screen's file declares the fonts the later files name: empty,
# it is named itself; garbled, it is named with a short, printable excerpt.
fresh_content
: >"$prog/data/gui_main.gui"
run "empty in-game screen file" 1 'data/gui_main.gui: the screen needs the widget "main"'
fresh_content
head -c 3000 "$FURBEL_GAME_DIR/$model" >"$prog/data/gui_main.gui"
run "garbled in-game screen file" 1 '.*data/gui_main.gui'
# The sound device opens while the files load: on a machine without one the
# sound libraries may have said so first, in lines of their own.
grep -v -E '^(ALSA lib |AL lib: )' "$E2E_ERR" >"$E2E_WORK/own-stderr.txt"
e2e_check 'own="$E2E_WORK/own-stderr.txt"; [ "$(grep -c "^The Furbel: " "$own")" = 1 ] &&
  ! LC_ALL=C grep -q "[^ -~]" "$own" && [ "$(wc -c <"$own")" -lt 300 ]' "garbled in-game screen file: a short, printable message"

# An index claiming a billion dogs over three sparse entries: the game starts
# at once and keeps it, as the index it is.
fresh_content
saves="$E2E_HOME/The-Furbel/saves"
mkdir -p "$saves"
{
  printf 'dogs {\n\ti = 1000000000\n'
  for k in 1 7 1000000000; do printf '\tdog%s {\n\t\tname = "Dog%s"\n\t\turl = "x"\n\t\t}\n' "$k" "$k"; done
  printf '} \n\n'
} >"$saves/dogs.dat"
e2e_start_game
e2e_wait_stdout "VOLUME : " 120 || E2E_FAILURES=$((E2E_FAILURES + 1))
kill -TERM "$E2E_PID" 2>/dev/null
e2e_wait_exit 60 || E2E_FAILURES=$((E2E_FAILURES + 1))
e2e_check '[ "$E2E_STATUS" = 0 ] && [ ! -e "$saves/dogs.dat.damaged" ] && grep -q "Dog1000000000" "$saves/dogs.dat"' \
  "sparse index: the game starts and keeps it"
e2e_finish
