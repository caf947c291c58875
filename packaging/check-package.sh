#!/usr/bin/env bash
# Quick checks of a built package (not part of `make test`):
#   packaging/check-package.sh build/package/tapparty_*.deb            files and dependencies
#   packaging/check-package.sh --install build/package/tapparty_*.deb  also installs it with apt (root)
#                                                                     and plays a match headless
set -euo pipefail
install=0
if [ "${1:-}" = "--install" ]; then
  install=1
  shift
fi
deb=${1:?usage: check-package.sh [--install] tapparty_VERSION_ARCH.deb}
fail() { echo "check-package: $*" >&2; exit 1; }

files=$(dpkg-deb -c "$deb")
for f in ./usr/bin/tapparty ./usr/share/applications/tapparty.desktop \
         ./usr/share/icons/hicolor/256x256/apps/tapparty.png ./usr/share/icons/hicolor/48x48/apps/tapparty.png \
         ./usr/share/tapparty/assets/fonts/DejaVuSans-Bold.ttf ./usr/share/tapparty/assets/fonts/VL-Gothic-Regular.ttf; do
  grep -q " $f\( \|$\)" <<<"$files" || fail "$f is missing from the package"
done
depends=$(dpkg-deb -f "$deb" Depends)
for d in libsdl2-2.0-0 libsdl2-ttf-2.0-0 libsdl2-image-2.0-0 libbox2d2 fonts-dejavu-core fonts-vlgothic; do
  grep -q "\b$d\b" <<<"$depends" || fail "the package does not depend on $d"
done
# Every font link points into a font package this package depends on.
while read -r target; do
  owner=$(dpkg -S "$target" 2>/dev/null | cut -d: -f1 || true)
  [ -n "$owner" ] && ! grep -q "\b$owner\b" <<<"$depends" && fail "$target belongs to $owner, not a dependency"
done < <(grep -- '->' <<<"$files" | sed 's/.* -> //')
echo "check-package: files and dependencies of $deb are in order"

# The game is built with Debian's hardening flags: a position-independent executable, the relocation
# table read-only and bound at start-up, a stack protector and checked string and memory calls.
command -v readelf >/dev/null || fail "readelf is needed (apt-get install binutils)"
unpacked=$(mktemp -d)
trap 'rm -rf "$unpacked"' EXIT
dpkg-deb -x "$deb" "$unpacked"
game=$unpacked/usr/bin/tapparty
grep -q 'Type: *DYN' <<<"$(readelf -h "$game")" || fail "tapparty is not a position-independent executable"
grep -q 'GNU_RELRO' <<<"$(readelf -l "$game")" || fail "tapparty has no read-only relocations (-z relro)"
grep -q 'BIND_NOW\|FLAGS.*\bNOW\b' <<<"$(readelf -d "$game")" || fail "tapparty does not bind at start-up (-z now)"
symbols=$(readelf --dyn-syms -W "$game")
grep -q '__stack_chk_fail' <<<"$symbols" || fail "tapparty has no stack protector"
grep -q '__[a-z_]*_chk\b' <<<"$symbols" || fail "tapparty has no checked calls (_FORTIFY_SOURCE)"
echo "check-package: tapparty is built hardened (PIE, full RELRO, stack protector, _FORTIFY_SOURCE)"

[ $install -eq 1 ] || exit 0
[ "$(id -u)" -eq 0 ] || fail "--install needs root"
DEBIAN_FRONTEND=noninteractive apt-get install -y -qq "$(realpath "$deb")" >/dev/null
report=$(cd /tmp && tapparty --headless --game tap --players 2 --autoplay play --report)
echo "$report"
grep -q '"winner":"\(Red\|Blue\)"' <<<"$report" || fail "the installed game did not finish a match"
shot=$(mktemp --suffix=.png)
tapparty --headless --game tap --players 2 --autoplay confirm --seconds 1 --screenshot "$shot" \
  || fail "the installed game cannot draw (fonts?)"
rm -f "$shot"
echo "check-package: installed, played a match and drew a picture"
