#!/usr/bin/env bash
# Sets up the machine, builds and starts the game: a window where a display exists,
# otherwise the headless runner.
set -euo pipefail
cd "$(dirname "$0")/.."
./tools/setup.sh
./tools/build.sh
if [[ -n ${DISPLAY:-}${WAYLAND_DISPLAY:-} ]]; then
  exec ./build/src/app/lintas "$@"
fi
export SDL_VIDEODRIVER=offscreen
exec ./build/src/app/lintas --headless "${@:---demo}"
