#!/bin/sh
# Contact sheets of the generated dogs, rendered with the game's engine:
#   contact-sheets.sh <build folder> <output folder> [breed file name]
# breeds.png: every breed from the front, three-quarters, the side and
# behind; clips.png / tricks.png: one breed's every clip at its middle
# frame; sizes.png: all breeds at their in-game size; toys.png: toys in the
# mouth; blinks.png: every breed's face with its lids shut. Run it under Xvfb (xvfb-run -a -s "-screen 0 1024x768x24").
set -eu
build=$1
out=$2
focus=${3:-labrador}
mkdir -p "$out/views"
LIBGL_ALWAYS_SOFTWARE=1 "$build/tools/dog/furbel_dog_render" "$build/game" "$out/views" "$focus"
rows=""
for front in "$out"/views/views_*_front.png; do
  b=${front%_front.png}
  convert "${b}_front.png" "${b}_quarter.png" "${b}_side.png" "${b}_back.png" \
    -crop 800x560+0+40 +repage -resize 50% +append "${b}_row.png"
  rows="$rows ${b}_row.png"
done
# shellcheck disable=SC2086
convert $rows -append "$out/breeds.png"
montage "$out"/views/views_*_blink.png -crop 480x360+160+120 +repage -resize 60% -tile 5x -geometry +2+2 "$out/blinks.png"
mv "$out/views/render_breeds.png" "$out/sizes.png"
mv "$out/views/render_toys.png" "$out/toys.png"
mv "$out/views/render_${focus}_anims.png" "$out/clips.png"
mv "$out/views/render_${focus}_tricks.png" "$out/tricks.png"
echo "$out/breeds.png $out/blinks.png $out/clips.png $out/tricks.png $out/sizes.png $out/toys.png"
