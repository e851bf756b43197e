#!/bin/sh
# Plays the shipped levels with both players and writes RESULTS.md beside this
# script, and the chart and CSV files into the build folder:
#   tools/levelsim/make_results.sh BUILD_FOLDER
# (BUILD_FOLDER holds tools/levelsim/levelsim; the chart is BUILD_FOLDER/levelsim.png).
set -eu
build=${1:?usage: make_results.sh BUILD_FOLDER}
here=$(cd "$(dirname "$0")" && pwd)
sim=$build/tools/levelsim/levelsim
games=200

"$sim" --games $games --quiet --markdown "$build/levelsim-greedy.md" --csv "$build/levelsim-greedy.csv"
"$sim" --games $games --quiet --policy random --markdown "$build/levelsim-random.md" --csv "$build/levelsim-random.csv"
"$sim" --levels 2-27 --games $games --quiet --tasks "$build/levelsim-tasks.md"
/usr/bin/python3 "$here/plot.py" "$build/levelsim-greedy.csv" "$build/levelsim-random.csv" --out "$build/levelsim.png"

{
cat <<'EOF'
# Level tuning results

What `levelsim` reports for the shipped `Resources/level.ini` and `Resources/task.ini`. Every game is
seeded (from the base seed, the level and the game's number) and runs through the real rules engine as the
game screen drives it: two taps per placement, the storage and jewel boxes by taps, the enemy turns after
each commit. A game ends when the level is passed, when the board fills up (failed), or after the move
limit (neither). "Final score" is the score when the game ended, so a level that is mostly passed shows
scores just above its pass score.

Players:
- `greedy`: previews the hand on every cell and takes the best by move score, then room left, pairs a later
  unit can complete and enemies kept out of open ground; keeps a useless tool or an enemy with no pocket to
  fall into in the storage and plays a stored unit when it is worth more; opens jewel boxes when the board
  gets tight. It ignores the tasks.
- `random`: the hand on a random cell it can go to; no storage, no boxes.

Made by `tools/levelsim/make_results.sh BUILD_FOLDER` after a build, which also draws
`BUILD_FOLDER/levelsim.png` (pass rate and moves to pass per level, both players) with `plot.py`. The level
and task files come from `write_data.py`; `calibrate.py` proposes pass scores for wanted pass rates from a
`--trace` of games played with every pass score out of reach (see its help).

## Levels, greedy player

EOF
cat "$build/levelsim-greedy.md"
cat <<'EOF'

## Levels, random player

EOF
cat "$build/levelsim-random.md"
cat <<'EOF'

## Tasks

Every variant the task draw can pick, with how often the greedy player completed it before its game ended:
in the story level where that happened least often (the level in brackets), on average over levels 3-27,
and in the endless level (2). Section 1 opens the story levels and replaces done tasks of types 3 and 4
everywhere; section 2 opens the endless level and replaces done tasks of types 1 and 2 everywhere.

EOF
cat "$build/levelsim-tasks.md"
} > "$here/RESULTS.md"
