#!/usr/bin/env bash
# Sets up the machine, builds everything and runs the whole test suite.
#
# It first checks that every C++ file is laid out as .clang-format says (scripts/check_format.sh),
# then runs the README's first command (the demo) in the same build folder, so that every run
# also checks the README's two commands in the README's order: the demo leaves its own options in
# build/'s CMake cache, and this command must still build and run every test after it. The demo's
# build is a part of the full build, so this costs little more than the demo's conversion.
# Then the fuzz targets run for a short while, the Debian package is built from the build and
# checked, the Windows build runs under Wine, the main suite runs under the sanitizers in a build
# of its own (scripts/test-sanitized.sh), and the main suite runs last: the last lines are ctest's
# summary of it. The suite fails when it holds no test or misses a layer's tests.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
# The layout first: it takes a second, and a file the formatter would change fails the run.
bash scripts/check_format.sh
bash scripts/demo.sh
bash scripts/fuzz.sh
# Every option the suite needs, whatever an earlier command left in the cache; a compiler
# warning fails the build.
bash scripts/build.sh -DGRIDWELL_TESTS=ON -DGRIDWELL_GUI=ON -DGRIDWELL_BENCH=ON \
  -DGRIDWELL_FUZZ=OFF -DGRIDWELL_WERROR=ON "$@"
bash scripts/check_suite.sh build
# The Debian package of this build: its files, desktop entries, dependencies, installability.
bash scripts/check_package.sh build
# The Windows build under Wine (scripts/test-windows.sh), where Wine and mingw-w64 are installed.
if [ -x /usr/lib/wine/wine64 ] && command -v x86_64-w64-mingw32-g++-posix >/dev/null; then
  bash scripts/test-windows.sh
fi
# The main suite once more under the address and undefined-behaviour sanitizers, without the
# object pool and the other recycling that would hide a use after free from them.
bash scripts/test-sanitized.sh
ctest --test-dir build --output-on-failure --parallel "$(nproc)" --no-tests=error
