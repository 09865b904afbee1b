#!/usr/bin/env bash
# Builds the libFuzzer targets of fuzz/ with clang (address and undefined sanitizers) in build-fuzz/ and
# runs each for a bounded time. Fails when any target reports a finding (crash, leak, sanitizer error,
# timeout); the input that caused it is left in build-fuzz/artifacts/<target>/.
#   bash scripts/fuzz.sh [seconds per target, default 180] [target ...]
# FUZZ_JOBS=n runs n targets at once (default 1).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
seconds="${1:-180}"
shift || true
build=build-fuzz
CC=clang CXX=clang++ cmake -S fuzz -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
targets=("$@")
if [ ${#targets[@]} -eq 0 ]; then
  mapfile -t targets < <(sed -n '/^set(ZV_FUZZ_TARGETS/,/^)/p' fuzz/CMakeLists.txt | grep -o 'fuzz_[a-z_]*')
fi
cmake --build "$build" -j 3 --target "${targets[@]}" make_metadata_seeds
ASAN_OPTIONS=detect_leaks=0 QT_QPA_PLATFORM=offscreen "$build/make_metadata_seeds" "$build/seeds"

export QT_QPA_PLATFORM=offscreen
export ASAN_OPTIONS="detect_leaks=1:abort_on_error=1"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"

run_target() {
  local target=$1
  local corpus="$build/corpus/$target" artifacts="$build/artifacts/$target"
  mkdir -p "$corpus" "$artifacts"
  local seeds=()
  [ -d "fuzz/corpus/$target" ] && seeds=("fuzz/corpus/$target")
  [ -d "$build/seeds/$target" ] && seeds+=("$build/seeds/$target")
  # The metadata walkers bound what they hold and read: any input must stay well inside these limits.
  local rss=4096 timeout=30
  case "$target" in
    fuzz_jpeg_segments | fuzz_tiff_ifd | fuzz_jpeg_metadata_copy) rss=512 timeout=2 ;;
    # Files of a few megabytes in any order of ids: read in time linear in their size.
    fuzz_viewer_data_scale) rss=1024 timeout=15 ;;
    # Readers of outside files hold a bounded amount of memory per file, well under a gigabyte.
    fuzz_text_reader | fuzz_definition_files | fuzz_viewer_data | fuzz_web_values) rss=1024 ;;
  esac
  local start=$SECONDS
  if "$build/$target" "$corpus" "${seeds[@]}" -max_total_time="$seconds" -timeout="$timeout" \
      -rss_limit_mb="$rss" -max_len=65536 -artifact_prefix="$artifacts/" -print_final_stats=1 \
      >"$build/$target.log" 2>&1; then
    echo "PASS $target $((SECONDS - start)) s $(grep -o 'stat::number_of_executed_units: *[0-9]*' "$build/$target.log" | grep -o '[0-9]*$') runs"
  else
    echo "FAIL $target (see $build/$target.log and $artifacts/)"
    return 1
  fi
}

jobs="${FUZZ_JOBS:-1}"
status=0
running=0
for target in "${targets[@]}"; do
  run_target "$target" &
  running=$((running + 1))
  if [ "$running" -ge "$jobs" ]; then
    wait -n || status=1
    running=$((running - 1))
  fi
done
while [ "$running" -gt 0 ]; do
  wait -n || status=1
  running=$((running - 1))
done
exit "$status"
