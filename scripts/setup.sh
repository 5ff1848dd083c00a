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
  # automation across processes on the session bus (sd-bus), and the daemon and tools the
  # live tests start their own bus with and look at it through
  libsystemd-dev dbus-daemon libglib2.0-bin
  # GUI (Qt6 Widgets) and what its offscreen tests need
  qt6-base-dev qt6-base-dev-tools fonts-arphic-uming fonts-wqy-zenhei dbus xvfb xauth
  # the window's X11 frame (xcb), and the desktop its window tests bring up on Xvfb: a small
  # window manager that frames, captions and minimises windows, and a tray host
  libxcb1-dev openbox trayer
  # outside readers that check the documents we write
  python3-ezdxf python3-openpyxl
  # the spreadsheet's default face (metric twin of the office one) for gridwell-sheet
  fonts-crosextra-carlito
  # LibreOffice Calc and Writer, which Gridwell attaches to as the running spreadsheet and word
  # processor over the UNO bridge (the live office tests start them), and the office's C++
  # development files that bridge is built with (headers, URE libraries, cppumaker)
  libreoffice-calc libreoffice-writer libreoffice-dev libreoffice-dev-common
  # installing: manual pages from --help, the Debian package and its checks
  help2man dpkg-dev desktop-file-utils
)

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
