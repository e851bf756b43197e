#!/usr/bin/env bash
# Installs what is missing, builds a Release tree and an address +
# undefined-behaviour sanitizer tree, and runs every test in both.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)

"$root/scripts/setup.sh"
"$root/scripts/build.sh" "$root/build/release" -DCMAKE_BUILD_TYPE=Release
"$root/scripts/build.sh" "$root/build/asan" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DKOB_SANITIZE=ON

export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=1}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}

status=0
for tree in release asan; do
  echo "==== tests: $tree"
  ctest --test-dir "$root/build/$tree" --output-on-failure -j"$(nproc)" || status=1
done
exit "$status"
