#!/usr/bin/env bash
# A new dog's first save killed at each of its steps (the game kills itself
# there with SIGKILL, as a power cut would: FURBEL_KILL_NEW_DOG_AT). The next
# start either lists the dog with its whole save ("play" opens the saved dogs
# screen) or shows no trace of it ("play" opens the carousel, no folder is
# left, and the name makes a new dog again).
source "$(dirname "$0")/harness.sh"
e2e_require_content

saves="$E2E_HOME/The-Furbel/saves"
reks="$saves/114-101-107-115"

for case in "marked gone" "folder gone" "save listed" "index listed"; do
  set -- $case
  step=$1 want=$2
  rm -rf "$E2E_HOME/The-Furbel"
  export FURBEL_KILL_NEW_DOG_AT=$step
  e2e_start_game
  unset FURBEL_KILL_NEW_DOG_AT
  e2e_wait_stdout "$(e2e_shown TMainMenu)" || fail "$step: the menu"
  e2e_click_then "$(e2e_shown TPanelNowejGry)" 410 290 || fail "$step: the carousel"
  e2e_click_then "$(e2e_shown TPanelEdycjiPsa)" 480 545 || fail "$step: the naming screen"
  e2e_type r e k s || fail "$step: the name"
  e2e_key Return || true  # the game dies in the save this key starts
  e2e_wait_exit || fail "$step: the kill"
  e2e_check '[ "$E2E_STATUS" = 137 ]' "$step: killed in the first save (status $E2E_STATUS)"

  e2e_start_game
  e2e_wait_stdout "$(e2e_shown TMainMenu)" || fail "$step: the next start's menu"
  if [ "$want" = listed ]; then
    e2e_click_then "$(e2e_shown TPanelWyboruPsa)" 410 290 || fail "$step: the saved dogs screen"
    e2e_check 'grep -q "name = \"reks\"" "$saves/dogs.dat" && grep -q "name = \"reks\"" "$reks/save.dat" &&
      [ "$(tail -n 2 "$reks/save.dat" | head -1)" = "}" ]' "$step: the dog is listed with its whole save"
  else
    e2e_click_then "$(e2e_shown TPanelNowejGry)" 410 290 || fail "$step: the carousel again"
    e2e_check '[ ! -e "$reks" ] && ! grep -q reks "$saves/dogs.dat"' "$step: no trace of the dog"
  fi
  e2e_check '[ -z "$(ls "$saves" | grep -v "^dogs.dat$" | grep -v "^114-101-107-115$")" ]' \
    "$step: no marker or other file left in saves/"
  kill -TERM "$E2E_PID" 2>/dev/null
  e2e_wait_exit || fail "$step: the quit"
  e2e_check '[ "$E2E_STATUS" = 0 ]' "$step: the next run quits with status 0 (got $E2E_STATUS)"
done
e2e_finish
