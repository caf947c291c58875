#!/usr/bin/env bash
# Compares two builds of the game for a change that must not show: the headless pictures (menus, every
# game at 1, 2 and 6 players at several moments, a visit, the pause and the result, some drawn every frame) byte for byte, and
# the report lines of the same runs without their timing figures.
#   tools/compare-frames.sh OLD_TAPPARTY NEW_TAPPARTY [WORKDIR]
# Exits 1 and names the runs that differ.
set -uo pipefail
old=${1:?usage: compare-frames.sh OLD_TAPPARTY NEW_TAPPARTY [WORKDIR]}
new=${2:?usage: compare-frames.sh OLD_TAPPARTY NEW_TAPPARTY [WORKDIR]}
work=${3:-$(mktemp -d)}
mkdir -p "$work/old" "$work/new"
export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy

runs=()
runs+=("title|--seconds 2.5" "select|--seconds 5" "select-ja|--lang ja --seconds 5"
       "team|--game tap --players 4 --autoplay visit --seconds 4.2"
       "visit|--game race --players 2 --autoplay visit --seconds 40"
       "pause|--game tap --players 4 --autoplay play --pause-at 7 --seconds 7.5"
       "result|--game tap --players 4 --autoplay play"
       "tap-6-all|--game tap --players 6 --autoplay play --seconds 9 --draw-all"
       "visit-all|--game dome --players 3 --autoplay visit --seconds 30 --draw-all"
       "dome-debug|--game dome --players 2 --autoplay play --seconds 6 --physics-debug"
       "soccer-small|--game soccer --players 6 --autoplay play --seconds 9 --window 360x640")
for game in tap quick darts race dome soccer; do
  for players in 1 2 6; do
    runs+=("$game-$players-howto|--game $game --players $players --seconds 1")
    for t in 4 9 15; do
      runs+=("$game-$players-$t|--game $game --players $players --autoplay play --seconds $t")
    done
  done
done

strip_timings() { sed -E 's/,"startup_ms":[^,]*,"frame_ms":(null|\{[^}]*\}),"draw_ms":(null|\{[^}]*\})//'; }

differ=0
for run in "${runs[@]}"; do
  name=${run%%|*}
  args=${run#*|}
  for side in old new; do
    bin=$old
    [ "$side" = new ] && bin=$new
    # shellcheck disable=SC2086
    "$bin" --headless --seed 3 $args --data-dir "$work/$side/data-$name" --screenshot "$work/$side/$name.png" \
      --report | strip_timings >"$work/$side/$name.json"
  done
  if ! cmp -s "$work/old/$name.png" "$work/new/$name.png"; then
    echo "picture differs: $name ($args)"
    differ=1
  fi
  if ! cmp -s "$work/old/$name.json" "$work/new/$name.json"; then
    echo "report differs: $name ($args)"
    differ=1
  fi
done
[ $differ -eq 0 ] && echo "${#runs[@]} runs: pictures and reports identical"
exit $differ
