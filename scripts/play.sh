#!/usr/bin/env bash
# Installs what is missing, builds the game and plays it in the terminal.
# Options go to boardplay, e.g. scripts/play.sh --seed 42 (see --help).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)

"$root/scripts/setup.sh"
"$root/scripts/build.sh" "$root/build/release" -DCMAKE_BUILD_TYPE=Release
exec "$root/build/release/tools/boardplay/boardplay" --level 2 "$@"
