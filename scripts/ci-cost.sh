#!/usr/bin/env bash
# What the README's test command costs on a clean clone: clones the current commit into a temporary folder,
# runs scripts/test.sh there on two cores (taskset) without the compiler cache, as on a fresh CI machine,
# and prints the CPU minutes of each stage and the wall time of the whole command.
#   bash scripts/ci-cost.sh [cores for taskset, default 0,1]
# The clone is removed afterwards unless the command fails; its output is then in <clone>/ci-cost.log.
set -euo pipefail
cd "$(dirname "$0")/.."
cores="${1:-0,1}"
commit=$(git rev-parse HEAD)
work=$(mktemp -d)
git clone --quiet --no-local . "$work"
git -C "$work" checkout --quiet --detach "$commit"

stages="$work/ci-cost.stages"
log="$work/ci-cost.log"
start=$(date +%s)
status=0
(cd "$work" && CCACHE_DISABLE=1 ZV_STAGE_TIMES="$stages" taskset -c "$cores" bash scripts/test.sh) >"$log" 2>&1 ||
    status=$?
end=$(date +%s)

echo "commit ${commit:0:7}, cores $cores ($(taskset -c "$cores" nproc) for the command)"
awk '{ printf "%-14s %6.1f CPU-min\n", $1, $2 / 60; total += $2 }
     END { printf "%-14s %6.1f CPU-min\n", "all", total / 60 }' "$stages"
awk -v s="$((end - start))" 'BEGIN { printf "%-14s %6.1f min wall\n", "test command", s / 60 }'
if [ "$status" -ne 0 ]; then
    tail -n 30 "$log"
    echo "the test command failed ($status); its output is in $log"
    exit "$status"
fi
rm -rf "$work"
