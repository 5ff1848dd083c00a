#!/usr/bin/env bash
# The main suite once more, built with the address and undefined-behaviour sanitizers and without
# recycling (GRIDWELL_RECYCLING=OFF): every automation object is then allocated and freed
# plainly, so that a use after free, which the object pool would hide, stops the test.
#
# Its own build folder (default build-sanitize), through ccache like the others. Left out to keep
# the run lean: the desktop window and the stand-in programs (GRIDWELL_GUI: Qt under the
# sanitizer doubles the build, and the objects the pool serves are all reached without a
# window), the benchmarks, the fuzz targets (scripts/fuzz.sh runs them under the address
# sanitizer already), the boundary probes (compile checks, the same in every build) and the bus
# soak (its bound on the memory a server keeps cannot hold while the sanitizer holds freed
# memory back from reuse).
# Warnings are the normal build's business: they do not fail this one.
#   scripts/test-sanitized.sh [BUILD_DIR]
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build-sanitize}
sanitizers="-fsanitize=address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer"
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Debug \
  -DCMAKE_CXX_FLAGS_DEBUG="-O1 -g1" -DCMAKE_CXX_FLAGS="$sanitizers" \
  -DCMAKE_EXE_LINKER_FLAGS="$sanitizers" -DCMAKE_SHARED_LINKER_FLAGS="$sanitizers" \
  -DGRIDWELL_RECYCLING=OFF -DGRIDWELL_TESTS=ON -DGRIDWELL_GUI=OFF -DGRIDWELL_BENCH=OFF \
  -DGRIDWELL_FUZZ=OFF -DGRIDWELL_WERROR=OFF >/dev/null
cmake --build "$build" --parallel "$(nproc)"
export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1:strict_string_checks=1:detect_stack_use_after_return=1:check_initialization_order=1}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}
ctest --test-dir "$build" --output-on-failure --parallel "$(nproc)" --no-tests=error \
  --label-exclude boundaries --exclude-regex '^bus_soak$'
