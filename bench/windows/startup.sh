#!/usr/bin/env bash
# Under Wine, on a virtual X display: how long the Windows program takes until its window is there,
# against a bare Qt window built with the same Qt and started from the same folder. Prints the
# ratio of the medians, not the times. Needs scripts/build-windows.sh to have run.
#
#   bash bench/windows/startup.sh [rounds]      (default 7)
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
rounds=${1:-7}
build=${QOR_WINDOWS_BUILD:-$root/build-windows}
cache=${QOR_WINDOWS_CACHE:-$HOME/.cache/qorvideotools-windows}
qt=$(cat "$build/qt-prefix.txt")
export WINEPREFIX=${QOR_WINE_PREFIX:-$cache/wineprefix} WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
unset WINEPATH # the bundle's own DLLs and tools, as installed

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cp -r "$root/dist/windows/QorVideoTools" "$work/bundle"
x86_64-w64-mingw32-g++-posix -O2 -std=c++17 -mwindows "$root/bench/windows/barewindow.cpp" \
  -isystem "$qt/include" -isystem "$qt/include/QtCore" -isystem "$qt/include/QtGui" \
  -isystem "$qt/include/QtWidgets" \
  -L"$qt/lib" -lQt6Widgets -lQt6Gui -lQt6Core -o "$work/bundle/barewindow.exe"
setsid wineboot -i < /dev/null > /dev/null 2>&1
wineserver -w

xvfb-run -a -s "-screen 0 1280x1024x24" bash -c '
  set -euo pipefail
  bundle=$1 rounds=$2
  # Whether a window whose title begins so is shown (Wine makes X windows before it shows them).
  shown() {
    local id
    for id in $(xwininfo -root -tree 2> /dev/null | grep "\"$1" | awk "{ print \$1 }"); do
      xwininfo -id "$id" 2> /dev/null | grep -q "Map State: IsViewable" && return 0
    done
    return 1
  }
  # Milliseconds from the start until a window of that title is shown on the display.
  time_to_window() {
    local exe=$1 title=$2 began pid
    began=$(date +%s%N)
    wine "$bundle/$exe" > /dev/null 2>&1 &
    pid=$!
    until shown "$title"; do sleep 0.02; done
    echo $(( ($(date +%s%N) - began) / 1000000 ))
    kill "$pid" 2> /dev/null || true
    wait "$pid" 2> /dev/null || true
    while xwininfo -root -tree 2> /dev/null | grep -q "\"$title"; do sleep 0.05; done
  }
  wineserver -p 120  # the Wine server stays up between the runs: both pay the same
  time_to_window barewindow.exe "Bare window" > /dev/null   # warms the file cache
  time_to_window qorvideotools.exe "Qor Video Tools" > /dev/null
  program=() bare=()
  for _ in $(seq 1 "$rounds"); do
    bare+=("$(time_to_window barewindow.exe "Bare window")")
    program+=("$(time_to_window qorvideotools.exe "Qor Video Tools")")
  done
  median() { printf "%s\n" "$@" | sort -n | awk "{ a[NR] = \$1 } END { print a[int((NR + 1) / 2)] }"; }
  awk -v p="$(median "${program[@]}")" -v b="$(median "${bare[@]}")" -v n="$rounds" \
    "BEGIN { printf \"Start-up under Wine, program / bare Qt window (median of %d): %.2f\\n\", n, p / b }"
  wineserver -k 2> /dev/null || true
' _ "$work/bundle" "$rounds"
