#!/usr/bin/env bash
# Builds Qor Video Tools for 64-bit Windows on Debian 12, from Debian's packages and source packages only:
# Qt, ffmpeg (with x264, x265, LAME, Opus, Vorbis, VP9, Theora, SDL2 for ffplay) and sox are cross-built
# with mingw-w64, then the program, and all of it is packed as dist/windows/QorVideoTools/, a zip and an
# NSIS installer.
#
# Every built library and tool is kept in ${QOR_WINDOWS_CACHE:-~/.cache/qorvideotools-windows}, under a
# name made of its source version and its build options, so a second run only builds the program.
#
#   bash scripts/build-windows.sh            the program, the bundle, the zip and the installer
#   QOR_WINDOWS_TESTS=1 bash scripts/...     also the tests (scripts/test-windows.sh does this)
#   bash scripts/build-windows.sh deps       only the cached dependencies
#   bash scripts/build-windows.sh cached     exits 0 when every dependency is cached (builds nothing)
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
cache=${QOR_WINDOWS_CACHE:-$HOME/.cache/qorvideotools-windows}
jobs=${QOR_WINDOWS_JOBS:-10}
what=${1:-all}
host=x86_64-w64-mingw32
export CCACHE_BASEDIR=${CCACHE_BASEDIR:-$root}

if [ "$what" = cached ]; then
  export QOR_WINDOWS_CACHED_ONLY=1
  command -v "$host-g++-posix" > /dev/null || { echo "  no $host-g++-posix"; exit 1; }
  [ -d "$cache/prefix" ] || { echo "  no cache in $cache"; exit 1; }
else
  bash "$root/scripts/windows/setup-deps.sh"
fi

mkdir -p "$cache/src" "$cache/build" "$cache/prefix" "$cache/logs"
# shellcheck source=windows/deps.sh
source "$root/scripts/windows/deps.sh"

started=$(date +%s)
build_all_deps
echo "Dependencies ready after $(( $(date +%s) - started )) s."
[ "$what" = deps ] || [ "$what" = cached ] && exit 0

source "$root/scripts/windows/bundle.sh"
build_program
make_bundle
echo "Done after $(( $(date +%s) - started )) s: $root/dist/windows"
