#!/usr/bin/env bash
# Formatting and static checks over the tracked sources; fails on any finding. Needs a configured build
# folder (compile_commands.json and the generated sources): scripts/test.sh runs it after the build.
set -euo pipefail
cd "$(dirname "$0")/.."
root="$PWD"
build="${1:-build}"

# Formatting: every tracked C++ file as .clang-format says.
git ls-files -z -- '*.cpp' '*.h' | xargs -0 clang-format --dry-run -Werror

# clang-tidy (checks in .clang-tidy) over the library and program sources. Left out to keep it short on a
# 2-core machine: tests, benches, fuzz targets and the dialog classes (control wiring over the template
# builder, the costliest files to parse). clang 14 cannot capture a structured binding in a lambda: name
# the pair instead.
mapfile -t sources < <(git ls-files -- '*.cpp' | grep -vE '^(tests|bench|fuzz)/' | grep -vE '(^|/)CDia[^/]*\.cpp$')
folders=$(git ls-files -- '*.h' | grep -vE '^(tests|bench|fuzz)/' | cut -d/ -f1 | sort -u | paste -sd'|')
patterns=()
for source in "${sources[@]}"; do patterns+=("^$root/$source\$"); done
log="$build/clang-tidy.log"
if ! run-clang-tidy -p "$build" -j "$(nproc)" -quiet -header-filter="^$root/($folders)/" "${patterns[@]}" >"$log" 2>&1; then
    sed 's/\x1b\[[0-9;]*m//g' "$log" | grep -vE '^(clang-tidy|[0-9]+ warnings? generated)'
    echo "clang-tidy found faults (full output in $log)"
    exit 1
fi
echo "static checks: formatting and clang-tidy clean"
