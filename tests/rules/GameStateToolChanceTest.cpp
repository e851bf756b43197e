/*
 * Drives setNewUnit with scripted or seeded draws and checks when it puts a ruby or a hammer in
 * the hand. A check runs at 8 and at 3 free cells, with a separate divisor for each count that
 * doubles after its check whether or not a tool came. The scripted tests set board, hand and
 * divisors, feed the draws and read back the hand and the divisors. The last test drops the script
 * and measures the same odds over many levels of a fixed seed.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "rules/BoardFixture.h"

namespace {

using GameStateToolChanceTest = BoardTest;

// Covers the two units a check can give; a staff does not count as a tool here.
bool isTool(UnitType unit) { return unit == UNIT_RUBY || unit == UNIT_HAMMER; }

// The draws are used in order: first the tool check, then ruby or hammer by parity if it passes,
// or the repeat test and the level's odds if it fails. Where no check runs, only the last two are
// drawn.
struct ChanceCase {
  const char* name;
  int freeCells;
  int chance8Before;
  int chance3Before;
  std::vector<long> draws;
  UnitType expected;
  int chance8After;
  int chance3After;
};

// At 8 free cells a tool comes when the draw is divisible by the doubled divisor; at 3 when the
// draw modulo three times the old divisor is 0 or 1. With divisor 2, draw 4 passes at 8 cells (4
// mod 4 = 0); draw 7 passes at 3 cells (7 mod 6 = 1) and draw 3 fails.
TEST_F(GameStateToolChanceTest, ToolChecksAtEightAndThreeFreeCells) {
  // Without a tool the hand follows 11 with the level's odds: 999 fails the
  // repeat test and 600 gives 12.
  const ChanceCase cases[] = {
      {"8 free, first check, even draw: odd parity gives a ruby", 8, 1, 1, {2, 3}, UNIT_RUBY, 2, 1},
      {"8 free, first check, even draw: even parity gives a hammer", 8, 1, 1, {2, 4}, UNIT_HAMMER, 2, 1},
      {"8 free, first check, odd draw: no tool", 8, 1, 1, {1, 999, 600}, UNIT_MAIN_2, 2, 1},
      {"8 free, second check, 2 mod 4: no tool", 8, 2, 1, {2, 999, 600}, UNIT_MAIN_2, 4, 1},
      {"8 free, second check, 4 mod 4: tool", 8, 2, 1, {4, 5}, UNIT_RUBY, 4, 1},
      {"8 free, fourth check, 8 mod 16: no tool", 8, 8, 1, {8, 999, 600}, UNIT_MAIN_2, 16, 1},
      {"3 free, first check, 0 mod 3: tool", 3, 1, 1, {3, 5}, UNIT_RUBY, 1, 2},
      {"3 free, first check, 1 mod 3: tool", 3, 1, 1, {4, 6}, UNIT_HAMMER, 1, 2},
      {"3 free, first check, 2 mod 3: no tool", 3, 1, 1, {5, 999, 600}, UNIT_MAIN_2, 1, 2},
      {"3 free, second check, 1 mod 6: tool", 3, 1, 2, {7, 9}, UNIT_RUBY, 1, 4},
      {"3 free, second check, 6 mod 6: tool", 3, 1, 2, {6, 8}, UNIT_HAMMER, 1, 4},
      {"3 free, second check, 3 mod 6: no tool", 3, 1, 2, {3, 999, 600}, UNIT_MAIN_2, 1, 4},
      {"3 free, third check, 13 mod 12: tool", 3, 1, 4, {13, 1}, UNIT_RUBY, 1, 8},
      {"7 free: no check", 7, 1, 1, {999, 600}, UNIT_MAIN_2, 1, 1},
      {"9 free: no check", 9, 2, 2, {999, 600}, UNIT_MAIN_2, 2, 2},
      {"4 free: no check", 4, 1, 1, {999, 600}, UNIT_MAIN_2, 1, 1},
      {"2 free: no check", 2, 1, 1, {999, 600}, UNIT_MAIN_2, 1, 1},
  };
  for (const ChanceCase& c : cases) {
    SCOPED_TRACE(c.name);
    const std::unique_ptr<GameState> freshEngine = Access::create();
    GameState& fresh = *freshEngine;
    Access::setBoard(fresh, boardtest::pictureWithFreeCells(c.freeCells));
    Access::hand(fresh) = UNIT_MAIN_1;
    Access::toolChance8(fresh) = c.chance8Before;
    Access::toolChance3(fresh) = c.chance3Before;
    ScriptedRandom random;
    for (long value : c.draws) random.push(value);

    fresh.setNewUnit();

    EXPECT_EQ(fresh.getNewUnit(), c.expected);
    EXPECT_EQ(Access::toolChance8(fresh), c.chance8After);
    EXPECT_EQ(Access::toolChance3(fresh), c.chance3After);
    // The exact count shows that no draw is skipped or added: 2 with a tool or without a check, 3
    // after a failed check.
    EXPECT_EQ(random.drawCount(), static_cast<int>(c.draws.size()));
  }
}

TEST_F(GameStateToolChanceTest, FreeCellsAreCountedOnTheWorkingBoard) {
  setBoard(boardtest::pictureWithFreeCells(9));
  // The two boards disagree: 9 free cells would run no check, 8 run one. Draw 2 passes it and the
  // odd 3 gives a ruby, so the ruby shows which board was counted.
  Access::setWorkingBoard(state(), boardtest::pictureWithFreeCells(8));
  setHand(UNIT_MAIN_1);
  ScriptedRandom random{2, 3};
  state().setNewUnit();
  EXPECT_EQ(state().getNewUnit(), UNIT_RUBY);
}

// The largest power of two an int holds; one more doubling would overflow.
constexpr int kChanceCap = 1 << 30;

TEST_F(GameStateToolChanceTest, DivisorsStopDoublingAtTheCap) {
  for (int freeCells : {8, 3}) {
    SCOPED_TRACE(std::to_string(freeCells) + " free cells");
    const std::unique_ptr<GameState> freshEngine = Access::create();
    GameState& fresh = *freshEngine;
    Access::setBoard(fresh, boardtest::pictureWithFreeCells(freeCells));
    // A reference into the engine, so it shows the new value after each setNewUnit.
    int& divisor = freeCells == 8 ? Access::toolChance8(fresh) : Access::toolChance3(fresh);
    // A constant 2 gives no tool once the divisor passes 2, so the checks go on.
    ScriptedRandom random;
    random.setFallback(2);
    int previous = divisor;
    for (int check = 0; check < 100; ++check) {
      // Put back because a check may have left a tool in the hand; at 8 cells the first draw does
      // (2 mod 2 = 0).
      Access::hand(fresh) = UNIT_MAIN_1;
      fresh.setNewUnit();
      ASSERT_GE(divisor, previous) << "check " << check;
      ASSERT_LE(divisor, kChanceCap) << "check " << check;
      previous = divisor;
    }
    // From 1 it takes 30 doublings to get here, so the other 70 checks show that the divisor
    // stays.
    EXPECT_EQ(divisor, kChanceCap);
  }
}

struct CappedCase {
  int freeCells;
  long draw;
  bool tool;
};

// At the cap the doubled divisor stays 2^30, so at 8 cells the draw cap passes and cap / 2 fails.
// At 3 cells the modulus is 3 * 2^30, which does not fit an int; wrapped to 32 bits it would be
// -2^30, and the draw cap would pass when it must fail.
TEST_F(GameStateToolChanceTest, CappedDivisorsKeepTheChanceFormula) {
  const long cap = kChanceCap;
  const CappedCase cases[] = {
      {8, cap, true},          {8, 2 * cap, true},       {8, cap + 1, false},
      {8, cap / 2, false},     {3, 3 * cap, true},       {3, 3 * cap + 1, true},
      {3, 1, true},            {3, 0, true},             {3, cap, false},
      {3, 2 * cap, false},     {3, 2147483647L, false},  {3, 3 * cap + 2, false},
  };
  for (const CappedCase& c : cases) {
    SCOPED_TRACE(std::to_string(c.freeCells) + " free cells, draw " + std::to_string(c.draw));
    const std::unique_ptr<GameState> freshEngine = Access::create();
    GameState& fresh = *freshEngine;
    Access::setBoard(fresh, boardtest::pictureWithFreeCells(c.freeCells));
    Access::hand(fresh) = UNIT_MAIN_1;
    Access::toolChance8(fresh) = kChanceCap;
    Access::toolChance3(fresh) = kChanceCap;
    // After a failed check 999 fails the repeat test and 0 picks the unit; after a passed one 999
    // is the parity draw and gives a ruby.
    ScriptedRandom random{c.draw, 999, 0};

    fresh.setNewUnit();

    EXPECT_EQ(isTool(fresh.getNewUnit()), c.tool) << fresh.getNewUnit();
    EXPECT_EQ(Access::toolChance8(fresh), kChanceCap);
    EXPECT_EQ(Access::toolChance3(fresh), kChanceCap);
  }
}

struct ToolShare {
  double first;
  double second;
};

/// Plays many fresh levels on the real generator, each with two tool checks
/// at `freeCells` free cells, and returns how often each check gave a tool.
ToolShare measureToolShare(int freeCells, int levels) {
  using Access = GameStateTestAccess;
  const std::unique_ptr<GameState> stateEngine = Access::create();
  GameState& state = *stateEngine;
  Access::setBoard(state, boardtest::pictureWithFreeCells(freeCells));
  int firstTools = 0;
  int secondTools = 0;
  // One engine serves all levels: resetting the divisors and the hand starts a level afresh, as
  // long as setNewUnit keeps the number of free cells.
  for (int level = 0; level < levels; ++level) {
    Access::toolChance8(state) = 1;
    Access::toolChance3(state) = 1;
    Access::hand(state) = UNIT_MAIN_1;
    state.setNewUnit();
    firstTools += isTool(state.getNewUnit()) ? 1 : 0;
    Access::hand(state) = UNIT_MAIN_1;
    state.setNewUnit();
    secondTools += isTool(state.getNewUnit()) ? 1 : 0;
  }
  return {static_cast<double>(firstTools) / levels, static_cast<double>(secondTools) / levels};
}

TEST_F(GameStateToolChanceTest, ToolOddsOverManyLevelsOfAFixedSeed) {
  // The seed is fixed, so the shares are too; the margin is five standard
  // deviations of 4000 levels, wide enough for any faithful order of draws.
  constexpr int kLevels = 4000;
  // For a share of 1/2 one deviation is sqrt(0.25 / 4000), about 0.0079, and five make about 0.04.
  constexpr double kMargin = 0.04;
  // Only 11s come from the level's odds, so every tool is the check's.
  LevelInfo& odds = GameInfoTestAccess::levelInfo();
  for (int i = 0; i < GameInfo::kOddsUnitCount; ++i) {
    odds.unitOdds[i] = 1000;
    odds.unitRepeatOdds[i] = 0;
  }
  GameInfo::shareGameInfo();  // seeds from the clock on first use; reseed after it
  // Both measurements draw from this one stream, so the second starts where the first stopped.
  engine::seedRandom(12345);

  const ToolShare eight = measureToolShare(8, kLevels);
  EXPECT_NEAR(eight.first, 1.0 / 2, kMargin);
  EXPECT_NEAR(eight.second, 1.0 / 4, kMargin);

  const ToolShare three = measureToolShare(3, kLevels);
  EXPECT_NEAR(three.first, 2.0 / 3, kMargin);
  EXPECT_NEAR(three.second, 1.0 / 3, kMargin);
}

}  // namespace
