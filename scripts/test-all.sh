#!/usr/bin/env bash
# Installs the packages, then builds and runs every test: the normal build
# (program folder with content, unit, screen and end-to-end tests), the
# sanitizer build (ASan + UBSan, no content) and a replay of every fuzz
# corpus in a clang fuzz build. Each phase is timed; the script fails when
# any phase fails.
#   FURBEL_SKIP_INSTALL=1   skip the package step
#   FURBEL_PHASES="normal sanitize fuzz"   choose phases (default all three)
#   FURBEL_BUILD=build      build folder prefix (build, build-sanitize, build-fuzz)
set -uo pipefail
cd "$(dirname "$0")/.."
b="${FURBEL_BUILD:-build}"

jobs="$(nproc)"
phases="${FURBEL_PHASES:-normal sanitize fuzz}"
failed=()

phase() {
  local name="$1"; shift
  local start=$SECONDS
  echo "=== $name"
  if "$@"; then
    echo "=== $name: ok ($((SECONDS - start)) s)"
  else
    echo "=== $name: FAILED ($((SECONDS - start)) s)"
    failed+=("$name")
    return 1
  fi
}

# Every test runs headless on Mesa's software renderer, in one Xvfb server.
# Window tests can lose a GL context or a deadline when the machine is loaded,
# so a failing test is run again (up to three times) before it fails CI.
export FURBEL_HEADLESS=1 LIBGL_ALWAYS_SOFTWARE=1
run_ctest() {
  xvfb-run -a -s "-screen 0 1024x768x24" \
    ctest --test-dir "$1" -j "$jobs" --output-on-failure --timeout 600 --repeat until-pass:3
}

# The software renderer's own threads, still ending as a test exits, can
# crash the leak checker's stop of the world: the sanitizer tests render on
# the calling thread alone.
run_ctest_one_rasteriser() { (export LP_NUM_THREADS=0 && run_ctest "$1"); }

# The fuzz build compiles only the libraries and the fuzz targets.
build_fuzz() {
  CC=clang CXX=clang++ cmake -S . -B "$b-fuzz" -G Ninja \
    -DFURBEL_FUZZ=ON -DFURBEL_TESTS=OFF -DFURBEL_CONTENT=OFF &&
    cmake --build "$b-fuzz" -j "$jobs" --target furbel_fuzz_targets
}

# Runs each fuzz target (one per tests/fuzz/fuzz_*.cpp) once over every file
# of its corpus; a target that was not built or has no corpus fails.
replay_corpora() {
  local status=0 src name target corpus log
  log="$(mktemp)"
  for src in tests/fuzz/fuzz_*.cpp; do
    [ -e "$src" ] || continue
    name="$(basename "$src" .cpp)"
    target="$b-fuzz/tests/fuzz/$name"
    corpus="tests/fuzz/corpus/$name"
    if [ ! -x "$target" ]; then echo "$name: not built"; status=1; continue; fi
    if [ -z "$(find "$corpus" -type f 2>/dev/null | head -1)" ]; then
      echo "$name: no corpus in $corpus"; status=1; continue
    fi
    if find "$corpus" -type f -print0 | xargs -0 "$target" -rss_limit_mb=4096 >"$log" 2>&1; then
      echo "$name: $(grep -c '^Executed ' "$log") inputs ran clean"
    else
      tail -40 "$log"; status=1
    fi
  done
  rm -f "$log"
  return $status
}

if [ "${FURBEL_SKIP_INSTALL:-0}" != 1 ]; then
  phase "install packages" bash scripts/install-deps.sh
fi

total_start=$SECONDS
for p in $phases; do
  case "$p" in
    normal)
      phase "normal build" bash scripts/build.sh "$b"
      phase "normal tests" run_ctest "$b" ;;
    sanitize)
      phase "sanitizer build" bash scripts/build.sh "$b-sanitize" -DFURBEL_SANITIZE=ON
      phase "sanitizer tests" run_ctest_one_rasteriser "$b-sanitize" ;;
    fuzz)
      phase "fuzz build" build_fuzz
      phase "fuzz corpora" replay_corpora ;;
    *) echo "unknown phase: $p"; failed+=("$p") ;;
  esac
done

echo "=== all phases: $((SECONDS - total_start)) s"
if [ ${#failed[@]} -gt 0 ]; then
  echo "FAILED: ${failed[*]}"
  exit 1
fi
echo "All tests passed."
