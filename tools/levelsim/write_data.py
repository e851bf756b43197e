#!/usr/bin/python3
"""Writes the story levels (level.ini) and the side tasks (task.ini).

The committed files in Resources/ are what the game reads; this script is how
they were made, so a change of the curve is one edit here and one run:

    /usr/bin/python3 tools/levelsim/write_data.py            # into Resources/
    /usr/bin/python3 tools/levelsim/write_data.py --out DIR  # try a variant
    /usr/bin/python3 tools/levelsim/write_data.py --out DIR --endless-pass
        (every pass score out of reach: levelsim --trace then shows how far a
        player gets, for calibrate.py)

Both files are in the byte format the game's reader insists on: a UTF-8 byte
order mark, CR LF after every line, "key=value" with nothing around '='.
"""

import argparse
import os

# The order of the 21 unit_<i> entries of a level.
ODDS_ORDER = [11, 12, 13, 14, 15, 16, 17, 18, 19, 21, 22, 23, 24, 25, 31, 32, 41, 42, 51, 52, 53]

FIRST_STORY, LAST_STORY = 3, 27
OUT_OF_REACH = 999999999

# The story curve. Every share and repeat chance is a straight line between the
# levels named in its table, and absent before the first of them; start units
# come in steps (each holds until the next). Each level asks something of its
# own: two stones on the start board at 4; Generals, the ruby and a General
# at the start at 5; the hammer and four stones at 6; Taoists, a 13 at the
# start and a second General at 7; a Taoist at the start and 14s in the hand
# at 8; seven stones at 9; a third General at 10; a 14 at the start and eight
# stones at 11; a second 13 and fewer stones (with a tighter pass score) at
# 12; and on: the start board fills with stones up to level 13, then with
# enemies, 14s and 15s instead. Enemies, their repeats and the 13s and 14s
# grow, the tools and the 12 shrink. Pass scores are what calibrate.py
# proposes for TARGET_PASS_RATES from a trace of the lookahead player (400
# games a level, every pass score out of reach), with the moves a passed game
# takes held to about 60 at level 3 and 3 more a level; rewards follow the
# level and its target pass rate.
# The pass rates the curve aims at for levelsim's lookahead player: nearly
# every game passes level 3, about a quarter pass level 27, and after some
# hard levels comes a breather (8, 12, 17, 21, 25) that passes more often
# than the level before it. calibrate.py reads them as its default targets.
TARGET_PASS_RATES = {
    3: 0.995, 4: 0.99, 5: 0.985, 6: 0.975, 7: 0.96, 8: 0.94, 9: 0.91, 10: 0.87, 11: 0.82, 12: 0.88,
    13: 0.80, 14: 0.74, 15: 0.68, 16: 0.62, 17: 0.69, 18: 0.60, 19: 0.53, 20: 0.47, 21: 0.54,
    22: 0.45, 23: 0.39, 24: 0.33, 25: 0.38, 26: 0.31, 27: 0.25,
}
PASS_SCORES = {
    3: 3100, 4: 3500, 5: 4800, 6: 5600, 7: 6300, 8: 8300, 9: 9300, 10: 10700, 11: 11000, 12: 10000,
    13: 9000, 14: 11700, 15: 13300, 16: 12200, 17: 11400, 18: 11700, 19: 13600, 20: 12500, 21: 11800,
    22: 10000, 23: 11800, 24: 12900, 25: 11200, 26: 12500, 27: 13200,
}
# Own per-mille share of the next unit; the 11 takes what is left.
SHARES = {
    12: {3: 330, 27: 260},
    13: {3: 30, 5: 60, 27: 90},
    14: {8: 15, 27: 35},
    41: {5: 50, 9: 90, 27: 110},
    42: {7: 30, 12: 60, 27: 65},
    51: {5: 20, 27: 6},
    52: {6: 20, 27: 8},
    31: {6: 20, 27: 40},
}
# Per-mille chance that the next unit repeats the one before.
REPEATS = {
    11: {3: 150, 27: 240},
    12: {3: 80, 27: 120},
    41: {6: 80, 27: 180},
    42: {8: 60, 27: 140},
}
# Start units: how many of each unit stand on the board at the start, from
# the level named on (a step, not a line).
START = {
    11: {3: 4, 16: 5, 22: 4, 23: 3},
    12: {3: 2, 21: 3},
    13: {7: 1, 12: 2},
    14: {11: 1, 18: 2},
    15: {16: 1, 22: 2},
    41: {5: 1, 7: 2, 10: 3, 22: 4},
    42: {8: 1, 13: 2, 20: 3},
    31: {4: 2, 5: 3, 6: 4, 7: 5, 8: 6, 9: 7, 11: 8, 12: 7, 13: 8, 14: 6, 16: 5, 23: 6},
}


