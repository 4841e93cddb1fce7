#!/usr/bin/env bash
# Configures and builds Lintas into build/ (or build-sanitize/ with --sanitize).
set -euo pipefail
cd "$(dirname "$0")/.."
dir=build
flags=(-DLINTAS_WERROR=ON)
if [[ ${1:-} == --sanitize ]]; then
  dir=build-sanitize
  flags+=(-DLINTAS_SANITIZE=ON -DCMAKE_BUILD_TYPE=Debug)
fi
jobs=$(nproc)
cmake -S . -B "$dir" -G Ninja "${flags[@]}" >/dev/null
cmake --build "$dir" -j "$jobs"
