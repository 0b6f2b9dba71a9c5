#!/usr/bin/env python3
"""Start-up time and memory of the ringfall program, headless and in a window.

Usage: measure_program.py RINGFALL_BINARY OUT_JSON

Start-up is the time from just before the process is started to its first
presented frame (headless: its first frame), read on CLOCK_MONOTONIC by this
script and by the program (RINGFALL_FIRST_FRAME_MARK), with a fresh profile
each time, so it is a first launch; the median of five. Memory is read from
/proc/<pid>/status while the bot plays: headless for 60 s of game time, and
in a window for 60 s at level 206 and at level 1 (paced at 60 fps): the last
VmRSS seen before the run ends, its peak (VmHWM), and the change of VmRSS
from the end of the warm-up (the first fifth of the run) to the end.
RINGFALL_BENCH_SOAK_SECONDS=600 adds a window run that long at level 206
(growth over ten minutes of play). Every figure that cannot be measured is
written as null with the reason beside it.
"""

import json
import os
import statistics
import subprocess
import sys
import tempfile
import time

HEADLESS_PLAY_FRAMES = 3600  # 60 s of play at the fixed 1/60 s step
WINDOW_PLAY_FRAMES = int(os.environ.get("RINGFALL_BENCH_WINDOW_FRAMES", "3600"))  # paced at 60 fps
SOAK_FRAMES = int(float(os.environ.get("RINGFALL_BENCH_SOAK_SECONDS", "0")) * 60)


def status_kib(pid, key):
    try:
        with open(f"/proc/{pid}/status") as f:
            for line in f:
                if line.startswith(key + ":"):
                    return int(line.split()[1])
    except (OSError, ValueError, IndexError):
        pass
    return None


def run_once(binary, args, timeout, mark=None):
    """Runs to the end; returns (seconds, exit code, RSS samples as (seconds, KiB), VmHWM KiB)."""
    with tempfile.TemporaryDirectory(prefix="ringfall-bench-") as profile:
        cmd = [binary, *args, "--profile-dir", profile]
        env = dict(os.environ)
        if mark:
            env["RINGFALL_FIRST_FRAME_MARK"] = mark
        start = time.monotonic()
        proc = subprocess.Popen(cmd, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, env=env)
        samples = []
        hwm = None
        while proc.poll() is None:
            now = time.monotonic() - start
            if now > timeout:
                proc.kill()
                proc.wait()
                return None, "timed out", samples, hwm
            now_rss = status_kib(proc.pid, "VmRSS")
            now_hwm = status_kib(proc.pid, "VmHWM")
            if now_rss is not None:
                samples.append((now, now_rss))
            if now_hwm is not None:
                hwm = now_hwm
            time.sleep(0.02)
        seconds = time.monotonic() - start
        return seconds, proc.returncode, samples, hwm


def startup(binary, args, runs=5):
    times = []
    with tempfile.TemporaryDirectory(prefix="ringfall-mark-") as folder:
        mark = os.path.join(folder, "first-frame")
        for _ in range(runs):
            if os.path.exists(mark):
                os.remove(mark)
            before = time.clock_gettime_ns(time.CLOCK_MONOTONIC)
            seconds, code, _, _ = run_once(binary, args, timeout=60, mark=mark)
            if seconds is None or code != 0:
                return {"value": None, "error": f"exit {code}"}
            try:
                with open(mark) as f:
                    at = int(f.read().strip())
            except (OSError, ValueError):
                return {"value": None, "error": "no first-frame mark written"}
            times.append((at - before) / 1e6)
    return {"value": statistics.median(times), "unit": "ms", "runs": times}


def memory(binary, args, timeout, frames):
    seconds, code, samples, hwm = run_once(binary, args, timeout)
    if seconds is None or code != 0:
        return {"value": None, "error": f"exit {code}"}
    if not samples:
        return {"value": None, "error": "no /proc sample"}
    rss = samples[-1][1]
    # Growth after warm-up: the last fifth's mean against the mean just after the first fifth.
    n = len(samples)
    warm = [kib for _, kib in samples[n // 5:n // 5 + max(1, n // 10)]]
    tail = [kib for _, kib in samples[n - max(1, n // 5):]]
    growth = (statistics.mean(tail) - statistics.mean(warm)) / statistics.mean(warm) * 100.0
    return {"value": rss / 1024.0, "peak": (hwm or rss) / 1024.0, "growth": growth, "unit": "MiB",
            "seconds": seconds, "frames": frames}


def main():
    if len(sys.argv) != 3:
        print(__doc__)
        return 2
    binary, out_path = sys.argv[1], sys.argv[2]
    result = {}
    if not os.access(binary, os.X_OK):
        result["error"] = f"{binary} is missing"
    else:
        result["startup_headless"] = startup(binary, ["--headless", "--frames", "1"])
        result["rss_headless"] = memory(
            binary, ["--headless", "--autoplay", "--seed", "1", "--frames", str(HEADLESS_PLAY_FRAMES)], 300,
            HEADLESS_PLAY_FRAMES)
        has_window = subprocess.run([binary, "--has-window-support"], stdout=subprocess.DEVNULL,
                                    stderr=subprocess.DEVNULL).returncode == 0
        window_runs = {"rss_window": ("205", WINDOW_PLAY_FRAMES), "rss_window_level1": ("0", WINDOW_PLAY_FRAMES)}
        if SOAK_FRAMES > 0:
            window_runs["rss_window_soak"] = ("205", SOAK_FRAMES)
        else:
            result["rss_window_soak"] = {"value": None, "error": "no soak asked (RINGFALL_BENCH_SOAK_SECONDS)"}
        if has_window and os.environ.get("DISPLAY"):
            result["startup_window"] = startup(binary, ["--frames", "1"])
            for key, (level, frames) in window_runs.items():
                # Frames are paced at 60 fps; a slow rasteriser takes longer.
                result[key] = memory(binary, ["--autoplay", "--start-level", level, "--frames", str(frames)],
                                     frames / 10.0 + 60, frames)
        else:
            reason = "no display" if not os.environ.get("DISPLAY") else "no window support"
            for key in ["startup_window", *window_runs]:
                result[key] = {"value": None, "error": reason}
    with open(out_path, "w") as f:
        json.dump(result, f, indent=1)
    return 0


if __name__ == "__main__":
    sys.exit(main())
