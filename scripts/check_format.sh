#!/usr/bin/env bash
# Fails when a C++ file of the tree differs from the layout the committed .clang-format gives it
# (clang-format 14), naming the file and the lines. `clang-format-14 -i FILE` mends a file.
set -euo pipefail
cd "$(dirname "$0")/.."
mapfile -t files < <(git ls-files --cached --others --exclude-standard -- '*.cpp' '*.h')
clang-format-14 --dry-run -Werror "${files[@]}"
echo "check_format: ${#files[@]} files as .clang-format lays them out"
