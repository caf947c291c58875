#!/usr/bin/env bash
# Checks that two builds of the game behave alike: compare-reports.sh BASE_BINARY NEW_BINARY
#
# Runs both binaries headless on the same cases and compares, byte for byte,
#   - the --report line of every game at 1, 2 and 6 players (bots on every seat), two seeds each,
#   - the --report line of a visit (title, menus, the match, home) of every game, two seeds each,
#   - a few screenshots: menus, the how-to-play overlay, every game in play, the pause view;
#   - with FULL=1 also what a drawing change must keep: the Japanese menus, pictures drawn every frame,
#     the physics outlines, a small window, and every game at 1, 2 and 6 players at several moments.
# The report's timing fields (startup_ms, frame_ms, draw_ms) measure the machine, not the game, and are
# left out. Every run gets a fresh settings folder, so a run cannot change the next one.
# Exit status 0 when everything matches; otherwise the differing cases are listed and the status is 1.
set -euo pipefail
base=${1:?usage: compare-reports.sh BASE_BINARY NEW_BINARY}
new=${2:?usage: compare-reports.sh BASE_BINARY NEW_BINARY}
games=${GAMES:-"tap quick darts race dome soccer draw sumo"}
seeds=${SEEDS:-"1 7"}

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

run() {  # run BINARY OUTFILE ARGS... : one headless run in a fresh settings folder
    local bin=$1 out=$2
    shift 2
    local data
    data=$(mktemp -d "$work/data.XXXX")
    "$bin" --headless --data-dir "$data" "$@" >"$out"
}

strip_timings() {  # the report without the fields that time the machine
    sed -E 's/,"startup_ms":[^,]*,"frame_ms":(null|\{[^}]*\}),"draw_ms":(null|\{[^}]*\})//' "$1"
}

cases=0
failed=0
compare_report() {  # compare_report NAME ARGS...
    local name=$1
    shift
    run "$base" "$work/base.txt" "$@" --report
    run "$new" "$work/new.txt" "$@" --report
    cases=$((cases + 1))
    if ! cmp -s <(strip_timings "$work/base.txt") <(strip_timings "$work/new.txt"); then
        failed=$((failed + 1))
        echo "DIFFERS  report $name"
        diff <(strip_timings "$work/base.txt") <(strip_timings "$work/new.txt") | sed 's/^/    /' || true
    fi
}

compare_picture() {  # compare_picture NAME ARGS...
    local name=$1
    shift
    run "$base" /dev/null "$@" --screenshot "$work/base.png"
    run "$new" /dev/null "$@" --screenshot "$work/new.png"
    cases=$((cases + 1))
    if ! cmp -s "$work/base.png" "$work/new.png"; then
        failed=$((failed + 1))
        echo "DIFFERS  screenshot $name"
    fi
    rm -f "$work/base.png" "$work/new.png"
}

for game in $games; do
    for seed in $seeds; do
        for players in 1 2 6; do
            compare_report "$game ${players}p seed $seed" --game "$game" --players "$players" --seed "$seed" \
                --autoplay play
        done
        compare_report "$game visit seed $seed" --game "$game" --players 4 --seed "$seed" --autoplay visit
    done
done

compare_picture "title" --seed 3 --seconds 2.5
compare_picture "game select" --seed 3 --seconds 5
compare_picture "team select" --seed 3 --game tap --players 4 --autoplay visit --seconds 4.2
compare_picture "how to play" --seed 3 --game tap --players 4 --seconds 1
for game in $games; do
    compare_picture "$game in play" --seed 3 --game "$game" --players 4 --autoplay play --seconds 10
done
compare_picture "pause" --seed 3 --game race --players 4 --autoplay play --pause-at 6 --seconds 7
compare_picture "result" --seed 3 --game tap --players 2 --autoplay play --seconds 40

if [ "${FULL:-}" = 1 ]; then
    compare_picture "game select in Japanese" --seed 3 --lang ja --seconds 5
    compare_picture "visit drawn every frame" --seed 3 --game dome --players 3 --autoplay visit --seconds 30 \
        --draw-all
    compare_picture "physics outlines" --seed 3 --game dome --players 2 --autoplay play --seconds 6 --physics-debug
    compare_picture "small window" --seed 3 --game soccer --players 6 --autoplay play --seconds 9 --window 360x640
    for game in $games; do
        for players in 1 2 6; do
            compare_picture "$game ${players}p how to play" --seed 3 --game "$game" --players "$players" --seconds 1
            for t in 4 9 15; do
                compare_picture "$game ${players}p at ${t}s" --seed 3 --game "$game" --players "$players" \
                    --autoplay play --seconds "$t"
            done
        done
    done
fi

echo "$((cases - failed)) of $cases cases identical"
[ "$failed" -eq 0 ]
