#!/usr/bin/env bash
# Renders the README's pictures headless: make-screenshots.sh path/to/tapparty docs/screenshots
# Every run uses the same seed, so the pictures only change when the game does. Games whose scene is
# not in the build yet are skipped with a note.
set -euo pipefail
bin=${1:?usage: make-screenshots.sh TAPPARTY OUTDIR}
out=${2:?usage: make-screenshots.sh TAPPARTY OUTDIR}
mkdir -p "$out"
# Pictures are drawn at the design size, then halved and reduced to 256 colours (ImageMagick, when it is
# installed), which keeps the PNGs small.
scale=${SCREENSHOT_SCALE:-50%}
shrink=$(command -v convert || true)

shot() {  # shot NAME ARGS... : one headless run that saves the picture NAME.png
  local name=$1
  shift
  local file="$out/$name.png"
  # English pictures for the README, whatever the system language, unless SHOT_LANG asks for another.
  "$bin" --headless --lang "${SHOT_LANG:-en}" --seed 3 "$@" --screenshot "$file.tmp" >/dev/null
  if [ -n "$shrink" ]; then
    "$shrink" "$file.tmp" -resize "$scale" -strip -colors 256 -define png:compression-level=9 "png8:$file"
    rm -f "$file.tmp"
  else
    mv "$file.tmp" "$file"
  fi
  echo "  $file"
}

registered() {  # the game's scene is in the build when opening it shows a scene
  "$bin" --headless --game "$1" --players 4 --seconds 0.1 --report | grep -q '"scenes":\["'
}

echo "Rendering screenshots into $out"
shot title --seconds 2.5
shot game-select --seconds 5
# Played by keys: the right arrow twice (the first shows the ring on the gear), then down.
shot keys-focus --seconds 6.5 --keys right,right,down
# The visit walks the menus as a player would; at 4.2 s team select has faded in and nobody has chosen.
shot team-select --game tap --players 4 --autoplay visit --seconds 4.2
shot how-to-play --game tap --players 4 --seconds 1

# Well into play: the countdown is over and the bots on the four seats have been at it a while; each
# moment chosen to show the game's pieces (Quick Battle's items are in the middle at 10 s).
# Quick Draw's first round is just won at 7 s: the star, the winner's glow and its "+1".
declare -A moment=([tap]=9 [quick]=10 [darts]=9 [race]=9 [dome]=9 [soccer]=9 [draw]=7 [sumo]=9)
skipped=()
for game in tap quick darts race dome soccer draw sumo; do
  if ! registered "$game"; then
    skipped+=("$game")
    continue
  fi
  shot "match-$game" --game "$game" --players 4 --autoplay play --seconds "${moment[$game]}"
done
shot pause --game tap --players 4 --autoplay play --pause-at 7 --seconds 7.5
# Without --screenshot-at the picture is taken where the run ends: the result with its buttons shown.
# Red wins this one, so the banner reads from the README's side.
shot result --game tap --players 4 --autoplay play
# Computer players in the empty seats: two people (seats 1 and 6), the chip on every other pad.
shot match-computer --game soccer --players 2 --autoplay play --computer-seats --seconds 9
# The settings dialog with computer players on, in both languages (rendered by a small tool of the build).
settings_tool="$(dirname "$bin")/tapparty-settings-shot"
for lang in en ja; do
  file="$out/settings-$lang.png"
  "$settings_tool" "$lang" "$file.tmp"
  if [ -n "$shrink" ]; then
    "$shrink" "$file.tmp" -resize "$scale" -strip -colors 256 -define png:compression-level=9 "png8:$file"
    rm -f "$file.tmp"
  else
    mv "$file.tmp" "$file"
  fi
  echo "  $file"
done
# The cup in both languages: the standing on its first result view the moment the buttons show (50.1 s
# with this seed, before the bots press NEXT), and the cup result screen where the run ends.
for lang in en ja; do
  SHOT_LANG=$lang shot "cup-standing-$lang" --cup --players 4 --autoplay play --seconds 50.1
  SHOT_LANG=$lang shot "cup-result-$lang" --cup --players 4 --autoplay play
done
if [ ${#skipped[@]} -gt 0 ]; then
  echo "Not in the build yet, skipped: ${skipped[*]}"
fi
