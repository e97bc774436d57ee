#!/usr/bin/env bash
# Builds and runs the queue benchmark: 20 short files through the queue and the same jobs
# started one by one from the core, side by side.
#
#   bash bench/queue.sh [qorqueuebench options, e.g. --rounds 5 --files 20]
set -euo pipefail

here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
root="$(dirname "$here")"
build="$root/build-bench"

bash "$root/scripts/setup-deps.sh"

cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$build" -j"$(nproc)" --target qorqueuebench >/dev/null

echo "== $(nproc) cores, $(ffmpeg -version | head -n 1)"
"$build/bench/qorqueuebench" "$@"
