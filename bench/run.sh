#!/usr/bin/env bash
# Builds and runs the console benchmark: the same ffmpeg runs directly and in the console window,
# and the same bytes through the console as one long line and as lines.
#
#   bash bench/run.sh [--xvfb] [qorconsolebench options, e.g. --rounds 3]
#
# Runs on Qt's offscreen platform; --xvfb runs it a second time on a real X server (Xvfb).
set -euo pipefail

here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
root="$(dirname "$here")"
build="$root/build-bench"

xvfb=0
args=()
for arg in "$@"; do
  if [ "$arg" = "--xvfb" ]; then
    xvfb=1
  else
    args+=("$arg")
  fi
done

bash "$root/scripts/setup-deps.sh"

cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$build" -j"$(nproc)" --target qorconsolebench >/dev/null
bench="$build/bench/qorconsolebench"

# Qt wants a private runtime folder; make one when the session has none.
if [ -z "${XDG_RUNTIME_DIR:-}" ]; then
  XDG_RUNTIME_DIR="$(mktemp -d)"
  export XDG_RUNTIME_DIR
  trap 'rm -rf "$XDG_RUNTIME_DIR"' EXIT
fi

echo "== offscreen platform, $(nproc) cores"
QT_QPA_PLATFORM=offscreen "$bench" "${args[@]}"

if [ "$xvfb" -eq 1 ]; then
  echo
  echo "== X server (Xvfb), $(nproc) cores"
  xvfb-run -a -s "-screen 0 1280x1024x24" env QT_QPA_PLATFORM=xcb "$bench" "${args[@]}"
fi
