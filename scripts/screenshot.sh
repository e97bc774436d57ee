#!/usr/bin/env bash
# Builds the program and takes a picture of each page of its window under Xvfb.
# The first page goes to docs/window.png, which the README shows.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup-deps.sh
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build -j"$(nproc)" --target qorscreenshot
out="${1:-docs}"
QT_QPA_PLATFORM=xcb xvfb-run -a -s "-screen 0 1280x800x24" ./build/screenshots/qorscreenshot "$out"
echo "Pictures written to $out/"
