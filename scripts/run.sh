#!/usr/bin/env bash
# Installs what is needed, builds the programs and starts Zelvoria400.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=Release
cmake --build build --target Zelvoria400
exec build/bin/Zelvoria400 "$@"
