#!/usr/bin/env bash
# Sets up the machine, builds everything and runs the whole test suite: the fuzz targets for a
# short while first, then every test of the main build.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
bash scripts/fuzz.sh
bash scripts/build.sh -DGRIDWELL_GUI=ON "$@"
ctest --test-dir build --output-on-failure --parallel "$(nproc)"
