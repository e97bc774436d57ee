#!/usr/bin/env bash
# The lossless join of N alike clips (1 s, 160x120, 25 fps, H.264 and 44.1 kHz AAC, a white
# flash and a beep together 0.1 s in) against ffmpeg's concat reader with "-c copy" by hand: wall
# time of the whole program and of its joining ffmpeg run alone (logged by wrappers in PATH;
# the rest is the tools' version check, the reads of the clips and the check of the result), the ratio against "-c copy", and how each clip's sound lies
# against its picture in the result (beep against flash; the sound counted by its samples, as a
# player plays it): the largest offset over the clips. Median of ROUNDS runs. Then where the
# program's time goes: its tools' version check, the reads of the clips (with the read of where
# each clip's sound starts), its joining run, the check of the result, and the rest (the program's
# own start, planning and end).
#
#   bash bench/joinlossless.sh [counts, default "5 300"] [rounds, default 3] [build folder, default build]
set -euo pipefail

here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
root="$(dirname "$here")"
counts="${1:-5 300}"
rounds="${2:-3}"
build="${3:-$root/build}"
[ -x "$build/src/qorvideotools-cli" ] || cmake --build "$build" --target qorvideotools-cli >/dev/null
cli="$build/src/qorvideotools-cli"
scratch="$(mktemp -d)"
trap 'rm -rf "$scratch"' EXIT
export TMPDIR="$scratch/tmp"
mkdir -p "$TMPDIR" "$scratch/clips" "$scratch/bin"

# Wrappers that log each run's start, end and arguments: "ffmpeg 1734650000.1 1734650000.4 -f concat ...".
for tool in ffmpeg ffprobe; do
  real="$(command -v "$tool")"
  cat >"$scratch/bin/$tool" <<EOF
#!/usr/bin/env bash
start=\$EPOCHREALTIME
"$real" "\$@"
status=\$?
echo "$tool \$start \$EPOCHREALTIME \$*" >>"$scratch/runs"
exit \$status
EOF
  chmod +x "$scratch/bin/$tool"
done

ffmpeg -v error -f lavfi -i "testsrc=s=160x120:r=25:d=1,drawbox=c=white:t=fill:enable='between(t,0.1,0.2)'" \
  -f lavfi -i "aevalsrc=exprs='0.5*sin(2*PI*1000*t)*between(t,0.1,0.2)':s=44100:d=1" \
  -pix_fmt yuv420p -c:v libx264 -preset ultrafast -c:a aac -shortest "$scratch/clip.mp4"

median() { sort -n | awk '{v[NR] = $1} END {print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2}'; }

# How far each clip's sound lies from its picture, in ms: the n-th beep (its samples counted
# from the start) against the n-th flash (its frame's time), one a line.
offsets() {
  ffmpeg -nostdin -v error -i "$1" -map 0:v:0 \
    -vf "signalstats,metadata=print:key=lavfi.signalstats.YAVG:file=-" -f null - |
    awk '/pts_time/ {split($0, a, "pts_time:"); t = a[2]} /YAVG/ {split($0, b, "="); w = (b[2] > 128); if (w && !was) print t; was = w}' \
      >"$scratch/flashes"
  ffmpeg -nostdin -i "$1" -map 0:a:0 -af "asetpts=N/SR/TB,silencedetect=n=-20dB:d=0.05" -f null - 2>&1 |
    grep -o "silence_end: [0-9.]*" | awk '{print $2}' >"$scratch/beeps"
  paste "$scratch/flashes" "$scratch/beeps" | awk 'NF == 2 {print ($2 - $1) * 1000}'
}

# The largest offset in the joined video beyond the clip's own (its beep and flash are a frame's
# rounding apart).
largest_offset() {
  offsets "$1" | awk -v own="$own" '{d = $1 - own; if (d < 0) d = -d; if (d > m) m = d} END {printf "%.1f\n", m}'
}

own="$(offsets "$scratch/clip.mp4")"

# One round's runs, from the program's start ($1) to its end ($2), as "versions reads join check
# rest" in seconds: the ffprobe runs before the joining run are the reads, those after it the check.
phases() {
  awk -v s="$1" -v e="$2" '
    $4 == "-version" { if ($3 > v) v = $3; next }
    $1 == "ffmpeg" { js = $2; je = $3; next }
    { n++; b[n] = $2; f[n] = $3 }
    END {
      for (i = 1; i <= n; i++) {
        if (b[i] < js) { if (!rs || b[i] < rs) rs = b[i]; if (f[i] > re) re = f[i] }
        else { if (!cs || b[i] < cs) cs = b[i]; if (f[i] > ce) ce = f[i] }
      }
      printf "%.3f %.3f %.3f %.3f %.3f\n", v - s, re - rs, je - js, ce - cs, (e - s) - (v - s) - (re - rs) - (je - js) - (ce - cs)
    }' "$scratch/runs"
}
where=""

echo "== $(nproc) cores, $(ffmpeg -version | head -n 1), median of $rounds"
echo "| clips | program | its joining run | \`-c copy\` by hand | program / by hand | joining run / by hand | sound off its picture: program | by hand |"
echo "|------:|------:|------:|------:|------:|------:|------:|------:|"
for n in $counts; do
  clips=()
  : >"$scratch/list.txt"
  for i in $(seq -w 1 "$n"); do
    ln -f "$scratch/clip.mp4" "$scratch/clips/c$i.mp4"
    clips+=("$scratch/clips/c$i.mp4")
    printf "file '%s'\n" "$scratch/clips/c$i.mp4" >>"$scratch/list.txt"
  done
  : >"$scratch/program" ; : >"$scratch/ffmpeg" ; : >"$scratch/hand" ; : >"$scratch/phases"
  for _ in $(seq "$rounds"); do
    : >"$scratch/runs"
    start=$EPOCHREALTIME
    PATH="$scratch/bin:$PATH" "$cli" join --overwrite --lossless -o "$scratch/l.mp4" "${clips[@]}" >/dev/null
    end=$EPOCHREALTIME
    echo "$end - $start" | bc >>"$scratch/program"
    awk '$1 == "ffmpeg" && $4 != "-version" {s += $3 - $2} END {print s}' "$scratch/runs" >>"$scratch/ffmpeg"
    phases "$start" "$end" >>"$scratch/phases"
    start=$EPOCHREALTIME
    ffmpeg -nostdin -y -v error -f concat -safe 0 -i "$scratch/list.txt" -c copy "$scratch/c.mp4"
    echo "$EPOCHREALTIME - $start" | bc >>"$scratch/hand"
  done
  pw=$(median <"$scratch/program"); fw=$(median <"$scratch/ffmpeg")
  cw=$(median <"$scratch/hand")
  po=$(largest_offset "$scratch/l.mp4"); co=$(largest_offset "$scratch/c.mp4")
  awk -v n="$n" -v pw="$pw" -v fw="$fw" -v cw="$cw" -v po="$po" -v co="$co" \
    'BEGIN { printf "| %d | %.2f s | %.2f s | %.2f s | %.1f | %.2f | %s ms | %s ms |\n",
             n, pw, fw, cw, pw / cw, fw / cw, po, co }'
  row="| $n |"
  for column in 1 2 3 4 5; do
    row="$row $(cut -d' ' -f"$column" "$scratch/phases" | median) s |"
  done
  where="$where$row"$'\n'
done
echo
echo "| clips | version check | clips' reads | joining run | check of the result | the rest |"
echo "|------:|------:|------:|------:|------:|------:|"
printf "%s" "$where"
