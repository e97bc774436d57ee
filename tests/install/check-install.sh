#!/usr/bin/env bash
# Checks that the program installs like any Linux desktop program and packages as a .deb:
#  - `cmake --install` into a scratch DESTDIR puts exactly the program, its menu entry and its
#    icon in place: no tests, no helper programs, nothing at <bin>/ffmpeg or <bin>/sox, where the
#    program would look for its tools before PATH;
#  - the menu entry passes desktop-file-validate and names the program and its icon;
#  - the icon is well-formed SVG;
#  - the installed program starts on its own, away from the build folder;
#  - `cpack -G DEB` makes a package with the right name, section, maintainer, dependencies
#    (ffmpeg, sox, libsox-fmt-all and the Qt libraries) and files.
#
# Usage: bash tests/install/check-install.sh [build folder]     (default: build)
#
# The build folder is reused: it is configured only when it has no cache yet, and nothing is
# rebuilt when the build is up to date (as when ctest runs this). Only the program is built
# here; cpack then brings the rest of the build up to date, as it always does before packaging.
# Needs cmake, dpkg-deb, dpkg-shlibdeps (dpkg-dev), desktop-file-validate (desktop-file-utils)
# and xmllint (libxml2-utils); scripts/setup-deps.sh installs them.
set -euo pipefail

source_dir=$(cd "$(dirname "$0")/../.." && pwd)
build_dir=$(realpath -m "${1:-$source_dir/build}")
started=$EPOCHREALTIME

failures=0
ok() { echo "ok   - $*"; }
fail() { echo "FAIL - $*"; failures=$((failures + 1)); }
check() { # check <description> <command...>
  local what=$1
  shift
  if "$@"; then ok "$what"; else fail "$what"; fi
}

for tool in cmake cpack dpkg-deb dpkg-shlibdeps desktop-file-validate xmllint readelf; do
  if ! command -v "$tool" >/dev/null; then
    echo "FAIL - $tool is missing (bash scripts/setup-deps.sh installs it)"
    exit 1
  fi
done

scratch=$(mktemp -d "${TMPDIR:-/tmp}/qorvideotools-install.XXXXXX")
trap 'rm -rf "$scratch"' EXIT

# --- Build the program (nothing to do when up to date) -------------------------------------
if [ ! -f "$build_dir/CMakeCache.txt" ]; then
  cmake -S "$source_dir" -B "$build_dir" -DCMAKE_BUILD_TYPE=RelWithDebInfo >"$scratch/configure.log" \
    || { cat "$scratch/configure.log"; echo "FAIL - configure"; exit 1; }
fi
cmake --build "$build_dir" -j"$(nproc)" --target qorvideotools qorvideotools-cli >"$scratch/build.log" 2>&1 \
  || { tail -n 40 "$scratch/build.log"; echo "FAIL - build"; exit 1; }
built=$EPOCHREALTIME

# --- Install into a scratch folder ----------------------------------------------------------
destdir=$scratch/destdir
DESTDIR=$destdir cmake --install "$build_dir" --prefix /usr >"$scratch/install.log" \
  || { cat "$scratch/install.log"; echo "FAIL - cmake --install"; exit 1; }

expected_files="usr/bin/qorvideotools
usr/bin/qorvideotools-cli
usr/share/applications/qorvideotools.desktop
usr/share/icons/hicolor/scalable/apps/qorvideotools.svg"

installed_files=$(cd "$destdir" && find . ! -type d | sed 's|^\./||' | LC_ALL=C sort)
if [ "$installed_files" = "$expected_files" ]; then
  ok "cmake --install installs the program, the command line program, the menu entry and the icon, nothing else"
else
  fail "cmake --install installs exactly the program, the command line program, the menu entry and the icon; it installed:"
  echo "$installed_files" | sed 's/^/       /'
fi

program=$destdir/usr/bin/qorvideotools
desktop=$destdir/usr/share/applications/qorvideotools.desktop
icon=$destdir/usr/share/icons/hicolor/scalable/apps/qorvideotools.svg

check "the program is executable" test -x "$program"
check "the command line program runs and tells its version" \
  sh -c '"$0" --version >/dev/null' "$destdir/usr/bin/qorvideotools-cli"
check "nothing at <bin>/ffmpeg or <bin>/sox, so the tools on PATH are used" \
  test ! -e "$destdir/usr/bin/ffmpeg" -a ! -e "$destdir/usr/bin/sox"
if readelf -d "$program" | grep -E 'R(UN)?PATH' | grep -qF "$build_dir"; then
  fail "the installed program has no run path into the build folder"
else
  ok "the installed program has no run path into the build folder"
fi

# --- Menu entry -----------------------------------------------------------------------------
if [ -f "$desktop" ]; then
  validate_output=$(desktop-file-validate "$desktop" 2>&1) && [ -z "$validate_output" ] \
    && ok "desktop-file-validate accepts the menu entry without remarks" \
    || { fail "desktop-file-validate accepts the menu entry without remarks"; echo "$validate_output"; }
  entry_value() { sed -n "s/^$1=//p" "$desktop" | head -n 1; }
  check "the entry is named Qor Video Tools" test "$(entry_value Name)" = "Qor Video Tools"
  check "the entry runs qorvideotools" test "$(entry_value Exec)" = "qorvideotools"
  check "the entry's icon is qorvideotools" test "$(entry_value Icon)" = "qorvideotools"
  check "the entry is an application" test "$(entry_value Type)" = "Application"
  check "the entry is in AudioVideo;Video;AudioVideoEditing;" \
    test "$(entry_value Categories)" = "AudioVideo;Video;AudioVideoEditing;"
  check "the entry has a comment and keywords" \
    test -n "$(entry_value Comment)" -a -n "$(entry_value Keywords)"
