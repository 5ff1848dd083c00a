#!/usr/bin/env bash
# Cross-compiles the Windows programs with Debian's mingw-w64: gridwell.exe (the desktop
# program), gridwell-cli.exe (every verb), gridwell-standins.exe (the stand-ins served to other
# programs through COM) and the Windows tests, into build-windows/ (or $GRIDWELL_WINDOWS_BUILD).
#
# Debian has zlib for mingw but not libzip, pugixml, GoogleTest or Qt: their Debian source packages
# are fetched once (apt-get source; scripts/setup.sh enables deb-src) and built and installed
# in the user's cache (~/.cache/gridwell/windows-third-party, or $GRIDWELL_WINDOWS_THIRD_PARTY),
# where later runs find them, fresh clones included. The build-time take-in of the
# manual and the writer of the program's icon run on this machine, so the Linux build's tools are
# built first (build/, or $GRIDWELL_BUILD). Extra arguments go to the cross build's CMake configure.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
out=${GRIDWELL_WINDOWS_BUILD:-$root/build-windows}
host=${GRIDWELL_BUILD:-$root/build}
third=${GRIDWELL_WINDOWS_THIRD_PARTY:-${XDG_CACHE_HOME:-$HOME/.cache}/gridwell/windows-third-party}
prefix=$third/prefix
export GW_THIRD_PARTY_PREFIX=$prefix
toolchain=$root/cmake/mingw-w64-x86_64.cmake
launcher=()
command -v ccache >/dev/null && launcher=(-DCMAKE_C_COMPILER_LAUNCHER=ccache
  -DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
mkdir -p "$out" "$third/src"

# The unpacked source folder of a Debian source package, fetched when missing.
source_of() {
  local package=$1 pattern=$1-* dir
  dir=$(find "$third/src" -maxdepth 1 -mindepth 1 -type d -name "$pattern" | head -n 1)
  if [ -z "$dir" ]; then
    (cd "$third/src" && apt-get source -qq "$package" >/dev/null 2>&1) ||
      { echo "build-windows: apt-get source $package failed (is deb-src enabled? run scripts/setup.sh)" >&2; exit 1; }
    dir=$(find "$third/src" -maxdepth 1 -mindepth 1 -type d -name "$pattern" | head -n 1)
  fi
  echo "$dir"
}

# Builds and installs one CMake project of a source package into the prefix, once.
third_party() {
  local package=$1; shift
  local stamp=$prefix/.$package.installed
  [ -f "$stamp" ] && return 0
  local src
  src=$(source_of "$package")
  echo "build-windows: building $package from $(basename "$src") (once; log: $third/$package.build.log)"
  cmake -S "$src" -B "$third/build/$package" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_TOOLCHAIN_FILE="$toolchain" -DCMAKE_INSTALL_PREFIX="$prefix" \
    -DBUILD_SHARED_LIBS=OFF "${launcher[@]}" "$@" >"$third/$package.configure.log"
  cmake --build "$third/build/$package" --parallel 2 >"$third/$package.build.log"
  cmake --install "$third/build/$package" >"$third/$package.install.log"
  touch "$stamp"
}

third_party libzip -DENABLE_BZIP2=OFF -DENABLE_LZMA=OFF -DENABLE_ZSTD=OFF -DENABLE_GNUTLS=OFF \
  -DENABLE_MBEDTLS=OFF -DENABLE_OPENSSL=OFF -DENABLE_COMMONCRYPTO=OFF -DENABLE_WINDOWS_CRYPTO=OFF \
  -DBUILD_TOOLS=OFF -DBUILD_REGRESS=OFF -DBUILD_EXAMPLES=OFF -DBUILD_DOC=OFF
third_party pugixml
third_party googletest -Dgtest_disable_pthreads=OFF

# Qt for the desktop program: Debian's qt6-base source (the host's Qt version, whose tools the
# cross build runs) as a static Qt for Windows, with what the window does not use left out. The
# source has no Wintab header, so tablet events are off; 6.4's Windows platform plugin needs
# OpenGL, so desktop OpenGL stays on (it links Windows' own opengl32). About 1,200 steps: the
# first run on a 2-core machine takes about half an hour, later runs and fresh clones reuse it.
third_party qt6-base \
  -DQT_HOST_PATH=/usr -DQT_HOST_PATH_CMAKE_DIR=/usr/lib/x86_64-linux-gnu/cmake \
  -DQT_BUILD_EXAMPLES=OFF -DQT_BUILD_TESTS=OFF -DFEATURE_sql=OFF -DFEATURE_dbus=OFF \
  -DFEATURE_printsupport=OFF -DFEATURE_concurrent=OFF -DFEATURE_testlib=OFF \
  -DFEATURE_system_zlib=OFF -DFEATURE_openssl=OFF -DQT_FEATURE_vulkan=OFF \
  -DFEATURE_tabletevent=OFF

# Boost's header-only parts (the R-tree) are the same for every target: the host's headers,
# seen through a folder of their own so that no other host header reaches the cross build.
mkdir -p "$third/boost-headers"
ln -sfn /usr/include/boost "$third/boost-headers/boost"

# The host's tools the cross build runs: the manual's take-in and the program icon's writer
# (a desktop program's build).
[ -f "$host/CMakeCache.txt" ] && grep -q '^GRIDWELL_GUI:BOOL=ON' "$host/CMakeCache.txt" ||
  cmake -S "$root" -B "$host" -G Ninja -DGRIDWELL_GUI=ON >/dev/null
cmake --build "$host" --parallel 2 --target gw_take_in gw_program_icon
# The Linux build's optimisation (-O2; GCC 12 warns falsely in the standard library at -O3)
# without debugging information in the statically linked programs, which keeps their links (and
# a cold build in the test command) short. The desktop program links the Qt built above; its
# tools (moc, rcc) are the host's own Qt 6.4.
cmake -S "$root" -B "$out/gridwell" -G Ninja -DCMAKE_BUILD_TYPE=Release \
  -DCMAKE_CXX_FLAGS_RELEASE="-O2 -DNDEBUG" \
  -DCMAKE_TOOLCHAIN_FILE="$toolchain" -DGRIDWELL_HOST_TAKE_IN="$host/tools/take_in/gw_take_in" \
  -DGRIDWELL_HOST_PROGRAM_ICON="$host/app/gw_program_icon" \
  -DGRIDWELL_BOOST_HEADERS="$third/boost-headers" -DGRIDWELL_GUI=ON -DGRIDWELL_BENCH=OFF \
  -DCMAKE_PREFIX_PATH="$prefix" -DQT_HOST_PATH=/usr \
  -DQT_HOST_PATH_CMAKE_DIR=/usr/lib/x86_64-linux-gnu/cmake \
  -DGRIDWELL_TESTS=ON "$@" >"$out/configure.log" || { cat "$out/configure.log"; exit 1; }
cmake --build "$out/gridwell" --parallel 2
