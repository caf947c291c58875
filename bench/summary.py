#!/usr/bin/env python3
"""Runs the benchmarks of a build and prints the figures of the performance goals, one table.

Usage: bench/summary.py BUILD_DIR [--quick]

BUILD_DIR is an optimised build with the benchmarks (build/release, or any Release build). --quick runs
fewer repetitions of the start-up and memory measurements. Games whose scene or seat bot is not in the
build are left out with a note. The window figures are taken against bench/bare_window, a bare SDL2
window, on $DISPLAY or else on a private Xvfb (apt-get install xvfb); with neither they are skipped with a
note. Exits 0 whether or not the goals are met; the table says which are.
"""
import json
import os
import shutil
import statistics
import subprocess
import sys
import tempfile
import time

GAMES = ["TapBattle", "QuickBattle", "ColorDartsBattle", "RaceBattle", "DomeBattle", "SoccerBattle"]
GAME_ARGS = {"TapBattle": "tap", "QuickBattle": "quick", "ColorDartsBattle": "darts", "RaceBattle": "race",
             "DomeBattle": "dome", "SoccerBattle": "soccer"}


def run_benchmark(exe, out_dir, name, args=()):
    """Runs one Google Benchmark program; returns its runs by name and what it said on stderr."""
    out = os.path.join(out_dir, name + ".json")
    proc = subprocess.run([exe, "--benchmark_out=" + out, "--benchmark_out_format=json", *args],
                          stdout=subprocess.DEVNULL, stderr=subprocess.PIPE, text=True)
    if proc.returncode != 0 or not os.path.exists(out):
        sys.exit(f"{exe} failed:\n{proc.stderr}")
    with open(out) as f:
        runs = {b["name"].split("/iterations:")[0].replace("/manual_time", ""): b for b in json.load(f)["benchmarks"]}
    return runs, proc.stderr


def report_of(cmd, env=None):
    """The JSON report line a headless run prints."""
    proc = subprocess.run(cmd, stdout=subprocess.PIPE, stderr=subprocess.PIPE, text=True, env=env)
    for line in proc.stdout.splitlines():
        if line.startswith("{"):
            return json.loads(line)
    sys.exit(f"no report from {' '.join(cmd)}:\n{proc.stderr}")


def peak_rss_kb(cmd):
    """Peak resident memory of a run in kilobytes, as /usr/bin/time -f %M tells it."""
    with tempfile.NamedTemporaryFile("r", suffix=".txt") as t:
        proc = subprocess.run(["/usr/bin/time", "-f", "%M", "-o", t.name, *cmd],
                              stdout=subprocess.DEVNULL, stderr=subprocess.PIPE, text=True)
        if proc.returncode != 0:
            sys.exit(f"{' '.join(cmd)} failed:\n{proc.stderr}")
        return int(t.read().strip().splitlines()[-1])


def mark(ok):
    return "ok" if ok else "MISSED"


def pixel_loop_figures(bench_dir, work):
    """Runs bench_pixels and prints the pixel loops and each scene's drawn frame as multiples of a memcpy of
    the 640 x 1136 picture, on every path the processor has; returns the goal line of the worst drawn frame
    on the path the game chooses (the widest), or None without the program."""
    exe = os.path.join(bench_dir, "bench_pixels")
    if not os.access(exe, os.X_OK):
        print("\n(bench_pixels is not in this build: the pixel loops are left out)")
        return None
    runs, _ = run_benchmark(exe, work, "pixels")
    floor_us = min(runs[k]["real_time"] for k in ("Memcpy/picture", "Memcpy/picture_again") if k in runs)
    paths = []
    for k in runs:
        if k.startswith("Loops/") and k.split("/")[1] not in paths:
            paths.append(k.split("/")[1])
    works = []
    for k in runs:
        if k.startswith("Loops/") and k.split("/")[2] not in works:
            works.append(k.split("/")[2])
    games = []
    for k in runs:
        if k.startswith("DrawnFrame/") and k.split("/")[1] not in games:
            games.append(k.split("/")[1])
    print(f"\nPixel loops, as multiples of one memcpy of the 640 x 1136 picture ({floor_us:.1f} us):")
    head = ["one whole picture"] + paths
    rows = [[w] + [f"{runs[f'Loops/{p}/{w}']['real_time'] / floor_us:.2f}" if f"Loops/{p}/{w}" in runs else "-"
                   for p in paths] for w in works]
    rows.append(["drawn frame (6 players):"] + [""] * len(paths))
    worst = None
    for g in games:
        cells = []
        for p in paths:
            r = runs.get(f"DrawnFrame/{g}/{p}")
            cells.append(f"{r['real_time'] / floor_us:.1f} (p99 {r['p99_ms'] * 1e3 / floor_us:.1f})" if r else "-")
        rows.append(["  " + g] + cells)
        widest = runs.get(f"DrawnFrame/{g}/{paths[-1]}")
        if widest and (worst is None or widest["real_time"] > worst[1]["real_time"]):
            worst = (g, widest)
    widths = [max(len(r[i]) for r in rows + [head]) for i in range(len(head))]
    print("  " + "  ".join(h.ljust(w) for h, w in zip(head, widths)))
    for r in rows:
        print("  " + "  ".join(c.ljust(w) for c, w in zip(r, widths)))
    if worst is None:
        return None
    g, r = worst
    ratio = r["real_time"] / floor_us
    return (f"worst drawn frame, 6 players <= 20 memcpys of the picture ({paths[-1]})",
            f"{ratio:.1f} x ({g}, {r['real_time'] / 1e3:.2f} ms; p99 {r['p99_ms'] * 1e3 / floor_us:.1f} x)",
            ratio <= 20)


