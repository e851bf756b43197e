// The lookahead's copy of the board judges every move as the rules do: each
// turn of real games, every tap the hand can make is judged by both.
#include <gtest/gtest.h>

#include <map>

#include "BoardCells.h"
#include "GameRunner.h"
#include "GreedyPolicy.h"
#include "SearchBoard.h"
#include "rules/BoardPicture.h"

namespace {

/// Plays as the greedy player and, before each choice, compares every preview
/// of the rules with the copy's judgement.
class ComparingPolicy : public levelsim::Policy {
 public:
  void newGame(unsigned long seed) override { m_greedy.newGame(seed); }

  levelsim::Move chooseMove(levelsim::Turn& turn) override {
    const UnitType* board = turn.board();
    // The rules keep their Generals in the order they came, which a board
    // does not show: where that order picks the cell graves merge at, the
    // copy may choose another.
    if (levelsim::countCells(board, UNIT_GENERAL) <= 1) compareAll(turn);
    return m_greedy.chooseMove(turn);
  }

  std::map<UnitType, int> compared;  ///< judged taps per hand

 private:
  void compareAll(levelsim::Turn& turn) {
    const UnitType* board = turn.board();
    const UnitType hand = turn.hand();
    for (const MapPoint& cell : levelsim::targetCells(board, hand)) {
      const std::optional<levelsim::Preview> rules = turn.preview(cell);
      levelsim::SearchBoard copy(board);
      const levelsim::SearchMove move = copy.play(cell.x * levelsim::kBoardSize + cell.y, hand, true);
      SCOPED_TRACE(testing::Message() << "hand " << hand << " at " << cell.x << "," << cell.y << " on\n"
                                      << boardtest::drawBoard(toCells(board)));
      ASSERT_EQ(move.legal, rules.has_value());
      if (!rules) continue;
      ++compared[hand];
      EXPECT_EQ(move.score, rules->score);
      EXPECT_EQ(move.result, rules->result);
      EXPECT_EQ(move.mergeSteps, rules->mergeSteps);
      // The rules' working board still holds a jewel box that the commit opens.
      EXPECT_EQ(copy.emptyCells() - (move.jewelBox ? 1 : 0), rules->emptiesAfter);
      EXPECT_EQ(move.deadEnemies > 0, rules->deadEnemies > 0);
      if (testing::Test::HasFailure()) return;
    }
  }

  static boardtest::Cells toCells(const UnitType* board) {
    boardtest::Cells cells;
    for (int x = 0; x < boardtest::kSize; ++x) {
      for (int y = 0; y < boardtest::kSize; ++y) cells[x][y] = board[x * boardtest::kSize + y];
    }
    return cells;
  }

  levelsim::GreedyPolicy m_greedy;
};

TEST(SearchBoard, JudgesEveryTapOfRealGamesAsTheRulesDo) {
  levelsim::GameRunner runner;
  ComparingPolicy player;
  // The endless level has every kind of unit from the first move; the last
  // story level has the most enemies and stones.
  for (int level : {2, 27}) {
    for (int game = 0; game < 12 && !HasFailure(); ++game) runner.play(level, 9100 + game, player, 400);
  }
  for (UnitType hand : {UNIT_MAIN_1, UNIT_MAIN_2, UNIT_MAIN_3, UNIT_GENERAL, UNIT_TAOIST, UNIT_RUBY, UNIT_HAMMER}) {
    EXPECT_GT(player.compared[hand], 0) << "no tap of a " << hand << " was compared";
  }
}

TEST(SearchBoard, EnemyTurnsMoveGeneralsOneStepAndTaoistsAnywhereFree) {
  const boardtest::Cells cells = boardtest::parseBoard(
      " L 16 17 16 17 16\n"
      "16 17 16 17 16 17\n"
      "17 16  G  . 17 16\n"
      "16 17 16 17 16 17\n"
      "17 16 17 16 17 16\n"
      " T  .  .  .  .  .\n");
  UnitType cellsInRowOrder[levelsim::kCellCount];
  for (int x = 0; x < boardtest::kSize; ++x) {
    for (int y = 0; y < boardtest::kSize; ++y) cellsInRowOrder[x * boardtest::kSize + y] = cells[x][y];
  }
  levelsim::SearchBoard board(cellsInRowOrder);
  levelsim::SearchBoard::Random random(5);
  board.enemyTurns(random);
  // The General's one free side is (3,3); the Taoist left (0,0) for another free cell of the bottom row.
  EXPECT_EQ(board.at(MapPoint(3, 3)), UNIT_GENERAL);
  EXPECT_EQ(board.at(MapPoint(2, 3)), UNIT_EMPTY);
  EXPECT_EQ(board.at(MapPoint(0, 0)), UNIT_EMPTY);
  int taoists = 0;
  for (int x = 1; x < 6; ++x) taoists += board.at(MapPoint(x, 0)) == UNIT_TAOIST;
  EXPECT_EQ(taoists, 1);
}

}  // namespace
