#!/usr/bin/env python3
"""Fault run: 3 ringfall-server instances behind HAProxy under load from
ringfall-loadgen while the game itself (headless autoplay) plays against
HAProxy; meanwhile one instance is killed with SIGKILL (and started again
later) and PostgreSQL is restarted. Afterwards what the servers acknowledged
is compared with what the database holds, and the game's run must have
ended cleanly with its shown balance equal to the server's.

  tools/fault_run.py [--seconds 40] [--workers 96] [--build build/rel]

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
    parser.add_argument("--levels", type=int, default=30, help="levels the game plays")
    parser.add_argument("--build", default=None)
    args = parser.parse_args()
    if not 20 <= args.seconds <= 300:
        sys.exit("--seconds must be 20 to 300")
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
        play = subprocess.Popen([game, "--headless", "--autoplay", "--levels", str(args.levels), "--seed", "5",
                                 "--profile-dir", profile, "--server", cluster.url, "--ca-file", cluster.ca,
                                 "--verbose"],
                                stdout=open(game_out, "w"), stderr=open(game_log, "w"),
                                env={**os.environ, "SDL_AUDIODRIVER": "dummy"})
        third = args.seconds / 4
        time.sleep(third)
        log("kill -9 instance 2")
        cluster.kill_instance(1)
        time.sleep(third)
        log("instance 2 starts again")
        cluster.start_instance(1)
        time.sleep(third / 2)
        log("PostgreSQL restarts")
        started = time.time()
        cluster.pg("restart")
        log(f"PostgreSQL is back after {time.time() - started:.1f} s")
        out, _ = load.communicate(timeout=args.seconds + 120)
        figures = json.loads(out.strip().splitlines()[-1])
        try:
            game_code = play.wait(timeout=600)
        except subprocess.TimeoutExpired:
            play.kill()
            game_code = "timed out"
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
        print(f"game: exit {game_code}, {summary.group(0) if summary else 'no summary'}; "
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
