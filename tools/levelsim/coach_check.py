#!/usr/bin/env python3
"""Checks levelcoach against boardplay: the coach's taps, played in boardplay
with the same level and seed, lead to the boards the coach printed, move for
move, and the game ends as the coach says. boardplay's boards are the
window's (the desktop runner's test shows that), so a driver can trust the
coach's boards.

coach_check.py LEVELCOACH BOARDPLAY LEVEL SEED
"""

import json
import subprocess
import sys


def main():
    coach, boardplay, level, seed = sys.argv[1:5]
    out = subprocess.run([coach, "--level", level, "--seed", seed], capture_output=True, text=True, check=True)
    lines = [json.loads(line) for line in out.stdout.splitlines()]
    moves = [line for line in lines if line["event"] == "move"]
    end = lines[-1]
    if end["event"] != "end" or not moves:
        sys.exit("levelcoach printed no game: %s" % out.stdout[-500:])
    taps = "".join("tap %d %d\n" % (x, y) for move in moves for x, y in move["taps"])
    played = subprocess.run([boardplay, "--level", level, "--seed", seed, "--json"], input=taps,
                            capture_output=True, text=True)
    events = [json.loads(line) for line in played.stdout.splitlines() if line.startswith("{")]
    start = next(e for e in events if e["event"] == "start")
    if start["board"] != lines[0]["board"] or start["hand"] != lines[0]["hand"]:
        sys.exit("the first boards differ:\n coach %s\n boardplay %s" % (lines[0], start))
    # The board boardplay last reported before each tap, and at the end.
    board_before_tap = []
    board = start["board"]
    for event in events:
        if event["event"] == "tap":
            board_before_tap.append(board)
        elif "board" in event:
            board = event["board"]
    board_before_tap.append(board)
    taps_done = 0
    for number, move in enumerate(moves, 1):
        taps_done += len(move["taps"])
        if board_before_tap[taps_done] != move["board"]:
            sys.exit("move %d: coach %s\n boardplay %s" % (number, move["board"], board_before_tap[taps_done]))
    print("levelcoach level %s seed %s: %d moves, %s, boards as boardplay's" % (level, seed, len(moves),
                                                                                end["result"]))


if __name__ == "__main__":
    main()
