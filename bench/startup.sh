#!/usr/bin/env bash
# Builds and runs the start-up benchmark: the program and a bare Qt Widgets window, each started
# in turn on an X server of its own (Xvfb), timed from start to the first painted frame.
#
#   bash bench/startup.sh [--rounds N]     (10 rounds by default)
set -euo pipefail

here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
root="$(dirname "$here")"
build="${QOR_BENCH_BUILD:-$root/build}"

cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$build" -j"$(nproc)" --target qorvideotools qorbarewindow qorstartupbench >/dev/null

# Qt wants a private runtime folder; make one when the session has none.
if [ -z "${XDG_RUNTIME_DIR:-}" ]; then
  XDG_RUNTIME_DIR="$(mktemp -d)"
  export XDG_RUNTIME_DIR
  trap 'rm -rf "$XDG_RUNTIME_DIR"' EXIT
fi

echo "== Xvfb, $(nproc) cores, load $(cut -d' ' -f1 /proc/loadavg)"
QT_QPA_PLATFORM=xcb xvfb-run -a -s "-screen 0 1280x1024x24" \
  "$build/bench/qorstartupbench" "$build/src/qorvideotools" "$build/bench/qorbarewindow" "$@"
