#!/usr/bin/env bash
# Installs the NSIS installer silently in the Wine prefix ($WINEPREFIX) and checks what it put where.
# Then, from where the installer put them: starts the installed program on a virtual X display and
# finds its window, and runs the three jobs with the installed command-line program and the bundled
# ffmpeg and sox (a noise removed, a watermark burnt, two clips joined), each result verified here
# with Debian's ffprobe, ffmpeg and sox. Last it uninstalls and checks that nothing is left.
set -euo pipefail
dist=$1
setup=$(ls "$dist"/QorVideoTools-*-setup.exe | head -n 1)
wine "$setup" /S < /dev/null
wineserver -w
local_appdata=$(wine cmd /c echo %LOCALAPPDATA% 2> /dev/null | tr -d '\r')
appdata=$(wine cmd /c echo %APPDATA% 2> /dev/null | tr -d '\r')
install_windows="$local_appdata\\Programs\\QorVideoTools"
# (dosdevices/c: resolved: a Unix path with "c:" in it is no path for wine)
install=$(readlink -f "$(winepath -u "$install_windows" 2> /dev/null)")
echo "Installed in: $install"
for part in qorvideotools.exe qorvideotools-cli.exe Qt6Widgets.dll qt.conf plugins/platforms/qwindows.dll \
  ffmpeg/bin/ffmpeg.exe ffmpeg/bin/ffprobe.exe ffmpeg/bin/ffplay.exe sox/sox.exe COPYING.txt SOURCES.txt \
  uninstall.exe; do
  [ -f "$install/$part" ] || { echo "missing after the install: $part"; exit 1; }
done
menu=$(winepath -u "$appdata\\Microsoft\\Windows\\Start Menu\\Programs")
[ -f "$menu/Qor Video Tools.lnk" ] || { echo "no Start-menu entry in $menu"; exit 1; }
# The Wine server of the steps above has no display: the program must start with a fresh one, under
# the virtual display, or its window is made nowhere.
wineserver -w

# The installed program, with no variable of the tests' (its own tools, its own plugins).
unset WINEPATH WINEQT_QPA_PLATFORM WINEQT_PLUGIN_PATH WINEQT_QPA_FONTDIR
xvfb-run -a -s "-screen 0 1280x1024x24" bash -c '
  wine "$1\\qorvideotools.exe" > /dev/null 2>&1 &
  for _ in $(seq 1 120); do
    window=$(xwininfo -root -tree 2> /dev/null | grep "\"Qor Video Tools - .*(\"qorvideotools.exe\"" | head -n 1)
    if [ -n "$window" ]; then
      echo "The installed program shows its window:"
      echo "$window"
      wineserver -k
      exit 0
    fi
    sleep 1
  done
  echo "No window of the installed program within 120 s."
  wineserver -k
  exit 1' _ "$install_windows"
wineserver -w

# The three jobs, on media made here, by the installed command-line program.
media=$(mktemp -d)
trap 'rm -rf "$media"' EXIT
quiet() { "$@" > /dev/null 2>&1; }
# A second of noise alone, then a tone over the same noise.
quiet sox -n -r 44100 -c 1 -b 16 "$media/noise.wav" synth 6 whitenoise vol 0.05
quiet sox -n -r 44100 -c 1 -b 16 "$media/tone.wav" synth 5 sine 440 vol 0.3 pad 1 0
quiet sox -m "$media/noise.wav" "$media/tone.wav" "$media/talk.wav"
for clip in a:2 b:3; do
  quiet ffmpeg -v error -f lavfi -i "color=c=blue:s=320x240:r=25:d=${clip#*:}" \
    -f lavfi -i "sine=frequency=440:duration=${clip#*:}" -c:v libx264 -pix_fmt yuv420p -c:a aac -shortest \
    "$media/clip-${clip%:*}.mp4"
