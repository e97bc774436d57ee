#!/usr/bin/env bash
# Builds and runs the noise benchmarks: "Find the noise" on a set of noisy spoken recordings
# against their true pauses, and the waveform reader against ffmpeg decoding directly
# (qornoisebench); then the cleaning from the found stretch by both cleaners (sox's noise profile,
# ffmpeg's afftdn) at several values, at their values under the rule, under the suggestion and for
# the better of the two, with the speech-to-noise figure against the true one (qorcleanbench; its
# tables are the ones in docs/benchmarks-noise.md).
#
#   bash bench/noisebench.sh [qornoisebench options, e.g. --rounds 5 --minutes 10,60,120]
#   bash bench/noisebench.sh --cleaning-only
set -euo pipefail

here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
root="$(dirname "$here")"
build="$root/build-bench"

bash "$root/scripts/setup-deps.sh"

cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$build" -j"$(nproc)" --target qornoisebench qorcleanbench >/dev/null

echo "== $(nproc) cores, $(ffmpeg -version | head -1 | cut -d' ' -f1-3), $(sox --version | sed 's/.*SoX/SoX/')"
if [[ "${1:-}" != "--cleaning-only" ]]; then
  "$build/bench/qornoisebench" "$@"
fi
"$build/bench/qorcleanbench"
