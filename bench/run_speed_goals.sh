#!/bin/sh
# Builds gridwell-cli and the speed benchmarks in Release and measures every speed and memory
# goal in one run (see speed_goals.py).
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
cmake --build "$build" --parallel 2 --target gridwell-cli late_bound_call_bench drawing_memory
uptime
/usr/bin/python3 "$here/speed_goals.py" "$build" "${TMPDIR:-/tmp}/gw_speed_goals" "$repeats"
uptime
