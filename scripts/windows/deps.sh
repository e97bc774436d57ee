# Recipes for the Windows build's dependencies, each cross-built from Debian's source package.
# Sourced by scripts/build-windows.sh, which sets: root, cache, jobs, host.
#
# A dependency lives in $cache/prefix/NAME-VERSION-HASH, HASH being of its build options (and of the
# keys of what it is built with), and counts as built when its ".done" file is there.

toolchain=$root/scripts/windows/mingw64.cmake
cc=$host-gcc-posix
cxx=$host-g++-posix
declare -A dep_prefix=()

# The source package's version, from its .dsc.
source_version() {
  sed -n 's/^Version: //p' "$cache/src/$1"/*.dsc | head -n 1
}

# Downloads and unpacks Debian's source package once; prints the unpacked folder.
fetch_source() {
  local package=$1 dir=$cache/src/$1
  mkdir -p "$dir"
  if ! ls "$dir"/*.dsc > /dev/null 2>&1; then
    (cd "$dir" && apt-get source -q "$package" > "$cache/logs/source-$package.log" 2>&1) || {
      # Some source packages' Debian part is gone from the mirror; the upstream tarball is enough.
      (cd "$dir" && apt-get source -q --tar-only "$package" >> "$cache/logs/source-$package.log" 2>&1)
    }
  fi
  local unpacked
  unpacked=$(find "$dir" -mindepth 1 -maxdepth 1 -type d | head -n 1)
  if [ -z "$unpacked" ]; then
    local tarball
    tarball=$(ls "$dir"/*.orig.tar.* | head -n 1)
    tar -xf "$tarball" -C "$dir"
    unpacked=$(find "$dir" -mindepth 1 -maxdepth 1 -type d | head -n 1)
  fi
  echo "$unpacked"
}

# build_dep NAME SOURCE-PACKAGE "OPTIONS" RECIPE: runs RECIPE SRC BUILD PREFIX unless cached.
build_dep() {
  local name=$1 package=$2 options=$3 recipe=$4
  local src version hash key
  # Asked only whether it is cached (scripts/build-windows.sh cached): nothing is fetched or built.
  if [ "${QOR_WINDOWS_CACHED_ONLY:-0}" = 1 ] && ! ls "$cache/src/$package"/*.dsc > /dev/null 2>&1; then
    echo "  $name: not cached (no source package in $cache/src)"
    return 1
  fi
  src=$(fetch_source "$package")
  version=$(source_version "$package")
  local recipe_text
  recipe_text=$(declare -f "$recipe")
  # A CMake recipe depends on the toolchain file too.
  [[ $recipe_text == *toolchain* ]] && recipe_text+=$(cat "$toolchain")
  hash=$(printf '%s\n%s\n%s\n' "$options" "$($cxx --version | head -n 1)" "$recipe_text" | sha1sum | cut -c1-10)
  key=$name-${version//[:~]/_}-$hash
  local prefix=$cache/prefix/$key build=$cache/build/$key log=$cache/logs/$key.log
  dep_prefix[$name]=$prefix
  printf '%s\t%s\t%s\n' "$name" "$package" "$version" > "$cache/prefix/$name.source"
  if [ -f "$prefix/.done" ]; then
    echo "  $name $version: cached ($key)"
    return 0
  fi
  if [ "${QOR_WINDOWS_CACHED_ONLY:-0}" = 1 ]; then
    echo "  $name $version: not cached ($key)"
    return 1
  fi
  echo "  $name $version: building (log: $log)"
  # QOR_WINDOWS_KEEP_BUILD=1 goes on from the build folder an interrupted run left.
  [ "${QOR_WINDOWS_KEEP_BUILD:-0}" = 1 ] || rm -rf "$build"
  rm -rf "$prefix"
  mkdir -p "$build" "$prefix"
  local began=$SECONDS
  # In the background, so that errexit holds inside the recipe (it is ignored in a tested command).
  (set -euo pipefail; "$recipe" "$src" "$build" "$prefix") > "$log" 2>&1 &
  if ! wait $!; then
    echo "  $name failed; the end of its log:" >&2
    tail -n 40 "$log" >&2
    return 1
  fi
  mkdir -p "$prefix/licences"
  [ -f "$src/debian/copyright" ] && cp "$src/debian/copyright" "$prefix/licences/$name-copyright.txt"
  printf '%s\t%s\n' "$version" "$options" > "$prefix/.done"
  echo "  $name: built in $(( SECONDS - began )) s"
  printf '%s\t%s\t%s s\n' "$(date -Is)" "$key" "$(( SECONDS - began ))" >> "$cache/logs/times.txt"
}

# pkg-config sees only the Windows libraries: the mingw sysroot's and the built ones.
use_prefixes() {
  local p paths=/usr/$host/lib/pkgconfig cflags="" ldflags=""
  for p in "$@"; do
    paths=$paths:$p/lib/pkgconfig
    cflags="$cflags -I$p/include"
    ldflags="$ldflags -L$p/lib"
  done
  export PKG_CONFIG_LIBDIR=$paths PKG_CONFIG_PATH=""
  export DEP_CFLAGS=$cflags DEP_LDFLAGS=$ldflags
}

# The usual autotools library, static only, built in a copy of its source.
autotools_static() {
  local src=$1 build=$2 prefix=$3
  shift 3
  cp -a "$src/." "$build/"
  cd "$build"
  CC=$cc CXX=$cxx CFLAGS="${CFLAGS:--O2}" ./configure --host=$host --prefix="$prefix" \
    --disable-shared --enable-static "$@"
  make -j"$jobs_tools"
  make install
}

recipe_qt() {
  local src=$1 build=$2 prefix=$3
  cmake -S "$src" -B "$build" -G Ninja -DCMAKE_TOOLCHAIN_FILE="$toolchain" \
    -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$prefix" \
    -DQT_HOST_PATH=/usr -DQT_HOST_PATH_CMAKE_DIR=/usr/lib/x86_64-linux-gnu/cmake \
    -DBUILD_SHARED_LIBS=ON -DQT_BUILD_EXAMPLES=OFF -DQT_BUILD_TESTS=OFF -DQT_BUILD_BENCHMARKS=OFF \
    -DFEATURE_opengl=OFF -DINPUT_opengl=no -DFEATURE_tabletevent=OFF \
    -DFEATURE_network=OFF -DFEATURE_sql=OFF -DFEATURE_dbus=OFF -DFEATURE_xml=OFF \
    -DFEATURE_printsupport=OFF -DFEATURE_concurrent=OFF \
    -DFEATURE_system_zlib=OFF -DFEATURE_system_png=OFF -DFEATURE_system_jpeg=OFF \
    -DFEATURE_system_freetype=OFF -DFEATURE_system_harfbuzz=OFF -DFEATURE_system_pcre2=OFF \
    -DFEATURE_system_doubleconversion=OFF
  cmake --build "$build" -j"$jobs_qt"
  cmake --install "$build"
}

recipe_x264() {
  local src=$1 build=$2 prefix=$3
  cp -a "$src/." "$build/"
  cd "$build"
  CC=$cc ./configure --host=$host --cross-prefix=$host- --prefix="$prefix" \
    --enable-static --disable-cli --disable-opencl
  make -j"$jobs_tools"
  make install
}

recipe_x265() {
  local src=$1 build=$2 prefix=$3
  cmake -S "$src/source" -B "$build" -G Ninja -DCMAKE_TOOLCHAIN_FILE="$toolchain" \
    -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$prefix" \
    -DENABLE_SHARED=OFF -DENABLE_CLI=OFF -DENABLE_ASSEMBLY=ON
  cmake --build "$build" -j"$jobs_tools"
  cmake --install "$build"
  # Its .pc lists the compiler's own libraries; a static ffmpeg needs only the C++ library.
  sed -i 's/^Libs.private:.*/Libs.private: -lstdc++/' "$prefix/lib/pkgconfig/x265.pc"
}

