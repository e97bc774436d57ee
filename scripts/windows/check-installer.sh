#!/usr/bin/env bash
# Installs the NSIS installer silently in the Wine prefix ($WINEPREFIX), checks what it put where,
# starts the installed program on a virtual X display and looks for its window, then uninstalls.
set -euo pipefail
dist=$1
setup=$(ls "$dist"/QorVideoTools-*-setup.exe | head -n 1)
wine "$setup" /S < /dev/null
wineserver -w
local_appdata=$(wine cmd /c echo %LOCALAPPDATA% 2> /dev/null | tr -d '\r')
install_windows="$local_appdata\\Programs\\QorVideoTools"
# (dosdevices/c: resolved: a Unix path with "c:" in it is no path for wine)
install=$(readlink -f "$(winepath -u "$install_windows" 2> /dev/null)")
echo "Installed in: $install"
for part in qorvideotools.exe Qt6Widgets.dll qt.conf plugins/platforms/qwindows.dll ffmpeg/bin/ffmpeg.exe \
  ffmpeg/bin/ffprobe.exe ffmpeg/bin/ffplay.exe sox/sox.exe COPYING.txt SOURCES.txt uninstall.exe; do
  [ -f "$install/$part" ] || { echo "missing after the install: $part"; exit 1; }
done
menu=$(winepath -u "$(wine cmd /c echo %APPDATA% 2> /dev/null | tr -d '\r')\\Microsoft\\Windows\\Start Menu\\Programs")
[ -f "$menu/Qor Video Tools.lnk" ] || { echo "no Start-menu entry in $menu"; exit 1; }

# The installed program, with no variable of the tests' (its own tools, its own plugins).
xvfb-run -a -s "-screen 0 1280x1024x24" bash -c '
  env -u WINEPATH -u WINEQT_QPA_PLATFORM -u WINEQT_PLUGIN_PATH -u WINEQT_QPA_FONTDIR wine "$1\\qorvideotools.exe" &
  for _ in $(seq 1 90); do
    if xwininfo -root -tree | grep -q "Qor Video Tools - "; then
      echo "The installed program shows its window."
      xwininfo -root -tree | grep "Qor Video Tools - " | head -n 1
      wineserver -k
      exit 0
    fi
    sleep 1
  done
  echo "No window of the installed program within 90 s."
  wineserver -k
  exit 1' _ "$install_windows"

wine "$install/uninstall.exe" /S < /dev/null
wineserver -w
sleep 2
[ ! -e "$install/qorvideotools.exe" ] || { echo "the uninstaller left the program"; exit 1; }
[ ! -e "$menu/Qor Video Tools.lnk" ] || { echo "the uninstaller left the Start-menu entry"; exit 1; }
echo "Installed, started, found and uninstalled."
