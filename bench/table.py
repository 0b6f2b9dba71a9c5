#!/usr/bin/env python3
"""Prints the benchmark table of a bench.sh run:
area | what | figure | peer | ratio | target | ok/MISS.

Usage: table.py RESULTS_DIR

RESULTS_DIR holds <program>.json (Google Benchmark output), <program>.txt
(its console output), <program>.failed (when it did not run to the end),
program.json (start-up and memory, from measure_program.py), the paired
window runs window_<all|two>-N.json and the peer engine's output
peer_physics-N.txt and peer_window_<all|two>-N.txt. Paired figures are the
median of their rounds; the ratio is ours / peer, measured in the same run.
A figure that is missing shows FAILED (or SKIPPED with the program's reason)
in its row.
"""

import glob
import json
import os
import re
import statistics
import sys

WINDOW_RUN = "BM_WindowFrame540x960/1/min_time:1.000"

# (area, what, source, target, unit[, (peer figure, ratio target)]). source:
# (program, benchmark run name, field) where field is "time" or a counter
# name; ("program", key, field); or ("pairs", window_<all|two>, field).
# target None: a figure shown for information. Peer figures are named in PEER.
ROWS = [
    ("frame", "headless frame, 60-layer tower, bot turning it", ("ball_frame", "BM_BallFrame/repeats:5", "time"), 20,
     "us", ("frame", None)),
    ("frame", "heap allocations in a steady frame", ("ball_frame", "BM_BallFrame/repeats:5", "allocs_per_quiet_frame"), 0, ""),
    ("frame", "heap allocations per frame, bounces too", ("ball_frame", "BM_BallFrame/repeats:5", "allocs_per_frame"), None, ""),
    ("physics", "step: 60-layer tower turning, ball bouncing", ("physics", "BM_TowerStepComponents", "time"), 20, "us",
     ("physics", None)),
    ("physics", "the same step, world alone", ("physics", "BM_TowerStepWorld", "time"), None, "us"),
    ("level build", "tower of level 700", ("tower_build", "BM_BuildLevel700Tower", "time"), 1, "ms"),
    ("scene reload", "home screen", ("scene_reload", "BM_SceneReloadHome", "time"), 3, "ms"),
    ("scene reload", "next level, level 1", ("scene_reload", "BM_SceneReloadNextLevel/0", "time"), 3, "ms"),
    ("scene reload", "next level, level 151", ("scene_reload", "BM_SceneReloadNextLevel/150", "time"), 3, "ms"),
    ("autoplay", "300 levels, seed 1, one core", ("autoplay", "BM_Autoplay300/300/iterations:1", "time"), 60, "s"),
    ("tables", "parse every table", ("tables", "BM_ParseAllTables", "time"), 2, "ms"),
    ("tables", "read and parse them at start-up", ("tables", "BM_StartupLoad", "time"), None, "ms"),
    ("prefs", "one write (int)", ("prefs", "BM_PrefsWriteInt", "time"), 50, "us"),
    ("prefs", "one write (number list)", ("prefs", "BM_PrefsWriteNumberList", "time"), 50, "us"),
    ("condition", "totalGames >= 6 && !rateShowed", ("eval", "BM_RateShowCondition", "time"), 5, "us"),
    ("config", "parse the default document", ("config_document", "BM_ParseDefaultConfigDocument", "time"), 200, "us"),
    ("analytics", "trackEvent, five parameters", ("reports", "BM_TrackEventFiveParameters", "time"), 2, "us"),
    ("analytics", "framing a 64 KiB payload", ("reports", "BM_FrameReport64KiB", "time"), 20, "us"),
    ("window", "game frame 540x960, level 206, presented, all cores", ("pairs", "window_all", "time"), None, "ms",
     ("window_all", 0.2)),
    ("window", "the same on two cores (LP_NUM_THREADS=2)", ("pairs", "window_two", "time"), 8, "ms",
     ("window_two", 0.2)),
    ("window", "the same, all cores, one run", ("window_frame", WINDOW_RUN, "time"), None, "ms"),
    ("window", "the same with 4x MSAA", ("window_frame", "BM_WindowFrame540x960/4/min_time:1.000", "time"), None, "ms"),
    ("text", "layout of 200 CJK glyphs, cached", ("text_layout", "BM_LayoutCjk200", "time"), 50, "us"),
    ("text", "the same with its glyph quads", ("text_layout", "BM_LayoutAndDrawCjk200", "time"), None, "us"),
    # No target was given for these; the ones here are our choice.
    ("start-up", "headless, to first frame and exit", ("program", "startup_headless", "value"), 250, "ms"),
    ("start-up", "window, to first frame and exit", ("program", "startup_window", "value"), 1000, "ms"),
    ("memory", "RSS headless, after 60 s of autoplay", ("program", "rss_headless", "value"), 40, "MiB"),
    ("memory", "peak RSS headless", ("program", "rss_headless", "peak"), None, "MiB"),
    ("memory", "RSS in a window, 60 s of play at level 206", ("program", "rss_window", "value"), 150, "MiB"),
    ("memory", "peak RSS in a window, level 206", ("program", "rss_window", "peak"), None, "MiB"),
    ("memory", "RSS change after warm-up, level 206", ("program", "rss_window", "growth"), 5, "%"),
    ("memory", "RSS in a window, 60 s of play at level 1", ("program", "rss_window_level1", "value"), 150, "MiB"),
    ("memory", "peak RSS in a window, level 1", ("program", "rss_window_level1", "peak"), None, "MiB"),
    ("memory", "RSS in a window after the soak, level 206", ("program", "rss_window_soak", "value"), 150, "MiB"),
    ("memory", "RSS change over the soak", ("program", "rss_window_soak", "growth"), 5, "%"),
    # The other areas' figures, for information.
    ("ads", "reward readiness check", ("ads", "BM_CanShowRewardAd", "time"), None, "us"),
    ("ads", "rewarded show, request to close", ("ads", "BM_RewardedShowRoundTrip", "time"), None, "us"),
    ("dispatcher", "enqueue and drain 1000 actions", ("dispatcher", "BM_EnqueueAndDrain1000", "time"), None, "us"),
    ("i18n", "parse the nine-language table", ("localization", "BM_ParseShippedTable/8", "time"), None, "us"),
    ("i18n", "text with a placeholder", ("localization", "BM_GetStringWithPlaceholder", "time"), None, "us"),
    ("menus", "skin list rebuild", ("menus", "BM_SkinListRebuild", "time"), None, "us"),
    ("menus", "home screen stamina clock frame", ("menus", "BM_StaminaClockFrame", "time"), None, "us"),
    ("ui", "draw list of a home screen", ("widgets", "BM_UiDrawListOfAHomeScreen", "time"), None, "us"),
    ("ui", "heap allocations, home screen draw list", ("widgets", "BM_UiDrawListOfAHomeScreen", "allocs/frame"), None, ""),
    ("ui", "1000 tweens, one frame", ("widgets", "BM_Tweens1000", "time"), None, "us"),
]

