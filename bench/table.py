#!/usr/bin/env python3
"""Prints the benchmark table of a bench.sh run: area | what | figure | target | ok/MISS.

Usage: table.py RESULTS_DIR

RESULTS_DIR holds <program>.json (Google Benchmark output), <program>.txt
(its console output), <program>.failed (when it did not run to the end) and
program.json (start-up and memory, from measure_program.py). A figure that is
missing shows FAILED (or SKIPPED with the program's reason) in its row.
"""

import json
import os
import sys

# (area, what, source, target, unit). source: (program, benchmark run name,
# field) where field is "time" or a counter name; or ("program", key, field).
# target None: a figure shown for information.
ROWS = [
    ("frame", "headless frame, 60-layer tower in play", ("ball_frame", "BM_BallFrame/repeats:5", "time"), 20, "us"),
    ("frame", "heap allocations in a steady frame", ("ball_frame", "BM_BallFrame/repeats:5", "allocs_per_quiet_frame"), 0, ""),
    ("frame", "heap allocations per frame, bounces too", ("ball_frame", "BM_BallFrame/repeats:5", "allocs_per_frame"), None, ""),
    ("physics", "step: 60-layer tower turning, ball bouncing", ("physics", "BM_TowerStepComponents", "time"), 20, "us"),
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
    ("window", "frame 540x960, llvmpipe, no MSAA", ("window_frame", "BM_WindowFrame540x960/1/min_time:2.000", "time"), 8, "ms"),
    ("window", "frame 540x960, llvmpipe, 4x MSAA", ("window_frame", "BM_WindowFrame540x960/4/min_time:2.000", "time"), None, "ms"),
    ("text", "layout of 200 CJK glyphs, cached", ("text_layout", "BM_LayoutCjk200", "time"), 50, "us"),
    ("text", "the same with its glyph quads", ("text_layout", "BM_LayoutAndDrawCjk200", "time"), None, "us"),
    # No target was given for these; the ones here are our choice.
    ("start-up", "headless, to first frame and exit", ("program", "startup_headless", "value"), 250, "ms"),
    ("start-up", "window, to first frame and exit", ("program", "startup_window", "value"), 1000, "ms"),
    ("memory", "RSS headless, after 60 s of autoplay", ("program", "rss_headless", "value"), 64, "MiB"),
    ("memory", "peak RSS headless", ("program", "rss_headless", "peak"), 64, "MiB"),
    ("memory", "RSS in a window, after 20 s", ("program", "rss_window", "value"), 256, "MiB"),
    ("memory", "peak RSS in a window", ("program", "rss_window", "peak"), 256, "MiB"),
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
    if value >= 100 or value == int(value):
        text = f"{value:.0f}"
    elif value >= 10:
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
    rows = [("area", "what", "figure", "target", "ok/MISS")]
    misses = 0
    for area, what, source, target, unit in ROWS:
        value, error = figure(results, cache, source, unit)
        target_text = "-" if target is None else "<= " + show(float(target), unit)
        if error:
            rows.append((area, what, error.split(":")[0], target_text, error))
            if target is not None and not error.startswith("SKIPPED"):
                misses += 1
            continue
        if target is None:
            status = "info"
        elif value <= target:
            status = "ok"
        else:
            status = "MISS"
            misses += 1
        rows.append((area, what, show(value, unit), target_text, status))
    widths = [max(len(r[i]) for r in rows) for i in range(5)]
    for n, r in enumerate(rows):
        print(" | ".join(r[i].ljust(widths[i]) for i in range(5)).rstrip())
        if n == 0:
            print("-+-".join("-" * w for w in widths))
    print(f"\n{misses} target(s) missed or failed; results in {results}")
    return 0


if __name__ == "__main__":
    sys.exit(main())
