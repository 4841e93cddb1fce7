#!/usr/bin/env bash
# The loaders' fuzz check: builds the libFuzzer targets with clang (ASan and UBSan, a finding
# stops the run) into build-fuzz/ and runs each one from the generated content as seeds: the
# scene and picture loaders and the controller mappings and bindings for a million inputs,
# the sound and video decoders for three minutes each.
# A crash, leak or sanitizer finding is saved under build-fuzz/findings/<target>/ and fails.
set -euo pipefail
cd "$(dirname "$0")/.."
if ! command -v clang++ >/dev/null; then
  if [[ $(id -u) -eq 0 ]]; then apt-get install -y clang libclang-rt-dev >/dev/null
  else echo "fuzz.sh needs clang: sudo apt-get install clang libclang-rt-dev" >&2; exit 1; fi
fi
cmake -S . -B build-fuzz -G Ninja -DLINTAS_FUZZ=ON -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ >/dev/null
cmake --build build-fuzz -j "$(nproc)" --target fuzz_scene fuzz_render_loaders fuzz_sound fuzz_video fuzz_input

content=build/content
seeds() {  # target, then the seed files' patterns under the content folder
  local dir=build-fuzz/corpus/$1; shift
  mkdir -p "$dir"
  if [[ -d $content ]]; then
    for pattern in "$@"; do
      find "$content" -path "$content/$pattern" -size -64k -exec cp -n {} "$dir" \; 2>/dev/null || true
    done
  fi
  echo "$dir"
}
run() {  # target binary, corpus, then libFuzzer's limits
  local target=$1 corpus=$2; shift 2
  local findings=build-fuzz/findings/$(basename "$target")
  mkdir -p "$findings"
  echo "== $(basename "$target")"
  "$target" "$corpus" -artifact_prefix="$findings/" -timeout=20 -rss_limit_mb=2048 \
    -print_final_stats=1 "$@" 2>&1 | grep -E "^(stat::number_of_executed_units|stat::peak_rss|==[0-9]+==ERROR|SUMMARY)" || true
  if compgen -G "$findings/*" >/dev/null; then echo "findings in $findings" >&2; return 1; fi
}

run build-fuzz/fuzz/scene/fuzz_scene "$(seeds scene 'scenes/*.json')" -max_len=16384 -runs=1000000
run build-fuzz/fuzz/render/fuzz_render_loaders "$(seeds render 'textures/*.png')" -runs=1000000
run build-fuzz/fuzz/audio/fuzz_sound "$(seeds sound 'sounds/*.wav')" -max_len=65536 \
  -max_total_time=180
run build-fuzz/fuzz/media/fuzz_video "$(seeds video 'none')" -max_len=65536 -max_total_time=180
run build-fuzz/fuzz/input/fuzz_input "$(seeds input 'none')" -max_len=4096 -runs=1000000
