#!/bin/sh
# Builds gridwell-cli and the speed benchmarks in Release and measures every speed and memory
# goal in one run (see speed_goals.py). The live goals need the desktop programs and the private
# session bus of the tests: live_bench and office_bench come from the test build (build/, or
# GRIDWELL_LIVE_BUILD), where they are built when it has them; a live run waits on the other
# processes, so that build's optimisation hardly shows.
#   bench/run_speed_goals.sh [BUILD_DIR] [REPEATS]      (default build-release, 3)
set -eu
here=$(cd "$(dirname "$0")" && pwd)
root=$(dirname "$here")
build=${1:-$root/build-release}
repeats=${2:-3}
if [ ! -f "$build/CMakeCache.txt" ]; then
  cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DGRIDWELL_BENCH=ON \
    -DGRIDWELL_GUI=OFF -DGRIDWELL_TESTS=OFF
fi
cmake --build "$build" --parallel 2 --target gridwell-cli late_bound_call_bench drawing_memory \
  excel2cad_calls cad2excel_bench
live=${GRIDWELL_LIVE_BUILD:-$root/build}
if [ -f "$live/build.ninja" ] && grep -q '^build bench/live_bench:' "$live/build.ninja"; then
  cmake --build "$live" --parallel 2 --target live_bench office_bench
  export GRIDWELL_LIVE_BUILD=$live
fi
# The bundled sample live under Wine through COM, where the Windows build is there
# (scripts/build-windows.sh); Wine runs in that build's own prefix, without a display.
windows=${GRIDWELL_WINDOWS_BUILD:-$root/build-windows}
if [ -x /usr/lib/wine/wine64 ] && [ -f "$windows/gridwell/tools/gridwell-cli.exe" ] &&
  [ -f "$windows/wine-prefix/system.reg" ]; then
  export WINEPREFIX=$windows/wine-prefix WINEARCH=win64 WINEDEBUG=-all \
    WINEDLLOVERRIDES="mscoree,mshtml=" GRIDWELL_WINE_TOOLS=$windows/gridwell/tools
  unset DISPLAY WAYLAND_DISPLAY
  trap 'wineserver -k 2>/dev/null || true' EXIT
fi
uptime
/usr/bin/python3 "$here/speed_goals.py" "$build" "${TMPDIR:-/tmp}/gw_speed_goals" "$repeats"
uptime