recipe_lame() {
  autotools_static "$@" --disable-frontend --disable-gtktest --disable-decoder
}

recipe_opus() {
  # Debian's mingw headers and _FORTIFY_SOURCE leave __memcpy_chk unresolved.
  CFLAGS="-O2 -D_FORTIFY_SOURCE=0" autotools_static "$@" --disable-doc --disable-extra-programs
}

recipe_ogg() {
  autotools_static "$@"
}

recipe_vorbis() {
  use_prefixes "${dep_prefix[ogg]}"
  autotools_static "$@" --disable-docs --disable-examples --disable-oggtest
}

recipe_theora() {
  local src=$1 build=$2 prefix=$3
  use_prefixes "${dep_prefix[ogg]}" "${dep_prefix[vorbis]}"
  cp -a "$src/." "$build/"
  cd "$build"
  CC=$cc CFLAGS="-O2" ./configure --host=$host --prefix="$prefix" --disable-shared --enable-static \
    --disable-examples --disable-oggtest --disable-vorbistest --disable-sdltest --disable-spec
  # The +dfsg tarball lacks what doc/ needs: only the library and its headers.
  make -C lib -j"$jobs_tools"
  make -C lib install
  make -C include install
  mkdir -p "$prefix/lib/pkgconfig"
  cp theora.pc theoradec.pc theoraenc.pc "$prefix/lib/pkgconfig/"
}

