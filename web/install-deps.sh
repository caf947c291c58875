#!/usr/bin/env bash
# Installs the Debian packages of web/debian-packages.txt that are missing (apt-get as root, sudo
# otherwise), the same way deps/install.sh does for the native build.
#   web/install-deps.sh            the browser build's packages
#   web/install-deps.sh --test     and those of its test (web/test/debian-packages.txt)
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
lists=("$here/debian-packages.txt")
[ "${1:-}" = "--test" ] && lists+=("$here/test/debian-packages.txt")
mapfile -t wanted < <(cat "${lists[@]}" | grep -v -E '^\s*(#|$)')
missing=()
for p in "${wanted[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
# The test fetches playwright-core with npm: Debian's, unless the machine has its own node and npm.
if [ "${1:-}" = "--test" ] && ! command -v npm >/dev/null 2>&1; then missing+=(npm); fi
[ ${#missing[@]} -eq 0 ] && exit 0
echo "Installing missing packages for the browser build: ${missing[*]}"
if [ "$(id -u)" -eq 0 ]; then
  apt=(apt-get)
elif command -v sudo >/dev/null 2>&1; then
  apt=(sudo apt-get)
else
  echo "These Debian packages are missing and I can't install them (not root, no sudo):" >&2
  echo "  ${missing[*]}" >&2
  exit 1
fi
"${apt[@]}" update -qq
DEBIAN_FRONTEND=noninteractive "${apt[@]}" install -y -qq --no-install-recommends "${missing[@]}"
