#!/usr/bin/env bash
# Installs what is missing, builds the program and its tests, and runs every test, as many at a time
# as the machine has cores. Arguments go to ctest: `-L unit` runs the fast tests alone, `-R name` one.
# The widget tests use Qt's offscreen platform: no display is needed.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup-deps.sh
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build -j"$(nproc)"
export QT_QPA_PLATFORM=offscreen
cd build
ctest --output-on-failure --timeout 600 -j"$(nproc)" "$@"
