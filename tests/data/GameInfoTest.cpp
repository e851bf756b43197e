/*
 * Checks GameInfo's unit tables and its random unit draw against numbers written out by hand. The
 * catalogue test calls four static lookups for each table row. The endless-level tests load that
 * level, script the random numbers getNewUnit will use, and compare both the unit drawn and how
 * many numbers it took. GameInfo is one shared object, so the fixture loads the level again before
 * each test, and a test may change the odds through GameInfoTestAccess.
 */
#include "data/GameInfo.h"

#include <gtest/gtest.h>

#include <vector>

#include "data/GameInfoTestAccess.h"
#include "rules/ScriptedRandom.h"

namespace {

// One unit value and the four results expected for it. A value outside the ranges, such as 20, is
// expected to give itself plus one as next level and zero for the rest.
struct CatalogueRow {
  int unit;
  int nextLevel;
  int score;
  int power;
  int gold;
};

// Every value of the catalogue, and values around and between its ranges,
// which must read as nothing rather than as a neighbouring table entry.
const CatalogueRow kCatalogue[] = {
    {0, 1, 0, 0, 0},          {11, 12, 5, 1, 0},        {12, 13, 20, 1, 0},
    {13, 14, 100, 2, 0},      {14, 15, 300, 3, 0},      {15, 16, 1000, 5, 5},
    {16, 17, 2000, 10, 10},   {17, 18, 5000, 15, 15},   {18, 19, 10000, 20, 50},
    {19, 98, 20000, 30, 100}, {21, 22, 100, 5, 0},      {22, 23, 500, 10, 20},
    {23, 24, 3000, 20, 30},   {24, 25, 10000, 30, 50},  {25, 98, 15000, 40, 120},
    {31, 22, 0, 1, 0},        {32, 23, 0, 1, 0},        {41, 21, 20, 2, 0},
    {42, 21, 20, 2, 0},       {43, 44, 20, 0, 0},       {44, 45, 20, 0, 0},
    {51, 99, 0, 5, 0},        {52, 99, 0, 5, 0},        {53, 99, 0, 5, 0},
    {97, 98, 0, 0, 0},        {98, 99, 0, 0, 0},        {99, 100, 0, 0, 0},
    {1, 2, 0, 0, 0},          {10, 11, 0, 0, 0},        {20, 21, 0, 0, 0},
    {26, 27, 0, 0, 0},        {30, 31, 0, 0, 0},        {33, 34, 0, 0, 0},
    {40, 41, 0, 0, 0},        {45, 46, 0, 0, 0},        {50, 51, 0, 0, 0},
    {54, 55, 0, 0, 0},        {96, 97, 0, 0, 0},        {100, 101, 0, 0, 0},
};

TEST(GameInfoCatalogueTest, EveryValueHasItsNextLevelScorePowerAndGold) {
  for (const CatalogueRow& row : kCatalogue) {
    // The checks below do not stop the loop, so the trace is what ties a failed number to its
    // unit.
    SCOPED_TRACE("unit " + std::to_string(row.unit));
    const auto unit = static_cast<UnitType>(row.unit);
    EXPECT_EQ(GameInfo::getNextLevel(unit), row.nextLevel);
    EXPECT_EQ(GameInfo::getScore(unit), row.score);
    EXPECT_EQ(GameInfo::getPower(unit), row.power);
    EXPECT_EQ(GameInfo::getGold(unit), row.gold);
  }
}

class EndlessLevelTest : public ::testing::Test {
 protected:
  void SetUp() override { GameInfo::shareGameInfo()->setLevelInformation(GameInfo::kEndlessLevel); }
  // Puts an empty source in place, so that no test leaves its scripted numbers to the next one.
  void TearDown() override { engine::setRandomSource({}); }

