#!/usr/bin/env bash
# Builds the Release tree and runs the benchmarks (medians of 10 repetitions).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)

"$root/scripts/setup.sh"
"$root/scripts/build.sh" "$root/build/release" -DCMAKE_BUILD_TYPE=Release
exec "$root/build/release/bench/rules_bench" --benchmark_repetitions=10 \
  --benchmark_report_aggregates_only=true "$@"