recipe_vpx() {
  local src=$1 build=$2 prefix=$3
  cd "$build"
  CROSS=$host- CC=$cc CXX=$cxx "$src/configure" --target=x86_64-win64-gcc --prefix="$prefix" \
    --enable-static --disable-shared --disable-examples --disable-tools --disable-docs \
    --disable-unit-tests --enable-vp9-highbitdepth
  make -j"$jobs_tools"
  make install
}

recipe_flac() {
  local src=$1 build=$2 prefix=$3
  cmake -S "$src" -B "$build" -G Ninja -DCMAKE_TOOLCHAIN_FILE="$toolchain" \
    -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$prefix" -DCMAKE_FIND_ROOT_PATH="${dep_prefix[ogg]}" \
    -DCMAKE_PREFIX_PATH="${dep_prefix[ogg]}" \
    -DBUILD_SHARED_LIBS=OFF -DBUILD_PROGRAMS=OFF -DBUILD_EXAMPLES=OFF -DBUILD_TESTING=OFF \
    -DBUILD_DOCS=OFF -DINSTALL_MANPAGES=OFF -DBUILD_CXXLIBS=OFF -DWITH_OGG=ON
  cmake --build "$build" -j"$jobs_tools"
  cmake --install "$build"
}

# For sox's W64 work files (a recording whose work file passes 4 GiB): libsndfile's own formats,
# without the codec libraries (sox reads FLAC itself).
recipe_sndfile() {
  local src=$1 build=$2 prefix=$3
  cmake -S "$src" -B "$build" -G Ninja -DCMAKE_TOOLCHAIN_FILE="$toolchain" \
    -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$prefix" \
    -DBUILD_SHARED_LIBS=OFF -DBUILD_PROGRAMS=OFF -DBUILD_EXAMPLES=OFF -DBUILD_TESTING=OFF \
    -DENABLE_EXTERNAL_LIBS=OFF -DENABLE_MPEG=OFF -DENABLE_CPACK=OFF -DINSTALL_MANPAGES=OFF
  cmake --build "$build" -j"$jobs_tools"
  cmake --install "$build"
}

recipe_sdl2() {
  autotools_static "$@" --disable-video-opengl --disable-video-opengles --disable-video-vulkan
}

recipe_ffmpeg() {
  local src=$1 build=$2 prefix=$3
  local name prefixes=() x265=()
  for name in "${ffmpeg_libraries[@]}"; do prefixes+=("${dep_prefix[$name]}"); done
  use_prefixes "${prefixes[@]}"
  [ -n "${dep_prefix[x265]:-}" ] && x265=(--enable-libx265)
  cd "$build"
  "$src/configure" --prefix="$prefix" --arch=x86_64 --target-os=mingw32 --enable-cross-compile \
    --cross-prefix=$host- --cc=$cc --cxx=$cxx --pkg-config=pkg-config --pkg-config-flags=--static \
    --extra-cflags="$DEP_CFLAGS" --extra-ldflags="-static $DEP_LDFLAGS" \
    --enable-gpl --disable-doc --disable-debug --enable-zlib --enable-sdl2 \
    --enable-libx264 "${x265[@]}" --enable-libmp3lame --enable-libopus --enable-libvorbis \
    --enable-libvpx --enable-libtheora
  make -j"$jobs_tools"
  make install
}

