#!/usr/bin/env bash
# Installs the packages, builds the game and starts it (under Xvfb when there
# is no display). FURBEL_SKIP_INSTALL=1 skips the package step.
set -euo pipefail
cd "$(dirname "$0")/.."

if [ "${FURBEL_SKIP_INSTALL:-0}" != 1 ]; then bash scripts/install-deps.sh; fi
bash scripts/build.sh build

if [ -n "${DISPLAY:-}" ]; then
  exec build/game/furbel
else
  echo "No display: running under Xvfb (software OpenGL)."
  export LIBGL_ALWAYS_SOFTWARE=1
  exec xvfb-run -a -s "-screen 0 1024x768x24" build/game/furbel
fi
