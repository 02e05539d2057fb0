#!/usr/bin/env bash
# Runs every benchmark executable of the build and prints the median of
# repeated runs of each figure.
set -euo pipefail
build=${1:-build}
status=0
while IFS= read -r exe; do
  echo "== $(basename "$exe")"
  "$exe" --benchmark_repetitions=15 --benchmark_report_aggregates_only=true \
         --benchmark_display_aggregates_only=true 2>/dev/null | grep -E "^(Benchmark|-+$|.*_median)" || status=1
done < <(find "$build/bench" -type f -name 'bench_*' -perm -u+x | sort)
exit $status
