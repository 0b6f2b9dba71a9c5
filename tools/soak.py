#!/usr/bin/env python3
"""Soak: many levels of headless autoplay against the dev server while it
injects faults on every route at random (time-outs, status 500, bad JSON,
oversized bodies, truncated replies, resets), with the game's RSS sampled
every few seconds.

Passes when the run ends by itself with exit code 0 and its summary line,
no sanitizer report or crash appears, RSS after warm-up (the first fifth of
the samples) never rises more than --rss-limit percent above the first
sample after it, and no log line holds a secret: a configured key value
(AppConfig and the dev server's configuration), the device ids from the
profile, or the personal data a withdrawal was filled in with. Every line
the game writes (stdout, stderr with --verbose) and the SDK journals in the
profile are scanned. Prints the figures.
"""

import argparse
import json
import os
import re
import shutil
import sqlite3
import subprocess
import sys
import tempfile
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from devserver_run import DevServer, read_prefs, rss_kib  # noqa: E402

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
SANITIZER_MARKS = ("ERROR: AddressSanitizer", "ERROR: LeakSanitizer", "WARNING: ThreadSanitizer",
                   "runtime error:", "ThreadSanitizer:", "AddressSanitizer:")
# Keys whose values are secrets wherever they appear in a settings document
# (app ids are public identifiers, not keys).
SECRET_KEY = re.compile(r"(key|secret|token|password)$", re.IGNORECASE)
RARE_ROUTES = ["error", "redpacket/login", "redpacket/look/ad/v2", "redpacket/cash/v2",
               "redpacket/cash/trigger/v2", "redpacket/cash/record/v2", "redpacket/list"]
# The withdrawal form the autoplayer fills in (src/cash_rewards/red_packet_auto_player.h).
DEFAULT_PERSONAL = ["测试玩家", "player@example.com", "13800000000"]


def secret_values(node, out):
    """Values of secret-named keys anywhere in a JSON document."""
    if isinstance(node, dict):
        for key, value in node.items():
            if isinstance(value, str) and SECRET_KEY.search(key) and len(value) >= 4:
                out.add(value)
            else:
                secret_values(value, out)
    elif isinstance(node, list):
        for value in node:
            secret_values(value, out)


def configured_secrets():
    found = set()
    for path in (os.path.join(ROOT, "assets/Resources/Configs/AppConfig.json"),
                 os.path.join(ROOT, "server/default_config.json")):
        try:
            with open(path, encoding="utf-8") as f:
                secret_values(json.load(f), found)
        except (OSError, ValueError) as e:
            print("soak: cannot read %s for keys: %s" % (path, e))
    return found


