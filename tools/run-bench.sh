#!/usr/bin/env bash
# tools/run-bench.sh BUILD
# Runs every benchmark executable of the build (each figure the median of
# repeated runs), then the whole-program figures of smt against ctrlsim, and
# prints one table of them all. The raw results stay in BUILD/bench-results.
set -uo pipefail
src=$(cd "$(dirname "$0")/.." && pwd)
load=$(cut -d' ' -f1-3 /proc/loadavg)
build=$(cd "${1:-build}" && pwd)
results="$build/bench-results"
rm -rf "$results"
mkdir -p "$results"

while IFS= read -r exe; do
  name=$(basename "$exe")
  echo "running $name" >&2
  "$exe" --benchmark_repetitions=9 --benchmark_report_aggregates_only=true \
         --benchmark_out="$results/$name.json" --benchmark_out_format=json \
         > "$results/$name.txt" 2>&1 || echo "$name failed (see $results/$name.txt)" >&2
done < <(find "$build/bench" -type f -name 'bench_*' -perm -u+x | sort)

echo "running smt against ctrlsim" >&2
"$src/tools/bench-program.py" "$build" "$results/program.json" --runs 3 --idle 10 \
  || echo "whole-program figures failed" >&2

echo
echo "make bench: each figure the median of 9 runs (event log 5, whole program 3); $(nproc) cores, load average $load at the start"
"$src/tools/bench-table.py" "$results"
