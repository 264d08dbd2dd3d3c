# Sourced by the install scripts: install_packages NAME PACKAGE... installs
# the Debian packages that are not yet installed (adding the i386
# architecture first when needed) and leaves the others as they are.
# NAME is the calling script's name, for messages.

install_packages() {
  local name=$1
  shift
  if [ "$(id -u)" -ne 0 ]; then
    echo "${name}: run as root (it calls apt-get)" >&2
    return 1
  fi

  local missing=() p
  for p in "$@"; do
    if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
      missing+=("$p")
    fi
  done
  if [ ${#missing[@]} -eq 0 ]; then
    echo "${name}: all packages present"
    return 0
  fi

  if ! dpkg --print-foreign-architectures | grep -qx i386; then
    dpkg --add-architecture i386
  fi
  export DEBIAN_FRONTEND=noninteractive
  apt-get update -q
  apt-get install -y -q --no-install-recommends "${missing[@]}"
}
