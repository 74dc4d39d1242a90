# The readability of every text a run drew: the game appends a measure of
# each text to $FURBEL_TEXT_CONTRAST (its ratio against the pixels behind
# its box, the figure it needs, the colour behind it, its colour, box and
# words). text_contrast_report FILE prints one line per text, by its middle
# measure, worst first; text_contrast_failures FILE only those below their
# figure.
text_contrast_report() {
  sed -E 's/^([0-9.]+) [<>=]+ ([0-9.]+) on (#[0-9A-F]{6}): (.*)$/\4\t\1\t\2\t\3/' "$1" |
    sort -t$'\t' -k1,1 -k2,2g |
    awk -F'\t' '
      function flush(  i) { if (n) { i = int((n - 1) / 2) + 1; print r[i] "\t" (r[i] + 1e-9 >= need ? ">=" : "<") " " need " on " b[i] ": " key } }
      $1 != key { flush(); key = $1; n = 0 }
      { n++; r[n] = $2; need = $3; b[n] = $4 }
      END { flush() }' |
    sort -t$'\t' -k1,1g | tr '\t' ' '
}
text_contrast_failures() {
  text_contrast_report "$1" | grep -F ' < '
}
