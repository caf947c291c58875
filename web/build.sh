#!/usr/bin/env bash
# `make web`: the game for the browser in one folder to serve ($1, default build-web): index.html,
# page.js, tapparty.js, tapparty.wasm, tapparty.data (the Latin font), fonts/ (the Japanese font),
# the web app's manifest, service worker and icons, a gzip and a brotli copy of each, and beside the
# folder the same site as NAME.tar.gz for a static host.
# The C libraries are built once into the shared cache (web/build-libs.sh); the game's own build tree
# is build/web of this clone, outside the served folder, and rebuilds only what changed.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/.." && pwd)
site=$(mkdir -p "${1:-$root/build-web}" && cd "${1:-$root/build-web}" && pwd)
# shellcheck source=web/env.sh
. "$here/env.sh"

[ -n "${TP_WEB_NO_INSTALL:-}" ] || bash "$here/install-deps.sh"
bash "$here/emcache.sh"
bash "$here/build-libs.sh"

# Debian's fontTools is for Debian's own Python.
python=python3
for p in /usr/bin/python3 python3; do
  if "$p" -c 'import fontTools' >/dev/null 2>&1; then python=$p; break; fi
done

# Older builds kept their tree inside the site, where a server could hand it out.
rm -rf "$site/.cmake" "$site/.configure.log"
tree=${TP_WEB_TREE:-$root/build/web}
# A tree configured against another build of the libraries starts over: its found packages name them.
if [ -f "$tree/CMakeCache.txt" ] && [ "$(sed -n 's/^CMAKE_PREFIX_PATH:[A-Z]*=//p' "$tree/CMakeCache.txt")" != "$TP_WEB_PREFIX" ]; then
  rm -rf "$tree"
fi
mkdir -p "$tree"
if [ ! -f "$tree/build.ninja" ] || [ "$(sed -n 's/^TP_WEB_SITE_DIR:[A-Z]*=//p' "$tree/CMakeCache.txt")" != "$site" ]; then
  emcmake cmake -S "$root" -B "$tree" -G Ninja -DCMAKE_BUILD_TYPE=Release -DTP_SANITIZE=OFF -DTP_WERROR=ON \
    -DTP_BUILD_TESTS=OFF -DTP_BUILD_BENCH=OFF -DTP_WITH_SDL_IMAGE=OFF \
    -DCMAKE_PREFIX_PATH="$TP_WEB_PREFIX" -DCMAKE_FIND_ROOT_PATH="$TP_WEB_PREFIX" \
    -DTP_WEB_SITE_DIR="$site" -DTP_WEB_PYTHON="$(command -v "$python")" >"$tree/configure.log" 2>&1 ||
    { cat "$tree/configure.log"; exit 1; }
fi
cmake --build "$tree" --target tapparty_web tapparty_web_page tapparty_web_site_icons -j "${JOBS:-$(nproc)}"
"$python" "$here/finish-site.py" "$site"
bash "$here/site-size.sh" "$site"
