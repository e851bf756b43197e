#!/usr/bin/env bash
# Installs what is missing, builds a Release tree and an address +
# undefined-behaviour sanitizer tree, and runs every test in both; runs the
# threaded tests again in a thread-sanitizer tree, and fuzzes the data-file
# reader for 30 s (fuzz/run.sh).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)

"$root/scripts/setup.sh"
"$root/scripts/build.sh" "$root/build/release" -DCMAKE_BUILD_TYPE=Release
"$root/scripts/build.sh" "$root/build/asan" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DKOB_SANITIZE=ON

# The thread-sanitizer tree builds only the tests that start threads.
tsan_targets=(base_tests data_tests net_tests)
tsan_tests='KobIniFileCache|Loader|RefTest|FrameHook|ApiParams|CallParams|ServerCallThread|ServerLoad'
tsan=$root/build/tsan
mkdir -p "$tsan"
echo "build: $tsan"
if ! { cmake -S "$root" -B "$tsan" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DKOB_TSAN=ON &&
       cmake --build "$tsan" -j"$(nproc)" --target "${tsan_targets[@]}"; } >"$tsan/build.log" 2>&1; then
  tail -n 60 "$tsan/build.log"
  echo "build: failed, the whole log is $tsan/build.log" >&2
  exit 1
fi

export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=1}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}
export TSAN_OPTIONS=${TSAN_OPTIONS:-halt_on_error=1:second_deadlock_stack=1}

status=0
for tree in release asan; do
  echo "==== tests: $tree"
  ctest --test-dir "$root/build/$tree" --output-on-failure -j"$(nproc)" || status=1
done
echo "==== tests: tsan"
ctest --test-dir "$tsan" --output-on-failure --no-tests=error -j"$(nproc)" -R "$tsan_tests" || status=1
echo "==== fuzz"
"$root/fuzz/run.sh" || status=1
exit "$status"
