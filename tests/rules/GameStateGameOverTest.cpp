/*
 * Decides when a level counts as still running (0), passed (1) or failed (2), and what a pass pays
 * in gold. The tests set the level's pass score and reward, then the board and the player, and ask
 * isGameOver(), which both answers and pays. A full board is checked ahead of the score, while the
 * tutorial level plays on even with both.
 */
#include <gtest/gtest.h>

#include <climits>

#include "rules/BoardFixture.h"

namespace {

using GameStateGameOverTest = BoardTest;

constexpr int kStoryLevel = 3;

TEST_F(GameStateGameOverTest, TutorialNeverEnds) {
  SingleLevelStateTestAccess::setLevel(SingleLevelState::kTutorialLevel, 100, 50);
  setBoard(boardtest::pictureWithFreeCells(0));
  player().setScore(1000);
  player().setGold(0);
  EXPECT_EQ(state().isGameOver(), 0);
  EXPECT_EQ(player().getGold(), 0);
}

// The pass score is inclusive: 999 of 1000 plays on, 1000 passes.
TEST_F(GameStateGameOverTest, PassScoreDecidesWhileTheBoardHasRoom) {
  SingleLevelStateTestAccess::setLevel(kStoryLevel, 1000, 0);
  setBoard(boardtest::pictureWithFreeCells(1));
  player().setScore(999);
  EXPECT_EQ(state().isGameOver(), 0);
  player().setScore(1000);
  EXPECT_EQ(state().isGameOver(), 1);
}

TEST_F(GameStateGameOverTest, FullBoardFailsEvenWithAPassingScore) {
  SingleLevelStateTestAccess::setLevel(kStoryLevel, 1000, 200);
  setBoard(boardtest::pictureWithFreeCells(0));
  player().setScore(5000);
  player().setGold(0);
  EXPECT_EQ(state().isGameOver(), 2);
  EXPECT_EQ(player().getGold(), 0);
}

TEST_F(GameStateGameOverTest, FullWorkingBoardIsReportedByTheJudgement) {
  SingleLevelStateTestAccess::setLevel(kStoryLevel, 10, 0);
  setBoard(boardtest::pictureWithFreeCells(1));
  player().setScore(5000);
  setHand(UNIT_MAIN_1);
  // The move takes the last free cell on the working board, so the result is 2 although 5000 is
  // far above the pass score of 10.
  const JudgeResult* result = state().judgeCurrentMove(0, 0);
  ASSERT_NE(result, nullptr);
  EXPECT_EQ(result->gameOver, 2);
}

TEST_F(GameStateGameOverTest, PassPaysRewardTrappedEnemiesAndMovesOnce) {
  SingleLevelStateTestAccess::setLevel(kStoryLevel, 1000, 200);
  setBoard(R"(
     L  .  .  .  .  .
     .  .  .  .  G  .
     .  .  .  .  .  .
     .  .  T  .  .  .
     .  .  .  .  .  .
     .  G  .  .  .  .
  )");
  // Trapped enemies are these counters minus the enemies still on the board: 5 - 2 Generals and 2
  // - 1 Taoists.
  Access::generalNum(state()) = 5;
  Access::taoistNum(state()) = 2;
  Access::moveNum(state()) = 40;
  player().setScore(1000);
  player().setGold(30);

  EXPECT_EQ(state().getEnemyGeneraTrapedlNum(), 3);
  EXPECT_EQ(state().getEnemyTaoistTrapedNum(), 1);
  EXPECT_EQ(state().isGameOver(), 1);
  EXPECT_EQ(player().getGold(), 30 + 200 + 5 * 3 + 10 * 1 + 40);
  // Asking again still reports the pass but pays nothing more.
  EXPECT_EQ(state().isGameOver(), 1);
  EXPECT_EQ(player().getGold(), 30 + 265);
}

// Gold comes from a signed record that may hold any int.
TEST_F(GameStateGameOverTest, PassRewardAndCoinsOnGoldNearTheLimitStopThere) {
  SingleLevelStateTestAccess::setLevel(kStoryLevel, 10, 500);
  setBoard(boardtest::pictureWithFreeCells(5));
  player().setScore(20);
  // The 500 reward would overflow from here, so the sum stops at INT_MAX.
  player().setGold(INT_MAX - 100);
  EXPECT_EQ(state().isGameOver(), 1);
  EXPECT_EQ(player().getGold(), INT_MAX);
  state().addGold();
  EXPECT_EQ(player().getGold(), INT_MAX);
}

}  // namespace
