#!/usr/bin/env bash
# The vet with two prepared saved dogs, continued from the main menu with
# real X input: a poisoned dog at noon is cured (the disease leaves the save
# file, the price is taken from its money), and at 19:00 the vet is closed:
# the chooser says so and stays. The second dog stands behind the kennel:
# the kennel's front, drawn over it, is as dark as the garden at that hour.
source "$(dirname "$0")/harness.sh"
e2e_require_content
source "$(dirname "$0")/outings_lib.sh"

saves="$E2E_HOME/The-Furbel/saves"
REKS=114-101-107-115 AZOR=97-122-111-114  # the folder codes of "reks" and "azor"

# A saved beagle in the garden with 500 money at HOUR:00 of day 1 and the
# diseases given (ids, space-separated); where it stands from POS (x, y, z).
write_dog() {
  local name="$1" code="$2" hour="$3" diseases k=0 list=""
  shift 3
  for diseases in "$@"; do
    k=$((k + 1))
    list="$list"$'\t\t\t'"choroba$k = \"$diseases\""$'\n'
  done
  mkdir -p "$saves/$code"
  cat >"$saves/$code/save.dat" <<EOF
save {
	dog {
		standard {
			name = "$name"
			rasa = "BEAGLE"
			lokacja = "OGROD"
		}

		model {
			pozycja = ${POS:-0.00000000, 0.00000000, 0.00000000}
			docelowa = 0.00000000, 0.00000000, 0.00000000
			rotacja = 0.00000000, 0.00000000, 0.00000000
			rotacja = 0.00000000, 0.00000000, 0.00000000
			animacja = "0.00000000", "null"
			scale = 0.600000024
		}

		sztuczki {
			nauka {
				i = 0
				}
			znane {
				i = 0
				}
		}
		potrzeby {
			potrzeba1 = 90.0000000
			potrzeba2 = 90.0000000
			potrzeba3 = 90.0000000
			potrzeba4 = 90.0000000
			potrzeba5 = 90.0000000
			potrzeba6 = 90.0000000
			potrzeba7 = 90.0000000
			potrzeba8 = 0.00000000
		}
		cechy {
			cecha1 = 50.0000000
			cecha2 = 50.0000000
			cecha3 = 50.0000000
			cecha4 = 50.0000000
			cecha5 = 50.0000000
		}
		wrodzoneCechy {
			cecha1 = 50.0000000
			cecha2 = 50.0000000
			cecha3 = 50.0000000
			cecha4 = 50.0000000
			cecha5 = 50.0000000
		}
		Choroby {
			i = $k
${list}		}
		specjalne {
			niezadowolenie = 600.000000
			wyspanie = 0.00000000
			zaniedbanie = 0.00000000
			przetrenowanie = 0.00000000
			glasknie = 0.00000000
			wytrenowanie = 0.00000000

			ostatnieBadanie = 150
			ostatnieSzczepienie = 120
		}
	}
	time {
		data = 1, 0, $hour
		konkurs = 2, 0, 0
		units = 600
		bylSpacer = 0
		bylTor = 0
		byloGlaskanie = 0
		bylaZabawa = 0
			dzien1 = 0, 0, 0
			dzien2 = 1, 0, 0
			dzien3 = 0, 0, 0
			dzien4 = 1, 0, 0
	}
		game {
			kasa = 500
			prices = 10
			poziom = 0, 0, 0
		}

	locationStuff {
		SALON = "SZAFKA-SALON"
		KUCHNIA = "LODOWKA"
		LAZIENKA = "WANNA SZAFKA-LAZIENKA DYWANIK"
		Sypialnia = "KOSZYK"
		OGROD = ""
		PARK = ""
		LAKA = ""
		JEZIORO = ""
		WETERYNARZ = ""
		KOSMETYCZKA = ""
		KONKURSPIEKNOSCI = ""
		KONKURSPOSLUSZENSTWA = ""
		KONKURSAGILITY = ""
	}
	track {
		t1 = "(EMPTY)"
		t2 = "(EMPTY)"
		t3 = "(EMPTY)"
		t4 = "(EMPTY)"
		t5 = "(EMPTY)"
		t6 = "(EMPTY)"
		t7 = "(EMPTY)"
		t8 = "(EMPTY)"
		t9 = "(EMPTY)"
		t10 = "(EMPTY)"
	}
	stuff {
		i = 0
	}
		kalendarz {
			i = 1
			day1 {
				txt = ""
				nr = 1
				fotki = 0
			}
		}

	Fotos { 
		i = 0
		aparat = 10
	} 
	trofea {
		i = 0
	}
}
EOF
}
write_dog reks $REKS 12 zatrucie
POS="-250.000000, 0.00000000, 300.000000" write_dog azor $AZOR 19   # behind the kennel
printf 'dogs {\n\ti = 2\n\tdog1 {\n\t\tname = "reks"\n\t\turl = "%s/%s"\n\t\t}\n\tdog2 {\n\t\tname = "azor"\n\t\turl = "%s/%s"\n\t\t}\n} \n' \
  "$saves" $REKS "$saves" $AZOR >"$saves/dogs.dat"

