#!/usr/bin/env bash
# Installs every Debian package the project needs to build, test, benchmark
# and fuzz its 32-bit x86 targets. Safe to run again: packages already
# present are left as they are.
set -euo pipefail

if [ "$(id -u)" -ne 0 ]; then
  echo "install-deps.sh: run as root (it calls apt-get)" >&2
  exit 1
fi

packages=(
  g++-multilib cmake ninja-build pkg-config clang lld
  libclang-rt-14-dev
  libpolyclipping-dev:i386
  libfreetype-dev:i386 libfontconfig-dev:i386
  fonts-dejavu-core fonts-liberation2
  libpng-dev:i386 libtiff-dev:i386 zlib1g-dev:i386
  libgtest-dev:i386 libgmock-dev:i386 libbenchmark-dev:i386
  libc6-dbg:i386
)

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$p")
  fi
done

if [ ${#missing[@]} -eq 0 ]; then
  echo "install-deps.sh: all packages present"
  exit 0
fi

if ! dpkg --print-foreign-architectures | grep -qx i386; then
  dpkg --add-architecture i386
fi
export DEBIAN_FRONTEND=noninteractive
apt-get update -q
apt-get install -y -q --no-install-recommends "${missing[@]}"
