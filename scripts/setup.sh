#!/usr/bin/env bash
# Installs every Debian package Gridwell needs to build, test and run.
# Safe to run again: apt-get skips what is already installed.
set -euo pipefail

packages=(
  # toolchain, formatter and test libraries
  g++ cmake ninja-build pkg-config clang libclang-rt-14-dev ccache clang-format-14
  libgtest-dev libgmock-dev googletest libbenchmark-dev
  # core libraries
  libboost-dev zlib1g-dev libzip-dev zipcmp zipmerge ziptool libpugixml-dev
  # the programs' command lines: a well-kept header-only parser, so that each flag is declared
  # once with its help text (the cross build uses the same headers)
  libcli11-dev
  # automation across processes on the session bus (sd-bus), and the daemon and tools the
  # live tests start their own bus with and look at it through
  libsystemd-dev dbus-daemon libglib2.0-bin
  # GUI (Qt6 Widgets) and what its offscreen tests need
  qt6-base-dev qt6-base-dev-tools fonts-arphic-uming fonts-wqy-zenhei dbus xvfb xauth
  # the window's X11 frame (xcb), and the desktop its window tests bring up on Xvfb: a small
  # window manager that frames, captions and minimises windows, and a tray host
  libxcb1-dev openbox trayer
  # what the Windows window tests under Wine look at that desktop with (xwininfo, xprop)
  x11-utils
  # outside readers that check the documents we write
  python3-ezdxf python3-openpyxl
  # the writer of the test workbooks made by script (tests/fixtures/make_border_colours.py)
  python3-xlsxwriter
  # the spreadsheet's default face (metric twin of the office one) for gridwell-sheet
  fonts-crosextra-carlito
  # LibreOffice Calc and Writer, which Gridwell attaches to as the running spreadsheet and word
  # processor over the UNO bridge (the live office tests start them), and the office's C++
  # development files that bridge is built with (headers, URE libraries, cppumaker)
  libreoffice-calc libreoffice-writer libreoffice-dev libreoffice-dev-common
  # installing: manual pages from --help, the Debian package and its checks
  help2man dpkg-dev desktop-file-utils
  # the Windows build: Debian's mingw-w64 cross compiler with zlib for it, and Wine to run the
  # cross-built programs in the test command (scripts/build-windows.sh, scripts/test-windows.sh)
  g++-mingw-w64-x86-64 mingw-w64-tools libz-mingw-w64-dev wine wine64
  # the Windows setup program (gridwell-setup-VERSION.exe), made by NSIS's makensis
  nsis
)

# The Windows build compiles libzip, pugixml and GoogleTest from Debian's source packages
# (Debian has no mingw build of them); `apt-get source` needs a deb-src entry for the same
# sources as the binary packages. Written once, beside the system's own list.
enable_deb_src() {
  local list=/etc/apt/sources.list.d/debian.sources
  local src=/etc/apt/sources.list.d/gridwell-deb-src.sources
  [ -f "$list" ] || return 0
  [ -f "$src" ] && return 0
  grep -q '^Types:.*deb-src' "$list" && return 0
  local SUDO=""
  [ "$(id -u)" -eq 0 ] || SUDO="sudo"
  echo "setup: enabling deb-src in $src"
  sed 's/^Types:.*/Types: deb-src/' "$list" | $SUDO tee "$src" >/dev/null
  $SUDO apt-get update -qq
}
enable_deb_src

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done

if [ ${#missing[@]} -eq 0 ]; then
  echo "setup: all ${#packages[@]} packages present"
  exit 0
fi

SUDO=""
[ "$(id -u)" -eq 0 ] || SUDO="sudo"
echo "setup: installing ${missing[*]}"
$SUDO apt-get update -qq
DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
