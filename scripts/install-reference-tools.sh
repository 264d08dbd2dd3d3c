#!/usr/bin/env bash
# Installs the tools that regenerate the stored reference images of the
# platform's drawing scenes: a 32-bit Windows cross compiler and a Windows
# runtime to run the result on. The tests themselves do not need these.
# Safe to run again: packages already present are left as they are.
set -euo pipefail

if [ "$(id -u)" -ne 0 ]; then
  echo "install-reference-tools.sh: run as root (it calls apt-get)" >&2
  exit 1
fi

packages=(g++-mingw-w64-i686 wine wine32:i386)

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$p")
  fi
done

if [ ${#missing[@]} -eq 0 ]; then
  echo "install-reference-tools.sh: all packages present"
  exit 0
fi

if ! dpkg --print-foreign-architectures | grep -qx i386; then
  dpkg --add-architecture i386
fi
export DEBIAN_FRONTEND=noninteractive
apt-get update -q
apt-get install -y -q --no-install-recommends "${missing[@]}"
