#!/usr/bin/env bash
# The first run on a fresh account: the user folder is made with data/ and
# saves/, start-up prints its stage lines in order, and the game ends with 0.
source "$(dirname "$0")/harness.sh"
e2e_require_content
e2e_start_game

e2e_wait_stdout "Dzwieki i muzyka : " || E2E_FAILURES=$((E2E_FAILURES + 1))
# Once the main menu shows, Escape there ends the game at once with status 0.
e2e_wait_stdout "$(e2e_shown TMainMenu)" || E2E_FAILURES=$((E2E_FAILURES + 1))
e2e_key Escape
e2e_wait_exit

folder="$E2E_HOME/The-Furbel"
e2e_check '[ "$E2E_STATUS" = 0 ]' "exit status 0 (got $E2E_STATUS)"
e2e_check '[ -d "$folder/data" ] && [ -d "$folder/saves" ]' "user folder with data/ and saves/"
e2e_check '[ "$(head -1 "$E2E_OUT")" = "PROBA STWORZENIA FOLDERU: $folder" ]' \
  "the first line names the user folder"
stages=("PIERWSZE DANE : " "FONTY : " "Glowna gra : " "Glowne menu : " "Tematy dzwiekowe : "
        "Dog manager : " "Elementy 1 : " "Panele : " "Elementy 2 : " "Konkursy : " "Higiena : "
        "Wyniki konkursow : " "Pop'upy : " "Loady \(obiekty\) : " "Dzwieki i muzyka : ")
patterns=("^PROBA STWORZENIA FOLDERU: ")
for s in "${stages[@]}"; do patterns+=("^$s[0-9]+\$"); done
e2e_expect_in_order "${patterns[@]}" && echo "ok: the stage lines in order"
for s in "${stages[@]}"; do
  e2e_check '[ "$(grep -cE "^$s[0-9]+\$" "$E2E_OUT")" = 1 ]' "one line '$s'"
done
e2e_finish