def ramp(knots, level):
    """The straight line through the knots at `level`, 0 before the first knot
    and the last value after the last one."""
    points = sorted(knots.items())
    if level < points[0][0]:
        return 0
    for (left, low), (right, high) in zip(points, points[1:]):
        if left <= level <= right:
            return int(round(low + (high - low) * (level - left) / (right - left)))
    return points[-1][1]


def step(steps, level):
    """The value of the last step at or below `level`, 0 before the first."""
    reached = [first for first in steps if first <= level]
    return steps[max(reached)] if reached else 0


def story_level(level):
    """(pass score, reward, own shares, repeat odds, start units) of a story level."""
    shares = {unit: ramp(knots, level) for unit, knots in SHARES.items()}
    repeats = {unit: ramp(knots, level) for unit, knots in REPEATS.items()}
    start = [(unit, step(steps, level)) for unit, steps in START.items()]
    return (PASS_SCORES[level], pass_reward(level), shares, repeats, [entry for entry in start if entry[1] > 0])


def pass_reward(level):
    """Gold for passing: 100 at level 3, 10 more each level, and more again
    the fewer games the level's target lets pass (a breather pays less than
    the hard level before it)."""
    step = level - FIRST_STORY
    return int(round((100 + 10 * step) / TARGET_PASS_RATES[level] ** 0.5 / 5.0)) * 5


# The tutorial: its first units come from a preset stack, then from these
# odds; it never ends, so its pass score only has to be out of reach.
TUTORIAL = (OUT_OF_REACH, 0, {12: 330, 13: 20}, {11: 150, 12: 80}, [])


def level_entries(row):
    """The level's keys in file order."""
    pass_score, reward, shares, repeats, start = row
    own = dict(shares)
    own[11] = 1000 - sum(own.values())
    assert own[11] > 0, row
    entries = [("passScore", pass_score), ("passReward", reward)]
    for index, unit in enumerate(ODDS_ORDER):
        entries.append(("unit_%d" % index, "{%d,%d}" % (own.get(unit, 0), repeats.get(unit, 0))))
    entries.append(("init_num", len(start)))
    for index, (unit, count) in enumerate(start):
        entries.append(("init_%d" % index, "{%d,%d}" % (unit, count)))
    return entries


def level_file(out_of_reach):
    lines = ["; Story levels 3-27 and the tutorial (0): pass score, pass reward in gold, then",
             "; unit_0..unit_20 = {own per-mille share of the next unit, per-mille chance it",
             "; repeats the previous unit} for 11-19, 21-25, 31, 32, 41, 42, 51, 52, 53, and the",
             "; start units init_<i> = {unit,count}. Made by tools/levelsim/write_data.py and tuned",
             "; with tools/levelsim (its RESULTS.md has the figures)."]
    rows = [(0, TUTORIAL)] + [(level, story_level(level)) for level in range(FIRST_STORY, LAST_STORY + 1)]
    for level, row in rows:
        if out_of_reach:
            row = (OUT_OF_REACH,) + row[1:]
        lines.append("[level%d]" % level)
        lines.extend("%s=%s" % entry for entry in level_entries(row))
    return lines


