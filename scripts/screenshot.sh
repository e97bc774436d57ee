#!/usr/bin/env bash
# Builds the program and takes a picture of each page of its window under Xvfb.
# The first page goes to docs/window.png, which the README shows, and again in Brazilian
# Portuguese (the language of a system with LANG=pt_BR.UTF-8) to docs/window-pt_BR.png.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup-deps.sh
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build -j"$(nproc)" --target qorscreenshot
out="${1:-docs}"
QT_QPA_PLATFORM=xcb xvfb-run -a -s "-screen 0 1280x800x24" ./build/screenshots/qorscreenshot "$out"
LANG=pt_BR.UTF-8 LANGUAGE=pt_BR QT_QPA_PLATFORM=xcb xvfb-run -a -s "-screen 0 1280x800x24" \
  ./build/screenshots/qorscreenshot "$out" --system-language
echo "Pictures written to $out/"
