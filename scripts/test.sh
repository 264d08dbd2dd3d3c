#!/usr/bin/env bash
# Installs what the project needs, then builds and runs every test in the
# optimised build, under AddressSanitizer and UBSan, and built with clang.
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/install-deps.sh
for preset in default sanitize clang; do
  echo "== ${preset} build =="
  cmake --preset "${preset}"
  cmake --build --preset "${preset}"
  ctest --preset "${preset}"
done
