# The program's Windows build and its bundle, zip and installer. Sourced by scripts/build-windows.sh
# after the dependencies (deps.sh) are ready.

program_build=${QOR_WINDOWS_BUILD:-$root/build-windows}
dist=$root/dist/windows
bundle=$dist/QorVideoTools
mingw_runtime=/usr/lib/gcc/$host/12-posix

program_version() {
  sed -n 's/^project(QorVideoTools VERSION \([0-9.]*\).*/\1/p' "$root/CMakeLists.txt"
}

build_program() {
  local qt=${dep_prefix[qt]} tests=OFF
  [ "${QOR_WINDOWS_TESTS:-0}" = 1 ] && tests=ON
  local launcher=()
  command -v ccache > /dev/null && launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
  echo "The program (build folder: $program_build, tests: $tests):"
  local began=$SECONDS
  cmake -S "$root" -B "$program_build" -G Ninja -DCMAKE_TOOLCHAIN_FILE="$toolchain" \
    -DCMAKE_BUILD_TYPE=Release -DCMAKE_PREFIX_PATH="$qt" -DCMAKE_FIND_ROOT_PATH="$qt" "${launcher[@]}" \
    -DQT_HOST_PATH=/usr -DQT_HOST_PATH_CMAKE_DIR=/usr/lib/x86_64-linux-gnu/cmake \
    -DQt6LinguistTools_DIR=/usr/lib/x86_64-linux-gnu/cmake/Qt6LinguistTools \
    -DBUILD_TESTING=$tests > "$cache/logs/program-configure.log" 2>&1 ||
    { tail -n 40 "$cache/logs/program-configure.log" >&2; return 1; }
  if [ "$tests" = ON ]; then
    cmake --build "$program_build" -j"$jobs"
  else
    cmake --build "$program_build" -j"$jobs" --target qorvideotools qorvideotools-cli
  fi
  echo "$qt" > "$program_build/qt-prefix.txt"
  echo "  built in $(( SECONDS - began )) s"
}