recipe_sox() {
  local src=$1 build=$2 prefix=$3
  use_prefixes "${dep_prefix[flac]}" "${dep_prefix[ogg]}" "${dep_prefix[sndfile]}"
  cp -a "$src/." "$build/"
  cd "$build"
  [ -x configure ] || autoreconf -fi
  # Only the formats the program hands to sox are needed: WAV, W64 (through libsndfile) for work
  # files past 4 GiB, and FLAC, which the noise removal writes with sox itself (libFLAC is static:
  # FLAC__NO_DLL; it needs libogg, and libssp for its stack protector, linked in too: sox.exe needs
  # no DLL but Windows' own). No sound devices but Windows' own.
  CC=$cc CFLAGS="-O2" CPPFLAGS="$DEP_CFLAGS -DFLAC__NO_DLL" LDFLAGS="-static $DEP_LDFLAGS" LIBS="-logg -l:libssp.a" \
    ./configure --host=$host --prefix="$prefix" \
    --disable-shared --enable-static --disable-openmp --without-magic --without-png --without-ladspa \
    --without-mad --without-id3tag --without-lame --without-twolame --without-oggvorbis --without-opus \
    --with-flac --without-amrwb --without-amrnb --without-wavpack --without-sndio --without-coreaudio \
    --without-alsa --without-ao --without-pulseaudio --with-sndfile --without-oss --without-sunaudio \
    --without-mp3 --with-waveaudio
  grep -q '^#define HAVE_FLAC 1' src/soxconfig.h
  grep -q '^#define HAVE_SNDFILE 1' src/soxconfig.h
  make -j"$jobs_tools"
  if $host-objdump -p src/sox.exe | grep -i 'DLL Name: lib'; then
    echo "sox.exe needs a DLL that the bundle does not have" >&2
    exit 1
  fi
  make install
}

build_qt_dep() {
  build_dep qt qt6-base "windows offscreen minimal; Core Gui Widgets Test; no opengl network sql dbus xml" recipe_qt
}

# The program makes H.264 but not HEVC: x265 (a long build) only when asked, with QOR_WINDOWS_X265=1.
build_tool_deps() {
  ffmpeg_libraries=(x264 lame opus ogg vorbis theora vpx sdl2)
  build_dep x264 x264 "static, no cli" recipe_x264
  if [ "${QOR_WINDOWS_X265:-0}" = 1 ]; then
    build_dep x265 x265 "static 8-bit, no cli" recipe_x265
    ffmpeg_libraries+=(x265)
  fi
  build_dep lame lame "static, encoder only" recipe_lame
  build_dep opus opus "static, no fortify" recipe_opus
  build_dep ogg libogg "static" recipe_ogg
  build_dep vorbis libvorbis "static; ogg ${dep_prefix[ogg]##*/}" recipe_vorbis
  build_dep theora libtheora "static lib+include; ${dep_prefix[ogg]##*/} ${dep_prefix[vorbis]##*/}" recipe_theora
  build_dep vpx libvpx "static, vp9 high bit depth" recipe_vpx
  build_dep flac flac "static, cmake; ${dep_prefix[ogg]##*/}" recipe_flac
  build_dep sdl2 libsdl2 "static, no opengl/vulkan" recipe_sdl2
  local key="" name
  for name in "${ffmpeg_libraries[@]}"; do key="$key ${dep_prefix[$name]##*/}"; done
  build_dep ffmpeg ffmpeg "static gpl; $key" recipe_ffmpeg
  build_dep sndfile libsndfile "static, no external libraries" recipe_sndfile
  build_dep sox sox "static, wav, w64, flac and waveaudio; ${dep_prefix[flac]##*/} ${dep_prefix[ogg]##*/} ${dep_prefix[sndfile]##*/}" recipe_sox
}

# Qt and the media tools build side by side, sharing the cores given. Both run in the background
# so that errexit holds in them; then both are asked again (all cached, so quick) for their prefixes.
build_all_deps() {
  jobs_qt=$(( jobs * 6 / 10 > 0 ? jobs * 6 / 10 : 1 ))
  jobs_tools=$(( jobs - jobs_qt > 0 ? jobs - jobs_qt : 1 ))
  echo "Dependencies (cache: $cache; $jobs_qt cores for Qt, $jobs_tools for the tools):"
  build_qt_dep &
  local qt_pid=$!
  build_tool_deps &
  local tools_pid=$! failed=0
  wait "$tools_pid" || failed=1
  wait "$qt_pid" || failed=1
  if [ "$failed" -ne 0 ]; then
    echo "A dependency failed to build." >&2
    return 1
  fi
  build_qt_dep > /dev/null
  build_tool_deps > /dev/null
}
