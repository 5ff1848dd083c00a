#!/usr/bin/env bash
# Sets up, builds and runs Gridwell's main job on the bundled sample.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
bash scripts/build.sh -DGRIDWELL_TESTS=OFF -DGRIDWELL_BENCH=OFF
./build/tools/gridwell-demo
