#!/usr/bin/env bash
# Fails when a static library needs a symbol that only a library above it
# defines: the libraries are named lowest first, and each may need only
# itself and those before it. Prints each such symbol (demangled) with the
# object that needs it and the library that has it.
#   bash LinkOrder.sh <lowest.a> ... <highest.a>
set -euo pipefail
export LC_ALL=C
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
n=0
for lib in "$@"; do
  n=$((n + 1))
  # Defined: every kind but U and the weak undefined w and v.
  nm -A --defined-only "$lib" | awk 'NF >= 2 && $(NF-1) !~ /^[Uwv]$/ { print $NF }' | sort -u >"$work/def$n"
  nm -A --undefined-only "$lib" | awk '{ print $NF "\t" $1 }' | sort -u >"$work/und$n"
done
bad=0 below=
for ((i = 1; i <= n; i++)); do
  sort -u "$work/def$i" ${below:+"$work/below"} -o "$work/below"
  below=1
  for ((j = i + 1; j <= n; j++)); do
    # Needed by i, not defined at or below i, defined in j.
    join -t $'\t' -v 1 "$work/und$i" "$work/below" | join -t $'\t' - "$work/def$j" >"$work/up" || true
    [ -s "$work/up" ] || continue
    bad=1
    lower=$(basename "${!i}") upper=$(basename "${!j}")
    echo "$lower needs $(cut -f1 "$work/up" | sort -u | wc -l) symbols of $upper, which is above it:"
    while IFS=$'\t' read -r sym obj; do
      echo "  $(echo "$sym" | c++filt)  (${obj%:})"
    done <"$work/up"
  done
done
[ "$bad" = 0 ] && echo "$n libraries, each needs only itself and those below it"
exit "$bad"
