#!/usr/bin/env bash
# Installs what is missing, builds a Release tree and an address +
# undefined-behaviour sanitizer tree, and runs every test in both; runs every
# test labelled "threads" again in a thread-sanitizer tree, and fuzzes the
# data-file reader for 30 s (fuzz/run.sh). Warnings are errors in all three.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)

"$root/scripts/setup.sh"
"$root/scripts/build.sh" "$root/build/release" -DCMAKE_BUILD_TYPE=Release -DKOB_WERROR=ON
"$root/scripts/build.sh" "$root/build/asan" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DKOB_SANITIZE=ON -DKOB_WERROR=ON
"$root/scripts/build.sh" "$root/build/tsan" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DKOB_TSAN=ON -DKOB_WERROR=ON

export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=1}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}
export TSAN_OPTIONS=${TSAN_OPTIONS:-halt_on_error=1:second_deadlock_stack=1}

status=0
for tree in release asan; do
  echo "==== tests: $tree"
  ctest --test-dir "$root/build/$tree" --output-on-failure -j"$(nproc)" || status=1
done
echo "==== tests: tsan (label threads)"
ctest --test-dir "$root/build/tsan" --output-on-failure --no-tests=error -j"$(nproc)" -L threads || status=1
echo "==== fuzz"
"$root/fuzz/run.sh" || status=1
exit "$status"
