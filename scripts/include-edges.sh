#!/usr/bin/env bash
# Counts the include edges between game/'s folders: one edge per #include in
# a file of one folder of a header of another. The folders are the game's
# libraries, lowest first as they link: shell, dog, care, contests, top
# (game/CMakeLists.txt); an edge runs from a folder to one below it.
# Prints "from -> to: count" for each pair, the total, and the pairs that
# include each other both ways ("both ways: none" when the folders are layers).
#   bash scripts/include-edges.sh [repository]
set -euo pipefail
cd "${1:-$(dirname "$0")/..}"
grep -rHoE '^[[:space:]]*#[[:space:]]*include[[:space:]]*"game/[a-z]+/' game --include='*.h' --include='*.cpp' |
  sed -E 's|^game/([a-z]+)/[^:]*:.*"game/([a-z]+)/$|\1 \2|;t;d' |
  awk '$1 != $2 { n[$1 " -> " $2]++; total++ }
       END {
         for (k in n) print k ": " n[k] | "sort"
         close("sort")
         print "total: " total + 0
         both = ""
         for (k in n) {
           split(k, p, " -> ")
           if (p[1] < p[2] && ((p[2] " -> " p[1]) in n)) both = both " " p[1] "<->" p[2]
         }
         print "both ways:" (both == "" ? " none" : both)
       }'
