#!/usr/bin/env bash
# The command line program against the same tool runs made by hand: for one file and for twenty,
# qorvideotools-cli denoise runs, then the very command lines its --dry-run prints for the same
# files are run by a plain shell, one after another. The ratio is the program's time over the
# tools' own (the goal: within 1.02). What the program adds: reading each file with ffprobe, the
# measure of the noise stretch, the check of each result and its move into place.
#
#   bash bench/cli.sh [seconds of each video, default 20] [build folder, default build-bench]
set -euo pipefail

here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
root="$(dirname "$here")"
seconds="${1:-20}"
build="${2:-$root/build-bench}"

if [ ! -x "$build/src/qorvideotools-cli" ]; then
  cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
  cmake --build "$build" -j"$(nproc)" --target qorvideotools-cli >/dev/null
fi
cli="$build/src/qorvideotools-cli"
scratch="$(mktemp -d)"
trap 'rm -rf "$scratch"' EXIT
export TMPDIR="$scratch/tmp"
mkdir -p "$TMPDIR"

echo "== $(nproc) cores, $(ffmpeg -version | head -n 1), videos of $seconds s"
mkdir -p "$scratch/media"
ffmpeg -v error -f lavfi -i "testsrc2=s=640x360:d=$seconds" -f lavfi -i "anoisesrc=a=0.05:d=$seconds" \
  -f lavfi -i "sine=f=300:d=$seconds" \
  -filter_complex "[2]volume='if(lt(t,1.5),0,1)':eval=frame[s];[1][s]amix=normalize=0[a]" -map 0:v -map "[a]" \
  -c:v libx264 -preset ultrafast -c:a aac -y "$scratch/media/source.mp4"

now() { date +%s.%N; }

# The machine may be busy with other work: the two are run in turn, three rounds, and each one's
# median counts.
median() { sort -n | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'; }
rounds=3
for count in 1 20; do
  runs="$scratch/runs$count"
  mkdir -p "$runs/cli" "$runs/hand" "$scratch/handwork"
  for i in $(seq 1 "$count"); do
    cp "$scratch/media/source.mp4" "$runs/cli/take$i.mp4"
    cp "$scratch/media/source.mp4" "$runs/hand/take$i.mp4"
  done
  # The hand-made runs: the dry run's command lines for the same files, in a work folder of their own.
  "$cli" denoise "$runs/hand"/take*.mp4 --preset veryfast --dry-run | grep -v '^#' >"$runs/commands.sh"
  work="$(grep -m 1 -o "$TMPDIR/QorVideoTools_[^/]*/" "$runs/commands.sh")"
  sed -i "s|$work|$scratch/handwork/|g; s|^/usr/bin/ffmpeg |/usr/bin/ffmpeg -nostdin -y |" "$runs/commands.sh"

  : >"$runs/cli.times"
  : >"$runs/hand.times"
  for round in $(seq 1 "$rounds"); do
    rm -f "$runs"/cli/*_QorNR.mp4 "$runs"/hand/*_QorNR.mp4
    start=$(now)
    "$cli" denoise "$runs/cli"/take*.mp4 --preset veryfast --progress=none
    awk -v a="$(now)" -v b="$start" 'BEGIN { print a - b }' >>"$runs/cli.times"
    start=$(now)
    sh -e "$runs/commands.sh" 2>/dev/null
    awk -v a="$(now)" -v b="$start" 'BEGIN { print a - b }' >>"$runs/hand.times"
    for i in $(seq 1 "$count"); do
      test -s "$runs/cli/take${i}_QorNR.mp4" && test -s "$runs/hand/take${i}_QorNR.mp4"
    done
  done
  cli_time=$(median <"$runs/cli.times")
  hand_time=$(median <"$runs/hand.times")
  awk -v n="$count" -v c="$cli_time" -v h="$hand_time" -v r="$rounds" \
    'BEGIN { printf "%2d file(s): qorvideotools-cli %.2f s, the same tool runs by hand %.2f s, ratio %.3f (median of %d)\n", n, c, h, c / h, r }'
done
