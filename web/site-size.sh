#!/usr/bin/env bash
# Prints what a player's browser downloads: the page and the game for everyone, then the first bytes
# of the Japanese font for a Latin-script player or the whole font for a Japanese one.
set -euo pipefail
site=${1:-build-web}
size() { stat -c %s "$site/$1"; }
common=0
for f in index.html page.js tapparty.js tapparty.wasm tapparty.data; do common=$((common + $(size "$f"))); done
english=$((common + $(size fonts/VL-Gothic-Regular.head)))
japanese=$((common + $(size fonts/VL-Gothic-Regular.ttf)))
mb() { awk -v b="$1" 'BEGIN { printf "%.2f MB", b / 1000000 }'; }
echo "web build in $site: $(mb "$english") to download in English, $(mb "$japanese") in Japanese"