def faults_by_kind(db_path):
    """Requests answered per route and fault summary, from the server's log."""
    conn = sqlite3.connect("file:%s?mode=ro" % db_path, uri=True)
    try:
        rows = conn.execute("SELECT route, fault, COUNT(*) FROM requests GROUP BY route, fault").fetchall()
    finally:
        conn.close()
    kinds, routes = {}, {}
    for route, fault, count in rows:
        kind = fault or "none"
        kinds[kind] = kinds.get(kind, 0) + count
        routes.setdefault(route, {})[kind] = count
    return kinds, routes


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    parser.add_argument("--ringfall", default=os.path.join(ROOT, "build/rel/ringfall"))
    parser.add_argument("--devserver", default=os.path.join(ROOT, "build/rel/ringfall-devserver"))
    parser.add_argument("--levels", type=int, default=1000)
    parser.add_argument("--seed", type=int, default=1)
    parser.add_argument("--fault-percent", type=int, default=30, help="share of requests given a fault")
    parser.add_argument("--config-faults", type=int, default=0,
                        help="fault the first N configuration answers (the game then plays without the cash server)")
    parser.add_argument("--sample-seconds", type=float, default=2.0)
    parser.add_argument("--rss-limit", type=float, default=5.0, help="percent; 0 leaves RSS unchecked (short runs)")
    parser.add_argument("--max-minutes", type=float, default=120.0)
    parser.add_argument("--personal", default=",".join(DEFAULT_PERSONAL),
                        help="comma-separated personal data used in the run")
    parser.add_argument("--keep", action="store_true")
    args = parser.parse_args()
    for path in (args.ringfall, args.devserver):
        if not os.access(path, os.X_OK):
            sys.exit("soak: %s is not built" % path)

    work = tempfile.mkdtemp(prefix="ringfall-soak-")
    profile = os.path.join(work, "profile")
    faults = os.path.join(work, "faults.json")
    with open(faults, "w") as f:
        # Every route at random; the time-out outlasts every client's time
        # limit. Routes the game calls only a few times (the configuration,
        # the cash client's) get a fault on each of their first calls too.
        # The configuration is the exception: its first answer names the
        # cash server, and a game that starts on its local copy never calls
        # this server's cash routes. --config-faults N faults its first N
        # answers instead (an outage at start).
        doc = {"*": {"randomPercent": args.fault_percent, "randomSeed": args.seed, "delayMs": 6000}}
        for n, route in enumerate(RARE_ROUTES):
            doc[route] = {"randomPercent": 100, "randomSeed": args.seed + n + 1, "delayMs": 6000, "times": 3}
        if args.config_faults > 0:
            doc["config"] = {"randomPercent": 100, "randomSeed": args.seed, "delayMs": 6000,
                             "times": args.config_faults}
        else:
            doc["config"] = {"times": 1}
        json.dump(doc, f)
    server = DevServer(args.devserver, os.path.join(work, "server"), faults_file=faults,
                       log_file=os.path.join(work, "server.log"))
    out_path, err_path = os.path.join(work, "game.out"), os.path.join(work, "game.err")
    cmd = [args.ringfall, "--headless", "--autoplay", "--levels", str(args.levels), "--seed", str(args.seed),
           "--profile-dir", profile, "--server", server.url, "--ca-file", server.ca, "--verbose"]
    start = time.monotonic()
    with open(out_path, "wb") as out, open(err_path, "wb") as err:
        game = subprocess.Popen(cmd, stdout=out, stderr=err)
        samples = []
        timed_out = False
        while game.poll() is None:
            rss = rss_kib(game.pid)
            if rss is not None:
                samples.append((time.monotonic() - start, rss))
            if time.monotonic() - start > args.max_minutes * 60:
                game.kill()
                timed_out = True
                break
            deadline = time.monotonic() + args.sample_seconds
            while game.poll() is None and time.monotonic() < deadline:
                time.sleep(0.05)
        code = game.wait()
    seconds = time.monotonic() - start
    stats = server.stats()
    server.stop()

    problems = []
    with open(out_path, "rb") as f:
        out_text = f.read().decode("utf-8", "replace")
    with open(err_path, "rb") as f:
        err_text = f.read().decode("utf-8", "replace")
    summary = re.search(r"levels won: (\d+)/(\d+), deaths: (\d+)", out_text)
    if timed_out:
        problems.append("the run passed %.0f minutes and was killed" % args.max_minutes)
    if code != 0:
        problems.append("exit code %d" % code)
    if not summary:
        problems.append("no summary line")
    for mark in SANITIZER_MARKS:
        if mark in err_text:
            problems.append("sanitizer report: " + mark)
            break

    # RSS: flat after warm-up.
    growth = None
    if len(samples) >= 5:
        warm = max(1, len(samples) // 5)
        base = samples[warm][1]
        peak = max(rss for _, rss in samples[warm:])
        growth = 100.0 * (peak - base) / base
        if args.rss_limit > 0 and growth > args.rss_limit:
            problems.append("RSS grew %.1f%% after warm-up (limit %.1f%%)" % (growth, args.rss_limit))
    else:
        print("soak: only %d RSS samples; run more levels for an RSS figure" % len(samples))

    # Secrets: configured keys, the device ids, personal data.
    rows, _ = read_prefs(os.path.join(profile, "prefs.sqlite"))
    secrets = {s: "key" for s in configured_secrets()}
    for key in ("deviceUniqueIdentifier", "__CommonUtils_UDID___"):
        if rows.get(key):
            secrets[str(rows[key])] = "device id"
    for value in args.personal.split(","):
        if value:
            secrets[value] = "personal"
    texts = [("stdout", out_text), ("stderr", err_text)]
    for name in sorted(os.listdir(profile)) if os.path.isdir(profile) else []:
        if name.endswith(".jsonl") or name.endswith(".log"):
            with open(os.path.join(profile, name), "rb") as f:
                texts.append((name, f.read().decode("utf-8", "replace")))
    lines = 0
    leaks = {}
    for source, text in texts:
        for line in text.splitlines():
            lines += 1
            for secret, kind in secrets.items():
                if secret in line:
                    leaks.setdefault((kind, secret), "%s: %s" % (source, line[:200]))
    for (kind, secret), where in sorted(leaks.items()):
        problems.append("%s found in the log: %s" % (kind, where))

    kinds, routes = faults_by_kind(os.path.join(work, "server", "devserver.sqlite"))
    drops = err_text.count("queue full, dropping the oldest reports")

    print("soak: %s in %.0f s, exit %d" % (summary.group(0) if summary else "no summary", seconds, code))
    print("soak: requests by fault: %s" % json.dumps(kinds, sort_keys=True))
    print("soak: requests by route: %s" % json.dumps(routes, sort_keys=True))
    print("soak: server holds %s" % json.dumps(stats, sort_keys=True))
    if samples:
        print("soak: RSS %d samples, start %d KiB, after warm-up %d KiB, peak %d KiB, end %d KiB, growth %s" % (
            len(samples), samples[0][1], samples[max(1, len(samples) // 5)][1] if len(samples) > 1 else samples[0][1],
            max(r for _, r in samples), samples[-1][1], "%.1f%%" % growth if growth is not None else "n/a"))
    print("soak: report queues hit their cap %d times (oldest dropped, as designed)" % drops)
    print("soak: scanned %d log lines for %d secret values (%d keys, %d device ids, %d personal): %d found" % (
        lines, len(secrets), sum(1 for k in secrets.values() if k == "key"),
        sum(1 for k in secrets.values() if k == "device id"), sum(1 for k in secrets.values() if k == "personal"),
        len(leaks)))
    for p in problems:
        print("FAIL " + p)
    print("soak: %s" % ("passed" if not problems else "FAILED"))
    if args.keep or problems:
        print("soak: work folder kept at " + work)
    else:
        shutil.rmtree(work, ignore_errors=True)
    sys.exit(0 if not problems else 1)


if __name__ == "__main__":
    main()
