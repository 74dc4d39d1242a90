#!/bin/sh
# Contact sheets and screen mock-ups of the generated pictures, for looking
# at them: contact-sheets.sh <program folder> <output folder>
# The mock-ups put the pictures where the screens draw them (first cell of
# each button strip, window frames stretched as the game stretches them).
set -eu
game=$1
out=$2
mkdir -p "$out"
g=$game/gfx

montage -background '#7a9a7a' -geometry 96x96+4+4 -tile 10x \
  "$g"/kursory/*.png "$g"/particles/*.png "$g"/gui/loading/kropa*.png "$g"/gui/opcje/kropa*.png \
  "$g"/elementy/*.png "$g"/gui/mainmenu/lapa.png "$out/small-pictures.png"
montage -background '#7a9a7a' -geometry +4+4 -tile 2x \
  "$g"/gui/main/b_*.png "$g"/gui/mainmenu/b_*.png "$g"/gui/dialog/b_*.png "$g"/gui/pauza/b_*.png \
  "$g"/gui/opcje/b_*.png "$out/button-strips.png"
montage -geometry 400x300+3+3 -tile 4x "$g"/lokacje/*.jpg "$out/locations.png"
montage -background '#f3e2c2' -geometry 80x80+4+4 -tile 12x "$g"/przedmioty/*.png "$g"/zabawki/*.png \
  "$g"/trofea/*.png "$g"/stany/*.png "$g"/sztuczki/*.png "$g"/konkursy/pieknosci/[0-9]*.png "$out/items-states-tricks.png"
montage -background '#9ccc65' -geometry +4+4 -tile 6x "$g"/agility/*.png "$g"/wyposazenie/[!k]*.png "$out/track-equipment.png"
montage -geometry 320x240+3+3 -tile 4x "$g"/gui/zakupy/back.jpg "$g"/gui/kapiel/main*.jpg "$g"/lokacje/dywanik.jpg \
  "$g"/lokacje/spanie*.jpg "$g"/gui/uczenie/trawa-nowa.jpg "$g"/gui/mainMenu/nowaGra.png "$g"/gui/mainmenu/pies.png \
  "$g"/gui/galeria/tlo_album.png "$g"/gui/puzzle/laka.jpg "$g"/gui/trofea/back.jpg "$g"/lokacje/podium.jpg \
  "$g"/konkursy/pieknosci/_back.jpg "$g"/konkursy/posluszenstwa/back.png "$out/activity-backgrounds.png"

# frame STYLE X Y W H -> a composite argument list drawing window frame N = style + 1
frame() {
  n=$(($1 + 1)); x=$2; y=$3; w=$4; h=$5; d=$g/gui/window
  c=24; m=$((w - 2 * c)); v=$((h - 2 * c))
  echo "( $d/lg$n.png ) -geometry +$x+$y -composite"
  echo "( $d/g$n.png -resize ${m}x24! ) -geometry +$((x + c))+$y -composite"
  echo "( $d/pg$n.png ) -geometry +$((x + w - c))+$y -composite"
  echo "( $d/l$n.png -resize 24x${v}! ) -geometry +$x+$((y + c)) -composite"
  echo "( $d/s$n.png -resize ${m}x${v}! ) -geometry +$((x + c))+$((y + c)) -composite"
  echo "( $d/p$n.png -resize 24x${v}! ) -geometry +$((x + w - c))+$((y + c)) -composite"
  echo "( $d/ld$n.png ) -geometry +$x+$((y + h - c)) -composite"
  echo "( $d/d$n.png -resize ${m}x24! ) -geometry +$((x + c))+$((y + h - c)) -composite"
  echo "( $d/pd$n.png ) -geometry +$((x + w - c))+$((y + h - c)) -composite"
}
# cell FILE CELLS CX CY -> the first cell of a strip centred on (CX, CY)
cell() {
  w=$(identify -format %w "$1"); h=$(identify -format %h "$1"); cw=$((w / $2))
  echo "( $1 -crop ${cw}x${h}+0+0 +repage ) -geometry +$(($3 - cw / 2))+$(($4 - h / 2)) -composite"
}

# shellcheck disable=SC2046
convert "$g"/gui/mainmenu/back.jpg \
  \( "$g"/gui/mainmenu/podklad.png -fill black -colorize 100 -channel A -evaluate multiply 0.4 +channel \) \
  -geometry +285+238 -composite "$g"/gui/mainmenu/podklad.png -geometry +280+233 -composite \
  $(cell "$g"/gui/mainmenu/b_play.png 4 410 290) $(cell "$g"/gui/mainmenu/b_opcje.png 4 410 350) \
  $(cell "$g"/gui/mainmenu/b_autorzy.png 4 410 410) $(cell "$g"/gui/mainmenu/b_exit.png 4 410 470) \
  $(cell "$g"/gui/mainmenu/piesek.png 5 170 472) \
  "$g"/gui/mainmenu/logo.png -geometry +160+10 -composite "$out/screen-menu.png"

convert "$out/screen-menu.png" "$g"/gui/opcje/panel.png -geometry +180+84 -composite \
  $(cell "$g"/gui/opcje/b_minus.png 4 260 200) $(cell "$g"/gui/opcje/b_plus.png 4 540 200) \
  $(cell "$g"/gui/opcje/b_minus.png 4 260 290) $(cell "$g"/gui/opcje/b_plus.png 4 540 290) \
  $(for i in 0 1 2 3 4 5 6 7 8; do echo "$g/gui/opcje/kropa.png -geometry +$((286 + 23 * i))+190 -composite"; done) \
  $(for i in 0 1 2 3 4; do echo "$g/gui/opcje/kropa.png -geometry +$((286 + 23 * i))+280 -composite"; done) \
  $(for i in 5 6 7 8 9; do echo "$g/gui/opcje/kropa-empty.png -geometry +$((286 + 23 * i))+280 -composite"; done) \
  "$g/gui/opcje/kropa-empty.png" -geometry +493+190 -composite \
  $(cell "$g"/gui/opcje/b_fullscreen.png 4 322 375) $(cell "$g"/gui/opcje/b_window.png 4 478 375) \
  $(cell "$g"/gui/opcje/b_ok.png 4 400 445) "$out/screen-options.png"

convert "$g"/lokacje/salon.jpg "$g"/gui/main/panel.png -geometry +622+452 -composite \
  "$g"/gui/main/panelZegara.png -geometry +549+500 -composite "$g"/gui/main/panelKasy.png -geometry +488+558 -composite \
  $(for b in potrzeby:652:440 cechy:726:440 hide:781:440 foto:598:470 przedmioty:40:566 zakupy:96:566 \
             lokacje:152:566 kalendarz:208:566 zabawki:264:566 przywolaj:320:566 kosc:100:505 main:772:28 \
             left:30:300 right:770:300 up:400:34; do
      IFS=: read -r name x y <<EOT
$b
EOT
      cell "$g/gui/main/b_$name.png" 4 "$x" "$y"; done) \
  $(frame 1 280 180 250 240) \
  $(cell "$g"/gui/pauza/b_save.png 4 405 216) $(cell "$g"/gui/pauza/b_options.png 4 405 270) \
  $(cell "$g"/gui/pauza/b_main.png 4 405 324) $(cell "$g"/gui/pauza/b_continue.png 4 405 378) \
  "$out/screen-hud-pause.png"

convert "$g"/lokacje/kuchnia.jpg "$g"/elementy/miska-jedzenie.png -geometry +260+330 -composite \
  "$g"/elementy/miska-picie.png -geometry +360+350 -composite \
  $(frame 2 200 200 400 200) $(cell "$g"/gui/dialog/b_yes.png 4 320 360) $(cell "$g"/gui/dialog/b_no.png 4 480 360) \
  $(frame 0 40 40 150 100) $(frame 3 40 160 200 50) $(frame 4 40 230 150 100) $(frame 5 40 350 150 100) \
  "$out/screen-kitchen-question.png"
convert "$g"/lokacje/sypialnia.jpg "$g"/elementy/spanie.png -geometry +450+265 -composite \
  $(frame 1 200 150 400 250) $(cell "$g"/gui/dialog/b_ok.png 4 400 372) "$out/screen-bedroom-state.png"
convert "$g"/gui/lokacje/tlo.png "$g"/gui/lokacje/ramka_lokacje.png -geometry +76+103 -composite \
  $(cell "$g"/gui/lokacje/b_dom.png 4 190 80) $(cell "$g"/gui/lokacje/b_zabiegi.png 4 330 80) \
  $(cell "$g"/gui/lokacje/b_spacer.png 4 470 80) $(cell "$g"/gui/lokacje/b_konkursy.png 4 610 80) \
  $(cell "$g"/gui/lokacje/b_exit.png 4 150 545) $(cell "$g"/gui/lokacje/b_go.png 4 650 545) \
  $(for t in salon:200:200 kuchnia:400:200 lazienka:600:200 sypialnia:300:370 ogrod:500:370; do
      IFS=: read -r name x y <<EOT
$t
EOT
      cell "$g/gui/lokacje/tile_$name.png" 1 "$x" "$y"; done) "$out/screen-chooser.png"
echo "contact sheets in $out"
