#!/usr/bin/env bash
# Noise removal of long recordings: qorvideotools-cli denoise against the same tools run by hand
# (ffmpeg decodes the sound into a work file, ffmpeg cuts the noise sample, sox's noiseprof and
# noisered clean it into FLAC), from 1 to 180 minutes of 48 kHz 16-bit sound, stereo and 5.1. The
# noise stretch is the recording's last two seconds but one, so its cut shows input seeking; the
# cut as it was made before (ffmpeg decoding from the file's start) is timed beside it. The work
# files pass 4 GiB from about 124 minutes of 5.1 and are written as W64, by hand as well.
# Each recording is removed before the next is made: the largest point needs about 14 GB.
#
#   bash bench/noiselong.sh [minutes, default "1 10 60 180"] [layouts, default "stereo 5.1"] [build folder]
set -euo pipefail

here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
root="$(dirname "$here")"
minutes_list="${1:-1 10 60 180}"
layouts="${2:-stereo 5.1}"
build="${3:-$root/build}"
[ -x "$build/src/qorvideotools-cli" ] || cmake --build "$build" --target qorvideotools-cli >/dev/null
cli="$build/src/qorvideotools-cli"
scratch="$(mktemp -d)"
trap 'rm -rf "$scratch"' EXIT
export TMPDIR="$scratch/tmp"
mkdir -p "$TMPDIR"

# "<wall s>" of one run.
measure() {
  /usr/bin/time -f "%e" -o "$scratch/time" "$@" >/dev/null 2>"$scratch/err" || { tail -n 5 "$scratch/err" >&2; exit 1; }
  cat "$scratch/time"
}

echo "== $(nproc) cores, $(ffmpeg -version | head -n 1), $(sox --version | head -n 1)"
echo "| minutes | sound | work file | program | by hand | ratio | sample cut: from the start / sought |"
echo "|--------:|-------|----------:|--------:|--------:|------:|------------------------------------:|"
for layout in $layouts; do
  channels=2; [ "$layout" = 5.1 ] && channels=6
  for minutes in $minutes_list; do
    seconds=$((minutes * 60))
    source="$scratch/rec.flac"
    # Hiss throughout, a tone over it but for the last two seconds.
    ffmpeg -v error -y -f lavfi -i "anoisesrc=d=$seconds:a=0.02:r=48000" \
      -f lavfi -i "sine=f=440:r=48000:d=$((seconds - 2))" \
      -filter_complex "[1]volume=0.3[t];[0][t]amix=inputs=2:duration=first,aformat=channel_layouts=$layout" \
      -c:a flac -sample_fmt s16 "$source"
    start=$((seconds - 2)).5; end=$((seconds - 1)).5
    bytes=$((seconds * 48000 * channels * 2))
    work="$scratch/work.wav"; [ "$bytes" -gt 4200000000 ] && work="$scratch/work.w64"
    rm -f "$scratch/p.flac"
    program=$(measure "$cli" denoise --type audio --noise "$start-$end" -o "$scratch/p.flac" "$source")
    rm -f "$scratch/p.flac"
    lead=$(awk -v s="$start" 'BEGIN { f = int(s - 1); printf "%d %.6f %.6f", f, s - f, s + 1 - f }')
    read -r from cut_start cut_end <<<"$lead"
    hand=$( { /usr/bin/time -f "%e" -o "$scratch/time" bash -c '
        set -e
        ffmpeg -nostdin -v error -y -i "$1" -map 0:a:0 "$2"
        ffmpeg -nostdin -v error -y -ss "$3" -i "$1" -map 0:a:0 -ss "$4" -to "$5" "$6/noise.wav"
        sox "$6/noise.wav" -n noiseprof "$6/noise.prof"
        sox "$2" "$6/h.flac" noisered "$6/noise.prof" 0.21
      ' _ "$source" "$work" "$from" "$cut_start" "$cut_end" "$scratch" >/dev/null 2>"$scratch/err" \
      || { tail -n 5 "$scratch/err" >&2; exit 1; }; cat "$scratch/time"; } )
    rm -f "$work" "$scratch/h.flac"
    old=$(measure ffmpeg -nostdin -y -i "$source" -map 0:a:0 -ss "$start" -to "$end" "$scratch/old.wav")
    new=$(measure ffmpeg -nostdin -y -ss "$from" -i "$source" -map 0:a:0 -ss "$cut_start" -to "$cut_end" "$scratch/new.wav")
    rm -f "$source" "$scratch"/*.wav
    awk -v m="$minutes" -v l="$layout" -v b="$bytes" -v w="${work##*.}" -v p="$program" -v h="$hand" -v o="$old" -v n="$new" \
      'BEGIN { printf "| %d | %s | %.2f GB %s | %.1f s | %.1f s | %.2f | %.2f s / %.2f s |\n", m, l, b / 1e9, w, p, h, p / h, o, n }'
  done
done
