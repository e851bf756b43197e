#!/usr/bin/python3
"""Proposes pass scores from a levelsim trace.

Play the levels with every pass score out of reach and keep the trace:

    /usr/bin/python3 tools/levelsim/write_data.py --out /tmp/cal --endless-pass
    levelsim --data /tmp/cal --policy lookahead --games 400 --jobs 4 --max-moves 150 \
        --trace /tmp/cal/trace.csv
    /usr/bin/python3 tools/levelsim/calibrate.py /tmp/cal/trace.csv [--targets LIST]

(150 moves are enough while --longest holds every level below them.) The
shipped pass scores are this run's proposals, so a change of the level mix is
one more run of the three commands and the pass scores copied into
write_data.py; levelsim with the real pass scores then lands within a few
points of the targets, as the passing move itself is chosen a little
differently.

A game ends where its board filled up, so for any pass score S the share of
games whose score reached S is the pass rate S would have, and the move where
it got there is its moves to pass. For each level this prints the pass score
that gives the target pass rate (--targets) unless its passed games would take
more moves than --longest allows (then the highest pass score within it), and
what the pass scores of the level file give.
"""

import argparse
import bisect
import csv
import statistics
import sys


def read_trace(path):
    games = {}
    with open(path, newline="") as source:
        for row in csv.DictReader(source):
            scores = [int(value) for value in row["scores"].split()] if row["scores"] else []
            games.setdefault(int(row["level"]), []).append(scores)
    return games


def moves_to_reach(scores, target):
    """The move (1-based) at which the score first reached target, or None."""
    best = 0
    for move, score in enumerate(scores, start=1):
        best = max(best, score)
        if best >= target:
            return move
    return None


def outcome(games, target):
    moves = [m for m in (moves_to_reach(scores, target) for scores in games) if m is not None]
    rate = len(moves) / len(games)
    return rate, (statistics.median(moves) if moves else None)


def score_for_rate(games, rate):
    """The highest score that the given share of games reached."""
    peaks = sorted(max(scores) if scores else 0 for scores in games)
    index = min(len(peaks) - 1, max(0, int(round((1.0 - rate) * len(peaks)))))
    return peaks[index]


def longest_within(games, highest, limit, step):
    """The highest score up to `highest` (in steps of `step`) whose passed
    games took at most `limit` moves at the median: a level whose board
    seldom fills would otherwise be as long as the trace."""
    low, high = step, highest
    while low < high:
        middle = (low + high + step) // (2 * step) * step
        if middle <= low:
            break
        _, moves = outcome(games, middle)
        if moves is not None and moves <= limit:
            low = middle
        else:
            high = middle - step
    return low


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("trace")
    parser.add_argument("--targets", default=None,
                        help="pass rates wanted, level:rate, a straight line between them "
                             "(default: write_data.py's TARGET_PASS_RATES)")
    parser.add_argument("--round", type=int, default=100, help="round proposals to this step")
    parser.add_argument("--longest", default="60:3",
                        help="BASE:SLOPE: the median moves to pass of a proposal stay within BASE + SLOPE x "
                             "(level - 3) (default 60:3)")
    options = parser.parse_args()

    games = read_trace(options.trace)
    levels = sorted(games)
    sys.path.insert(0, __file__.rsplit("/", 1)[0])
    import write_data  # the pass scores now in the level file, and its straight lines
    if options.targets:
        targets = {int(level): int(float(rate) * 1000) for level, rate in
                   (item.split(":") for item in options.targets.split(","))}
    else:
        targets = {level: int(rate * 1000) for level, rate in write_data.TARGET_PASS_RATES.items()}

    print("| level | games | peak score p50 | moves played p50 | target | proposed pass | its moves p50 "
          "| file pass | its rate | its moves p50 |")
    print("|---:|---:|---:|---:|---:|---:|---:|---:|---:|---:|")
    for level in levels:
        level_games = games[level]
        target = write_data.ramp(targets, level) / 1000.0
        proposed = score_for_rate(level_games, target)
        proposed = max(options.round, proposed // options.round * options.round)
        base, slope = (float(part) for part in options.longest.split(":"))
        proposed = longest_within(level_games, proposed, base + slope * (level - 3), options.round)
        _, proposed_moves = outcome(level_games, proposed)
        peaks = [max(scores) if scores else 0 for scores in level_games]
        played = [len(scores) for scores in level_games]
        file_pass = write_data.PASS_SCORES.get(level)
        file_rate, file_moves = outcome(level_games, file_pass) if file_pass else (None, None)
        print("| %d | %d | %d | %d | %.0f%% | %d | %s | %s | %s | %s |" % (
            level, len(level_games), statistics.median(peaks), statistics.median(played), target * 100,
            proposed, proposed_moves, file_pass, "-" if file_rate is None else "%.0f%%" % (file_rate * 100),
            file_moves))


if __name__ == "__main__":
    main()
