#!/usr/bin/env bash
# Installs what is needed, builds everything, runs the formatting and static checks and every test.
# With ZV_STAGE_TIMES=<file> each stage appends "<stage> <CPU seconds of its processes>" to that file
# (scripts/ci-cost.sh reads it).
set -euo pipefail
cd "$(dirname "$0")/.."

# Runs a stage; the children's user and system time that `times` reports grow by what the stage used.
stage() {
    local name=$1
    shift
    if [ -z "${ZV_STAGE_TIMES:-}" ]; then
        "$@"
        return
    fi
    local clock
    clock=$(mktemp)
    times >"$clock"
    "$@"
    times >>"$clock"
    awk -v name="$name" '
        function seconds(t) { split(t, p, "m"); return p[1] * 60 + p[2] }
        NR == 2 { before = seconds($1) + seconds($2) }
        NR == 4 { printf "%s %.1f\n", name, seconds($1) + seconds($2) - before }' "$clock" >>"$ZV_STAGE_TIMES"
    rm -f "$clock"
}

stage deps bash scripts/install-deps.sh
stage configure cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=Release
stage build cmake --build build
stage static-checks bash scripts/static-checks.sh build
export QT_QPA_PLATFORM=offscreen
stage tests ctest --test-dir build --output-on-failure -j "$(nproc)" --timeout 300