# What the bundle holds, and where each part came from.
write_sources_list() {
  {
    echo "Qor Video Tools $(program_version) for Windows is built on Debian 12 from these Debian source"
    echo "packages, each of which can be had with \"apt-get source NAME=VERSION\" from Debian's archive"
    echo "(snapshot.debian.org keeps every version)."
    echo
    printf '%-12s %-20s %s\n' "part" "source package" "version"
    local file
    for file in "$cache"/prefix/*.source; do
      # shellcheck disable=SC2046
      printf '%-12s %-20s %s\n' $(cat "$file")
    done
    local package
    for package in gcc-mingw-w64-x86-64-posix-runtime mingw-w64-x86-64-dev libz-mingw-w64-dev \
      qt6-translations-l10n; do
      printf '%-12s %-20s %s\n' "runtime" "$(dpkg-query -W -f='${source:Package}' "$package")" \
        "$(dpkg-query -W -f='${Version}' "$package")"
    done
  } > "$bundle/SOURCES.txt"
}

write_licences() {
  mkdir -p "$bundle/licences"
  local prefix
  for prefix in "${dep_prefix[@]}"; do
    cp "$prefix"/licences/*.txt "$bundle/licences/" 2> /dev/null || true
  done
  cp /usr/share/doc/gcc-mingw-w64-base/copyright "$bundle/licences/gcc-mingw-w64-runtime-copyright.txt"
  cp /usr/share/doc/mingw-w64-common/copyright "$bundle/licences/mingw-w64-copyright.txt"
  cp /usr/share/doc/libz-mingw-w64-dev/copyright "$bundle/licences/zlib-copyright.txt"
  cp /usr/share/doc/qt6-translations-l10n/copyright "$bundle/licences/qt6-translations-copyright.txt"
  {
    echo "Qor Video Tools for Windows: the terms of this bundle"
    echo
    echo "This folder holds separate programs side by side:"
    echo "- qorvideotools.exe and the Qt libraries (Qt 6, under the GNU LGPL version 3; see"
    echo "  licences/qt-copyright.txt). The Qt DLLs may be replaced by other builds of Qt 6.4."
    echo "- ffmpeg\\bin\\ffmpeg.exe, ffprobe.exe and ffplay.exe, built with x264 and therefore under"
    echo "  the GNU General Public License version 2 or later, whose terms follow below."
    echo "- sox\\sox.exe, under the GNU GPL version 2 or later (its library under the LGPL)."
    echo "The libraries built into ffmpeg (LAME, Opus, Ogg, Vorbis, Theora, libvpx, SDL2, zlib) keep"
    echo "their own terms, in licences/. SOURCES.txt names the source package and version of every part:"
    echo "the complete source of each is Debian's source package of that version."
    echo
    echo "======================================================================================"
    echo
    cat /usr/share/common-licenses/GPL-2
    echo
    echo "======================================================================================"
    echo
    cat /usr/share/common-licenses/LGPL-3
    echo
    echo "======================================================================================"
    echo
    cat /usr/share/common-licenses/GPL-3
  } > "$bundle/COPYING.txt"
}

make_bundle() {
  local qt=${dep_prefix[qt]} ffmpeg=${dep_prefix[ffmpeg]} sox=${dep_prefix[sox]}
  echo "The bundle: $bundle"
  rm -rf "$dist"
  mkdir -p "$bundle/plugins/platforms" "$bundle/plugins/styles" "$bundle/plugins/imageformats" \
    "$bundle/translations" "$bundle/ffmpeg/bin" "$bundle/sox"
  cp "$program_build/src/qorvideotools.exe" "$program_build/src/qorvideotools-cli.exe" "$bundle/"
  local dll
  for dll in Qt6Core Qt6Gui Qt6Widgets; do cp "$qt/bin/$dll.dll" "$bundle/"; done
  cp "$mingw_runtime/libstdc++-6.dll" "$mingw_runtime/libgcc_s_seh-1.dll" \
    "/usr/$host/lib/libwinpthread-1.dll" "$bundle/"
  cp "$qt/plugins/platforms/qwindows.dll" "$bundle/plugins/platforms/"
  cp "$qt"/plugins/styles/*.dll "$bundle/plugins/styles/" 2> /dev/null || true
  cp "$qt"/plugins/imageformats/*.dll "$bundle/plugins/imageformats/" 2> /dev/null || true
  # Qt's own texts (file dialogs, Yes/No) are the same files on every system: Debian's.
  cp /usr/share/qt6/translations/qtbase_pt_BR.qm /usr/share/qt6/translations/qt_pt_BR.qm "$bundle/translations/"
  printf '[Paths]\nPrefix = .\nPlugins = plugins\nTranslations = translations\n' > "$bundle/qt.conf"
  local tool
  for tool in ffmpeg ffprobe ffplay; do cp "$ffmpeg/bin/$tool.exe" "$bundle/ffmpeg/bin/"; done
  cp "$sox/bin/sox.exe" "$bundle/sox/"
  x86_64-w64-mingw32-strip "$bundle"/*.exe "$bundle"/ffmpeg/bin/*.exe "$bundle"/sox/*.exe
  x86_64-w64-mingw32-strip --strip-unneeded "$bundle"/*.dll
  write_sources_list
  write_licences
  local version zip_name
  version=$(program_version)
  zip_name=QorVideoTools-$version-windows-x64.zip
  (cd "$dist" && zip -q -r -9 "$zip_name" QorVideoTools)
  makensis -V2 -DVERSION="$version" -DBUNDLE="$bundle" -DOUTFILE="$dist/QorVideoTools-$version-setup.exe" \
    "$root/scripts/windows/installer.nsi"
  echo "  $(du -sh "$bundle" | cut -f1) bundle, $(du -h "$dist/$zip_name" | cut -f1) zip," \
    "$(du -h "$dist/QorVideoTools-$version-setup.exe" | cut -f1) installer"
}
