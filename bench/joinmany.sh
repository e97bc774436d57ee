#!/usr/bin/env bash
# Joins of many alike clips (1 s, 160x120, 25 fps, H.264 and 44.1 kHz AAC): the join through
# qorvideotools-cli against the same work by ffmpeg alone, for 2 to 300 clips. Re-encoding
# (preset ultrafast): the program's join against ffmpeg's concat reader with the same options
# (the concat filter for fewer than 10 clips, as the program does). Lossless: the program's
# "--lossless" join against the concat reader with "-c copy". Wall time and the peak memory of
# the largest process (GNU time's %M, ffmpeg's in every case).
#
#   bash bench/joinmany.sh [counts, default "2 10 50 100 300"] [build folder, default build]
set -euo pipefail

here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
root="$(dirname "$here")"
counts="${1:-2 10 50 100 300}"
build="${2:-$root/build}"
[ -x "$build/src/qorvideotools-cli" ] || cmake --build "$build" --target qorvideotools-cli >/dev/null
cli="$build/src/qorvideotools-cli"
scratch="$(mktemp -d)"
trap 'rm -rf "$scratch"' EXIT
export TMPDIR="$scratch/tmp"
mkdir -p "$TMPDIR" "$scratch/clips"

ffmpeg -v error -f lavfi -i testsrc=s=160x120:r=25:d=1 -f lavfi -i sine=r=44100:d=1 -pix_fmt yuv420p \
  -c:v libx264 -preset ultrafast -c:a aac -shortest "$scratch/clip.mp4"

# "<wall s> <peak MB>" of one run.
measure() {
  /usr/bin/time -f "%e %M" -o "$scratch/time" "$@" >/dev/null 2>"$scratch/err" || { cat "$scratch/err" >&2; exit 1; }
  awk '{printf "%.2f %.0f\n", $1, $2 / 1024}' "$scratch/time"
}

echo "== $(nproc) cores, $(ffmpeg -version | head -n 1)"
echo "| clips | re-encoding: program | by hand | ratio | peak MB (program / by hand) | lossless: program | -c copy by hand | ratio | peak MB |"
echo "|------:|------:|------:|------:|------:|------:|------:|------:|------:|"
for n in $counts; do
  clips=()
  : >"$scratch/list.txt"
  for i in $(seq -w 1 "$n"); do
    ln -f "$scratch/clip.mp4" "$scratch/clips/c$i.mp4"
    clips+=("$scratch/clips/c$i.mp4")
    printf "file '%s'\n" "$scratch/clips/c$i.mp4" >>"$scratch/list.txt"
  done
  read -r pw pm < <(measure "$cli" join --overwrite --preset ultrafast -o "$scratch/p.mp4" "${clips[@]}")
  if [ "$n" -ge 10 ]; then
    read -r hw hm < <(measure ffmpeg -nostdin -y -f concat -safe 0 -i "$scratch/list.txt" -map 0:0 -map 0:1 \
      -af aresample=async=1:min_hard_comp=0.01:first_pts=0 -c:v libx264 -crf 23 -preset ultrafast "$scratch/h.mp4")
  else
    inputs=(); graph=""
    for i in $(seq 0 $((n - 1))); do inputs+=(-i "${clips[$i]}"); graph+="[$i:0] [$i:1] "; done
    read -r hw hm < <(measure ffmpeg -nostdin -y "${inputs[@]}" -filter_complex "${graph}concat=n=$n:v=1:a=1 [v] [a]" \
      -map "[v]" -map "[a]" -c:v libx264 -crf 23 -preset ultrafast "$scratch/h.mp4")
  fi
  read -r lw lm < <(measure "$cli" join --overwrite --lossless -o "$scratch/l.mp4" "${clips[@]}")
  read -r cw cm < <(measure ffmpeg -nostdin -y -f concat -safe 0 -i "$scratch/list.txt" -c copy "$scratch/c.mp4")
  awk -v n="$n" -v pw="$pw" -v pm="$pm" -v hw="$hw" -v hm="$hm" -v lw="$lw" -v lm="$lm" -v cw="$cw" -v cm="$cm" \
    'BEGIN { printf "| %d | %.2f s | %.2f s | %.2f | %d / %d | %.2f s | %.2f s | %.1f | %d / %d |\n",
             n, pw, hw, pw / hw, pm, hm, lw, cw, lw / cw, lm, cm }'
done
