#!/usr/bin/env bash
# Installs what the project needs, builds the host application vepplot and
# the module, and runs vepplot. Arguments are passed to vepplot
# (--port NAME, --options FILE, --help). Without arguments it registers the
# module's drivers, lists them, runs a plot job on the virtual printer with
# the system driver and gives the drivers back.
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/install-deps.sh
cmake --preset default >/dev/null
cmake --build --preset default --target vepplot
exec ./build/default/bin/vepplot "$@"