# ---- the window against a bare SDL2 window (the floor), under a display or a private Xvfb ----

WINDOW_IDLE_FROM, WINDOW_IDLE_TO = 7.0, 12.0  # seconds after start: on game select, nothing moving


def private_display():
    """Starts Xvfb on a free display; returns (display name, process), or None without Xvfb."""
    xvfb = shutil.which("Xvfb")
    if not xvfb:
        return None
    read, write = os.pipe()
    proc = subprocess.Popen([xvfb, "-displayfd", str(write), "-screen", "0", "1280x1400x24", "-nolisten", "tcp"],
                            pass_fds=(write,), stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    os.close(write)
    number = b""
    with os.fdopen(read, "rb") as f:
        while not number.endswith(b"\n"):
            chunk = f.read(1)
            if not chunk:
                break
            number += chunk
    if not number.strip():
        proc.kill()
        return None
    return ":" + number.decode().strip(), proc


def cpu_seconds(pid):
    """CPU seconds of a running process so far, all its threads: the scheduler's nanosecond run times
    (/proc/PID/task/*/schedstat) where the kernel keeps them, else user and system clock ticks (10 ms,
    coarse over a few seconds of a process that is nearly idle)."""
    try:
        total = 0
        for task in os.listdir(f"/proc/{pid}/task"):
            with open(f"/proc/{pid}/task/{task}/schedstat") as f:
                total += int(f.read().split()[0])
        if total > 0:
            return total / 1e9
    except (OSError, ValueError, IndexError):
        pass
    with open(f"/proc/{pid}/stat") as f:
        fields = f.read().rsplit(")", 1)[1].split()
    return (int(fields[11]) + int(fields[12])) / os.sysconf("SC_CLK_TCK")


def peak_resident_kb(pid):
    """The program's own peak resident memory so far (KB): VmHWM of its address space. The child's
    ru_maxrss would not do: the kernel folds the memory of the address space it left at exec into it,
    which, for a child started from this script, is the script's own (about as much as the bare window)."""
    try:
        with open(f"/proc/{pid}/status") as f:
            for line in f:
                if line.startswith("VmHWM:"):
                    return int(line.split()[1])
    except OSError:
        pass
    return None  # the program has already ended


def window_run(cmd, env, seconds):
    """One window run: idle CPU % over the quiet stretch, peak memory (KB) up to its end, page faults
    (minor) and the first frame (ms from process start), as the program reports it."""
    proc = subprocess.Popen(cmd, stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, env=env, text=True)
    start = time.monotonic()
    time.sleep(WINDOW_IDLE_FROM)
    c0, t0 = cpu_seconds(proc.pid), time.monotonic()
    time.sleep(WINDOW_IDLE_TO - (t0 - start))
    c1, t1 = cpu_seconds(proc.pid), time.monotonic()
    peak_kb = peak_resident_kb(proc.pid)  # half a second before the window closes itself
    _, status, usage = os.wait4(proc.pid, 0)
    proc.returncode = os.waitstatus_to_exitcode(status)
    out = proc.stdout.read()
    proc.stdout.close()
    report = next((json.loads(l) for l in out.splitlines() if l.startswith("{")), None)
    if proc.returncode != 0 or not report or peak_kb is None:
        return None
    return {"cpu": (c1 - c0) / (t1 - t0) * 100, "rss_kb": peak_kb, "first_ms": report["startup_ms"],
            "faults": usage.ru_minflt}


def window_figures(build, game_exe, work, rounds):
    """Medians of interleaved rounds of the bare window and the game's window; None when no display can
    be had (no $DISPLAY and no Xvfb) or a window cannot open."""
    bare = os.path.join(build, "bench", "bare_window")
    if not os.access(bare, os.X_OK):
        return None, "no bench/bare_window in this build"
    xvfb = None
    display = os.environ.get("DISPLAY")
    if not display:
        started = private_display()
        if not started:
            return None, "no display and no Xvfb (apt-get install xvfb)"
        display, xvfb = started
    env = dict(os.environ, DISPLAY=display, SDL_VIDEODRIVER="x11", SDL_AUDIODRIVER="dummy")
    seconds = str(WINDOW_IDLE_TO + 0.5)
    programs = {
        "bare": [bare, "--seconds", seconds],
        "game": [game_exe, "--window", "640x1136", "--seconds", seconds, "--report"],
        "gpu": [game_exe, "--window", "640x1136", "--seconds", seconds, "--report", "--renderer", "gpu"],
    }
    runs = {name: [] for name in programs}
    try:
        for _ in range(rounds):
            for name, cmd in programs.items():
                if cmd[0] == game_exe:  # every run starts as a first start, at the same screens
                    cmd = cmd + ["--data-dir", tempfile.mkdtemp(dir=work)]
                r = window_run(cmd, env, seconds)
                if r:
                    runs[name].append(r)
    finally:
        if xvfb:
            xvfb.terminate()
            xvfb.wait()
    if not runs["bare"] or not runs["game"]:
        return None, "the windows did not open on " + display
    med = {name: {k: statistics.median(r[k] for r in rs) for k in rs[0]} for name, rs in runs.items() if rs}
    return med, display


def main():
    if len(sys.argv) < 2:
        sys.exit(__doc__)
    build = os.path.abspath(sys.argv[1])
    quick = "--quick" in sys.argv[2:]
    game_exe = os.path.join(build, "tapparty")
    bench_dir = os.path.join(build, "bench")
    for exe in (game_exe, os.path.join(bench_dir, "bench_scenes"), os.path.join(bench_dir, "bench_alloc")):
        if not os.access(exe, os.X_OK):
            sys.exit(f"missing {exe}: build the game and the benchmarks first")
    env = dict(os.environ, SDL_VIDEODRIVER=os.environ.get("SDL_VIDEODRIVER", "dummy"),
               SDL_AUDIODRIVER=os.environ.get("SDL_AUDIODRIVER", "dummy"))
    os.environ.update(env)

    work = tempfile.mkdtemp(prefix="tapparty-bench-")
    try:
        print("Running the scene benchmarks (a few minutes) ...", file=sys.stderr)
        scenes, notes = run_benchmark(os.path.join(bench_dir, "bench_scenes"), work, "scenes")
        alloc, _ = run_benchmark(os.path.join(bench_dir, "bench_alloc"), work, "alloc")
        games = [g for g in GAMES if f"MatchFrame/{g}/draw:0" in scenes]
        memcpy = scenes.get("Floor/MemcpyPicture")
        memcpy_ms = memcpy["real_time"] / 1e3 if memcpy else None  # microseconds in the benchmark's table
        skipped = [g for g in GAMES if g not in games]

        # ---- every match scene ----
        rows = []
        worst = {"frame": 0.0, "draw": 0.0, "ratio": 0.0, "change": 0.0}
        for g in games:
            f0 = scenes[f"MatchFrame/{g}/draw:0"]
            f1 = scenes[f"MatchFrame/{g}/draw:1"]
            step = scenes.get(f"FixedStep/{g}")
            sc_in = scenes[f"SceneChange/{g}/in"]
            sc_out = scenes[f"SceneChange/{g}/out"]
            press = alloc.get(f"PressReachesPad/{g}")
            frame_ms = f0["real_time"] / 1e3  # microseconds in the table of the benchmark
            draw_ms = f1["real_time"] / 1e3
            change = max(sc_in["first_ms"], sc_out["first_ms"], sc_in["real_time"], sc_out["real_time"])
            worst["frame"] = max(worst["frame"], frame_ms)
            worst["draw"] = max(worst["draw"], draw_ms)
            if step:
                worst["ratio"] = max(worst["ratio"], step["ratio"])
            worst["change"] = max(worst["change"], change)
            rows.append([
                g,
                f"{frame_ms * 1e3:.0f} ({f0['p99_ms'] * 1e3:.0f})",
                f"{draw_ms:.2f} ({f1['p99_ms']:.2f})" + (f" = {draw_ms / memcpy_ms:.0f} memcpy" if memcpy_ms else ""),
                f"{step['ratio']:.2f} ({step['engine_us']:.1f}/{step['box2d_us']:.1f})" if step else "-",
                f"{sc_in['median_ms']:.1f} / {sc_in['first_ms']:.1f} ({sc_in.get('load_first_ms', 0):.0f})",
                f"{sc_out['median_ms']:.1f} / {sc_out['first_ms']:.1f} ({sc_out.get('load_first_ms', 0):.0f})",
                f"{press['allocs']:.0f}" if press else "-",
            ])
        head = ["scene (6 players, bots)", "frame us (p99)", "drawn ms (p99)", "step/Box2D (us)",
                "change in ms (first) (load)", "change out ms (first) (load)", "allocs/press"]
        widths = [max(len(str(r[i])) for r in rows + [head]) for i in range(len(head))]
        print()
        print("  ".join(h.ljust(w) for h, w in zip(head, widths)))
        for r in rows:
            print("  ".join(str(c).ljust(w) for c, w in zip(r, widths)))
        for g in skipped:
            print(f"  ({g}: not in this build, skipped)")
        print("  frame: CPU time of one frame in steady play, no drawing; drawn: with the software drawing at"
              " 640 x 1136;\n  step/Box2D: the engine's fixed step over the library's step inside it (per step);"
              "\n  change: from allowing the switch to the end of the new scene's first frame, drawn (median / the"
              " run's first),\n  with the frames of the load before it (building and drawing the scene ahead) in"
              " brackets")

        # ---- Dome battle with more balls ----
        print("\nDome battle, balls kept on the table (the most a full table):")
        dome = {}
        counts = sorted({int(k.split("/")[1]) for k in scenes if k.startswith("DomeBalls/")})
        for n in counts:
            b0 = scenes.get(f"DomeBalls/{n}/draw:0")
            b1 = scenes.get(f"DomeBalls/{n}/draw:1")
            if not b0:
                continue
            dome[n] = b0
            engine_part = b0["real_time"] / 1e3 - b0["box2d_ms"]
            drawn = f"{b1['real_time'] / 1e3:6.2f} ms" if b1 else "-"
            print(f"  {n:3d} balls: frame {b0['real_time'] / 1e3:6.2f} ms (drawn {drawn}), "
                  f"of which Box2D's steps {b0['box2d_ms']:6.2f} ms, the rest {engine_part:5.2f} ms")
        linear_engine = linear_all = None
        if len(dome) >= 3:
            low, mid, full = sorted(dome)[0], sorted(dome)[-2], sorted(dome)[-1]
            def marginal(key_fn, a, b):
                return (key_fn(dome[b]) - key_fn(dome[a])) / (b - a) * 1e3
            whole = lambda r: r["real_time"] / 1e3
            rest = lambda r: r["real_time"] / 1e3 - r["box2d_ms"]
            m_all = (marginal(whole, low, mid), marginal(whole, mid, full))
            m_rest = (marginal(rest, low, mid), marginal(rest, mid, full))
            # Linear: a ball costs no more on a full table than on a half-full one, with a margin for the
            # noise of measuring on a shared machine (a fuller table has more touches per ball).
            per_ball = lambda fn, n: fn(dome[n]) / n * 1e3
            linear_all = per_ball(whole, full) <= 1.5 * per_ball(whole, mid)
            linear_engine = per_ball(rest, full) <= 1.5 * per_ball(rest, mid)
            print(f"  per ball: whole frame {per_ball(whole, low):.2f} / {per_ball(whole, mid):.2f} / "
                  f"{per_ball(whole, full):.2f} us, without Box2D's steps {per_ball(rest, low):.2f} / "
                  f"{per_ball(rest, mid):.2f} / {per_ball(rest, full):.2f} us ({low} / {mid} / {full} balls)")
            print(f"  cost of one more ball: whole frame {m_all[0]:.2f} us ({low} to {mid}), {m_all[1]:.2f} us "
                  f"({mid} to {full}); without Box2D's steps {m_rest[0]:.2f} us, {m_rest[1]:.2f} us")

        # ---- start-up, memory, size ----
        runs = 5 if quick else 15
        startup = [report_of([game_exe, "--headless", "--draw-all", "--seconds", "0.034", "--report",
                              "--data-dir", work], env)["startup_ms"] for _ in range(runs)]
        startup_ms = statistics.median(startup)
        rss = {}
        for g in games:
            rss[g] = peak_rss_kb([game_exe, "--headless", "--game", GAME_ARGS[g], "--players", "6", "--autoplay",
                                  "visit", "--draw-all", "--data-dir", work])
        rss_mb = max(rss.values()) / 1024 if rss else 0
        size = os.path.getsize(game_exe)
        stripped = os.path.join(work, "tapparty-stripped")
        stripped_size = None
        if shutil.which("strip") and subprocess.run(["strip", "-o", stripped, game_exe]).returncode == 0:
            stripped_size = os.path.getsize(stripped)
        assets = sum(os.path.getsize(os.path.join(d, f)) for d, _, fs in os.walk(os.path.join(build, "assets"))
                     for f in fs)
        effect = alloc.get("PlayEffect/device")

        pixel_goal = pixel_loop_figures(bench_dir, work)

        # ---- the goals ----
        # ---- the window, against the bare SDL2 window ----
        print("\nThe window against a bare SDL2 window (640 x 1136, a changing colour at 30 fps through SDL's"
              " software path),\nmedians of interleaved rounds; idle: game select, from "
              f"{WINDOW_IDLE_FROM:.0f} to {WINDOW_IDLE_TO:.0f} s:")
        window, where = window_figures(build, game_exe, work, 1 if quick else 5)
        if window:
            bare = window["bare"]
            head = ["", "idle CPU %", "peak memory MB", "first frame ms", "page faults"]
            table = []
            names = {"bare": "bare SDL2 (floor)", "game": "tapparty (--renderer auto)",
                     "gpu": "tapparty --renderer gpu"}
            for name, r in window.items():
                ratio = lambda k: "" if name == "bare" else f" ({r[k] / bare[k]:.1f}x)"
                table.append([names[name], f"{r['cpu']:.1f}{ratio('cpu')}", f"{r['rss_kb'] / 1024:.1f}{ratio('rss_kb')}",
                              f"{r['first_ms']:.0f}{ratio('first_ms')}", f"{r['faults']:.0f}{ratio('faults')}"])
            widths = [max(len(str(row[i])) for row in table + [head]) for i in range(len(head))]
            for row in [head] + table:
                print("  " + "  ".join(str(c).ljust(wd) for c, wd in zip(row, widths)))
            print(f"  (display {where})")
        else:
            print(f"  skipped: {where}")
        press_allocs = max((alloc[k]["allocs"] for k in alloc if k.startswith("PressReachesPad/")), default=0)
        print("\nGoals:")
        goals = [
            ("frame without drawing < 0.3 ms (worst scene)", f"{worst['frame']:.3f} ms", worst["frame"] < 0.3),
            ("frame with software drawing < 10 ms (worst scene)", f"{worst['draw']:.2f} ms", worst["draw"] < 10),
            ("engine fixed step <= 1.3 x Box2D step (worst scene)", f"{worst['ratio']:.2f} x", worst["ratio"] <= 1.3),
            ("start-up < 100 ms (median, to the first frame drawn)",
             f"{startup_ms:.1f} ms (max {max(startup):.1f})", startup_ms < 100),
            ("scene change < 20 ms (worst, first change included)", f"{worst['change']:.1f} ms", worst["change"] < 20),
            ("peak RSS of a visit < 40 MB (worst game)", f"{rss_mb:.1f} MB", rss_mb < 40),
            ("release binary < 4 MB (assets beside it)",
             f"{size / 2**20:.2f} MB" + (f", stripped {stripped_size / 2**20:.2f} MB" if stripped_size else "")
             + f"; assets {assets / 2**20:.1f} MB", size < 4 * 2**20),
            ("Dome battle's cost linear in the balls",
             "engine part linear" if linear_engine else "engine part NOT linear",
             bool(linear_all)),
            ("playing an effect allocates nothing", f"{effect['allocs']:.3f} per effect" if effect else "-",
             bool(effect) and effect["allocs"] == 0),
            ("a press reaching its pad allocates nothing", f"{press_allocs:.3f} per press", press_allocs == 0),
        ]
        if pixel_goal:
            goals.append(pixel_goal)
        if window:
            g, b = window["game"], window["bare"]
            for label, key, limit in (("window idle CPU <= 2x the bare window", "cpu", 2),
                                      ("window peak memory <= 2x the bare window", "rss_kb", 2),
                                      ("window first frame <= 1.5x the bare window", "first_ms", 1.5)):
                goals.append((label, f"{g[key] / b[key]:.2f}x", g[key] <= limit * b[key]))
        w = max(len(g[0]) for g in goals)
        for name, value, ok in goals:
            print(f"  {name.ljust(w)}  {value:40s} {mark(ok)}")
        if dome and not linear_all and linear_engine:
            print("  (Dome: the engine's part grows linearly; Box2D's own steps grow faster on a full table)")
        for line in notes.splitlines():
            if line.startswith("note:"):
                print("  " + line)
    finally:
        shutil.rmtree(work, ignore_errors=True)


if __name__ == "__main__":
    main()
