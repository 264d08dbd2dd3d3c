#!/usr/bin/env bash
# Installs every Debian package the project needs to build, test, benchmark
# and fuzz its 32-bit x86 targets: each is a tool of the build or a library
# that some target links. Safe to run again: packages already
# present are left as they are.
set -euo pipefail
source "$(dirname "$0")/apt-packages.sh"

install_packages install-deps.sh \
  g++-multilib cmake ninja-build pkg-config clang lld \
  libclang-rt-14-dev \
  libpolyclipping-dev:i386 \
  libpng-dev:i386 libtiff-dev:i386 \
  libfreetype-dev:i386 libfontconfig-dev:i386 fonts-dejavu-core fonts-liberation2 \
  libgtest-dev:i386 libgmock-dev:i386 libbenchmark-dev:i386 \
  libc6-dbg:i386
