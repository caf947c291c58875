#!/usr/bin/env bash
# Builds the C libraries the browser build links (SDL2, FreeType, SDL2_ttf, Box2D) for WebAssembly,
# from Debian's own source packages, into "$TP_WEB_PREFIX". Built once and kept: later runs only
# check the stamp. emscripten's own ports would download from the internet; these come through apt.
#
#   web/build-libs.sh           build what is missing
#   web/build-libs.sh --check   exit 0 when the libraries are built, 1 otherwise (builds nothing)
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
# shellcheck source=web/env.sh
. "$here/env.sh"

# Changing a library's build options below must change this, so old builds are not reused.
recipe="tapparty-web-libs 2: MinSizeRel; sdl2 static no-tests; freetype truetype-only no zlib/bzip2/png/harfbuzz/brotli; sdl2-ttf no vendored; box2d"
packages=(libsdl2 freetype libsdl2-ttf box2d)
stamp="$TP_WEB_PREFIX/.built"

emcc_version() { emcc -dumpversion 2>/dev/null || echo none; }
# Built by this recipe with this emcc: another emcc's objects may not link with the game.
built() {
  [ -f "$stamp" ] && [ "$(sed -n 1p "$stamp")" = "$recipe" ] && [ "$(sed -n 2p "$stamp")" = "emcc $(emcc_version)" ]
}

if [ "${1:-}" = "--check" ]; then
  built
  exit
fi
built && exit 0

# One build at a time on this machine: every clone shares the cache, and a second build would delete
# the first one's work folder under it. The second waits, then finds the libraries built.
mkdir -p "$TP_WEB_CACHE"
exec 9>"$TP_WEB_CACHE/libs.lock"
if ! flock -n 9; then
  echo "web libraries: another build of them is running on this machine; waiting for it"
  flock 9
fi
built && exit 0

command -v emcc >/dev/null 2>&1 || { echo "emcc is missing: run web/install-deps.sh" >&2; exit 1; }
bash "$here/emcache.sh"

jobs=${JOBS:-$(nproc)}
work="$TP_WEB_CACHE/libs-build"
src="$work/src"
rm -rf "$work" "$TP_WEB_PREFIX"
mkdir -p "$src" "$TP_WEB_PREFIX"

# A private apt configuration that knows Debian's source archives: its own source list, lists and
# cache folders, so the system's apt settings and lists stay as they are.
apt_dir="$TP_WEB_CACHE/apt"
rm -rf "$apt_dir"
mkdir -p "$apt_dir/sources.list.d" "$apt_dir/lists/partial" "$apt_dir/cache/archives/partial"
: >"$apt_dir/sources.list"
shopt -s nullglob
for f in /etc/apt/sources.list.d/*.sources; do
  # Only Debian's own archives have source packages signed with Debian's key.
  grep -q 'debian-archive-keyring' "$f" || continue
  sed -E 's/^Types:.*/Types: deb-src/' "$f" >"$apt_dir/sources.list.d/$(basename "$f")"
done
if [ -f /etc/apt/sources.list ]; then
  sed -nE 's/^deb (.*debian.*)/deb-src \1/p' /etc/apt/sources.list >"$apt_dir/sources.list"
fi
if [ ! -s "$apt_dir/sources.list" ] && [ -z "$(ls "$apt_dir/sources.list.d")" ]; then
  echo "deb-src http://deb.debian.org/debian bookworm main" >"$apt_dir/sources.list"
fi
apt_opts=(-o "Dir::Etc::SourceList=$apt_dir/sources.list" -o "Dir::Etc::SourceParts=$apt_dir/sources.list.d"
  -o "Dir::State::Lists=$apt_dir/lists" -o "Dir::Cache=$apt_dir/cache" -o "APT::Sandbox::User=$(id -un)")
echo "web libraries: fetching Debian sources of ${packages[*]}"
apt-get "${apt_opts[@]}" -qq update
(cd "$src" && apt-get "${apt_opts[@]}" -qq source --download-only "${packages[@]}" >/dev/null)
for dsc in "$src"/*.dsc; do
  (cd "$src" && dpkg-source --no-check -x "$dsc" >/dev/null)
done
dir_of() { find "$src" -maxdepth 1 -mindepth 1 -type d -name "$1-[0-9]*" | sort | tail -n 1; }

cmake_lib() {
  local name=$1 source=$2
  shift 2
  echo "web libraries: building $name"
  emcmake cmake -S "$source" -B "$work/build-$name" -G Ninja -DCMAKE_BUILD_TYPE=MinSizeRel \
    -DCMAKE_INSTALL_PREFIX="$TP_WEB_PREFIX" -DCMAKE_PREFIX_PATH="$TP_WEB_PREFIX" \
    -DCMAKE_FIND_ROOT_PATH="$TP_WEB_PREFIX" -DBUILD_SHARED_LIBS=OFF "$@" >"$work/$name.log" 2>&1 ||
    { tail -n 30 "$work/$name.log"; return 1; }
  cmake --build "$work/build-$name" -j "$jobs" >>"$work/$name.log" 2>&1 || { tail -n 30 "$work/$name.log"; return 1; }
  cmake --install "$work/build-$name" >>"$work/$name.log" 2>&1 || { tail -n 30 "$work/$name.log"; return 1; }
}

# FreeType with only what the game's TrueType fonts need: the TrueType driver with its bytecode
# interpreter (the fonts keep their hinting), the sfnt tables, glyph names and the two rasterizers.
# The other font formats and the auto-hinter would be a third of the game's download.
cat >"$(dir_of freetype)/include/freetype/config/ftmodule.h" <<'MODULES'
FT_USE_MODULE( FT_Driver_ClassRec, tt_driver_class )
FT_USE_MODULE( FT_Module_Class, psnames_module_class )
FT_USE_MODULE( FT_Module_Class, sfnt_module_class )
FT_USE_MODULE( FT_Renderer_Class, ft_smooth_renderer_class )
FT_USE_MODULE( FT_Renderer_Class, ft_raster1_renderer_class )
MODULES

cmake_lib sdl2 "$(dir_of libsdl2)" -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF
cmake_lib freetype "$(dir_of freetype)" -DFT_DISABLE_ZLIB=ON -DFT_DISABLE_BZIP2=ON -DFT_DISABLE_PNG=ON \
  -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_BROTLI=ON
cmake_lib sdl2-ttf "$(dir_of libsdl2-ttf)" -DSDL2TTF_VENDORED=OFF -DSDL2TTF_SAMPLES=OFF -DSDL2TTF_HARFBUZZ=OFF \
  -DFREETYPE_INCLUDE_DIRS="$TP_WEB_PREFIX/include/freetype2" -DFREETYPE_LIBRARY="$TP_WEB_PREFIX/lib/libfreetype.a"
cmake_lib box2d "$(dir_of box2d)" -DBOX2D_BUILD_UNIT_TESTS=OFF -DBOX2D_BUILD_TESTBED=OFF -DBOX2D_BUILD_DOCS=OFF

{
  echo "$recipe"
  echo "emcc $(emcc_version)"
  for dsc in "$src"/*.dsc; do basename "$dsc" .dsc; done
} >"$stamp"
rm -rf "$work"
echo "web libraries: built into $TP_WEB_PREFIX"
