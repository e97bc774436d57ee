#!/usr/bin/env bash
# Installs the Debian packages the program, its tests and its benchmarks need.
# Quick when everything is there: apt is only asked when a package is missing.
set -euo pipefail

packages=(
  cmake g++ make
  qt6-base-dev libgl-dev
  qt6-tools-dev qt6-l10n-tools qt6-translations-l10n  # translations: lupdate/lrelease, Qt's own texts
  libacl1-dev libattr1-dev  # a replaced file keeps its ACL and extended attributes
  ffmpeg sox libsox-fmt-all
  espeak-ng
  parallel  # GNU parallel: the command line program is tested spread over it
  alsa-utils pocketsphinx-testdata  # real voices in the noise finder's test recordings
  fonts-dejavu-core
  xvfb xauth
  desktop-file-utils
  dpkg-dev libxml2-utils libqt6svg6
  dosfstools exfatprogs exfat-fuse
)

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$p")
  fi
done

if [ "${#missing[@]}" -eq 0 ]; then
  exit 0
fi

echo "These Debian packages are missing and will be installed: ${missing[*]}"
sudo_cmd=()
if [ "$(id -u)" -ne 0 ]; then
  if ! command -v sudo >/dev/null 2>&1; then
    echo "Cannot install them: this needs root, and sudo is not installed. Run this script as root," >&2
    echo "or install them yourself: apt-get install ${missing[*]}" >&2
    exit 1
  fi
  sudo_cmd=(sudo)
fi
"${sudo_cmd[@]}" apt-get update -q
DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get install -y -q --no-install-recommends "${missing[@]}"
