#!/usr/bin/env bash
# Installs the tools that regenerate the stored reference images of the
# platform's drawing scenes: a 32-bit Windows cross compiler and a Windows
# runtime to run the result on. The tests themselves do not need these.
# Safe to run again: packages already present are left as they are.
set -euo pipefail
source "$(dirname "$0")/apt-packages.sh"

install_packages install-reference-tools.sh g++-mingw-w64-i686 wine wine32:i386
