#!/usr/bin/env bash
# Installs what is missing, builds the program alone (not its tests) and starts it.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup-deps.sh
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build -j"$(nproc)" --target qorvideotools
exec ./build/src/qorvideotools "$@"
