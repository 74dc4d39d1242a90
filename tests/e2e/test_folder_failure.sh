#!/usr/bin/env bash
# A user folder that cannot be made: the message names it and the game ends
# with status 1 before opening its window.
source "$(dirname "$0")/harness.sh"
e2e_require_content
mkdir -p "$E2E_HOME"
touch "$E2E_HOME/The-Furbel"   # a file where the folder should be
e2e_start_game
e2e_wait_exit 60

e2e_check '[ "$E2E_STATUS" = 1 ]' "exit status 1 (got $E2E_STATUS)"
e2e_check 'grep -qF "Nie udało mi się stworzyć folderu: '"'"'$E2E_HOME/The-Furbel'"'"' !" "$E2E_ERR"' \
  "the message names the folder"
e2e_check '! grep -q "PIERWSZE DANE" "$E2E_OUT"' "start-up stops at the folder"
e2e_finish
