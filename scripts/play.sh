#!/usr/bin/env bash
# Installs what is missing, builds the game and runs the desktop app: in a
# window when there is a display; without one, a new player's first screens
# (scripts/headless_tour.txt) with SDL's offscreen video and dummy audio
# drivers, saving screenshots to build/release/screenshots/. Options go to the desktop runner, e.g.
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
rm -f "$shots"/*.png
# A new player's first minute, in a save of its own that starts afresh.
save=$tree/headless-save
rm -rf "$save"
echo "play: no display; a new player's first screens with SDL's offscreen driver, screenshots in $shots"
SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=${SDL_AUDIODRIVER:-dummy} \
  "${runner[@]}" --save "$save" --input "$root/scripts/headless_tour.txt" --screenshots "$shots" "$@"
ls "$shots"
