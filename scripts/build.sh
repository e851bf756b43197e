#!/usr/bin/env bash
# Configures and builds one tree with Ninja: scripts/build.sh DIR [cmake options...]
# The terminal shows the build's progress; the compiler's output goes to
# DIR/build.log and is shown only on failure. KOB_BUILD_TARGETS, when set,
# names the targets to build (all by default); KOB_BUILD_JOBS the parallel
# jobs (one per core by default).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
dir=$1
shift
mkdir -p "$dir"
# A tree configured with another generator cannot be switched in place.
if [ -f "$dir/CMakeCache.txt" ] && ! grep -q '^CMAKE_GENERATOR:INTERNAL=Ninja$' "$dir/CMakeCache.txt"; then
  echo "build: $dir was made with another generator; starting it afresh"
  rm -rf "$dir"
  mkdir -p "$dir"
fi
name=$(basename "$dir")
echo "build: $dir"
log=$dir/build.log
if ! cmake -G Ninja -S "$root" -B "$dir" "$@" >"$log" 2>&1; then
  tail -n 60 "$log"
  echo "build: configuring failed, the whole log is $log" >&2
  exit 1
fi
build=(cmake --build "$dir")
if [ -n "${KOB_BUILD_TARGETS:-}" ]; then
  read -r -a targets <<<"$KOB_BUILD_TARGETS"
  build+=(--target "${targets[@]}")
fi
# Ninja's "[done/total]" lines become one progress line on a terminal, and a
# line at every tenth of the way elsewhere (a CI log).
set +e
"${build[@]}" -- -j"${KOB_BUILD_JOBS:-$(nproc)}" 2>&1 | tee -a "$log" |
  awk -v name="$name" -v tty="$([ -t 1 ] && echo 1 || echo 0)" '
    match($0, /^\[[1-9][0-9]*\/[0-9]+\]/) {
      split(substr($0, 2, RLENGTH - 2), step, "/")
      # Ninja restarts its count when it has re-run CMake first.
      if (step[2] != total) { total = step[2]; next_line = 0 }
      percent = int(100 * step[1] / step[2])
      if (tty) { printf "\rbuild: %s %3d%% (%d/%d)", name, percent, step[1], step[2]; shown = 1 }
      else if (percent >= next_line) { printf "build: %s %3d%% (%d/%d)\n", name, percent, step[1], step[2]; next_line = percent - percent % 10 + 10 }
      fflush()
    }
    END { if (shown) printf "\n" }'
status=${PIPESTATUS[0]}
set -e
if [ "$status" -ne 0 ]; then
  grep -E -B2 -A12 'error|FAILED' "$log" | tail -n 80 || true
  echo "build: failed, the whole log is $log" >&2
  exit 1
fi
