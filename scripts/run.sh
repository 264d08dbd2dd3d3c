#!/usr/bin/env bash
# Installs what the project needs, builds it and runs the host application
# vepplot. Arguments are passed to vepplot.
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/install-deps.sh
cmake --preset default >/dev/null
cmake --build --preset default
exec ./build/default/bin/vepplot "$@"
