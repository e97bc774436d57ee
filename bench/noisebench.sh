#!/usr/bin/env bash
# Builds and runs the noise benchmark: "Find the noise" on a set of noisy spoken recordings
# against their true pauses, and the waveform reader against ffmpeg decoding directly.
#
#   bash bench/noisebench.sh [qornoisebench options, e.g. --rounds 5 --minutes 10,60,120]
set -euo pipefail

here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
root="$(dirname "$here")"
build="$root/build-bench"

bash "$root/scripts/setup-deps.sh"

cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$build" -j"$(nproc)" --target qornoisebench >/dev/null

echo "== $(nproc) cores, $(ffmpeg -version | head -1 | cut -d' ' -f1-3), $(sox --version | sed 's/.*SoX/SoX/')"
"$build/bench/qornoisebench" "$@"
