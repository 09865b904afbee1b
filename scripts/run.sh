#!/usr/bin/env bash
# Installs what is needed, builds both programs and starts Zelvoria400.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=Release
# Both programs: the CD-ROM and LAN exports copy the viewer from the "ZvView" folder beside Zelvoria400.
cmake --build build --target Zelvoria400 ZvView
exec build/bin/Zelvoria400 "$@"