SCALE = {"ns": 1e-9, "us": 1e-6, "ms": 1e-3, "s": 1.0}

# Peer figures: (files, pattern of the figure, unit it is printed in).
PEER = {
    "frame": ("peer_physics-*.txt", r"frame \(2 steps\): ([0-9.]+) us", "us"),
    "physics": ("peer_physics-*.txt", r"physics step: ([0-9.]+) us", "us"),
    "window_all": ("peer_window_all-*.txt", r"frame at \([0-9, ]+\): ([0-9.]+) ms", "ms"),
    "window_two": ("peer_window_two-*.txt", r"frame at \([0-9, ]+\): ([0-9.]+) ms", "ms"),
}


def peer_figure(results, name, unit):
    """The median of the peer's runs in `unit`, or None."""
    pattern, regex, peer_unit = PEER[name]
    values = []
    for path in sorted(glob.glob(os.path.join(results, pattern))):
        with open(path, errors="replace") as f:
            m = re.search(regex, f.read())
        if m:
            values.append(float(m.group(1)) * SCALE[peer_unit] / SCALE[unit])
    return statistics.median(values) if values else None


def paired_figure(results, name, unit):
    """The median of our paired window runs, or an error text."""
    values = []
    for path in sorted(glob.glob(os.path.join(results, name + "-*.json"))):
        try:
            with open(path) as f:
                data = json.load(f)
        except (OSError, ValueError):
            continue
        for b in data.get("benchmarks", []):
            if b.get("run_name", b.get("name")) == WINDOW_RUN and not b.get("error_occurred"):
                values.append(float(b["real_time"]) * SCALE.get(b.get("time_unit", "ns"), 1e-9) / SCALE[unit])
    if not values:
        return None, "FAILED"
    return statistics.median(values), None