# Continues the dog of list line $1 (1-based) from the main menu.
continue_dog() {
  e2e_click_then "$(e2e_shown TPanelWyboruPsa)" 410 290 || fail "no saved dogs"  # play
  e2e_click 400 $((150 + 30 * $1))
  e2e_click 550 485           # wybierz
}
back_to_menu() {
  e2e_until_screen TPauza "e2e_click 772 28" || fail "no pause menu"
  e2e_click_then "$(e2e_shown TMainMenu)" 405 324 || fail "no main menu"
}

e2e_start_game
e2e_wait_stdout "$(e2e_shown TMainMenu)" || fail "no menu"
remember_window

# --- the poisoned dog at noon ---------------------------------------------------
save="$saves/$REKS/save.dat"
n="$(out_lines)"
continue_dog 1
wait_after "$n" "LOKACJA : OGROD"
frames 12
noon="$(shot garden_noon)"
open_chooser $CARE_CAT
n="$(out_lines)"
go_to_tile 300 280
wait_after "$n" "$(e2e_shown TWeterynarz)"
buy_treatment 60 290    # tummy medicine
shot vet_cure >/dev/null
e2e_click 440 505       # leave
wait_for '[ "$(kasa_in "$save")" = "450" ]'
e2e_check 'sed -n "/Choroby {/,/}/p" "$save" | grep "i = 0" >/dev/null' "vet: the poisoning is gone from the save"
e2e_check '! grep "zatrucie" "$save" >/dev/null' "vet: no disease is saved"
e2e_check '[ "$(kasa_in "$save")" = "450" ]' "vet: the cure's 50 are taken (saved: $(kasa_in "$save"))"

# --- the other dog at 19:00 -------------------------------------------------------
back_to_menu
n="$(out_lines)"
continue_dog 2
wait_after "$n" "PLACED DOG : OGROD "
evening="$(shot garden_evening)"   # at once: the dog still where it was saved
placed="$(tail -n +$((n + 1)) "$E2E_OUT" | grep -m1 '^PLACED DOG : OGROD ')"
read -r _ _ _ _ x0 _ _ y1 _ <<<"$placed"
e2e_check '[ "${x0:-999}" -lt 320 ] && [ "${y1:-999}" -lt 302 ]' "evening: the dog stands behind the kennel ($placed)"
# Darkness 0.35 at 19:00: the kennel's roof, wall and door keep 65 % of
# their noon colour, as the grass does; drawn by day they would keep it all.
darker() { set -- $(lpix "$evening" "$1" "$2") $(lpix "$noon" "$1" "$2"); [ $(( ($1 + $2 + $3) * 100 )) -lt $(( ($4 + $5 + $6) * 80 )) ]; }
for xy in "245 215" "200 260" "245 290" "400 400"; do
  e2e_check "darker $xy" "evening: the garden and the kennel over the dog are dark at $xy"
done
frames 12
open_chooser $CARE_CAT
e2e_click_then "WYBRANO : " 300 280 || fail "the vet is not picked"
picked="$(shot vet_picked_late)"
n="$(out_lines)"
click_again             # and again: refused at 19:00
wait_after "$n" "$(e2e_shown TPopUp)"
refusal="$(shot vet_refused)"
e2e_check '! same_pixel "$picked" "$refusal" 400 260' "late vet: the refusal is shown"
e2e_key_then "$(e2e_shown TPanelLokacji)" Escape || fail "the message stays"  # the message
after="$(shot vet_refused_closed)"
e2e_check 'same_pixel "$picked" "$after" 150 160' "late vet: the chooser stays, no vet"
n="$(out_lines)"
e2e_key Escape          # the chooser, which saves
wait_after "$n" "LOKACJA : OGROD"
e2e_check '[ "$(kasa_in "$saves/$AZOR/save.dat")" = "500" ]' "late vet: no money is taken"
e2e_finish
