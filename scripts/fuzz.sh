#!/usr/bin/env bash
# Builds the libFuzzer targets of the outside-input readers and of the bus protocol with clang
# and runs each for a short while (GW_FUZZ_SECONDS, default 15) together with its seed corpus.
set -euo pipefail
cd "$(dirname "$0")/.."
CXX=clang++ CC=clang cmake -S . -B build-fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DGRIDWELL_FUZZ=ON -DGRIDWELL_BENCH=OFF -DGW_FUZZ_SECONDS="${GW_FUZZ_SECONDS:-15}" >/dev/null
cmake --build build-fuzz --parallel "$(nproc)" --target gw_fuzz_seeds \
  gw_bus_fuzz_seeds fuzz_options_reader fuzz_block fuzz_dxf_reader fuzz_xlsx_reader \
  fuzz_docx_reader fuzz_txt_reader fuzz_bus_invoke
ctest --test-dir build-fuzz -L fuzz --output-on-failure
