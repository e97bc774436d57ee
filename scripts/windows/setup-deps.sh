#!/usr/bin/env bash
# Installs what the Windows build needs on Debian 12: the mingw-w64 cross compilers, the build tools
# of the bundled libraries, Wine (tests), NSIS and zip (packing), and a deb-src entry for the machine's
# own suites so that `apt-get source` reaches Debian's source packages.
# Quick when everything is there: apt is only asked when something is missing.
set -euo pipefail

packages=(
  mingw-w64 gcc-mingw-w64-x86-64-posix g++-mingw-w64-x86-64-posix libz-mingw-w64-dev
  cmake ninja-build make pkg-config nasm yasm autoconf automake libtool dpkg-dev xz-utils
  qt6-base-dev qt6-tools-dev qt6-l10n-tools qt6-translations-l10n  # the host Qt: moc, rcc, uic, lrelease
  wine wine64 fonts-dejavu-core xvfb xauth
  espeak-ng  # the tests' spoken words, made on the Linux side (no Windows build of it)
  nsis zip unzip
)

sudo_cmd=()
if [ "$(id -u)" -ne 0 ]; then
  sudo_cmd=(sudo)
fi

need_update=0
sources_file=/etc/apt/sources.list.d/qorvideotools-src.sources
if ! grep -rqs '^Types:.*deb-src\|^deb-src ' /etc/apt/sources.list /etc/apt/sources.list.d/; then
  # The same mirrors and suites as the machine's own binary entries.
  entries=$(for f in /etc/apt/sources.list.d/*.sources; do [ -f "$f" ] && cat "$f" && echo; done |
    awk 'BEGIN { RS = ""; FS = "\n" }
         /Types:[^\n]*deb/ {
           out = ""
           for (i = 1; i <= NF; i++) {
             if ($i ~ /^#/) continue
             if ($i ~ /^Types:/) $i = "Types: deb-src"
             out = out $i "\n"
           }
           printf "%s\n", out
         }')
  if [ -z "$entries" ] && [ -f /etc/apt/sources.list ]; then
    entries=$(sed -n 's/^deb \(.*\)$/deb-src \1/p' /etc/apt/sources.list)
    sources_file=/etc/apt/sources.list.d/qorvideotools-src.list
  fi
  echo "Adding Debian source entries in $sources_file"
  printf '%s\n' "$entries" | "${sudo_cmd[@]}" tee "$sources_file" > /dev/null
  need_update=1
fi

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$p")
  fi
done

if [ "${#missing[@]}" -gt 0 ] || [ "$need_update" -eq 1 ]; then
  "${sudo_cmd[@]}" apt-get update -q
fi
if [ "${#missing[@]}" -gt 0 ]; then
  echo "Installing missing packages: ${missing[*]}"
  DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get install -y -q --no-install-recommends "${missing[@]}"
fi
