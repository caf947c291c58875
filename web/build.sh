#!/usr/bin/env bash
# `make web`: the game for the browser in one folder to serve ($1, default build-web): index.html,
# page.js, tapparty.js, tapparty.wasm, tapparty.data (the Latin font) and fonts/ (the Japanese font).
# The C libraries are built once into the shared cache (web/build-libs.sh); the game's own build tree
# is $1/.cmake and rebuilds only what changed.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/.." && pwd)
site=$(mkdir -p "${1:-$root/build-web}" && cd "${1:-$root/build-web}" && pwd)
# shellcheck source=web/env.sh
. "$here/env.sh"

[ -n "${TP_WEB_NO_INSTALL:-}" ] || bash "$here/install-deps.sh"
bash "$here/emcache.sh"
bash "$here/build-libs.sh"

tree="$site/.cmake"
if [ ! -f "$tree/build.ninja" ]; then
  emcmake cmake -S "$root" -B "$tree" -G Ninja -DCMAKE_BUILD_TYPE=Release -DTP_SANITIZE=OFF -DTP_WERROR=ON \
    -DTP_BUILD_TESTS=OFF -DTP_BUILD_BENCH=OFF -DTP_WITH_SDL_IMAGE=OFF \
    -DCMAKE_PREFIX_PATH="$TP_WEB_PREFIX" -DCMAKE_FIND_ROOT_PATH="$TP_WEB_PREFIX" \
    -DTP_WEB_SITE_DIR="$site" >"$site/.configure.log" 2>&1 || { cat "$site/.configure.log"; exit 1; }
fi
cmake --build "$tree" --target tapparty_web tapparty_web_page -j "${JOBS:-$(nproc)}"
bash "$here/site-size.sh" "$site"
