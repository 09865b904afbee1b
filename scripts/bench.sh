#!/usr/bin/env bash
# Builds and runs every benchmark program of bench/ on data they generate themselves.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
cmake -S . -B build-bench -G Ninja -DCMAKE_BUILD_TYPE=Release -DZV_BUILD_TESTS=OFF >/dev/null
cmake --build build-bench
shopt -s nullglob
status=0
for bench in build-bench/bin/bench_*; do
  echo "== $(basename "$bench")"
  "$bench" || status=1
done
exit $status