# Tasks. Type 1: make N units by merging over the level. Type 2: have N units
# on the board at once. Type 3: merge at least N units in one merge. Type 4: a
# placed unit merges exactly N times in one move (a chain). Each entry is
# (unit, need, gold, copies): the draw picks a variant uniformly, so copies
# weight a task. Section 1 opens every story level, from 3 up, so each of its
# tasks is within reach of a level-3 game of about 50 moves; section 2 opens
# the endless level, and its types 1 and 2 also replace done tasks in the
# story levels, so they ask more but stay within reach of level 3 as well;
# its types 3 and 4 come up only in the endless level and may ask more still.
# Gold follows how often the greedy player of levelsim, which ignores tasks,
# completes a task in level 3 (the endless level for the endless-only ones):
# 10 when nearly always, up to 40-50 when about half the time.
STORY_TASKS = {
    1: [(12, 3, 10, 1), (12, 4, 10, 1), (12, 5, 10, 1), (12, 6, 10, 1), (12, 7, 15, 2), (12, 8, 15, 2),
        (12, 9, 20, 2), (12, 10, 30, 2), (13, 1, 10, 1), (13, 2, 10, 1), (13, 3, 10, 2), (13, 4, 10, 1),
        (13, 5, 15, 2), (13, 6, 15, 2), (13, 7, 20, 2), (13, 8, 30, 2), (14, 1, 15, 2), (14, 2, 30, 3)],
    2: [(11, 3, 10, 2), (11, 4, 20, 4), (12, 3, 10, 2), (12, 4, 15, 4), (12, 5, 40, 2), (13, 2, 10, 1),
        (13, 3, 15, 3), (13, 4, 20, 4), (13, 5, 30, 4), (14, 2, 30, 4)],
    3: [(11, 3, 10, 2), (11, 4, 40, 5), (12, 3, 10, 2), (12, 4, 30, 5), (13, 3, 15, 4)],
    4: [(11, 1, 10, 1), (11, 2, 35, 3), (12, 1, 10, 2), (12, 2, 25, 3), (13, 1, 35, 2)],
}
ENDLESS_TASKS = {
    1: [(12, 8, 15, 3), (12, 9, 20, 3), (12, 10, 30, 4), (13, 4, 15, 3), (13, 5, 15, 3), (13, 6, 20, 3),
        (13, 7, 25, 3), (13, 8, 30, 3), (14, 1, 20, 3), (14, 2, 35, 3)],
    2: [(11, 4, 20, 5), (12, 4, 15, 5), (12, 5, 40, 5), (13, 3, 15, 5), (13, 4, 20, 5), (13, 5, 30, 5),
        (14, 2, 35, 5)],
    3: [(11, 4, 15, 3), (11, 5, 30, 3), (12, 4, 20, 3), (13, 3, 10, 3), (13, 4, 25, 3), (14, 3, 20, 3)],
    4: [(11, 1, 10, 1), (11, 2, 20, 2), (12, 2, 20, 2), (13, 1, 15, 2), (13, 2, 50, 2), (14, 1, 25, 2)],
}
VARIANTS = {1: (30, 30, 18, 11), 2: (31, 35, 18, 11)}


def expand(tasks):
    """(unit, need, gold) per variant, in order, each entry as often as its copies."""
    return [(unit, need, gold) for unit, need, gold, copies in tasks for _ in range(copies)]


def task_file():
    lines = ["; Side tasks: section 1 for the story levels, 2 for the endless level (and the",
             "; replacement of done type 1 and 2 tasks). <type>_U<n> is the unit, <type>_N<n> the",
             "; number to reach, <type>_W<n> the gold. Types: 1 make N units by merging, 2 have N",
             "; on the board at once, 3 merge at least N in one merge, 4 a placed unit merges",
             "; exactly N times. Made by tools/levelsim/write_data.py; levelsim --tasks checks them."]
    for section, tasks in ((1, STORY_TASKS), (2, ENDLESS_TASKS)):
        lines.append("[%d]" % section)
        for task_type in range(1, 5):
            variants = expand(tasks[task_type])
            assert len(variants) == VARIANTS[section][task_type - 1], (section, task_type, len(variants))
            for number, (unit, need, gold) in enumerate(variants, start=1):
                lines.append("%d_U%d=%d" % (task_type, number, unit))
                lines.append("%d_N%d=%d" % (task_type, number, need))
                lines.append("%d_W%d=%d" % (task_type, number, gold))
    return lines


def write(path, lines):
    with open(path, "wb") as out:
        out.write(b"\xef\xbb\xbf" + "".join(line + "\r\n" for line in lines).encode("utf-8"))


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--out", default=os.path.join(here, "..", "..", "Resources"),
                        help="folder to write level.ini and task.ini to (default: Resources/)")
    parser.add_argument("--endless-pass", action="store_true",
                        help="put every pass score out of reach (for calibration)")
    options = parser.parse_args()
    os.makedirs(options.out, exist_ok=True)
    write(os.path.join(options.out, "level.ini"), level_file(options.endless_pass))
    write(os.path.join(options.out, "task.ini"), task_file())


if __name__ == "__main__":
    main()
