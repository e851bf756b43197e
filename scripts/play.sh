#!/usr/bin/env bash
# Installs what is missing, builds the game and runs the desktop app: in a
# window when there is a display; without one, for a few seconds with SDL's
# offscreen video and dummy audio drivers, saving screenshots to
# build/release/screenshots/. Options go to the desktop runner, e.g.
# scripts/play.sh --width 1600 --height 960 (see host/.../DesktopRunner.java).
# The terminal player is build/release/tools/boardplay/boardplay.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)

"$root/scripts/setup.sh"
"$root/scripts/build.sh" "$root/build/release" -DCMAKE_BUILD_TYPE=Release
tree=$root/build/release
runner=(java -Dkob.library="$tree/libkobgame.so" -cp "$tree/host/kobhost.jar" com.brightquill.host.DesktopRunner)

if [[ -n "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ]]; then
  exec "${runner[@]}" "$@"
fi

shots=$tree/screenshots
mkdir -p "$shots"
rm -f "$shots"/shot_*.png
echo "play: no display; running 5 s with SDL's offscreen driver, screenshots in $shots"
SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=${SDL_AUDIODRIVER:-dummy} \
  "${runner[@]}" --seconds 5 --screenshots "$shots" --shot-at 1,3,4.5 "$@"
ls "$shots"
