#!/usr/bin/env bash
# Installs what is missing, builds a Release tree and an address +
# undefined-behaviour sanitizer tree, and runs every test in both; runs every
# test labelled "threads" again in a thread-sanitizer tree, and fuzzes the
# data-file reader for 30 s (fuzz/run.sh). Warnings are errors in all three.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
started=$SECONDS
summary=()

"$root/scripts/setup.sh"
"$root/scripts/build.sh" "$root/build/release" -DCMAKE_BUILD_TYPE=Release -DKOB_WERROR=ON
"$root/scripts/build.sh" "$root/build/asan" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DKOB_SANITIZE=ON -DKOB_WERROR=ON
"$root/scripts/build.sh" "$root/build/tsan" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DKOB_TSAN=ON -DKOB_WERROR=ON

export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=1}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}
export TSAN_OPTIONS=${TSAN_OPTIONS:-halt_on_error=1:second_deadlock_stack=1}

# Runs one step, its output shown and kept; adds ctest's count line (or the
# fuzzer's last line) to the summary under `name`.
status=0
step() {
  local name=$1
  shift
  local output
  output=$(mktemp)
  local result=0
  "$@" 2>&1 | tee "$output" || result=1
  local counts
  counts=$(grep -E 'tests passed|^fuzz: ini_fuzzer (ran|failed)|No tests were found' "$output" | tail -n 1 || true)
  rm -f "$output"
  [ "$result" -eq 0 ] || status=1
  summary+=("$(printf '%-6s %s %s' "$name" "$([ "$result" -eq 0 ] && echo ok || echo FAILED)" "${counts:-no count}")")
}

for tree in release asan; do
  echo "==== tests: $tree"
  step "$tree" ctest --test-dir "$root/build/$tree" --output-on-failure -j"$(nproc)"
done
echo "==== tests: tsan (label threads)"
step tsan ctest --test-dir "$root/build/tsan" --output-on-failure --no-tests=error -j"$(nproc)" -L threads
echo "==== fuzz"
step fuzz "$root/fuzz/run.sh"

elapsed=$((SECONDS - started))
echo "==== summary ($((elapsed / 60)) min $((elapsed % 60)) s)"
printf '%s\n' "${summary[@]}"
exit "$status"
