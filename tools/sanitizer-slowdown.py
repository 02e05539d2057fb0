#!/usr/bin/env python3
"""How much slower the sanitizer trees run the tests than the plain tree.

    tools/sanitizer-slowdown.py PLAIN_LOG OTHER_LOG [OTHER_LOG]

Each log is what ctest printed (`ctest -j 10 > run.log`) or the tree's
Testing/Temporary/LastTest.log; the plain tree's comes first. Prints each
run's whole time and, for each other run, the median of the entries'
times divided by their plain times, over the entries that passed in both
runs and took at least a second in the plain one (shorter ones are mostly
start-up and noise). ctest's output gives the whole run in seconds;
LastTest.log keeps only the minutes it started and ended in, so for it
the whole run is a range of minutes.
"""

import argparse
import re
import statistics
import sys
from datetime import datetime

MIN_PLAIN_SECONDS = 1.0

# "  12/158 Test  #26: tst_x.run ..........   Passed    3.21 sec"
# "  13/158 Test  #27: tst_y ...............***Timeout 120.03 sec"
OUTPUT_LINE = re.compile(
    r"^\s*\d+/\d+\s+Test\s+#\d+:\s+(\S+)\s+\.*\s*(\**)(.*?)\s+([0-9.]+)\s+sec\s*$")
TOTAL_LINE = re.compile(r"^Total Test time \(real\)\s*=\s*([0-9.]+)\s+sec")
# LastTest.log: "12/158 Test: tst_x.run" ... "Test time =   3.21 sec" ... "Test Passed."
LOG_ENTRY = re.compile(r"^\d+/\d+ Test: (\S+)\s*$")
LOG_TIME = re.compile(r"^Test time =\s*([0-9.]+) sec")
LOG_RESULT = re.compile(r"^Test (Passed|Failed)\.")
# An entry whose program was not found has no command, and "Test Passed.".
LOG_NO_COMMAND = re.compile(r'^Command: ""\s*$')
LOG_STAMP = re.compile(r"^(Start|End) testing: (\w+ +\d+ \d+:\d+)")


class Run:
    def __init__(self, path):
        self.path = path
        self.times = {}       # entry -> seconds
        self.passed = set()
        self.whole = None     # seconds, from ctest's output
        self.minutes = None   # (least, most) minutes, from LastTest.log
        self.repeated = set()


def read_run(path):
    run = Run(path)
    try:
        with open(path, encoding="utf-8", errors="replace") as f:
            lines = [line.rstrip("\r\n") for line in f]
    except OSError as e:
        sys.exit(f"{path}: {e.strerror}")
    if any(LOG_STAMP.match(line) for line in lines[:5]):
        read_last_test_log(run, lines)
    else:
        read_ctest_output(run, lines)
    if not run.times:
        sys.exit(f"{path}: no test entries with times found")
    return run


def note(run, name, seconds, passed):
    if name in run.times:
        run.repeated.add(name)
    run.times[name] = seconds
    if passed:
        run.passed.add(name)
    else:
        run.passed.discard(name)


def read_ctest_output(run, lines):
    for line in lines:
        m = OUTPUT_LINE.match(line)
        if m:
            name, stars, result, seconds = m.groups()
            note(run, name, float(seconds), not stars and result.strip() == "Passed")
            continue
        m = TOTAL_LINE.match(line)
        if m:
            run.whole = float(m.group(1))


def read_last_test_log(run, lines):
    name = seconds = None
    ran = True
    stamps = {}
    for line in lines:
        m = LOG_STAMP.match(line)
        if m:
            # No year in the stamp: a leap year takes a run on 29 February.
            stamps[m.group(1)] = datetime.strptime("2000 " + m.group(2), "%Y %b %d %H:%M")
            continue
        m = LOG_ENTRY.match(line)
        if m:
            name, seconds, ran = m.group(1), None, True
            continue
        if name and LOG_NO_COMMAND.match(line):
            ran = False
            continue
        m = LOG_TIME.match(line)
        if m and name:
            seconds = float(m.group(1))
            continue
        m = LOG_RESULT.match(line)
        if m and name and seconds is not None:
            note(run, name, seconds, ran and m.group(1) == "Passed")
            name = seconds = None
    if "Start" in stamps and "End" in stamps:
        span = (stamps["End"] - stamps["Start"]).total_seconds() / 60
        if span >= 0:  # not across the turn of a year
            run.minutes = (max(span - 1, 0), span + 1)


def whole_text(run):
    if run.whole is not None:
        return f"{run.whole:.1f} s"
    if run.minutes is not None:
        least, most = run.minutes
        return f"between {least:.0f} and {most:.0f} min (LastTest.log stamps minutes only)"
    return "not in the log"


def main():
    parser = argparse.ArgumentParser(
        description="Whole-run times and the median slowdown per entry against the plain run.")
    parser.add_argument("plain", help="the plain tree's ctest output or LastTest.log")
    parser.add_argument("others", nargs="+", metavar="other",
                        help="a sanitizer tree's ctest output or LastTest.log (one or two)")
    args = parser.parse_args()
    if len(args.others) > 2:
        parser.error("give the plain run and one or two others")

    plain = read_run(args.plain)
    runs = [plain] + [read_run(p) for p in args.others]
    for run in runs:
        failed = len(run.times) - len(run.passed)
        line = f"{run.path}: whole run {whole_text(run)}, {len(run.times)} entries"
        if failed:
            line += f" ({failed} not passed)"
        if run is not plain and run.whole is not None and plain.whole:
            line += f", {run.whole / plain.whole:.2f} times the plain run"
        print(line)
        if run.repeated:
            print(f"  entries listed more than once, last time taken: {', '.join(sorted(run.repeated))}")

    long_plain = {name for name in plain.passed if plain.times[name] >= MIN_PLAIN_SECONDS}
    print(f"entries passed in the plain run in at least {MIN_PLAIN_SECONDS:g} s: {len(long_plain)}")
    for run in runs[1:]:
        both = sorted(long_plain & run.passed)
        if not both:
            print(f"{run.path}: no entry to compare")
            continue
        ratios = [run.times[name] / plain.times[name] for name in both]
        left_out = len(long_plain) - len(both)
        line = (f"{run.path}: median {statistics.median(ratios):.2f} times as long"
                f" over {len(both)} entries (least {min(ratios):.2f}, most {max(ratios):.2f})")
        if left_out:
            line += f"; {left_out} left out, not passed or not in this run"
        print(line)


if __name__ == "__main__":
    main()
