#!/bin/sh
# Plays the shipped levels with the three players and writes RESULTS.md beside
# this script, and the chart and CSV files into the build folder:
#   tools/levelsim/make_results.sh BUILD_FOLDER
# (BUILD_FOLDER holds tools/levelsim/levelsim; the chart is BUILD_FOLDER/levelsim.png).
# LEVELSIM_JOBS sets the worker processes (default 4); the figures do not depend on it.
set -eu
build=${1:?usage: make_results.sh BUILD_FOLDER}
here=$(cd "$(dirname "$0")" && pwd)
sim=$build/tools/levelsim/levelsim
jobs=${LEVELSIM_JOBS:-4}
games=400
endless_games=200

for policy in lookahead greedy random; do
  "$sim" --games $games --jobs "$jobs" --quiet --policy $policy \
    --markdown "$build/levelsim-$policy.md" --csv "$build/levelsim-$policy.csv"
  "$sim" --levels 2 --games $endless_games --jobs "$jobs" --quiet --policy $policy \
    --csv "$build/levelsim-endless-$policy.csv"
done
"$sim" --levels 2-27 --games $games --jobs "$jobs" --quiet --policy lookahead --tasks "$build/levelsim-tasks.md"
/usr/bin/python3 "$here/plot.py" "$build/levelsim-lookahead.csv" "$build/levelsim-greedy.csv" \
  "$build/levelsim-random.csv" --out "$build/levelsim.png"

# The endless level's row of each player: mean moves, mean score, score per 1,000 moves.
endless_row() {
  awk -F, -v policy="$1" 'NR == 2 {
    printf "| %s | %d | %.0f | %.0f | %d / %d / %d | %.0f |\n", policy, $4, $13, $14, $10, $11, $12, $15
  }' "$build/levelsim-endless-$1.csv"
}

{
cat <<'EOF_TEXT'
# Level tuning results

What `levelsim` reports for the shipped `Resources/level.ini` and `Resources/task.ini`. Every game is
seeded and runs through the real rules engine as the game screen drives it: two taps per placement, the
storage and jewel boxes by taps, the enemy turns after each commit. A game ends when the level is passed,
when the board fills up (failed), or after the move limit (neither). "Final score" is the score when the
game ended, so a level that is mostly passed shows scores just above its pass score.

Seeds: base seed 1; game g (0-based) of level L is seeded with (100 + L) x 1,000,000 + g, so game g of a
level is the same game for every player and every run, whichever levels are played with it and however
many processes (`--jobs`) play them.

Players:
- `lookahead`: plans two moves deep on a copy of the board. Every legal tap of the hand, and of the stored
  unit swapped in, is judged as the rules judge it; the eight most promising are followed by the enemies'
  turn (played with the player's own generator, so the game's draws stay the game's) and by every unit
  the next draw can bring, weighted by its chance from the level's odds (tools at 8 and 3 free cells
  included), each met with its best answer. A position counts its score, free cells (dearer as the board
  fills), pairs one more unit would merge, live enemies (Generals dearer with free sides), and what the
  storage holds (a hammer or ruby kept for later, room left). An empty storage takes the hand when the
  draw this buys is worth more than the best play of the hand. It ignores the tasks.
- `greedy`: previews the hand on every cell and takes the best by move score, then room left, pairs a later
  unit can complete and enemies kept out of open ground; keeps a useless tool or an enemy with no pocket to
  fall into in the storage and plays a stored unit when it is worth more; opens jewel boxes when the board
  gets tight. It ignores the tasks.
- `random`: the hand on a random cell it can go to; no storage, no boxes.

Made by `tools/levelsim/make_results.sh BUILD_FOLDER` after a build, which also draws
`BUILD_FOLDER/levelsim.png` (pass rate per level of the three players on one plot, and moves to pass) with
`plot.py`. The level and task files come from `write_data.py`; `calibrate.py` proposes pass scores for
wanted pass rates from a `--trace` of games played with every pass score out of reach (see its help).

## The endless level

Level 2 never passes; a game runs until the board fills up or for 1,000 moves. Score per 1,000 moves is
the score of all games over all their moves.

EOF_TEXT
echo "Each player: $endless_games games, seed 1, at most 1000 moves a game."
echo
echo "| player | games | mean moves | mean final score | final score p10 / p50 / p90 | score per 1,000 moves |"
echo "|---|---:|---:|---:|---:|---:|"
endless_row lookahead
endless_row greedy
endless_row random
cat <<'EOF_TEXT'

## Levels, lookahead player

EOF_TEXT
cat "$build/levelsim-lookahead.md"
cat <<'EOF_TEXT'

## Levels, greedy player

EOF_TEXT
cat "$build/levelsim-greedy.md"
cat <<'EOF_TEXT'

## Levels, random player

EOF_TEXT
cat "$build/levelsim-random.md"
cat <<'EOF_TEXT'

## Tasks

Every variant the task draw can pick, with how often the lookahead player completed it before its game
ended: in the story level where that happened least often (the level in brackets), on average over levels
3-27, and in the endless level (2). Section 1 opens the story levels and replaces done tasks of types 3 and
4 everywhere; section 2 opens the endless level and replaces done tasks of types 1 and 2 everywhere. The
player ignores the tasks and a task does not change the play, so every game tells whether each variant
would have been reached had the draw picked it. The second table gives, per level, the variant that level
can draw which was reached least often.

EOF_TEXT
cat "$build/levelsim-tasks.md"
} > "$here/RESULTS.md"