  static UnitType draw(UnitType previous) { return GameInfo::shareGameInfo()->getNewUnit(previous); }
};

TEST_F(EndlessLevelTest, IsBuiltInWithItsOddsAndStartUnits) {
  // Stale start units of another level must not survive the switch.
  GameInfoTestAccess::levelInfo().initUnits = {{41, 3}};
  // SetUp has already loaded this level, so the stale entry is planted afterwards and the level
  // loaded a second time. Loading that merely appended would give five start units instead of
  // four.
  GameInfo::shareGameInfo()->setLevelInformation(GameInfo::kEndlessLevel);

  const LevelInfo& info = GameInfo::shareGameInfo()->getLevelInformation();
  EXPECT_EQ(info.passScore, 999999999);
  EXPECT_EQ(info.passReward, 0);
  // Thresholds are running totals out of 1000, so a unit's share is the step from the entry
  // before: 12 gets 814 - 524 = 290, and the flat run at 894 gives 15 to 32 nothing.
  const std::vector<int> thresholds(info.unitOdds, info.unitOdds + GameInfo::kOddsUnitCount);
  const std::vector<int> expectedThresholds = {524, 814, 864, 894, 894, 894, 894, 894, 894, 894, 894,
                                               894, 894, 894, 894, 894, 934, 950, 970, 1000, 1000};
  EXPECT_EQ(thresholds, expectedThresholds);
  const std::vector<int> repeats(info.unitRepeatOdds, info.unitRepeatOdds + GameInfo::kOddsUnitCount);
  const std::vector<int> expectedRepeats = {300, 150, 80, 70, 0, 0, 0, 0, 0, 0, 0,
                                            0,   0,   0,  0,  0, 100, 80, 0, 0, 0};
  EXPECT_EQ(repeats, expectedRepeats);
  ASSERT_EQ(info.initUnits.size(), 4u);
  EXPECT_EQ(info.initUnits[0], MapPoint(11, 10));
  EXPECT_EQ(info.initUnits[1], MapPoint(12, 5));
  EXPECT_EQ(info.initUnits[2], MapPoint(31, 1));
  EXPECT_EQ(info.initUnits[3], MapPoint(13, 1));
}

// Entry i of both odds arrays belongs to the unit at kOddsOrder[i], so a changed order would hand
// shares to other units.
TEST(GameInfoOddsOrderTest, ListsTheTwentyOneUnitsInTableOrder) {
  const std::vector<int> order(GameInfo::kOddsOrder, GameInfo::kOddsOrder + GameInfo::kOddsUnitCount);
  const std::vector<int> expected = {11, 12, 13, 14, 15, 16, 17, 18, 19, 21, 22,
                                     23, 24, 25, 31, 32, 41, 42, 51, 52, 53};
  EXPECT_EQ(order, expected);
}

struct DrawCase {
  int previous;
  std::vector<long> draws;
  int expected;
};

// Pairs of cases sit on both sides of a limit. After 13, a draw of 79 repeats it; 80 fails, and
// then 863 gives 13 while 864 gives 14. After 14, 894 passes over every unit whose threshold is
// also 894 and lands on 41.
TEST_F(EndlessLevelTest, NewUnitRepeatsThePreviousOrFollowsTheThresholds) {
  const DrawCase cases[] = {
      // Repeat test: a = draw % 1000 against the previous unit's repeat odds.
      {11, {299}, 11},
      {11, {1299}, 11},
      {13, {79}, 13},
      {41, {99}, 41},
      {42, {79}, 42},
      // A failed repeat test draws b and takes the first threshold above it.
      {11, {300, 0}, 11},
      {11, {300, 523}, 11},
      {11, {300, 524}, 12},
      {12, {150, 813}, 12},
      {12, {150, 814}, 13},
      {13, {80, 863}, 13},
      {13, {80, 864}, 14},
      {14, {70, 893}, 14},
      {14, {70, 894}, 41},
      {41, {100, 933}, 41},
      {41, {100, 934}, 42},
      {42, {80, 949}, 42},
      {42, {80, 950}, 51},
      {11, {999, 969}, 51},
      {11, {999, 970}, 52},
      {11, {999, 1999}, 52},
      // Units without repeat odds, and values outside the odds order, never repeat.
      {15, {0, 600}, 12},
      {52, {0, 600}, 12},
      {0, {0, 600}, 12},
      {97, {0, 600}, 12},
      {98, {0, 0}, 11},
  };
  for (const DrawCase& c : cases) {
    SCOPED_TRACE("previous " + std::to_string(c.previous) + ", first draw " + std::to_string(c.draws[0]));
    ScriptedRandom random;
    for (long value : c.draws) random.push(value);
    EXPECT_EQ(draw(static_cast<UnitType>(c.previous)), c.expected);
    // A repeat takes one number and a fresh pick two. The count catches a wrong path that still
    // ends at the right unit, as {300, 0} after 11 could.
    EXPECT_EQ(random.drawCount(), static_cast<int>(c.draws.size()));
  }
}

TEST_F(EndlessLevelTest, ShortOddsFallBackToTheFirstUnit) {
  // A level that only gives 11 a 50 % share and 12 a 30 % share.
  LevelInfo& info = GameInfoTestAccess::levelInfo();
  for (int i = 0; i < GameInfo::kOddsUnitCount; ++i) {
    // With no threshold above 800, draws from 800 to 999 match no entry, which is the case under
    // test.
    info.unitOdds[i] = i == 0 ? 500 : 800;
    info.unitRepeatOdds[i] = 0;
  }
  info.unitRepeatOdds[0] = 100;

  // After 11, the draws 100 and 800 fail the repeat test and find no threshold, so 11 comes back.
  // Unit 12 has repeat odds 0, so even a first draw of 0 does not repeat it.
  const DrawCase cases[] = {
      {11, {99}, 11},       {11, {100, 499}, 11}, {11, {100, 500}, 12},
      {11, {100, 799}, 12}, {11, {100, 800}, 11}, {12, {0, 999}, 11},
  };
  for (const DrawCase& c : cases) {
    SCOPED_TRACE("previous " + std::to_string(c.previous) + ", last draw " + std::to_string(c.draws.back()));
    ScriptedRandom random;
    for (long value : c.draws) random.push(value);
    EXPECT_EQ(draw(static_cast<UnitType>(c.previous)), c.expected);
    EXPECT_EQ(random.drawCount(), static_cast<int>(c.draws.size()));
  }
}

}  // namespace
