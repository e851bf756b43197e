#!/usr/bin/env bash
# The desktop runner as a newcomer and a script drive it, on SDL's offscreen
# driver: option errors, --help, an input script with events and
# screenshots, a bad script line, and a quiet terminal.
# desktop_runner_test.sh LIBRARY JAR BOARDPLAY
set -uo pipefail
library=$1
jar=$2
boardplay=$3
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy
runner=(java -Dkob.library="$library" -cp "$jar" com.brightquill.host.DesktopRunner --save "$work/save")
failures=0
fail() {
  echo "FAIL: $*"
  failures=$((failures + 1))
}

# A bad value: one line naming the option, status 2.
"${runner[@]}" --seconds abc >"$work/out" 2>"$work/err"
[ $? -eq 2 ] || fail "--seconds abc should exit with 2"
[ "$(wc -l <"$work/err")" -eq 1 ] && grep -q -- "--seconds" "$work/err" || fail "--seconds abc: $(cat "$work/err")"
"${runner[@]}" --seed -1 2>"$work/err" >/dev/null && fail "--seed -1 should be refused"
"${runner[@]}" --help >"$work/out" 2>&1 || fail "--help should exit with 0"
grep -q -- "--input FILE" "$work/out" || fail "--help should list --input"

# A script through the title, the loading screen and the menu.
cat >"$work/script.txt" <<'SCRIPT'
# the title's start, then the menu's
tap 400 105
shot menu
tap 400 150
wait 0.2
shot game
SCRIPT
"${runner[@]}" --input "$work/script.txt" --events --speed 2 --screenshots "$work/shots" \
  >"$work/events" 2>"$work/err"
status=$?
[ "$status" -eq 0 ] || fail "the script run exited with $status: $(cat "$work/err")"
for expected in '"event":"first-frame","ms":' '"class":"BeginLayer"' '"class":"LoadingLayer"' \
  '"class":"MenuLayer"'; do
  grep -q "$expected" "$work/events" || fail "no $expected in the events: $(cat "$work/events")"
done
grep -v '^{"event":".*}$' "$work/events" && fail "every line of standard output is one JSON event"
for shot in menu game; do
  [ -s "$work/shots/$shot.png" ] || fail "no screenshot $shot.png"
done
grep -q -E "ALSA|Key: |sdl backend" "$work/err" && fail "the terminal should stay quiet: $(cat "$work/err")"
[ -s "$work/save/desktop.log" ] || fail "the game's log should be in the save folder"

# A bad line ends the run with status 1 and names the line.
printf 'tap 400 150\njump 3\n' >"$work/bad.txt"
"${runner[@]}" --input "$work/bad.txt" >/dev/null 2>"$work/err"
status=$?
[ "$status" -eq 1 ] || fail "a bad script line should exit with 1, not $status"
grep -q 'line 2 "jump 3"' "$work/err" || fail "the error should name the line: $(cat "$work/err")"

# Standard input as a driver writes it.
printf 'wait 0.1\nshot piped\n' | "${runner[@]}" --input - --screenshots "$work/shots" >/dev/null 2>"$work/err" ||
  fail "--input - failed: $(cat "$work/err")"
[ -s "$work/shots/piped.png" ] || fail "no screenshot from the piped script"

# A seeded level played by cells gives boardplay's boards, move for move.
taps=(2,2 0,0 1,4 4,1 5,5 3,0 0,3 2,5 4,4 1,1)
{
  echo close
  for tap in "${taps[@]}"; do echo "cell ${tap%,*} ${tap#*,}"; echo "cell ${tap%,*} ${tap#*,}"; done
} >"$work/cells.txt"
"${runner[@]}" --level 3 --seed 7 --speed 4 --input "$work/cells.txt" --events >"$work/window" 2>"$work/err" ||
  fail "the seeded level failed: $(cat "$work/err")"
for tap in "${taps[@]}"; do echo "tap ${tap%,*} ${tap#*,}"; echo "tap ${tap%,*} ${tap#*,}"; done |
  "$boardplay" --seed 7 --level 3 --json >"$work/terminal" 2>/dev/null
python3 - "$work/window" "$work/terminal" <<'PY' || fail "the window's boards differ from boardplay's"
import json, sys
window = [e for e in map(json.loads, open(sys.argv[1])) if e["event"] == "board"]
terminal = [e for e in map(json.loads, open(sys.argv[2])) if e["event"] in ("start", "commit")]
shown = [(e["board"], e["hand"], e["score"]) for e in window]
played = [(e["board"], e["hand"], e["score"]) for e in terminal]
if len(played) < 5 or shown != played:
    print("window:  ", shown, "\nterminal:", played)
    sys.exit(1)
PY

[ "$failures" -eq 0 ] && echo "desktop runner: all checks passed"
exit $((failures > 0))
