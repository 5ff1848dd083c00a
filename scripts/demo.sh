#!/usr/bin/env bash
# Sets up, builds and runs Gridwell's main job on the bundled sample: the material list of
# samples/materials.xlsx drawn into a new DXF drawing.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
bash scripts/build.sh -DGRIDWELL_TESTS=OFF -DGRIDWELL_BENCH=OFF
mkdir -p build/demo
./build/tools/gridwell-cli excel2cad --sheet samples/materials.xlsx \
  --out build/demo/materials.dxf --pick 0,100 --pick 200,0 \
  --border-widths 0,0.35,0.7 --border-colours --progress
echo "The drawing is $(pwd)/build/demo/materials.dxf"