else
  fail "the menu entry is installed"
fi

# --- Icon -----------------------------------------------------------------------------------
if [ -f "$icon" ] && xmllint --noout "$icon" 2>"$scratch/xmllint.log"; then
  ok "the icon is well-formed XML"
  check "the icon's root element is an SVG <svg> with a viewBox" \
    test "$(xmllint --xpath 'concat(namespace-uri(/*), " ", local-name(/*), " ", boolean(/*/@viewBox))' "$icon")" \
    = "http://www.w3.org/2000/svg svg true"
else
  fail "the icon is well-formed XML"
  cat "$scratch/xmllint.log" 2>/dev/null || true
fi
# When ffmpeg can draw SVG (Debian's can, through librsvg), draw the icon as a desktop would.
if command -v ffmpeg >/dev/null && [[ $(ffmpeg -hide_banner -decoders 2>/dev/null) == *librsvg* ]]; then
  check "the icon draws (librsvg, through ffmpeg)" \
    ffmpeg -v error -nostdin -y -i "$icon" -frames:v 1 "$scratch/icon.png"
fi

# --- The installed program starts -----------------------------------------------------------
# Offscreen, with its own temporary folder; still running after a few seconds means it started.
mkdir -p "$scratch/tmp"
set +e
TMPDIR=$scratch/tmp TEMP= TMP= QT_QPA_PLATFORM=offscreen timeout 3 "$program" >"$scratch/run.log" 2>&1
status=$?
set -e
if [ "$status" -eq 124 ]; then
  ok "the installed program starts and keeps running"
else
  fail "the installed program starts and keeps running (exit status $status)"
  tail -n 20 "$scratch/run.log"
fi

# --- Debian package -------------------------------------------------------------------------
packages=$scratch/packages
# cpack first builds everything that is stale (its "preinstall" step): in parallel, please.
if MAKEFLAGS="-j$(nproc)" cpack --config "$build_dir/CPackConfig.cmake" -G DEB -B "$packages" \
  >"$scratch/cpack.log" 2>&1; then
  ok "cpack -G DEB builds the package"
else
  fail "cpack -G DEB builds the package"
  cat "$scratch/cpack.log"
  exit 1
fi
debs=("$packages"/qorvideotools_*.deb)
deb=${debs[0]}
check "the package file is named qorvideotools_<version>_<arch>.deb" \
  test "${#debs[@]}" -eq 1 -a -f "$deb"

field() { dpkg-deb -f "$deb" "$1"; }
check "Package: qorvideotools" test "$(field Package)" = "qorvideotools"
check "Section: video" test "$(field Section)" = "video"
check "Maintainer: Qor Video Tools team" test "$(field Maintainer)" = "Qor Video Tools team"
check "Architecture: $(dpkg --print-architecture)" test "$(field Architecture)" = "$(dpkg --print-architecture)"
check "the package has a description" test -n "$(field Description)"

depends=$(field Depends)
depends_names=$(echo "$depends" | tr ',|' '\n\n' | sed 's/(.*//; s/[[:space:]]//g' | sed '/^$/d')
for name in ffmpeg sox libsox-fmt-all; do
  check "Depends names $name" grep -qx "$name" <<<"$depends_names"
done
# The lowest versions the program needs: -fps_mode came with ffmpeg 5.1 (epoch 7 in Debian).
check "Depends asks for ffmpeg 5.1 or later" grep -qE '(^|, )ffmpeg \(>= 7:5\.1\)' <<<"$depends"
check "Depends asks for sox 14.4 or later" grep -qE '(^|, )sox \(>= 14\.4\)' <<<"$depends"
check "Depends names the Qt libraries (from dpkg-shlibdeps)" grep -qE '^libqt6(core|gui|widgets)6$' <<<"$depends_names"

deb_files=$(dpkg-deb -c "$deb" | awk '$1 !~ /^d/ { print $6 }' | sed 's|^\./||' | LC_ALL=C sort)
if [ "$deb_files" = "$expected_files" ]; then
  ok "the package holds the program, the menu entry and the icon, nothing else"
else
  fail "the package holds exactly the program, the menu entry and the icon; it holds:"
  echo "$deb_files" | sed 's/^/       /'
fi
if dpkg-deb -c "$deb" | awk '{ print $6 }' | grep -qE '^\./usr/bin/(ffmpeg|sox)(/|$)'; then
  fail "the package puts nothing at /usr/bin/ffmpeg or /usr/bin/sox"
else
  ok "the package puts nothing at /usr/bin/ffmpeg or /usr/bin/sox"
fi
dpkg-deb -x "$deb" "$scratch/unpacked"
check "the packaged menu entry is the project's" \
  cmp -s "$scratch/unpacked/usr/share/applications/qorvideotools.desktop" "$source_dir/data/qorvideotools.desktop"
if readelf -S "$scratch/unpacked/usr/bin/qorvideotools" | grep -q '\.debug_info'; then
  fail "the packaged program is stripped"
else
  ok "the packaged program is stripped"
fi

awk -v s="$started" -v b="$built" -v f="$EPOCHREALTIME" \
  'BEGIN { printf "Building the program %.1f s, install and package checks %.1f s\n", b - s, f - b }'

if [ "$failures" -gt 0 ]; then
  echo "$failures check(s) failed"
  exit 1
fi
echo "All install and package checks passed"
