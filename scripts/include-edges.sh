#!/usr/bin/env bash
# Counts the include edges between game/'s folders: one edge per #include in
# a file of one folder of a header of another. Prints "from -> to: count"
# for each pair and the total.
#   bash scripts/include-edges.sh [repository]
set -euo pipefail
cd "${1:-$(dirname "$0")/..}"
grep -rHoE '^[[:space:]]*#[[:space:]]*include[[:space:]]*"game/[a-z]+/' game --include='*.h' --include='*.cpp' |
  sed -E 's|^game/([a-z]+)/[^:]*:.*"game/([a-z]+)/$|\1 \2|;t;d' |
  awk '$1 != $2 { n[$1 " -> " $2]++; total++ }
       END { for (k in n) print k ": " n[k]; print "total: " total + 0 }' | sort
