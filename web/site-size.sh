#!/usr/bin/env bash
# Prints what a player's browser downloads: the page and the game for everyone, the Japanese font
# only for a Japanese player.
set -euo pipefail
site=${1:-build-web}
size() { stat -c %s "$site/$1"; }
base=0
for f in index.html page.js tapparty.js tapparty.wasm tapparty.data; do base=$((base + $(size "$f"))); done
ja=$(size fonts/VL-Gothic-Regular.ttf)
mb() { awk -v b="$1" 'BEGIN { printf "%.2f MB", b / 1000000 }'; }
echo "web build in $site: $(mb "$base") to download; $(mb $((base + ja))) with the Japanese font"
