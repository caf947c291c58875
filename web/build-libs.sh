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
recipe="tapparty-web-libs 3: MinSizeRel; sdl2 static no-tests lean (blend blits only) no offscreen/disk-audio/haptic/sensor/power; freetype truetype-only, smooth renderer, no gzip/lzw/mac/svg/colour/variations/bdf/glyph-names/sbits, cmap 4 and 12; sdl2-ttf no vendored; box2d"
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
# interpreter (the fonts keep their hinting), the sfnt tables and the anti-aliased rasterizer (the game
# draws every label blended, never in one-bit "solid" mode). The other font formats and the
# auto-hinter would be a third of the game's download.
freetype_config="$(dir_of freetype)/include/freetype/config"
cat >"$freetype_config/ftmodule.h" <<'MODULES'
FT_USE_MODULE( FT_Driver_ClassRec, tt_driver_class )
FT_USE_MODULE( FT_Module_Class, sfnt_module_class )
FT_USE_MODULE( FT_Renderer_Class, ft_smooth_renderer_class )
MODULES
# Nor what the game's two cut fonts do not hold: compressed (WOFF, gzip, LZW) and Mac fonts, SVG and
# colour glyphs, font variations, embedded bitmaps, BDF properties, glyph names and the name table,
# and character maps other than Unicode's formats 4 and 12 (the cut fonts have only format 4).
for option in FT_CONFIG_OPTION_USE_LZW FT_CONFIG_OPTION_USE_ZLIB FT_CONFIG_OPTION_POSTSCRIPT_NAMES \
  FT_CONFIG_OPTION_ADOBE_GLYPH_LIST FT_CONFIG_OPTION_MAC_FONTS FT_CONFIG_OPTION_GUESSING_EMBEDDED_RFORK \
  FT_CONFIG_OPTION_INCREMENTAL FT_CONFIG_OPTION_SVG TT_CONFIG_OPTION_EMBEDDED_BITMAPS \
  TT_CONFIG_OPTION_COLOR_LAYERS TT_CONFIG_OPTION_POSTSCRIPT_NAMES TT_CONFIG_OPTION_SFNT_NAMES \
  TT_CONFIG_OPTION_GX_VAR_SUPPORT TT_CONFIG_OPTION_BDF TT_CONFIG_CMAP_FORMAT_0 TT_CONFIG_CMAP_FORMAT_2 \
  TT_CONFIG_CMAP_FORMAT_6 TT_CONFIG_CMAP_FORMAT_8 TT_CONFIG_CMAP_FORMAT_10 TT_CONFIG_CMAP_FORMAT_13 \
  TT_CONFIG_CMAP_FORMAT_14; do
  grep -q "^#define $option\b" "$freetype_config/ftoption.h" || { echo "ftoption.h has no $option" >&2; exit 1; }
  sed -i "s|^#define $option\b.*|/* #undef $option */|" "$freetype_config/ftoption.h"
done

# SDL without what the browser never runs. The game draws with WebGL through SDL's OpenGL ES 2
# renderer, or with its own pixel loops into the window's surface: SDL's software renderer, its YUV
# formats, run-length coding and its optimized blitters and converters for every pair of pixel formats
# go (a blit between two formats falls back to SDL's one general loop); only the blending blits stay,
# which lay a label's fill over its outline exactly as before. Nor the off-screen video driver, the
# disk-writing audio driver, force feedback, motion sensors or the battery state.
sdl_lean="-DSDL_LEAN_AND_MEAN=1 -DSDL_HAVE_BLIT_A=1"
cmake_lib sdl2 "$(dir_of libsdl2)" -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF -DCMAKE_C_FLAGS="$sdl_lean" \
  -DSDL_OFFSCREEN=OFF -DSDL_DISKAUDIO=OFF -DSDL_HAPTIC=OFF -DSDL_SENSOR=OFF -DSDL_POWER=OFF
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
