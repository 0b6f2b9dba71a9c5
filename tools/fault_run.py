#!/usr/bin/env python3
"""Fault run: 3 ringfall-server instances behind HAProxy under load from
ringfall-loadgen while the game itself (headless autoplay) plays against
HAProxy; meanwhile one instance is killed with SIGKILL (and started again
later) and PostgreSQL is stopped for --outage seconds and started again. Afterwards what the servers acknowledged
is compared with what the database holds. The game plays run after run on
one profile for the whole time; every run must end cleanly, and the last
one's shown balance must equal the server's.

  tools/fault_run.py [--seconds 40] [--outage 3] [--workers 96] [--build build/rel]

Loopback only; bounded by --seconds (the load) and a time-out on the game.
"""
import argparse
import json
import os
import re
import subprocess
import sys
import tempfile
import threading
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import backend_cluster  # noqa: E402
import load_run  # noqa: E402


def log(message):
    print(f"[{time.strftime('%H:%M:%S')}] {message}", flush=True)


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--seconds", type=int, default=40)
    parser.add_argument("--workers", type=int, default=96)
    parser.add_argument("--levels", type=int, default=10, help="levels of each of the game's runs")
    parser.add_argument("--outage", type=float, default=3, help="seconds PostgreSQL stays down (at most 8)")
    parser.add_argument("--build", default=None)
    args = parser.parse_args()
    if not 20 <= args.seconds <= 300:
        sys.exit("--seconds must be 20 to 300")
    if not 0 <= args.outage <= 8:
        sys.exit("--outage must be 0 to 8 (the load generator's retries last about 10 s)")
    loadgen = backend_cluster.find_program("ringfall-loadgen", args.build)
    game = backend_cluster.find_program("ringfall", args.build)
    with backend_cluster.Cluster(3, args.build) as cluster:
        load_run.set_rules(cluster)
        balances = os.path.join(cluster.folder, "balances.txt")
        load = subprocess.Popen([loadgen, "--url", cluster.url, "--ca-file", cluster.ca, "--workers", str(args.workers),
                                 "--players", "1000000", "--seconds", str(args.seconds), "--balances", balances,
                                 "--prefix", "fault"], stdout=subprocess.PIPE, text=True)
        profile = tempfile.mkdtemp(prefix="profile-", dir=cluster.folder)
        game_out = os.path.join(cluster.folder, "game.out")
        game_log = os.path.join(cluster.folder, "game.log")
        game_runs = []  # exit codes of the game's runs, one after another on one profile

        def play_until(deadline):
            while time.time() < deadline:
                with open(game_out, "w") as out, open(game_log, "a") as err:
                    try:
                        game_runs.append(subprocess.run(
                            [game, "--headless", "--autoplay", "--levels", str(args.levels), "--seed", "5",
                             "--profile-dir", profile, "--server", cluster.url, "--ca-file", cluster.ca, "--verbose"],
                            stdout=out, stderr=err, env={**os.environ, "SDL_AUDIODRIVER": "dummy"},
                            timeout=300).returncode)
                    except subprocess.TimeoutExpired:
                        game_runs.append("timed out")

        player = threading.Thread(target=play_until, args=(time.time() + args.seconds - 5,))
        player.start()
        third = args.seconds / 4
        time.sleep(third)
        log("kill -9 instance 2")
        cluster.kill_instance(1)
        time.sleep(third)
        log("instance 2 starts again")
        cluster.start_instance(1)
        time.sleep(third / 2)
        log("PostgreSQL stops")
        started = time.time()
        cluster.pg("stop")
        time.sleep(args.outage)
        cluster.pg("start")
        log(f"PostgreSQL is back after {time.time() - started:.1f} s")
        out, _ = load.communicate(timeout=args.seconds + 120)
        figures = json.loads(out.strip().splitlines()[-1])
        player.join()
        game_code = 0 if game_runs and all(code == 0 for code in game_runs) else game_runs
        check = load_run.compare(cluster, figures, balances, "fault")
        print(json.dumps({**figures, "check": check}))
        summary = re.search(r"red packets: earned (\d+), opened (\d+), withdrawals (\d+), balance shown ([0-9.]+)",
                            open(game_out).read())
        players = json.loads(cluster.admin("/admin/redpacket/players"))
        game_player = [p for p in players if not p["udid"].startswith("fault-")]
        server_balance = game_player[0]["balance"] if len(game_player) == 1 else None
        # The game logs each cash-reward request that failed (and will be tried again).
        retried = len(re.findall(r"RedPacketManager: (?:request \S+|login) failed", open(game_log).read()))
        print()
        print("| requests/s | p50 ms | p99 ms | errors | retries | statuses | events acked/stored "
              "| withdrawals acked/stored | balance mismatches | ledger mismatches |")
        print("|---|---|---|---|---|---|---|---|---|---|")
        print(f"| {figures['requestsPerSecond']} | {figures['p50Ms']} | {figures['p99Ms']} | {figures['errors']} "
              f"| {figures['retries']} | {figures['statuses']} | {check['eventsAcknowledged']}/{check['eventsStored']} "
              f"| {check['withdrawalsAcknowledged']}/{check['withdrawalsStored']} | {check['balanceMismatches']} "
              f"| {check['ledgerMismatches']} |")
        print(f"game: {len(game_runs)} runs of {args.levels} levels, exit codes {sorted(set(map(str, game_runs)))}, "
              f"last: {summary.group(0) if summary else 'no summary'}; "
              f"server balance {server_balance}; {retried} of its cash-reward requests failed and were tried again")
        ok = (check["eventsStored"] >= check["eventsAcknowledged"] and check["balanceMismatches"] == 0
              and check["ledgerMismatches"] == 0 and check["withdrawalsStored"] == check["withdrawalsAcknowledged"]
              and game_code == 0 and summary and server_balance is not None
              and abs(float(summary.group(4)) - server_balance) < 0.005)
        if not ok:
            print("FAILED: see " + cluster.folder)
            cluster.remove = lambda: None  # keep the folder for a look
            sys.exit(1)


if __name__ == "__main__":
    main()
