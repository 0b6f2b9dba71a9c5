#!/usr/bin/env python3
"""Kill test: a headless autoplay run against the dev server, killed with
SIGKILL at random moments (seeded) and restarted on the same profile.

One trial:
  1. `ringfall --headless --autoplay --levels N --server URL --ca-file CA
     --profile-dir P` starts and is killed after a random delay.
  2. The preferences store is read (read-only): it must pass SQLite's
     integrity check and no damaged file may have been moved aside.
  3. Load probe: `ringfall --headless --frames 1 --profile-dir P` must exit 0
     and report exactly the stored level and currencies (stamina may only
     have grown, by regeneration over time).
  4. Clean point: `ringfall --headless --autoplay --levels 1 --server ...`
     runs to its end. What it leaves in the store is the acknowledged state.

"Acknowledged": a value the game stored and a later run loaded back, i.e.
the store after a clean point (and the store after a kill, once the probe
loaded it). The store after a kill is compared with the last acknowledged
state: the level and the currencies autoplay never spends (coins, diamonds,
crowns, hell tickets) must not be lower; stamina and revive money, which the
bot spends on rounds and revives, must be whole (not negative, not reset by
a lost store: the level check catches a reset too). The cash balance stored
for the profile's player must equal the server's after the clean point (a
kill may leave it behind the server; the next login must bring it level).

Fast runs first: --fast-runs runs of --fast-levels levels, each on a fresh
profile, run to their end; the events the server received from each must
be the events its analytics journal logged (the journal's EnterGame is the
SDK's own, the server's OrvoDataTracker_Init the game tracker's own), so
nothing queued is lost at exit.

Reports: after the last clean point the profile's report queue must be
empty (every event and error report was acknowledged), and the server must
hold each report id once, none without one (a report resent after a kill,
alone or in a batch, is kept once).

Prints "kill test: trials passed P/R" and exits 0 only when every trial
passed and the reports add up. Bounded by --trials and --max-minutes.
"""

import argparse
import collections
import json
import os
import random
import re
import shutil
import signal
import sqlite3
import subprocess
import sys
import tempfile
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from devserver_run import DevServer, read_prefs, wait_exit  # noqa: E402

CURRENCIES = [  # (name in the program's profile line, store key, value when missing)
    ("coins", "currentCoin", 0),
    ("diamonds", "currentDiamond", 0),
    ("crowns", "currentCrown", 0),
    ("stamina", "currentSpirit", 0),
    ("revive money", "revivemoney", 0),
    ("hell tickets", "currentTickets", 3),
]
NEVER_SPENT = {"coins", "diamonds", "crowns", "hell tickets"}
PROFILE_LINE = re.compile(
    r"level (\d+) \(type -?\d+\), coins (-?\d+), diamonds (-?\d+), crowns (-?\d+), "
    r"stamina (-?\d+), revive money (-?\d+), hell tickets (-?\d+)")


def stored_state(rows):
    state = {"level": int(rows.get("currentLevel", 0)) + 1}
    for name, key, missing in CURRENCIES:
        state[name] = int(rows.get(key, missing))
    return state


def stored_cash(rows):
    """(player id, stored balance) or None before the first login."""
    pid = rows.get("PlayerId")
    if pid in (None, "", "0", 0):
        return None
    money = rows.get("%sPlayerMoney" % pid)
    return str(pid), float(money) if money is not None else 0.0


