#!/usr/bin/env python3
"""Plays every game at every player count with the same bot on every seat and prints who wins.

Usage: bench/fairness.py BUILD_DIR [--seeds N] [--jobs J] [--games tap,quick,...] [--players 1,2,...]

BUILD_DIR holds an optimised build of the game (build/release). Each cell plays seeds 1 to N (default
100) headless with `--autoplay play`, J runs at a time (default 8). With two to six players both teams
are played by the same bot, so a side that wins well beyond half of the matches is favoured by the table
itself; at one player the bot plays Red against the game's own computer opponent. The match length is
the game time from the end of the how-to-play overlay to the winning moment; a match still undecided
after 600 s counts in neither column. A share of Red's wins outside 35-65 % is marked with `!`.
"""
import argparse
import concurrent.futures
import json
import os
import shutil
import statistics
import subprocess
import sys
import tempfile

GAMES = ["tap", "quick", "darts", "race", "dome", "soccer", "draw", "sumo"]
NAMES = {"tap": "Tap Battle", "quick": "Quick Battle", "darts": "Color Darts", "race": "Race",
         "dome": "Dome battle", "soccer": "Soccer",
         "draw": "Quick Draw", "sumo": "Sumo Ring"}
LOW, HIGH = 0.35, 0.65


def play(exe, data_dir, game, players, seed):
    """One headless match; returns (winner or None, seconds from the overlay's end to the win)."""
    cmd = [exe, "--headless", "--game", game, "--players", str(players), "--autoplay", "play",
           "--report", "--seed", str(seed), "--lang", "en", "--data-dir", data_dir]
    proc = subprocess.run(cmd, stdout=subprocess.PIPE, stderr=subprocess.PIPE, text=True)
    for line in proc.stdout.splitlines():
        if line.startswith("{"):
            r = json.loads(line)
            if r.get("winner") not in ("Red", "Blue") or r.get("clear_s") is None:
                return None, None
            return r["winner"], r["clear_s"] - (r.get("tutorial_end_s") or 0)
    raise RuntimeError(f"no report from {' '.join(cmd)}:\n{proc.stderr}")


def main():
    ap = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    ap.add_argument("build")
    ap.add_argument("--seeds", type=int, default=100)
    ap.add_argument("--jobs", type=int, default=8)
    ap.add_argument("--games", default=",".join(GAMES))
    ap.add_argument("--players", default="1,2,3,4,5,6")
    ap.add_argument("--json", help="also write every match's result to this file")
    a = ap.parse_args()
    exe = os.path.join(os.path.abspath(a.build), "tapparty")
    if not os.access(exe, os.X_OK):
        sys.exit(f"missing {exe}: build the game first")
    if a.seeds < 1 or a.jobs < 1:
        sys.exit("--seeds and --jobs take a number from 1 up")
    games = [g for g in a.games.split(",") if g]
    counts = [int(p) for p in a.players.split(",") if p]
    if any(g not in GAMES for g in games) or any(not 1 <= p <= 6 for p in counts):
        sys.exit(f"games are {', '.join(GAMES)}; player counts 1 to 6")
    os.environ.setdefault("SDL_VIDEODRIVER", "dummy")
    os.environ.setdefault("SDL_AUDIODRIVER", "dummy")

    work = tempfile.mkdtemp(prefix="tapparty-fairness-")
    results = {}
    try:
        with concurrent.futures.ThreadPoolExecutor(max_workers=a.jobs) as pool:
            jobs = {pool.submit(play, exe, work, g, p, s): (g, p, s)
                    for g in games for p in counts for s in range(1, a.seeds + 1)}
            for f in concurrent.futures.as_completed(jobs):
                results[jobs[f]] = f.result()
    finally:
        shutil.rmtree(work, ignore_errors=True)

    print(f"Equal bots on both teams, seeds 1 to {a.seeds} per cell: Red wins / Blue wins "
          f"(median match length in s); ! marks a Red share outside {LOW:.0%}-{HIGH:.0%}.")
    print("At 1 player the bot (Red) plays the computer opponent (Blue).\n")
    print("| Game | " + " | ".join(f"{p} player{'s' if p > 1 else ''}" for p in counts) + " |")
    print("|---|" + "---|" * len(counts))
    for g in games:
        cells = []
        for p in counts:
            runs = [results[(g, p, s)] for s in range(1, a.seeds + 1)]
            red = sum(1 for w, _ in runs if w == "Red")
            blue = sum(1 for w, _ in runs if w == "Blue")
            lengths = [t for w, t in runs if w]
            median = f"{statistics.median(lengths):.0f} s" if lengths else "-"
            decided = red + blue
            tilted = p > 1 and decided and not LOW <= red / decided <= HIGH
            undecided = a.seeds - decided
            cells.append(f"{red} / {blue}{' !' if tilted else ''} ({median})" +
                         (f", {undecided} undecided" if undecided else ""))
        print(f"| {NAMES[g]} | " + " | ".join(cells) + " |")
    if a.json:
        with open(a.json, "w") as f:
            json.dump([{"game": g, "players": p, "seed": s, "winner": w, "seconds": t}
                       for (g, p, s), (w, t) in sorted(results.items())], f)


if __name__ == "__main__":
    main()
