#!/usr/bin/env bash
# Prints what a player's browser downloads: the page and the game for everyone, then the first bytes
# of the Japanese font for a Latin-script player or the whole font for a Japanese one; uncompressed
# and as web/serve.py sends it to a browser that takes brotli (gzip where no brotli copy was made).
set -euo pipefail
site=${1:-build-web}
size() { stat -c %s "$site/$1"; }
wire() {
  if [ -f "$site/$1.br" ]; then size "$1.br"; elif [ -f "$site/$1.gz" ]; then size "$1.gz"; else size "$1"; fi
}
common=0 common_wire=0
for f in index.html page.js tapparty.js tapparty.wasm tapparty.data icons/icon-192.png; do
  common=$((common + $(size "$f")))
  common_wire=$((common_wire + $(wire "$f")))
done
english=$((common + $(size fonts/VL-Gothic-Regular.head)))
english_wire=$((common_wire + $(wire fonts/VL-Gothic-Regular.head)))
japanese=$((common + $(size fonts/VL-Gothic-Regular.ttf)))
mb() { awk -v b="$1" 'BEGIN { printf "%.2f MB", b / 1000000 }'; }
echo "web build in $site: $(mb "$english") to download in English ($(mb "$english_wire") compressed), $(mb "$japanese") in Japanese"
