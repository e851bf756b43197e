#!/usr/bin/env bash
# The desktop runner and the game server it starts, on SDL's offscreen
# driver: a first start that makes a guest, the next start that signs in with
# it, the server gone after every kind of end of the runner (its last line,
# SIGTERM, SIGKILL), and the runs that use no server or another one.
# desktop_runner_server_test.sh LIBRARY JAR SERVER_SCRIPT
set -uo pipefail
library=$1
jar=$2
script=$3
work=$(mktemp -d)
export SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy
runner=(java -Dkob.library="$library" -Dkob.server.script="$script" -cp "$jar" com.brightquill.host.DesktopRunner
  --speed 4)
failures=0
fail() {
  echo "FAIL: $*"
  failures=$((failures + 1))
}
# The server processes of a save folder (found by their database), for checks only.
servers_of() { pgrep -f -- "--db $1/kobserver.db" || true; }
cleanup() {
  for pid in $(servers_of "$work/save") $(servers_of "$work/killed") $(servers_of "$work/term"); do
    kill "$pid" 2>/dev/null
  done
  rm -rf "$work"
}
trap cleanup EXIT
# Waits at most 10 s until the save folder has no server left.
gone() {
  for _ in $(seq 100); do
    [ -z "$(servers_of "$1")" ] && return 0
    sleep 0.1
  done
  return 1
}
requests() { grep -o '"POST /[a-z_]*' "$1/server.log" 2>/dev/null | cut -c8- | tr '\n' ' '; }
printf 'tap 400 105\nshot menu\n' >"$work/start.txt"

# A first start: a guest made, signed in and stored; the terminal keeps quiet.
"${runner[@]}" --save "$work/save" --input "$work/start.txt" --events >"$work/events" 2>"$work/err"
status=$?
[ "$status" -eq 0 ] || fail "the first start exited with $status: $(cat "$work/err")"
[ "$(requests "$work/save")" = "game_init login get_user_info " ] ||
  fail "the first start's calls: $(requests "$work/save")"
grep -q '"class":"MenuLayer"' "$work/events" || fail "the first start never reached the menu"
[ -s "$work/save/kobserver.db" ] || fail "the server's database should be in the save folder"
[ "$(wc -l <"$work/err")" -eq 1 ] || fail "the terminal should hold one line: $(cat "$work/err")"
gone "$work/save" || fail "the server outlived the runner's last line"

# The next start signs in with the stored guest.
"${runner[@]}" --save "$work/save" --input "$work/start.txt" >/dev/null 2>"$work/err" ||
  fail "the next start failed: $(cat "$work/err")"
[ "$(requests "$work/save")" = "login get_user_info " ] || fail "the next start's calls: $(requests "$work/save")"
gone "$work/save" || fail "the server outlived the next start"

# A runner ended by a signal stops its server; one killed outright leaves it
# without input, which stops it too.
for signal in TERM KILL; do
  save=$work/$([ "$signal" = TERM ] && echo term || echo killed)
  "${runner[@]}" --save "$save" --seconds 60 >/dev/null 2>&1 &
  pid=$!
  for _ in $(seq 150); do
    [ -n "$(servers_of "$save")" ] && grep -q "the game server" "$save/desktop.log" 2>/dev/null && break
    sleep 0.1
  done
  [ -n "$(servers_of "$save")" ] || fail "SIG$signal: no server started"
  kill -"$signal" "$pid"
  wait "$pid" 2>/dev/null
  gone "$save" || fail "the server outlived a runner ended by SIG$signal"
done

# No server: the game plays offline at once, and nothing is started.
"${runner[@]}" --save "$work/offline" --server none --input "$work/start.txt" --events >"$work/events" \
  2>"$work/err" || fail "--server none failed: $(cat "$work/err")"
grep -q '"class":"MenuLayer"' "$work/events" || fail "--server none never reached the menu"
[ -e "$work/offline/server.log" ] && fail "--server none started a server"
grep -q "no game server" "$work/offline/desktop.log" || fail "--server none: the log should say the game is offline"

# A given server that is not there: the sign-in fails and the game goes on.
port=$(python3 -c 'import socket; s = socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1])')
"${runner[@]}" --save "$work/given" --server "127.0.0.1:$port" --input "$work/start.txt" --events \
  >"$work/events" 2>"$work/err" || fail "--server HOST:PORT failed: $(cat "$work/err")"
grep -q '"class":"MenuLayer"' "$work/events" || fail "with the given server away the menu never came"
grep -q "the game server: 127.0.0.1:$port" "$work/given/desktop.log" || fail "the given server was not used"

# A server script that is missing: one line says so, and the game goes on offline.
java -Dkob.library="$library" -Dkob.server.script="$work/none.py" -cp "$jar" com.brightquill.host.DesktopRunner \
  --speed 4 --save "$work/missing" --input "$work/start.txt" --events >"$work/events" 2>"$work/err" ||
  fail "a missing server script ended the run: $(cat "$work/err")"
grep -q "no game server" "$work/err" || fail "a missing server script should be named: $(cat "$work/err")"
grep -q '"class":"MenuLayer"' "$work/events" || fail "without a server script the menu never came"

# Bad values: one line naming the option, status 2.
for value in somewhere 127.0.0.1:0 127.0.0.1:70000 :80; do
  "${runner[@]}" --server "$value" >/dev/null 2>"$work/err"
  status=$?
  [ "$status" -eq 2 ] && [ "$(wc -l <"$work/err")" -eq 1 ] && grep -q -- "--server" "$work/err" ||
    fail "--server $value: status $status, $(cat "$work/err")"
done

[ "$failures" -eq 0 ] && echo "desktop runner and its server: all checks passed"
exit $((failures > 0))