def load_runs(results, program):
    """The program's benchmark entries by run name (median preferred), or an error text."""
    path = os.path.join(results, program + ".json")
    failed = os.path.join(results, program + ".failed")
    if not os.path.exists(path):
        console = os.path.join(results, program + ".txt")
        if os.path.exists(console):
            with open(console, errors="replace") as f:
                text = f.read()
            if "skipped" in text:
                return "SKIPPED: " + text.strip().splitlines()[-1].split("skipped, ", 1)[-1]
        return "FAILED"
    try:
        with open(path) as f:
            data = json.load(f)
    except (OSError, ValueError):
        return "FAILED"
    runs = {}
    for b in data.get("benchmarks", []):
        if b.get("error_occurred"):
            continue
        name = b.get("run_name", b.get("name"))
        aggregate = b.get("aggregate_name")
        if aggregate and aggregate != "median":
            continue
        if aggregate or name not in runs:
            runs[name] = b
    if os.path.exists(failed) and not runs:
        return "FAILED"
    return runs


def figure(results, cache, source, unit):
    program, key, field = source
    if program == "pairs":
        return paired_figure(results, key, unit)
    if program == "program":
        if "program" not in cache:
            try:
                with open(os.path.join(results, "program.json")) as f:
                    cache["program"] = json.load(f)
            except (OSError, ValueError):
                cache["program"] = "FAILED"
        data = cache["program"]
        if isinstance(data, str):
            return None, data
        entry = data.get(key)
        if not isinstance(entry, dict):
            return None, "FAILED"
        if entry.get(field) is None:
            error = entry.get("error", "")
            return None, ("SKIPPED: " + error) if error.startswith("no ") else "FAILED: " + error
        return float(entry[field]), None
    if program not in cache:
        cache[program] = load_runs(results, program)
    runs = cache[program]
    if isinstance(runs, str):
        return None, runs
    b = runs.get(key)
    if b is None:
        return None, "FAILED"
    if field == "time":
        seconds = float(b["real_time"]) * SCALE.get(b.get("time_unit", "ns"), 1e-9)
        return seconds / SCALE[unit], None
    if field not in b:
        return None, "FAILED"
    return float(b[field]), None


def show(value, unit):
    if abs(value) >= 100 or value == int(value):
        text = f"{value:.0f}"
    elif abs(value) >= 10:
        text = f"{value:.1f}"
    else:
        text = f"{value:.2f}"
    return f"{text} {unit}".strip()


def main():
    if len(sys.argv) != 2:
        print(__doc__)
        return 2
    results = sys.argv[1]
    cache = {}
    rows = [("area", "what", "figure", "peer", "ratio", "target", "ok/MISS")]
    misses = 0
    for area, what, source, target, unit, *peer in ROWS:
        value, error = figure(results, cache, source, unit)
        peer_name, ratio_target = peer[0] if peer else (None, None)
        peer_value = peer_figure(results, peer_name, unit) if peer_name else None
        targets = [] if target is None else ["<= " + show(float(target), unit)]
        if ratio_target is not None:
            targets.append(f"ratio <= {ratio_target}")
        target_text = ", ".join(targets) or "-"
        peer_text = "-" if peer_value is None else show(peer_value, unit)
        if error:
            rows.append((area, what, error.split(":")[0], peer_text, "-", target_text, error))
            if (target is not None or ratio_target is not None) and not error.startswith("SKIPPED"):
                misses += 1
            continue
        ratio = value / peer_value if peer_value else None
        ratio_text = "-" if ratio is None else f"{ratio:.3f}"
        checks = []
        if target is not None:
            checks.append(abs(value) <= target if unit == "%" else value <= target)
        if ratio_target is not None:
            checks.append(ratio is not None and ratio <= ratio_target)
        if not checks:
            status = "info"
        elif all(checks):
            status = "ok"
        else:
            status = "MISS"
            misses += 1
        rows.append((area, what, show(value, unit), peer_text, ratio_text, target_text, status))
    widths = [max(len(r[i]) for r in rows) for i in range(7)]
    for n, r in enumerate(rows):
        print(" | ".join(r[i].ljust(widths[i]) for i in range(7)).rstrip())
        if n == 0:
            print("-+-".join("-" * w for w in widths))
    print(f"\n{misses} target(s) missed or failed; results in {results}")
    return 0


if __name__ == "__main__":
    sys.exit(main())
