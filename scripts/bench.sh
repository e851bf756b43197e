#!/usr/bin/env bash
# Builds the Release tree and runs every benchmark (medians of 10 repetitions,
# taken in a random order so that a benchmark and its peer meet the same load).
# Extra options go to each benchmark program, e.g. --benchmark_filter=BM_MD5.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)

"$root/scripts/setup.sh"
"$root/scripts/build.sh" "$root/build/release" -DCMAKE_BUILD_TYPE=Release
for program in rules_bench md5_bench ini_bench gameinfo_bench store_bench level_save_bench net_bench engine_bench shell_bench anim_bench; do
  echo "==== $program"
  "$root/build/release/bench/$program" --benchmark_repetitions=10 --benchmark_enable_random_interleaving=true \
    --benchmark_report_aggregates_only=true "$@"
done
