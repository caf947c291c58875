#!/usr/bin/env bash
# Gives emcc a writable cache: a copy of the one Debian ships read-only under /usr/share.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
# shellcheck source=web/env.sh
. "$here/env.sh"
system=/usr/share/emscripten/cache
[ -f "$EM_CACHE/.tapparty-copy" ] && exit 0
mkdir -p "$TP_WEB_CACHE"
exec 9>"$TP_WEB_CACHE/emcache.lock"
flock 9
[ -f "$EM_CACHE/.tapparty-copy" ] && exit 0
[ -d "$system" ] || { echo "no $system: install Debian's emscripten (web/install-deps.sh)" >&2; exit 1; }
rm -rf "$EM_CACHE"
mkdir -p "$(dirname "$EM_CACHE")"
cp -a "$system" "$EM_CACHE"
date -u >"$EM_CACHE/.tapparty-copy"
