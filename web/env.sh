# Sourced by the web scripts: where the browser build keeps its toolchain cache and libraries, and
# the three settings Debian's emscripten needs to work offline.
# The cache sits outside the work tree so that every clone on this machine shares one set of libraries.
TP_WEB_CACHE=${TP_WEB_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/tapparty-web}
export TP_WEB_CACHE
# Debian's emscripten finds its node modules here.
export NODE_PATH=/usr/share/nodejs
# emcc writes into its cache; Debian's copy under /usr/share is read-only.
export EM_CACHE="$TP_WEB_CACHE/emcache"
# One folder per library recipe (web/build-libs.sh), so a clone with an older recipe keeps its own.
TP_WEB_PREFIX="$TP_WEB_CACHE/prefix-3"
