#!/usr/bin/env bash
# Configures and builds one tree: scripts/build.sh DIR [cmake options...]
# The compiler's output goes to DIR/build.log and is shown only on failure.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
dir=$1
shift
mkdir -p "$dir"
echo "build: $dir"
if ! { cmake -S "$root" -B "$dir" "$@" && cmake --build "$dir" -j"$(nproc)"; } >"$dir/build.log" 2>&1; then
  tail -n 60 "$dir/build.log"
  echo "build: failed, the whole log is $dir/build.log" >&2
  exit 1
fi
