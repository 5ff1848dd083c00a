#!/usr/bin/env bash
# Builds the Windows programs (scripts/build-windows.sh) and runs them under Wine: the Windows
# tests (windows_tests.exe), then gridwell-cli.exe against gridwell-standins.exe in two processes
# (tests/windows/wine_end_to_end.py), then the desktop program's window and its setup program on
# a display of their own (tests/windows/wine_desktop.py); results are compared with the Linux
# build's file conversions of the same inputs. Wine runs in a prefix of its own under the build folder,
# without a display; its processes are stopped at the end, also when a test fails.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
out=${GRIDWELL_WINDOWS_BUILD:-$root/build-windows}
host=${GRIDWELL_BUILD:-$root/build}
wine=/usr/lib/wine/wine64
if [ ! -x "$wine" ] || ! command -v x86_64-w64-mingw32-g++-posix >/dev/null; then
  echo "test-windows: Wine or mingw-w64 is not installed (scripts/setup.sh installs them)" >&2
  exit 1
fi

# A compiler warning fails the build, as in the Linux suite.
bash "$root/scripts/build-windows.sh" -DGRIDWELL_WERROR=ON
# The Linux build's gridwell-cli makes the documents the Windows runs are compared with; its
# x_screenshot takes the pictures of the desktop the window tests run on.
cmake --build "$host" --parallel 2 --target gridwell-cli x_screenshot

export WINEPREFIX=$out/wine-prefix WINEARCH=win64 WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
unset DISPLAY WAYLAND_DISPLAY
stop_wine() { wineserver -k 2>/dev/null || true; }
trap stop_wine EXIT
if [ ! -f "$WINEPREFIX/system.reg" ]; then
  echo "test-windows: making the Wine prefix $WINEPREFIX"
  wineboot -i >/dev/null 2>&1 || true
  # wineboot returns before the prefix is complete.
  wineserver -w
fi

# Wine's own lines about a missing display and tray go to stderr; the tests' output is kept.
"$wine" "$out/gridwell/tests/windows/windows_tests.exe" --gtest_brief=1 2> >(grep -v -e nodrv_ -e 'tray window' >&2)
/usr/bin/python3 "$root/tests/windows/wine_end_to_end.py" "$wine" "$out/gridwell/tools" \
  "$host/tools/gridwell-cli" "$root/tests/fixtures" "$out/wine_end_to_end"
# The desktop program and its setup program, on a display of their own (Xvfb, openbox, trayer).
/usr/bin/python3 "$root/tests/windows/wine_desktop.py" "$wine" "$out/gridwell/tools" \
  "$host/tools/gridwell-cli" "$root/tests/fixtures" "$out/wine_desktop" "$out/gridwell" \
  "$host/tests/tools/x_screenshot"
echo "test-windows: all passed"