class Trials:
    def __init__(self, args):
        self.args = args
        self.work = tempfile.mkdtemp(prefix="ringfall-kill-")
        self.profile = os.path.join(self.work, "profile")
        self.prefs = os.path.join(self.profile, "prefs.sqlite")
        self.server = DevServer(args.devserver, os.path.join(self.work, "server"),
                                log_file=os.path.join(self.work, "server.log"))
        self.rng = random.Random(args.seed)
        self.failures = []
        self.counts = {"run": 0, "passed": 0, "killed": 0, "ended before the kill": 0,
                       "cash checked": 0, "cash agreed": 0, "fast runs agreed": 0, "fast events": 0}
        self.ack = None
        self.reports = "reports: not checked"

    def program(self, extra, with_server=True):
        args = [self.args.ringfall, "--headless", "--profile-dir", self.profile] + extra
        if with_server:
            args += ["--server", self.server.url, "--ca-file", self.server.ca]
        return args

    def fail(self, trial, what):
        self.failures.append("trial %d: %s" % (trial, what))
        return False

    def kill_delay(self):
        # One kill in five lands in start-up (scene build, first login).
        if self.rng.random() < 0.2:
            return self.rng.uniform(0.0, 0.15)
        return self.rng.uniform(0.15, self.args.max_delay)

    def clean_point(self, trial):
        """Runs one level to its end; the acknowledged state, or None."""
        seed = self.rng.randrange(1, 1 << 30)
        run = subprocess.run(self.program(["--autoplay", "--levels", "1", "--seed", str(seed)]),
                             capture_output=True, timeout=self.args.run_timeout)
        if run.returncode != 0 or b"levels won:" not in run.stdout:
            self.fail(trial, "clean run exited %d: %s" % (run.returncode, run.stderr[-400:]))
            return None
        rows, verdict = read_prefs(self.prefs)
        if verdict != "ok":
            self.fail(trial, "store after a clean run: " + verdict)
            return None
        return rows

    def check_cash(self, trial, rows):
        cash = stored_cash(rows)
        if cash is None:
            return True
        pid, stored = cash
        server = [p for p in self.server.players() if str(p.get("id")) == pid]
        if not server:
            return self.fail(trial, "player %s is unknown to the server" % pid)
        self.counts["cash checked"] += 1
        if abs(server[0]["balance"] - stored) > 0.005:
            return self.fail(trial, "cash stored %.2f, server %.2f" % (stored, server[0]["balance"]))
        self.counts["cash agreed"] += 1
        return True

    def trial(self, n):
        seed = self.rng.randrange(1, 1 << 30)
        delay = self.kill_delay()
        proc = subprocess.Popen(self.program(["--autoplay", "--levels", str(self.args.levels), "--seed", str(seed)]),
                                stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        if wait_exit(proc, delay) is None:
            proc.send_signal(signal.SIGKILL)
            proc.wait()
            self.counts["killed"] += 1
        else:
            self.counts["ended before the kill"] += 1
            if proc.returncode != 0:
                return self.fail(n, "run exited %d before the kill" % proc.returncode)

        aside = [f for f in os.listdir(self.profile) if ".corrupt-" in f] if os.path.isdir(self.profile) else []
        if aside:
            return self.fail(n, "the store was moved aside: %s" % aside)
        rows, verdict = read_prefs(self.prefs)
        if verdict != "ok":
            return self.fail(n, "store after the kill fails its integrity check: " + verdict)
        after = stored_state(rows)
        if self.ack is not None:
            before = stored_state(self.ack)
            if after["level"] < before["level"]:
                return self.fail(n, "level went back from %d to %d" % (before["level"], after["level"]))
            for name, _, _ in CURRENCIES:
                if name in NEVER_SPENT and after[name] < before[name]:
                    return self.fail(n, "%s went back from %d to %d" % (name, before[name], after[name]))
                if after[name] < 0:
                    return self.fail(n, "%s is negative: %d" % (name, after[name]))

        # The profile loads: the program reports what the store holds.
        probe = subprocess.run(self.program(["--frames", "1"], with_server=False), capture_output=True,
                               timeout=self.args.run_timeout)
        text = probe.stdout.decode("utf-8", "replace")
        m = PROFILE_LINE.search(text)
        if probe.returncode != 0 or not m:
            return self.fail(n, "load probe exited %d: %s" % (probe.returncode, probe.stderr[-400:]))
        if b"[PlayerPrefs]" in probe.stderr:
            return self.fail(n, "the store did not load cleanly: %s" % probe.stderr[-400:])
        shown = dict(zip(["level"] + [c[0] for c in CURRENCIES], map(int, m.groups())))
        for name in shown:
            ok = shown[name] >= after[name] if name == "stamina" else shown[name] == after[name]
            if not ok:
                return self.fail(n, "%s stored %d, loaded %d" % (name, after[name], shown[name]))

        rows = self.clean_point(n)
        if rows is None:
            return False
        if stored_state(rows)["level"] < after["level"]:
            return self.fail(n, "the clean run lost the level")
        self.ack = rows
        return self.check_cash(n, rows)

    def fast_run(self, n):
        """One run to its end on a fresh profile: what the server got is what the journal logged."""
        profile = os.path.join(self.work, "fast-%d" % n)
        before = self.server.stats()["events"]
        seed = self.rng.randrange(1, 1 << 30)
        run = subprocess.run([self.args.ringfall, "--headless", "--profile-dir", profile, "--autoplay", "--levels",
                              str(self.args.fast_levels), "--seed", str(seed), "--server", self.server.url,
                              "--ca-file", self.server.ca], capture_output=True, timeout=self.args.run_timeout)
        if run.returncode != 0:
            self.failures.append("fast run %d exited %d: %s" % (n, run.returncode, run.stderr[-400:]))
            return False
        got = self.server.stats()["events"] - before
        served = collections.Counter()
        if got > 0:
            served.update(e["eventName"] for e in self.server.request("/admin/events?limit=%d" % got))
        logged = collections.Counter()
        with open(os.path.join(profile, "analytics_usage.jsonl"), encoding="utf-8") as journal:
            for line in journal:
                call = json.loads(line)
                if "eventId" in call:
                    logged[call["eventId"]] += 1
        del served["OrvoDataTracker_Init"]
        del logged["EnterGame"]
        self.counts["fast events"] += sum(logged.values())
        if served != logged:
            self.failures.append("fast run %d: the server got %s, the journal logged %s" % (n, dict(served), dict(logged)))
            return False
        self.counts["fast runs agreed"] += 1
        return True

    def run(self):
        deadline = time.monotonic() + self.args.max_minutes * 60
        for n in range(1, self.args.fast_runs + 1):
            self.fast_run(n)
        rows = self.clean_point(0)  # the first acknowledged state
        if rows is not None:
            self.ack = rows
        for n in range(1, self.args.trials + 1):
            if time.monotonic() > deadline:
                print("kill test: time limit reached after %d trials" % (n - 1))
                break
            self.counts["run"] += 1
            if self.trial(n):
                self.counts["passed"] += 1
            if n % 20 == 0:
                print("kill test: %d trials, %d passed" % (n, self.counts["passed"]), flush=True)
        stats = self.server.stats()
        self.server.stop()
        self.check_reports()
        return stats

    def check_reports(self):
        """The report queue drained, and the server kept each report once."""
        queue = os.path.join(self.profile, "report_queue.sqlite")
        left = 0
        if os.path.exists(queue):
            conn = sqlite3.connect("file:%s?mode=ro" % queue, uri=True, timeout=5)
            try:
                left = conn.execute("SELECT count(*) FROM reports").fetchone()[0]
            finally:
                conn.close()
        conn = sqlite3.connect("file:%s?mode=ro" % os.path.join(self.work, "server", "devserver.sqlite"), uri=True,
                               timeout=5)
        try:
            counts = {}
            for table in ("events", "errors"):
                counts[table] = conn.execute("SELECT count(*), count(DISTINCT report_id), count(report_id) FROM %s"
                                             % table).fetchone()
        finally:
            conn.close()
        self.reports = "reports: %d events and %d errors stored, %d left in the queue" % (
            counts["events"][0], counts["errors"][0], left)
        if left:
            self.failures.append("%d reports still queued after the last clean run" % left)
        for table, (rows, distinct, with_id) in counts.items():
            if rows != with_id:
                self.failures.append("%d %s stored without a report id" % (rows - with_id, table))
            if with_id != distinct:
                self.failures.append("%d %s stored twice" % (with_id - distinct, table))

    def cleanup(self):
        if self.args.keep:
            print("kill test: work folder kept at " + self.work)
        else:
            shutil.rmtree(self.work, ignore_errors=True)


def main():
    here = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    parser.add_argument("--ringfall", default=os.path.join(here, "build/rel/ringfall"))
    parser.add_argument("--devserver", default=os.path.join(here, "build/rel/ringfall-devserver"))
    parser.add_argument("--trials", type=int, default=200)
    parser.add_argument("--seed", type=int, default=1)
    parser.add_argument("--levels", type=int, default=300, help="levels of each killed run")
    parser.add_argument("--max-delay", type=float, default=3.0, help="latest kill, seconds after the start")
    parser.add_argument("--max-minutes", type=float, default=20.0)
    parser.add_argument("--fast-runs", type=int, default=5, help="runs to their end first, each on a fresh profile")
    parser.add_argument("--fast-levels", type=int, default=10, help="levels of each fast run")
    parser.add_argument("--run-timeout", type=float, default=120.0)
    parser.add_argument("--keep", action="store_true", help="keep the work folder")
    args = parser.parse_args()
    for path in (args.ringfall, args.devserver):
        if not os.access(path, os.X_OK):
            sys.exit("kill test: %s is not built" % path)

    trials = Trials(args)
    try:
        stats = trials.run()
    finally:
        trials.server.stop()
    for line in trials.failures:
        print("FAIL " + line)
    c = trials.counts
    print("kill test: fast runs agreed %d/%d (%d events); trials passed %d/%d (killed %d, ended before the kill %d); "
          "cash checked %d, agreed %d; %s; server: %s" % (
              c["fast runs agreed"], args.fast_runs, c["fast events"], c["passed"], c["run"], c["killed"],
              c["ended before the kill"], c["cash checked"], c["cash agreed"], trials.reports, stats))
    ok = c["run"] > 0 and c["passed"] == c["run"] and not trials.failures
    if not ok:
        args.keep = True
    trials.cleanup()
    sys.exit(0 if ok else 1)


if __name__ == "__main__":
    main()
