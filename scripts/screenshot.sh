#!/usr/bin/env bash
# Builds the program and takes a picture of each page of its window under Xvfb.
# The first page goes to docs/window.png, which the README shows, and again in Brazilian
# Portuguese (the language of a system with LANG=pt_BR.UTF-8) to docs/window-pt_BR.png.
#
#   bash scripts/screenshot.sh --windows   the Windows program under Wine, to docs/window-wine.png
#                                          (after scripts/test-windows.sh, which builds it)
set -euo pipefail
cd "$(dirname "$0")/.."
if [ "${1:-}" = --windows ]; then
  cache=${QOR_WINDOWS_CACHE:-$HOME/.cache/qorvideotools-windows}
  build=${QOR_WINDOWS_BUILD:-build-windows}
  export WINEPREFIX=${QOR_WINE_PREFIX:-$cache/wineprefix} WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
  qt=$(cat "$build/qt-prefix.txt")
  export WINEPATH="$(winepath -w "$qt/bin");$(winepath -w /usr/lib/gcc/x86_64-w64-mingw32/12-posix);$(winepath -w /usr/x86_64-w64-mingw32/lib)"
  # The bundle's tools, as they sit beside the installed program.
  WINEPATH="$WINEPATH;$(winepath -w dist/windows/QorVideoTools/ffmpeg/bin);$(winepath -w dist/windows/QorVideoTools/sox)"
  export WINEQT_PLUGIN_PATH=$(winepath -w "$qt/plugins")
  # Under Wine, Qt's GDI font engine draws no text in line edits (a bare Qt program's too); its
  # FreeType engine draws them as Windows shows them.
  export WINEQT_QPA_PLATFORM=windows:fontengine=freetype
  pictures=$(mktemp -d)
  setsid wineboot -i < /dev/null > /dev/null 2>&1
  wineserver -w # a fresh Wine server under the virtual display, or the window is made nowhere
  xvfb-run -a -s "-screen 0 1280x800x24" wine "$build/screenshots/qorscreenshot.exe" "$(winepath -w "$pictures")" \
    < /dev/null > /dev/null 2>&1 || true # the later pictures need Linux tools (espeak-ng): the first is enough
  wineserver -k 2> /dev/null || true
  [ -f "$pictures/window.png" ] || { echo "No picture of the window was taken under Wine."; exit 1; }
  cp "$pictures/window.png" docs/window-wine.png
  rm -rf "$pictures"
  echo "Picture written to docs/window-wine.png"
  exit 0
fi
bash scripts/setup-deps.sh
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build -j"$(nproc)" --target qorscreenshot
out="${1:-docs}"
QT_QPA_PLATFORM=xcb xvfb-run -a -s "-screen 0 1280x800x24" ./build/screenshots/qorscreenshot "$out"
LANG=pt_BR.UTF-8 LANGUAGE=pt_BR QT_QPA_PLATFORM=xcb xvfb-run -a -s "-screen 0 1280x800x24" \
  ./build/screenshots/qorscreenshot "$out" --system-language
echo "Pictures written to $out/"
