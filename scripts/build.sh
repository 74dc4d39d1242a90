#!/usr/bin/env bash
# Configures and builds one build folder: scripts/build.sh <folder> [cmake options...]
# The normal build folder "build" holds the assembled program folder build/game/.
set -euo pipefail
cd "$(dirname "$0")/.."

dir="$1"; shift
cmake -S . -B "$dir" -G Ninja "$@"
cmake --build "$dir" -j "$(nproc)"
