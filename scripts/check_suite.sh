#!/usr/bin/env bash
# Checks that a build folder's test suite holds the tests of every layer before it runs: a cache
# left with the tests or the GUI switched off would otherwise give a suite that passes by running
# nothing, or nothing of the window.
set -euo pipefail
build="${1:?usage: check_suite.sh BUILD_DIR}"
labels="$(ctest --test-dir "$build" --print-labels)"
missing=()
for layer in platform standins automation excel2cad cad2excel word2cad tools options_file manual gui programs \
  boundaries live office; do
  grep -qx "  $layer" <<<"$labels" || missing+=("$layer")
done
if [ ${#missing[@]} -gt 0 ]; then
  echo "check_suite: the suite in $build has no tests labelled: ${missing[*]}" >&2
  exit 1
fi
