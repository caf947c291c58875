#!/usr/bin/env bash
# The browser test of `make test`. Runs when Chromium is installed and the browser build is there or
# cheap to make (its WebAssembly libraries already built in the cache: then only the game compiles);
# otherwise says why it is skipped. It never builds the libraries themselves: that takes minutes.
set -uo pipefail
here=$(cd "$(dirname "$0")" && pwd)
web=$(cd "$here/.." && pwd)
site=${1:-$web/../build-web}
# shellcheck source=web/env.sh
. "$web/env.sh"
chromium=${TP_CHROMIUM:-/usr/bin/chromium}
playwright_version=1.66.1

skip() {
  echo "browser test: skipped: $*"
  exit 0
}

[ -x "$chromium" ] || skip "no Chromium at $chromium (apt-get install chromium)"
command -v node >/dev/null 2>&1 && command -v npm >/dev/null 2>&1 || skip "no node and npm to run playwright-core"

if command -v emcc >/dev/null 2>&1 && bash "$web/build-libs.sh" --check; then
  echo "browser test: building the browser build in $site"
  log=$(mktemp)
  if ! TP_WEB_NO_INSTALL=1 bash "$web/build.sh" "$site" >"$log" 2>&1; then
    tail -n 40 "$log"
    rm -f "$log"
    echo "browser: 0 passed, 1 failed (the browser build does not build)"
    exit 1
  fi
  tail -n 1 "$log"
  rm -f "$log"
elif [ -f "$site/tapparty.wasm" ]; then
  echo "browser test: cannot rebuild here (no emcc or no WebAssembly libraries); testing $site as it is"
else
  skip "no browser build in $site, and its WebAssembly libraries are not built (make web builds them once, about 5 minutes)"
fi

modules="$TP_WEB_CACHE/playwright"
if [ ! -f "$modules/node_modules/playwright-core/package.json" ] ||
  [ "$(node -p "require('$modules/node_modules/playwright-core/package.json').version")" != "$playwright_version" ]; then
  mkdir -p "$modules"
  npm install --prefix "$modules" --no-audit --no-fund --silent "playwright-core@$playwright_version" >/dev/null 2>&1 ||
    skip "playwright-core $playwright_version could not be installed from npm"
fi
NODE_PATH="$modules/node_modules" node "$here/browser-test.js" "$site"
