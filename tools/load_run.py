#!/usr/bin/env python3
"""Load run: for each instance count, a fresh PostgreSQL cluster, that many
ringfall-server instances behind HAProxy, and ringfall-loadgen playing
simulated players against HAProxy for a fixed time (loopback only). Prints
requests/s, p50/p99 latency and errors per count, then compares what the
servers acknowledged with what the database holds: events, withdrawals,
each player's last acknowledged balance, and every balance recomputed from
the ledger.

  tools/load_run.py [--counts 1,2,3] [--seconds 20] [--workers 128] [--build build/rel]
"""
import argparse
import json
import os
import subprocess
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import backend_cluster  # noqa: E402

# Two packets pay for a withdrawal, so every cash route is reached.
LOAD_RULES = '{"packetMinCents":1500,"packetMaxCents":1500}'


def set_rules(cluster):
    cluster.admin("/admin/redpacket/rules", data=LOAD_RULES.encode())


def compare(cluster, figures, balances_file, prefix):
    """What the database holds for the load's players (device ids starting
    with `prefix`) against what was acknowledged to them."""
    acked = figures["acknowledged"]
    like = f"'{prefix}-%'"  # a fixed word of this script, not outside input
    stored_events = int(cluster.sql(f"SELECT count(*) FROM events WHERE user_info::json->>'udid' LIKE {like}"))
    stored_withdrawals = int(cluster.sql(
        f"SELECT count(*) FROM withdrawals w JOIN players p ON p.id = w.player_id WHERE p.udid LIKE {like}"))
    ledger_mismatches = int(cluster.sql(
        "SELECT count(*) FROM players p WHERE balance_cents <> "
        "(SELECT coalesce(sum(delta_cents), 0) FROM ledger l WHERE l.player_id = p.id)"))
    stored = dict(line.split("|") for line in cluster.sql("SELECT udid, balance_cents FROM players").splitlines())
    balance_mismatches = 0
    players = 0
    with open(balances_file) as f:
        for line in f:
            udid, cents = line.strip().split("|")
            players += 1
            if stored.get(udid) != cents:
                balance_mismatches += 1
    return {
        "eventsAcknowledged": acked["events"], "eventsStored": stored_events,
        "withdrawalsAcknowledged": acked["withdrawals"], "withdrawalsStored": stored_withdrawals,
        "playersCompared": players, "balanceMismatches": balance_mismatches,
        "ledgerMismatches": ledger_mismatches,
    }


def run(count, args):
    loadgen = backend_cluster.find_program("ringfall-loadgen", args.build)
    with backend_cluster.Cluster(count, args.build, pool=args.pool, threads=args.threads,
                                 tls_to_instances=args.tls_to_instances) as cluster:
        set_rules(cluster)
        balances = os.path.join(cluster.folder, "balances.txt")
        out = subprocess.run([loadgen, "--url", cluster.url, "--ca-file", cluster.ca, "--workers", str(args.workers),
                              "--players", str(args.players), "--seconds", str(args.seconds),
                              "--balances", balances, "--prefix", f"load{count}"],
                             check=True, capture_output=True, text=True, timeout=args.seconds + 120)
        figures = json.loads(out.stdout.strip().splitlines()[-1])
        figures["check"] = compare(cluster, figures, balances, f"load{count}")
        return figures


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--counts", default="1,2,3")
    parser.add_argument("--seconds", type=int, default=20)
    parser.add_argument("--workers", type=int, default=128)
    parser.add_argument("--players", type=int, default=200000)
    parser.add_argument("--pool", type=int, default=8, help="database connections per instance")
    parser.add_argument("--threads", type=int, default=64, help="request threads per instance")
    parser.add_argument("--build", default=None)
    parser.add_argument("--tls-to-instances", action="store_true", help="HTTPS from HAProxy to the instances too")
    args = parser.parse_args()
    if not 1 <= args.seconds <= 300:
        sys.exit("--seconds must be 1 to 300")
    rows = []
    for count in [int(c) for c in args.counts.split(",")]:
        figures = run(count, args)
        rows.append((count, figures))
        print(json.dumps({"instances": count, **figures}), flush=True)
    print()
    print("| instances | requests/s | p50 ms | p99 ms | errors | retries | players | events acked/stored "
          "| withdrawals acked/stored | balance mismatches | ledger mismatches |")
    print("|---|---|---|---|---|---|---|---|---|---|---|")
    bad = False
    for count, f in rows:
        c = f["check"]
        print(f"| {count} | {f['requestsPerSecond']} | {f['p50Ms']} | {f['p99Ms']} | {f['errors']} | {f['retries']} "
              f"| {f['acknowledged']['players']} | {c['eventsAcknowledged']}/{c['eventsStored']} "
              f"| {c['withdrawalsAcknowledged']}/{c['withdrawalsStored']} | {c['balanceMismatches']} "
              f"| {c['ledgerMismatches']} |")
        bad = bad or c["eventsStored"] < c["eventsAcknowledged"] or c["balanceMismatches"] or c["ledgerMismatches"] \
            or c["withdrawalsStored"] != c["withdrawalsAcknowledged"]
    if bad:
        print("acknowledged and stored disagree")
        sys.exit(1)


if __name__ == "__main__":
    main()
