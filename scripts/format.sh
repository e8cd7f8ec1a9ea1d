#!/usr/bin/env bash
# Lays out the C and C++ sources with .clang-format. With --check nothing is changed: the
# script lists what is laid out otherwise and fails (the test command runs it so).
#   scripts/format.sh [--check]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"
mapfile -d '' files < <(find src tests fuzz bench include -type f \
  \( -name '*.cpp' -o -name '*.h' -o -name '*.c' \) -print0 | sort -z)
if [ "${1:-}" = --check ]; then
  clang-format --dry-run -Werror "${files[@]}"
else
  clang-format -i "${files[@]}"
fi
