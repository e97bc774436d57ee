#!/usr/bin/env bash
# Builds the Windows program and its tests (the dependencies come from the cache that
# scripts/build-windows.sh fills) and runs the tests under Wine with the bundle's own ffmpeg and sox,
# widget tests on Qt's offscreen platform. Then installs the NSIS installer silently in the Wine
# prefix, starts the installed program on a virtual X display and looks for its window.
#
#   bash scripts/test-windows.sh               everything
#   bash scripts/test-windows.sh tst_toolrun   only these tests (no installer check)
#   QOR_WINE_JOBS=N                            tests run side by side (default 4)
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
cache=${QOR_WINDOWS_CACHE:-$HOME/.cache/qorvideotools-windows}
build=${QOR_WINDOWS_BUILD:-$root/build-windows}
bundle=$root/dist/windows/QorVideoTools
results=$build/wine-results
export QOR_WINDOWS_CACHE=$cache QOR_WINDOWS_BUILD=$build

QOR_WINDOWS_TESTS=1 bash "$root/scripts/build-windows.sh"

# A Wine prefix of the tests' own, started detached: Wine's helper processes outlive the first
# program and would otherwise hold this script's output open.
export WINEPREFIX=${QOR_WINE_PREFIX:-$cache/wineprefix} WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
export WINEARCH=win64
mkdir -p "$WINEPREFIX"
# What an interrupted earlier run left running in the prefix would keep "wineserver -w" waiting.
wineserver -k 2> /dev/null || true
setsid wineboot -i < /dev/null > "$cache/logs/wineboot.log" 2>&1
wineserver -w

qt_prefix=$(cat "$build/qt-prefix.txt")
win() { winepath -w "$1" 2> /dev/null; }
# Wine passes no QT_* variable to the programs it runs: WINE-prefixed ones reach them without the prefix.
export WINEPATH="$(win "$qt_prefix/bin");$(win "/usr/lib/gcc/x86_64-w64-mingw32/12-posix");$(win /usr/x86_64-w64-mingw32/lib);$(win "$bundle/ffmpeg/bin");$(win "$bundle/sox")"
for variable in QPA_PLATFORM=offscreen FORCE_STDERR_LOGGING=1 "QPA_FONTDIR=$(win /usr/share/fonts/truetype/dejavu)" \
  "PLUGIN_PATH=$(win "$qt_prefix/plugins")"; do
  export "QT_$variable" "WINEQT_$variable"
done

rm -rf "$results"
mkdir -p "$results"

# Qt's own Portuguese texts, where the test programs' Qt looks for them (the bundle's qt.conf is
# for the bundle's program only).
printf '[Paths]\nPrefix = %s\nTranslations = %s\n' "$(win "$qt_prefix" | tr '\\' /)" \
  "$(win "$bundle/translations" | tr '\\' /)" > "$build/tests/qt.conf"

# Spoken words: there is no Windows build of espeak-ng, so every "say...:" recipe of the tests'
# sources is spoken here by Linux espeak-ng, into the folder that media::speak reads under Windows
# (QOR_TEST_SPEECH), each as the first 16 hex digits of the recipe's SHA-1.
speech=$build/test-speech
mkdir -p "$speech"
grep -ohE '"say(/[^":@]+)?(@[0-9]+)?:[^"]*"' "$root"/tests/*.cpp "$root"/tests/support/*.cpp | sort -u |
  while IFS= read -r literal; do
    recipe=${literal:1:${#literal}-2}
    name=$(printf '%s' "$recipe" | sha1sum | cut -c1-16).wav
    [ -s "$speech/$name" ] && continue
    kind=${recipe%%:*} speed=175 voice=en
    [[ $kind == *@* ]] && speed=${kind#*@}
    kind=${kind%%@*}
    [[ $kind == */* ]] && voice=${kind#*/}
    espeak-ng -v "$voice" -s "$speed" -w "$speech/$name.part" "${recipe#*:}" && mv "$speech/$name.part" "$speech/$name"
  done
export QOR_TEST_SPEECH
QOR_TEST_SPEECH=$(win "$speech")
# Each tool run starts a Windows process, several times slower under Wine: the tests that make
# many media files (the noise finder's 53 recordings) need longer than QtTest's 5 minutes a function.
export QTEST_FUNCTION_TIMEOUT=${QTEST_FUNCTION_TIMEOUT:-1500000}

# One test: its report goes through a file (Wine's console output is not to be trusted with it).
run_test() {
  local name=$1 rc=0
  (cd "$build/tests" && timeout 1800 wine "$build/tests/$name.exe" -o "$(win "$results/$name.txt"),txt" \
    < /dev/null > "$results/$name.wine.log" 2>&1) || rc=$?
  if [ "$rc" -eq 0 ]; then
    echo "PASS $name"
  else
    echo "FAIL $name (exit $rc)"
  fi
}
export -f run_test win
export build results

if [ "$#" -gt 0 ]; then
  tests=("$@")
else
  mapfile -t tests < <(cd "$build/tests" && ls tst_*.exe | sed 's/\.exe$//' | sort)
fi
echo "Running ${#tests[@]} tests under Wine ($(wine --version)):"
printf '%s\n' "${tests[@]}" | xargs -P "${QOR_WINE_JOBS:-4}" -I{} bash -c 'run_test {}' | tee "$results/summary.txt"

# Wine keeps its own TEMP whatever the environment says; sox leaves libSoX.tmp files there
# (for reverse and gain -n), about 240 files and 43 MB a run.
wine_temp=$(winepath -u "$(wine cmd /c echo %TEMP% 2> /dev/null | tr -d '\r')" 2> /dev/null)
[ -n "$wine_temp" ] && [ -d "$wine_temp" ] && find "$wine_temp" -maxdepth 1 -name 'libSoX.tmp*' -delete

passed=$(grep -c '^PASS' "$results/summary.txt" || true)
failed=$(grep -c '^FAIL' "$results/summary.txt" || true)

# The installer: silently, per user, then the installed program's window on a virtual display.
installer_ok=skipped
if [ "$#" -eq 0 ]; then
  installer_ok=failed
  # The tests' Wine server goes first: the installer's steps wait for a server of their own, and
  # one that outlived the tests' programs kept them waiting.
  wineserver -k 2> /dev/null || true
  if bash "$root/scripts/windows/check-installer.sh" "$root/dist/windows" > "$results/installer.log" 2>&1; then
    installer_ok=passed
    passed=$((passed + 1))
  else
    failed=$((failed + 1))
    cat "$results/installer.log"
  fi
fi
echo "Installer check: $installer_ok. Reports: $results"
wineserver -k || true
echo "$passed passed, $failed failed"
[ "$failed" -eq 0 ]