done
quiet ffmpeg -v error -f lavfi -i "color=c=0xff8c00:s=40x40" -frames:v 1 "$media/logo.png"
win() { winepath -w "$1" 2> /dev/null; }
cli() { wine "$install_windows\\qorvideotools-cli.exe" "$@" < /dev/null; }
seconds() { ffprobe -v error -show_entries format=duration -of csv=p=0 "$1"; }
streams() { ffprobe -v error -show_entries stream=codec_type -of csv=p=0 "$1" | sort | tr '\n' ' '; }
near() { awk -v a="$1" -v b="$2" -v d="$3" 'BEGIN { exit !(a - b < d && b - a < d) }'; }
# The RMS level of the first second (the noise alone), in dB.
noise_db() { sox "$1" -n trim 0 1 stats 2>&1 | awk '/^RMS lev dB/ { print $4 }'; }
# One pixel of the frame at 1 s, as "R G B".
pixel() {
  ffmpeg -v error -ss 1 -i "$1" -frames:v 1 -vf "format=rgb24,crop=1:1:$2:$3" -f rawvideo -pix_fmt rgb24 - | od -An -tu1 |
    tr -s ' ' | sed 's/^ //'
}
close_to() { # "R G B" within 40 of the expected one in every channel
  awk -v got="$1" -v want="$2" 'BEGIN { split(got, g, " "); split(want, w, " ");
    for (i = 1; i <= 3; i++) if (g[i] - w[i] > 40 || w[i] - g[i] > 40) exit 1 }'
}
failed=0
fail() { echo "FAIL: $*"; failed=1; }

cli denoise --type audio -o "$(win "$media/talk_QorNR.wav")" "$(win "$media/talk.wav")" ||
  fail "denoise ended with exit code $?"
if [ -f "$media/talk_QorNR.wav" ]; then
  before=$(noise_db "$media/talk.wav") after=$(noise_db "$media/talk_QorNR.wav")
  echo "denoise: the noise alone from $before dB to $after dB, $(seconds "$media/talk_QorNR.wav") s"
  [ "$(streams "$media/talk_QorNR.wav")" = "audio " ] || fail "the cleaned sound has streams $(streams "$media/talk_QorNR.wav")"
  near "$(seconds "$media/talk_QorNR.wav")" "$(seconds "$media/talk.wav")" 0.1 || fail "the cleaned sound's length"
  awk -v a="$after" -v b="$before" 'BEGIN { exit !(a < b - 10) }' || fail "the noise is not 10 dB lower"
else
  fail "no cleaned sound"
fi

cli watermark --image "$(win "$media/logo.png")" -o "$(win "$media/clip_watermark.mp4")" "$(win "$media/clip-b.mp4")" ||
  fail "watermark ended with exit code $?"
if [ -f "$media/clip_watermark.mp4" ]; then
  logo=$(pixel "$media/clip_watermark.mp4" 20 20) background=$(pixel "$media/clip_watermark.mp4" 200 200)
  echo "watermark: $(streams "$media/clip_watermark.mp4")streams, $(seconds "$media/clip_watermark.mp4") s," \
    "pixel (20,20) $logo, pixel (200,200) $background"
  [ "$(streams "$media/clip_watermark.mp4")" = "audio video " ] || fail "the watermarked video's streams"
  near "$(seconds "$media/clip_watermark.mp4")" 3 0.15 || fail "the watermarked video's length"
  close_to "$logo" "255 140 0" || fail "no orange watermark at the top left"
  close_to "$background" "0 0 255" || fail "the picture beside the watermark is not blue"
else
  fail "no watermarked video"
fi

cli join -o "$(win "$media/joined.mp4")" "$(win "$media/clip-a.mp4")" "$(win "$media/clip-b.mp4")" ||
  fail "join ended with exit code $?"
if [ -f "$media/joined.mp4" ]; then
  echo "join: $(streams "$media/joined.mp4")streams, $(seconds "$media/joined.mp4") s"
  [ "$(streams "$media/joined.mp4")" = "audio video " ] || fail "the joined video's streams"
  near "$(seconds "$media/joined.mp4")" 5 0.15 || fail "the joined video's length"
else
  fail "no joined video"
fi
leftovers=$(find "$media" -name '.qorvideotools-*')
[ -z "$leftovers" ] || fail "hidden result folders left: $leftovers"
[ "$failed" -eq 0 ] || exit 1
echo "The installed program removed a noise, burnt a watermark and joined two clips."

wine "$install/uninstall.exe" /S < /dev/null
wineserver -w
sleep 2
[ ! -e "$install/qorvideotools.exe" ] || { echo "the uninstaller left the program"; exit 1; }
[ ! -e "$menu/Qor Video Tools.lnk" ] || { echo "the uninstaller left the Start-menu entry"; exit 1; }
echo "Installed, started, found, used and uninstalled."
