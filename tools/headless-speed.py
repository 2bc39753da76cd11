#!/usr/bin/env python3
"""How fast the game runs headless with and without traffic.

Sails the same free voyage (open sea off Europe, under way from the start) three
ways: without traffic, with the ten traffic ships the spawner keeps around the
player, and in the full world (those ten and the ferries, coasters and airplanes
of the fixed routes). Each run is repeated and its median printed as game seconds
per wall second, beside the processor time, with what the run summary says of the
traffic. Exit status 1 when a run failed, a ship ended stuck (`trafficStuck`) or a
run did not have the traffic it asked for.

    tools/headless-speed.py [--seconds 1800] [--seed 1] [--repeat 3] [--exe build/brinmoor]

Speed figures mean most on processors nothing else uses: pin the runs there,
e.g. `taskset -c 2,3 tools/headless-speed.py`.
"""
import argparse
import json
import os
import re
import statistics
import subprocess
import sys
import tempfile
import time

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
SPEED_LINE = re.compile(r"of game time in ([0-9.]+) s of wall time .*, ([0-9.]+) s of processor time")

# (name, extra arguments, traffic ships the summary should count; None: any)
CASES = [
    ("no traffic", ["--traffic", "0", "--no-route-traffic"], 0),
    ("ten ships", ["--traffic", "10", "--no-route-traffic"], 10),
    ("full world", [], None),
]


def run(exe, seconds, seed, extra, scratch):
    summary = os.path.join(scratch, "summary.json")
    command = [exe, "--headless", "--seed", str(seed), "--free-sailing", "Ocean_Europe", "--under-way",
               "--seconds", str(seconds), "--data-dir", os.path.join(scratch, "data"), "--summary", summary] + extra
    started = time.monotonic()
    done = subprocess.run(command, capture_output=True, text=True)
    process_wall = time.monotonic() - started
    if done.returncode != 0:
        sys.exit("%s failed with status %d:\n%s%s" % (" ".join(command), done.returncode, done.stdout, done.stderr))
    found = SPEED_LINE.search(done.stdout)
    if not found:
        sys.exit("no speed line in the output of %s:\n%s" % (" ".join(command), done.stdout))
    with open(summary) as f:
        s = json.load(f)
    return {"wall": float(found.group(1)), "processor": float(found.group(2)), "process": process_wall,
            "time": s["time"], "traffic": s["traffic"], "stuck": s["trafficStuck"], "hash": s["hash"],
            "errors": s["errors"]}


def main():
    p = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    p.add_argument("--seconds", type=float, default=1800, help="game seconds per run (default 1800)")
    p.add_argument("--seed", type=int, default=1)
    p.add_argument("--repeat", type=int, default=3, help="runs per case; the median is printed (default 3)")
    p.add_argument("--exe", default=os.path.join(ROOT, "build", "brinmoor"))
    args = p.parse_args()
    if not os.access(args.exe, os.X_OK):
        sys.exit("no game at %s: build it first (./run-tests)" % args.exe)

    print("%d s of game time, seed %d, median of %d runs each" % (args.seconds, args.seed, args.repeat))
    print("%-11s %8s %8s %10s %10s %10s %8s %6s  %s" % ("run", "traffic", "stuck", "wall s", "x real", "cpu s",
                                                    "x by cpu", "errors", "summary hash"))
    failed = False
    medians = {}
    with tempfile.TemporaryDirectory(prefix="brinmoor-speed-") as scratch:
        for name, extra, ships in CASES:
            runs = [run(args.exe, args.seconds, args.seed, extra, scratch) for _ in range(max(1, args.repeat))]
            wall = statistics.median(r["wall"] for r in runs)
            cpu = statistics.median(r["processor"] for r in runs)
            last = runs[-1]
            medians[name] = wall
            print("%-11s %8d %8d %10.2f %10.0f %10.2f %8.0f %6d  %s" % (
                name, last["traffic"], last["stuck"], wall, last["time"] / wall, cpu, last["time"] / cpu,
                last["errors"], last["hash"]))
            if len({r["hash"] for r in runs}) != 1:
                print("  the runs of %s ended in different states (hashes %s)" % (name, [r["hash"] for r in runs]))
                failed = True
            if any(r["stuck"] for r in runs):
                failed = True
            if ships is not None and any(r["traffic"] != ships for r in runs):
                print("  %s: expected %d traffic ships" % (name, ships))
                failed = True
    print("ten ships take %.2fx the time of no traffic; the full world %.2fx" % (
        medians["ten ships"] / medians["no traffic"], medians["full world"] / medians["no traffic"]))
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
