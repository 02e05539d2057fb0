#!/usr/bin/env python3
"""Prints the one table of `make bench` from the Google Benchmark JSON files
and the whole-program figures of bench-program.py.

    tools/bench-table.py RESULTS_DIR
"""
import glob
import json
import os
import statistics
import sys

# (benchmark name with its arguments, label, what to show, note)
# what: "time" (the median's real time in the benchmark's unit) or a counter.
ROWS = [
    ("PackFrame/payload:4", "frame packing, command frame (4-byte payload)", "frames/s", ""),
    ("PackFrame/payload:8", "frame packing, status block (8-byte payload)", "frames/s", ""),
    ("ReadFrames/frames:1000", "frame reading, stream of status blocks", "frames/s", ""),
    ("CommandRoundTrip", "command round trip, SendMachineSingleCmd, ctrlsim over a pty",
     "time", "floor"),
    ("MeasureComponent/nominal:0", "MeasureComponent, 480 x 480 frame, no size check", "time", ""),
    ("MeasureComponent/nominal:400", "MeasureComponent, 480 x 480 frame, with size check", "time", ""),
    ("VisionRequestToAnswer",
     "vision request to answer frame on the wire, ctrlsim + synthetic camera", "time",
     "periods"),
    ("ConvertCadList", "CAD list of 10,000 rows read and converted", "time", "rows/s"),
    ("ConvertDistinctParts/40000", "CAD conversion of 40,000 rows of distinct parts", "time", "rows/s"),
    ("WriteProgram", ".dpv program of 10,000 components written", "time", "components/s"),
    ("ReadProgram", ".dpv program of 10,000 components read", "time", "components/s"),
    ("EventLogWriter", "event log writer, 100,000 records into smt.db",
     "records/s", "lost"),
    ("OpenHistory", "event history opened over 1,000,000 log rows (60 rows read)", "time", ""),
    ("PageStepAcrossTheEdge", "event history page step fetching 30 older rows, 1,000,000 rows",
     "time", ""),
    ("FilterChange", "event history filter applied, 1,000,000 rows", "time", ""),
    ("OpenAlarmHistory", "alarm history opened over 1,000,000 log rows", "time", ""),
    ("OneLostComponentAnswer",
     "300 components back to back, one acknowledgement lost: alarm-90 rows", "alarm_rows", ""),
    ("OneLostComponentAnswer",
     "300 components back to back, one acknowledgement lost: seconds more", "seconds_more", ""),
    ("OneLostWriteAnswer",
     "30 stack records written, one acknowledgement lost: frames sent again", "frames_resent", ""),
    ("OneLostWriteAnswer",
     "30 stack records written, one acknowledgement lost: milliseconds more", "ms_more", ""),
]


def number(value):
    if value >= 10000:
        return "{:,.0f}".format(value)
    if value >= 100:
        return "{:.0f}".format(value)
    if value >= 10:
        return "{:.1f}".format(value)
    return "{:.2f}".format(value)


def load_benchmarks(results):
    runs = {}
    for path in sorted(glob.glob(os.path.join(results, "bench_*.json"))):
        try:
            with open(path) as f:
                data = json.load(f)
        except (OSError, ValueError):
            continue
        for b in data.get("benchmarks", []):
            entry = runs.setdefault(b.get("run_name", b["name"]), {})
            if b.get("error_occurred"):
                entry["error"] = b.get("error_message", "failed")
            if b.get("aggregate_name") == "median":
                entry["median"] = b
    return runs


def benchmark_row(runs, name, what, note):
    # Run names carry the options after the arguments ("/real_time", ...).
    entry = next((e for run, e in runs.items() if run == name or run.startswith(name + "/")), None)
    if not entry:
        return "not run", ""
    if "error" in entry:
        return "FAILED: " + entry["error"], ""
    m = entry.get("median")
    if not m:
        return "no median", ""
    if what == "time":
        value = "{} {}".format(number(m["real_time"]), m["time_unit"])
    else:
        value = "{} {}".format(number(m[what]), what)
    if note == "floor":
        note = "115200-baud floor of the same {:.0f} bytes: {:.1f} ms (a pty has no baud rate)".format(
            m["bytes"], m["floor_ms"])
    elif note == "periods":
        note = "frame period {:.0f} ms: {} periods (requests at random phase, each answered from a frame taken after it)".format(
            m["frame_period_ms"], number(m["frame_periods"]))
    elif note == "lost":
        note = "none lost (rows counted in smt.db)"
    elif note in m:
        note = "{} {}".format(number(m[note]), note)
    return value, note


def program_rows(results):
    path = os.path.join(results, "program.json")
    labels = [("startup_s", "smt start-up to the home page online", "{} s"),
              ("idle_cpu_pct", "smt idle CPU share over 10 s online", "{} % of one core"),
              ("idle_rss_mib", "smt resident memory, online and idle", "{} MiB")]
    try:
        with open(path) as f:
            data = json.load(f)
    except (OSError, ValueError):
        return [(label, "not run", "") for _, label, _ in labels]
    runs = data.get("runs", [])
    if "error" in data or not runs:
        return [(label, "FAILED: " + data.get("error", "no run"), "") for _, label, _ in labels]
    note = "{} runs, {}".format(len(runs), data.get("display", ""))
    rows = [(label, form.format(number(statistics.median(r[key] for r in runs))), note)
            for key, label, form in labels]
    libs = [r["shared_libraries"] for r in runs if "shared_libraries" in r]
    if libs:
        label, value, note = rows[-1]
        rows[-1] = (label, value, "{}; {:.0f} shared libraries mapped".format(note, statistics.median(libs)))
    return rows


def main():
    results = sys.argv[1]
    runs = load_benchmarks(results)
    rows = [(label,) + benchmark_row(runs, name, what, note) for name, label, what, note in ROWS]
    rows += program_rows(results)
    widths = [max(len(r[i]) for r in rows + [("figure", "median", "note")]) for i in range(3)]
    line = "| {:<%d} | {:>%d} | {:<%d} |" % tuple(widths)
    print(line.format("figure", "median", "note"))
    print("|" + "|".join("-" * (w + 2) for w in widths) + "|")
    for r in rows:
        print(line.format(*r))
    return 1 if any(r[1].startswith(("FAILED", "not run", "no median")) for r in rows) else 0


if __name__ == "__main__":
    sys.exit(main())
