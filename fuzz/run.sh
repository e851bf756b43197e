#!/usr/bin/env bash
# Builds the reader's fuzzer with clang and runs it for FUZZ_SECONDS (30 by
# default) from the seeds in fuzz/corpus/ini. What it learns stays in the
# build tree; an input that crashes it is written to fuzz/regressions/ini,
# where the data tests replay it from then on: keep it there and commit it.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${FUZZ_BUILD_DIR:-$root/build/fuzz}
seconds=${FUZZ_SECONDS:-30}
regressions=$root/fuzz/regressions/ini

mkdir -p "$build/corpus"
echo "build: $build"
if ! { cmake -S "$root/fuzz" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo \
         -DCMAKE_CXX_COMPILER=clang++ && cmake --build "$build" -j"$(nproc)"; } >"$build/build.log" 2>&1; then
  tail -n 60 "$build/build.log"
  echo "fuzz: build failed, the whole log is $build/build.log" >&2
  exit 1
fi

echo "fuzz: ini_fuzzer for ${seconds} s"
status=0
"$build/ini_fuzzer" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -max_len=4096 \
  -dict="$root/fuzz/ini.dict" -artifact_prefix="$regressions/" -print_final_stats=1 \
  "$build/corpus" "$root/fuzz/corpus/ini" >"$build/fuzz.log" 2>&1 || status=$?

runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$build/fuzz.log" | tail -n 1)
if [ "$status" -ne 0 ]; then
  tail -n 40 "$build/fuzz.log"
  echo "fuzz: ini_fuzzer failed; the input is kept in $regressions (log: $build/fuzz.log)" >&2
  exit 1
fi
echo "fuzz: ini_fuzzer ran ${runs:-?} inputs, no failure"
