#!/usr/bin/env bash
# Runs two benchmark commands alternately, N times each, pinned to the same
# cores, under Xvfb with software OpenGL, keeping each run's report:
#     tools/bench/pairs.sh N OUT_DIR "command A" "command B"
# writes OUT_DIR/a1.txt, OUT_DIR/b1.txt, OUT_DIR/a2.txt, ... (the reports
# go to stderr; stdout, the game's own lines, is dropped). Read ratios of
# figures from the same pair: on a busy machine the times themselves drift.
# BENCH_CORES (default 6,7) picks the cores.
set -u
n="$1" out="$2" a="$3" b="$4"
cores="${BENCH_CORES:-6,7}"
mkdir -p "$out"
run() {
  LIBGL_ALWAYS_SOFTWARE=1 ALSOFT_DRIVERS=null xvfb-run -a -s "-screen 0 1024x768x24" \
    taskset -c "$cores" bash -c "$1" >/dev/null 2>"$2"
}
for i in $(seq 1 "$n"); do
  run "$a" "$out/a$i.txt"
  run "$b" "$out/b$i.txt"
done
