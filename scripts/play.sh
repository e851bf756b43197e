#!/usr/bin/env bash
# Installs what is missing, builds the game and runs the desktop app: in a
# window when there is a display; without one, a new player's first screens
# (scripts/headless_tour.txt) with SDL's offscreen video and dummy audio
# drivers, saving screenshots to build/release/screenshots/, then a second
# start of the same save, checking that the first made a guest on the game
# server the runner started and the second signed in with it. Options go to the desktop runner, e.g.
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
# A new player's first minute, in a save of its own that starts afresh. The
# runner starts the reference server with its database and log (server.log)
# in the save folder, unless an option names another server.
save=$tree/headless-save
rm -rf "$save"
echo "play: no display; a new player's first screens with SDL's offscreen driver, screenshots in $shots"
run() {
  SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=${SDL_AUDIODRIVER:-dummy} "${runner[@]}" --save "$save" "$@"
}
# The logo is up for its first 4 s (shot_1.png); the tour begins at the title.
run --input "$root/scripts/headless_tour.txt" --screenshots "$shots" --shot-at 2 "$@"

# What the runner's server saw and what the save keeps: the first start made
# a guest and stored its sign-in (fields 8 and 9 of the "User" record, the
# password only in its protected form); the next start signs in with it.
check_start() {
  python3 - "$save" "$1" <<'PY'
import os, sqlite3, sys
save, which = sys.argv[1], sys.argv[2]
calls = [line.split('"POST /', 1)[1].split(" ", 1)[0]
         for line in open(os.path.join(save, "server.log")) if '"POST /' in line]
user = None
for name in ("preferences.txt", "preferences.journal"):
    path = os.path.join(save, name)
    for line in open(path) if os.path.exists(path) else []:
        words = line.rstrip("\n").split(" ", 3)
        for at in range(len(words) - 2):
            if words[at] == "s" and words[at + 1] == "User":
                user = " ".join(words[at + 2:]).split("|")
accounts = [row[0] for row in sqlite3.connect(os.path.join(save, "kobserver.db")).execute("select account from players")]
problems = []
wanted = ["game_init", "login", "get_user_info"] if which == "first" else ["login", "get_user_info"]
if calls[:len(wanted)] != wanted or (which == "next" and "game_init" in calls):
    problems.append(f"the server saw {calls}, not {wanted} first")
if len(accounts) != 1:
    problems.append(f"the server holds {len(accounts)} accounts, not the one guest")
elif user is None or len(user) < 10 or user[8] != accounts[0]:
    problems.append("field 8 of the User record is not the guest's account")
elif not user[9].startswith("enc1:"):
    problems.append("field 9 of the User record is not a protected password")
for problem in problems:
    print(f"play: the {which} start: {problem}", file=sys.stderr)
sys.exit(1 if problems else 0)
PY
}
if [[ " $* " == *" --server "* ]]; then
  echo "play: another game server was asked for; the sign-in is not checked"
else
  check_start first
  printf 'shot next_1_title\ntap 400 105\nshot next_2_menu\n' | run --input - --screenshots "$shots" "$@"
  check_start next
  echo "play: the first start made a guest and stored its sign-in; the next start signed in with it"
fi
ls "$shots"
