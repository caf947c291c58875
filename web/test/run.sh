#!/usr/bin/env bash
# The browser test of `make test`: installs what it needs (Debian's emscripten and Chromium, see
# web/debian-packages.txt and web/test/debian-packages.txt; playwright-core from npm), builds the web
# libraries when they are missing (once per machine, a few minutes), builds the browser build into
# SITE (default build-web) and plays it in Chromium.
#
# When the machine cannot have the packages (no root, no sudo) or npm cannot be reached, it says so
# and skips; under CI (CI=true) that is a failure, so a CI run never passes without the browser test.
set -uo pipefail
here=$(cd "$(dirname "$0")" && pwd)
web=$(cd "$here/.." && pwd)
site=${1:-$web/../build-web}
# shellcheck source=web/env.sh
. "$web/env.sh"
chromium=${TP_CHROMIUM:-/usr/bin/chromium}
playwright_version=1.66.1
# Bounds on each step, so a hung download, build or browser ends the run with a message.
install_seconds=900
build_seconds=1800
test_seconds=600

fail() {
  echo "browser: 0 passed, 1 failed ($*)"
  exit 1
}
skip() {
  [ "${CI:-}" = "true" ] && fail "$* (CI needs the browser test)"
  echo "browser test: skipped: $*"
  exit 0
}

timeout "$install_seconds" bash "$web/install-deps.sh" --test ||
  skip "the packages of web/debian-packages.txt and web/test/debian-packages.txt are not installed"
[ -x "$chromium" ] || skip "no Chromium at $chromium"

bash "$web/build-libs.sh" --check || echo "browser test: building the web libraries once for this machine (a few minutes)"
echo "browser test: building the browser build in $site"
log=$(mktemp)
if ! TP_WEB_NO_INSTALL=1 timeout "$build_seconds" bash "$web/build.sh" "$site" >"$log" 2>&1; then
  tail -n 40 "$log"
  rm -f "$log"
  fail "the browser build does not build"
fi
tail -n 1 "$log"
rm -f "$log"

modules="$TP_WEB_CACHE/playwright"
if [ ! -f "$modules/node_modules/playwright-core/package.json" ] ||
  [ "$(node -p "require('$modules/node_modules/playwright-core/package.json').version")" != "$playwright_version" ]; then
  mkdir -p "$modules"
  timeout "$install_seconds" npm install --prefix "$modules" --no-audit --no-fund --silent \
    "playwright-core@$playwright_version" >/dev/null 2>&1 ||
    skip "playwright-core $playwright_version could not be installed from npm"
fi
NODE_PATH="$modules/node_modules" timeout --kill-after=10 "$test_seconds" node "$here/browser-test.js" "$site"
status=$?
[ $status -eq 124 ] && fail "the browser test took longer than $test_seconds s"
exit $status
