#!/usr/bin/env bash
# Formatting and static checks over the tracked sources; fails on any finding. Needs a configured build
# folder (compile_commands.json and the generated sources): scripts/test.sh runs it after the build.
set -euo pipefail
cd "$(dirname "$0")/.."
root="$PWD"
build="${1:-build}"

# Formatting: every tracked C++ file as .clang-format says.
git ls-files -z -- '*.cpp' '*.h' | xargs -0 clang-format --dry-run -Werror

# clang-tidy (checks in .clang-tidy) over the library and program sources, dialogs included, several
# sources of a target per run (scripts/tidy-batched.py), so each run parses the Qt headers once. Left out:
# tests, their support, benches and fuzz targets. clang 14 cannot capture a structured binding in a lambda:
# name the pair instead.
mapfile -t sources < <(git ls-files -- '*.cpp' | grep -vE '^(tests|testsupport|bench|fuzz)/')
# Findings in a project header, or in a source included into a batch, count; the rest is Qt's.
folders=$(git ls-files -- '*.h' '*.cpp' | grep -vE '^(tests|testsupport|bench|fuzz)/' | cut -d/ -f1 | sort -u | paste -sd'|')
log="$build/clang-tidy.log"
if ! python3 scripts/tidy-batched.py "$build" "^$root/($folders)/" "${sources[@]}" >"$log" 2>&1; then
    sed 's/\x1b\[[0-9;]*m//g' "$log" | grep -vE '^(clang-tidy|[0-9]+ warnings? generated)'
    echo "clang-tidy found faults (full output in $log)"
    exit 1
fi
echo "static checks: formatting and clang-tidy clean"
