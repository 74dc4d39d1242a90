#!/usr/bin/env bash
# Installs the packages, then builds and runs every test: the normal build
# (program folder with content, unit, screen and end-to-end tests), the
# sanitizer build (ASan + UBSan, no content) with a sanitized play-through of
# the game over the normal build's content. Both builds replay every fuzz
# corpus as a test (fuzz_corpus_*), the sanitizer build under its
# sanitizers. Each phase is timed; the script fails when any phase fails.
#   FURBEL_SKIP_INSTALL=1   skip the package step
#   FURBEL_PHASES="normal sanitize"   choose phases (the default); "fuzz"
#                           adds the clang libFuzzer build and its replay
#   FURBEL_BUILD=build      build folder prefix (build, build-sanitize, build-fuzz)
# Every build here makes warnings errors (FURBEL_WERROR).
set -uo pipefail
cd "$(dirname "$0")/.."
b="${FURBEL_BUILD:-build}"

jobs="$(nproc)"
phases="${FURBEL_PHASES:-normal sanitize}"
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

# Every test runs headless on Mesa's software renderer, in one Xvfb server,
# drawing on the test's own thread: tests run side by side, and the
# renderer's threads would only fight them for the cores. A window test can
# still lose a GL context when the machine is loaded, so a failing test is
# run again (up to three times) before it fails CI.
export FURBEL_HEADLESS=1 LIBGL_ALWAYS_SOFTWARE=1 LP_NUM_THREADS=0
run_ctest() {
  xvfb-run -a -s "-screen 0 1024x768x24" \
    ctest --test-dir "$1" -j "$jobs" --output-on-failure --timeout 600 --repeat until-pass:3
}

# The tests' own code compiles the same in both builds (tests/CMakeLists.txt):
# the compiler cache, in a folder beside the builds, gives the sanitizer
# build the normal build's test objects instead of compiling them again.
test_launcher=()
if command -v ccache >/dev/null; then
  export CCACHE_DIR="$PWD/$b-ccache" CCACHE_BASEDIR="$PWD" CCACHE_NOHASHDIR=1 \
         CCACHE_SLOPPINESS=pch_defines,time_macros,include_file_mtime,include_file_ctime
  test_launcher=(-DFURBEL_TEST_LAUNCHER=ccache)
fi

# (The sanitizer tests need the one rasteriser too: the renderer's own
# threads, still ending as a test exits, can crash the leak checker's stop
# of the world.)

# The sanitized game played through every screen, then 200 bursts of seeded
# random input, to the menu's Quit (tests/e2e/play_through.sh): status 0 and
# no sanitizer report. Its program folder is the sanitized executable beside
# the normal build's content (the normal phase runs first); a folder of its
# own, so that the sanitizer build's end-to-end tests still skip.
play_through_sanitized() {
  local prog="$b-sanitize/play-through" content f
  for f in data txt gfx fonts sfx; do
    [ -e "$b/game/$f" ] || { echo "no $b/game/$f: the normal build makes the content"; return 1; }
  done
  rm -rf "$prog" && mkdir -p "$prog" || return 1
  prog="$(cd "$prog" && pwd)" content="$(cd "$b/game" && pwd)"
  # A hard link (or a copy): the game finds its content beside its own path.
  ln -f "$b-sanitize/game/furbel" "$prog/furbel" 2>/dev/null || cp "$b-sanitize/game/furbel" "$prog/furbel" || return 1
  for f in data txt gfx fonts sfx; do ln -s "$content/$f" "$prog/$f"; done
  # The sanitized game carries its sanitizer options (tests/sanitizer/
  # sanitizer_options.cpp), the same as every sanitized test: none are set here.
  FURBEL_GAME="$prog/furbel" FURBEL_GAME_DIR="$prog" E2E_WORK="$prog-run" \
    bash tests/e2e/play_through.sh 2>&1 | tee "$b-sanitize/play-through.log"
}

# The road's steps and its failed checks, repeated at the end of a failed
# run, where a shortened log still shows them.
play_through_summary() {
  local log="$b-sanitize/play-through.log"
  [ -s "$log" ] || return 0
  echo "=== the play-through's steps and failures"
  grep -E "^(--- |FAIL)" "$log" | tail -60
}

# The clang fuzz build (for looking for new inputs; CI replays the corpora
# in its test builds) compiles only the libraries and the fuzz targets;
# replaying the corpora needs no more than line tables.
build_fuzz() {
  CC=clang CXX=clang++ cmake -S . -B "$b-fuzz" -G Ninja \
    -DFURBEL_FUZZ=ON -DFURBEL_TESTS=OFF -DFURBEL_CONTENT=OFF -DFURBEL_WERROR=ON \
    -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O1 -gline-tables-only -DNDEBUG" \
    -DCMAKE_C_FLAGS_RELWITHDEBINFO="-O1 -gline-tables-only -DNDEBUG" &&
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
      # The tests need no debug information: the build is the player's
      # optimisation without it.
      phase "normal build" bash scripts/build.sh "$b" -DFURBEL_WERROR=ON "${test_launcher[@]}" \
        -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O2 -DNDEBUG" \
        -DCMAKE_C_FLAGS_RELWITHDEBINFO="-O2 -DNDEBUG"
      phase "normal tests" run_ctest "$b" ;;
    sanitize)
      phase "sanitizer build" bash scripts/build.sh "$b-sanitize" -DFURBEL_SANITIZE=ON -DFURBEL_WERROR=ON "${test_launcher[@]}"
      phase "sanitizer tests" run_ctest "$b-sanitize"
      phase "sanitizer play-through" play_through_sanitized ;;
    fuzz)
      phase "fuzz build" build_fuzz
      phase "fuzz corpora" replay_corpora ;;
    *) echo "unknown phase: $p"; failed+=("$p") ;;
  esac
done

echo "=== all phases: $((SECONDS - total_start)) s"
if [ ${#failed[@]} -gt 0 ]; then
  case " ${failed[*]} " in *" sanitizer play-through "*) play_through_summary ;; esac
  echo "FAILED: ${failed[*]}"
  exit 1
fi
echo "All tests passed."
