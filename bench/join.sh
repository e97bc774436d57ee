#!/usr/bin/env bash
# Builds and runs the join benchmark: the same three clips joined by stream copy and by
# re-encoding, side by side.
#
#   bash bench/join.sh [qorjoinbench options, e.g. --rounds 1 --seconds 10 --preset veryfast]
set -euo pipefail

here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
root="$(dirname "$here")"
build="$root/build-bench"

bash "$root/scripts/setup-deps.sh"

cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$build" -j"$(nproc)" --target qorjoinbench >/dev/null

echo "== $(nproc) cores, $(ffmpeg -version | head -n 1)"
"$build/bench/qorjoinbench" "$@"
