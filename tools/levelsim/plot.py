#!/usr/bin/python3
"""Draws levelsim's CSV as a chart: pass rate and moves to pass per level.

    /usr/bin/python3 tools/levelsim/plot.py greedy.csv [random.csv ...] --out levelsim.png

Each CSV file (one per policy, say) gets its own lines on the same plots; the
legend names them after their file names (without a "levelsim-" prefix). Needs matplotlib (Debian's
python3-matplotlib).
"""

import argparse
import csv
import os

import matplotlib

matplotlib.use("Agg")  # files only, no display
import matplotlib.pyplot as plt  # noqa: E402  (the backend must be chosen first)


MIN_PASSED_GAMES = 5


def read_levels(path):
    with open(path, newline="") as source:
        return [row for row in csv.DictReader(source)]


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("inputs", nargs="+", metavar="CSV", help="levelsim --csv output")
    parser.add_argument("--out", required=True, help="the PNG to write")
    options = parser.parse_args()
    inputs = options.inputs
    figure, (rates, moves) = plt.subplots(2, 1, sharex=True, figsize=(11, 7))
    for index, path in enumerate(inputs):
        rows = read_levels(path)
        name = os.path.splitext(os.path.basename(path))[0]
        if name.startswith("levelsim-"):
            name = name[len("levelsim-"):]
        colour = "C%d" % index
        levels = [int(row["level"]) for row in rows]
        rates.plot(levels, [100 * float(row["pass_rate"]) for row in rows], color=colour, marker="o",
                   label=name + " passed")
        rates.plot(levels, [100 * float(row["fail_rate"]) for row in rows], color=colour, linestyle="--",
                   label=name + " failed")
        # A median of a handful of passed games says little.
        passed = [(level, row) for level, row in zip(levels, rows)
                  if float(row["pass_rate"]) * int(row["games"]) >= MIN_PASSED_GAMES]
        if passed:
            moves.plot([level for level, _ in passed], [float(row["moves_to_pass_median"]) for _, row in passed],
                       color=colour, marker="o", label=name + " median")
            moves.plot([level for level, _ in passed], [float(row["moves_to_pass_mean"]) for _, row in passed],
                       color=colour, linestyle=":", label=name + " mean")
    rates.set_ylabel("games (%)")
    rates.set_ylim(0, 105)
    rates.set_title("Pass and fail rate per level")
    rates.grid(True, alpha=0.3)
    rates.legend(loc="upper left", bbox_to_anchor=(1.01, 1.0), fontsize="small")
    moves.set_ylabel("moves")
    moves.set_title("Moves to pass (levels with at least %d passed games)" % MIN_PASSED_GAMES)
    moves.set_xlabel("level")
    moves.grid(True, alpha=0.3)
    moves.legend(loc="upper left", bbox_to_anchor=(1.01, 1.0), fontsize="small")
    all_levels = sorted({int(row["level"]) for path in inputs for row in read_levels(path)})
    moves.set_xticks(all_levels)
    figure.tight_layout()
    figure.savefig(options.out, dpi=100)


if __name__ == "__main__":
    main()
