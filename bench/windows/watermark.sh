#!/usr/bin/env bash
# Under Wine: one watermark job of the Windows program (its command line, which runs the window's
# job: the checks, ffprobe before and after, the result moved into place) against the same ffmpeg
# command run by hand with the bundled ffmpeg.exe, taken from the job's own --dry-run. Prints the
# ratio of the medians, not the times. Needs scripts/build-windows.sh to have run.
#
#   bash bench/windows/watermark.sh [rounds]      (default 3)
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
rounds=${1:-3}
cache=${QOR_WINDOWS_CACHE:-$HOME/.cache/qorvideotools-windows}
bundle=$root/dist/windows/QorVideoTools
export WINEPREFIX=${QOR_WINE_PREFIX:-$cache/wineprefix} WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
unset WINEPATH

work=$(mktemp -d)
trap 'wineserver -k 2> /dev/null || true; rm -rf "$work"' EXIT
# 20 s of 720p with sound, and a logo.
ffmpeg -v error -f lavfi -i "testsrc2=s=1280x720:r=25:d=20" -f lavfi -i "sine=frequency=440:duration=20" \
  -c:v libx264 -preset veryfast -pix_fmt yuv420p -c:a aac -shortest "$work/clip.mp4"
ffmpeg -v error -f lavfi -i "color=c=0xff8c00:s=160x90" -frames:v 1 "$work/logo.png"
win() { winepath -w "$1" 2> /dev/null; }
job=(watermark --image "$(win "$work/logo.png")" -o "$(win "$work/job.mp4")" "$(win "$work/clip.mp4")")
setsid wineboot -i < /dev/null > /dev/null 2>&1
wineserver -w
wineserver -p 600 # the Wine server stays up between the runs: both pay the same

# The job's ffmpeg command, quoted for a POSIX shell, with another destination.
command_line=$(wine "$bundle/qorvideotools-cli.exe" "${job[@]}" --dry-run < /dev/null 2> /dev/null | grep -v '^#' |
  grep -i 'ffmpeg\.exe' | head -n 1)
eval "set -- $command_line"
by_hand=("$@")
by_hand[-1]=$(win "$work/by-hand.mp4")
[ "$(basename "$(winepath -u "${by_hand[0]}" 2> /dev/null)")" = ffmpeg.exe ] || { echo "no ffmpeg step in: $command_line"; exit 1; }
by_hand[0]=$(winepath -u "${by_hand[0]}")

milliseconds() { # runs the command, prints how long it took
  local began
  began=$(date +%s%N)
  "$@" < /dev/null > /dev/null 2>&1
  echo $(( ($(date +%s%N) - began) / 1000000 ))
}
program=() hand=()
for round in $(seq 0 "$rounds"); do
  rm -f "$work/job.mp4" "$work/by-hand.mp4"
  hand_time=$(milliseconds wine "${by_hand[@]}")
  program_time=$(milliseconds wine "$bundle/qorvideotools-cli.exe" "${job[@]}")
  [ -s "$work/job.mp4" ] && [ -s "$work/by-hand.mp4" ] || { echo "a run wrote nothing"; exit 1; }
  [ "$round" -eq 0 ] && continue # the first round warms the file cache
  hand+=("$hand_time") program+=("$program_time")
done
median() { printf '%s\n' "$@" | sort -n | awk '{ a[NR] = $1 } END { print a[int((NR + 1) / 2)] }'; }
awk -v p="$(median "${program[@]}")" -v b="$(median "${hand[@]}")" -v n="$rounds" \
  'BEGIN { printf "Watermark job under Wine, program / the same ffmpeg command by hand (median of %d): %.2f\n", n, p / b }'
