#!/usr/bin/env python3
"""Start-up time and memory of the ringfall program, headless and in a window.

Usage: measure_program.py RINGFALL_BINARY OUT_JSON

Start-up is the wall time of a run that makes one frame and exits (a fresh
profile each time, so it is a first launch), the median of five. Memory is
read from /proc/<pid>/status while a longer run plays: the last VmRSS seen
before it exits and its peak (VmHWM). Every figure that cannot be measured is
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
WINDOW_PLAY_FRAMES = int(os.environ.get("RINGFALL_BENCH_WINDOW_FRAMES", "1200"))  # paced at 60 fps


def status_kib(pid, key):
    try:
        with open(f"/proc/{pid}/status") as f:
            for line in f:
                if line.startswith(key + ":"):
                    return int(line.split()[1])
    except (OSError, ValueError, IndexError):
        pass
    return None


def run_once(binary, args, timeout):
    """Runs to the end; returns (seconds, exit code, last VmRSS KiB, VmHWM KiB)."""
    with tempfile.TemporaryDirectory(prefix="ringfall-bench-") as profile:
        cmd = [binary, *args, "--profile-dir", profile]
        start = time.monotonic()
        proc = subprocess.Popen(cmd, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        rss = hwm = None
        while proc.poll() is None:
            if time.monotonic() - start > timeout:
                proc.kill()
                proc.wait()
                return None, "timed out", rss, hwm
            now_rss = status_kib(proc.pid, "VmRSS")
            now_hwm = status_kib(proc.pid, "VmHWM")
            if now_rss is not None:
                rss = now_rss
            if now_hwm is not None:
                hwm = now_hwm
            time.sleep(0.02)
        seconds = time.monotonic() - start
        return seconds, proc.returncode, rss, hwm


def startup(binary, args, runs=5):
    times = []
    for _ in range(runs):
        seconds, code, _, _ = run_once(binary, args, timeout=60)
        if seconds is None or code != 0:
            return {"value": None, "error": f"exit {code}"}
        times.append(seconds * 1000.0)
    return {"value": statistics.median(times), "unit": "ms", "runs": times}


def memory(binary, args, timeout):
    seconds, code, rss, hwm = run_once(binary, args, timeout)
    if seconds is None or code != 0:
        return {"value": None, "error": f"exit {code}"}
    if rss is None:
        return {"value": None, "error": "no /proc sample"}
    return {"value": rss / 1024.0, "peak": (hwm or rss) / 1024.0, "unit": "MiB", "seconds": seconds}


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
            binary, ["--headless", "--autoplay", "--seed", "1", "--frames", str(HEADLESS_PLAY_FRAMES)], 300)
        has_window = subprocess.run([binary, "--has-window-support"], stdout=subprocess.DEVNULL,
                                    stderr=subprocess.DEVNULL).returncode == 0
        if has_window and os.environ.get("DISPLAY"):
            result["startup_window"] = startup(binary, ["--frames", "1"])
            result["rss_window"] = memory(binary, ["--frames", str(WINDOW_PLAY_FRAMES)],
                                          WINDOW_PLAY_FRAMES / 10.0 + 60)
            result["rss_window"]["frames"] = WINDOW_PLAY_FRAMES
        else:
            reason = "no display" if not os.environ.get("DISPLAY") else "no window support"
            result["startup_window"] = {"value": None, "error": reason}
            result["rss_window"] = {"value": None, "error": reason}
        result["rss_headless"]["frames"] = HEADLESS_PLAY_FRAMES
    with open(out_path, "w") as f:
        json.dump(result, f, indent=1)
    return 0


if __name__ == "__main__":
    sys.exit(main())
