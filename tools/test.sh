#!/usr/bin/env bash
# Sets up the machine, builds and runs every test. With --sanitize the same tests run
# in a build with AddressSanitizer and UndefinedBehaviorSanitizer.
set -euo pipefail
cd "$(dirname "$0")/.."
./tools/setup.sh
./tools/build.sh "$@"
dir=build
[[ ${1:-} == --sanitize ]] && dir=build-sanitize
export SDL_VIDEODRIVER=offscreen ALSOFT_DRIVERS=null
export ASAN_OPTIONS=detect_leaks=0 UBSAN_OPTIONS=print_stacktrace=1
ctest --test-dir "$dir" --output-on-failure -j "$(nproc)" --timeout 600
