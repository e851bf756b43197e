// The lookahead player's choice on drawn boards where the right move is known.
#include <gtest/gtest.h>

#include <algorithm>

#include "HandMadeTurn.h"
#include "LookaheadPolicy.h"
#include "SearchBoard.h"
#include "engine/base/Random.h"

namespace {

using levelsim::Move;

// Every cell holds 16 or 17 by the parity of x + y, so nothing on it merges;
// the tests open rows and place what they need.
constexpr const char* kBoxedGeneral =
    " L 16 17 16 17 16\n"
    "16 17 16 17 16 17\n"
    "17 16  G  . 17 16\n"
    "16 17 16 17 16 17\n"
    "17 16 17 16 17 16\n"
    " .  .  .  .  .  .\n";

// An 11 beside the two 11s makes a 12, which merges on into a 13 only when
// the 12 in hand was first put where the new 12 and the one standing meet it.
constexpr const char* kChainTwoMovesAway =
    " L 16 17 16 17 16\n"
    "16 17 16 17 16 17\n"
    "17 16 17 16 17 16\n"
    "16 17 16 17 16 17\n"
    " .  . 12  .  .  .\n"
    "11 11  .  .  .  .\n";

constexpr const char* kOpenPair =
    " L 16 17 16 17 16\n"
    "16 17 16 17 16 17\n"
    "17 16 17 16 17 16\n"
    "16 17 16 17 16 17\n"
    " .  .  .  .  .  .\n"
    "11 11  .  .  .  .\n";

int indexOf(const MapPoint& cell) { return cell.x * levelsim::kBoardSize + cell.y; }

Move choose(HandMadeTurn& turn) {
  levelsim::LookaheadPolicy player;
  player.newGame(1);
  return player.chooseMove(turn);
}

TEST(LookaheadPolicy, ClosesTheLastFreeSideOfAGeneral) {
  HandMadeTurn turn(kBoxedGeneral, UNIT_MAIN_1, UNIT_EMPTY);
  const Move move = choose(turn);
  ASSERT_EQ(move.kind, Move::PLACE);
  EXPECT_EQ(move.cell, MapPoint(3, 3));
  levelsim::SearchBoard board(turn.board());
  EXPECT_EQ(board.play(indexOf(move.cell), turn.hand(), true).deadEnemies, 1);
}

TEST(LookaheadPolicy, PreparesAChainThatTheNextDrawCompletes) {
  HandMadeTurn turn(kChainTwoMovesAway, UNIT_MAIN_2, UNIT_EMPTY);
  const Move move = choose(turn);
  ASSERT_EQ(move.kind, Move::PLACE);
  // It may first buy a look at the next draw through the empty storage; the 12 is placed all the same.
  ASSERT_EQ(turn.hand(), UNIT_MAIN_2);
  levelsim::SearchBoard board(turn.board());
  const levelsim::SearchMove first = board.play(indexOf(move.cell), UNIT_MAIN_2, true);
  ASSERT_TRUE(first.legal);
  EXPECT_EQ(first.mergeSteps, 0);
  // Every draw here is an 11: somewhere it must now merge twice, into a 13.
  int longestChain = 0;
  for (int cell = 0; cell < levelsim::kCellCount; ++cell) {
    levelsim::SearchBoard next = board;
    longestChain = std::max(longestChain, next.play(cell, UNIT_MAIN_1, false).mergeSteps);
  }
  EXPECT_EQ(longestChain, 2) << "the 12 went to " << move.cell.x << "," << move.cell.y;
}

// The search plays its enemy turns with its own generator: choosing a move
// takes no number from the game's, so a seeded game draws what it would draw
// with any other player making the same moves.
TEST(LookaheadPolicy, TakesNoNumberFromTheGamesGenerator) {
  int draws = 0;
  engine::setRandomSource([&draws] {
    ++draws;
    return 0L;
  });
  HandMadeTurn turn(kBoxedGeneral, UNIT_MAIN_2, UNIT_EMPTY);
  turn.level.unitOdds[0] = 500;  // 11s and 12s, so several draws are weighed
  turn.level.unitOdds[1] = 1000;
  const Move move = choose(turn);
  engine::setRandomSource({});
  EXPECT_EQ(move.kind, Move::PLACE);
  EXPECT_EQ(draws, 0);
}

struct StorageCase {
  const char* name;
  UnitType hand;
  UnitType storage;
  int swaps;  ///< the swaps with the storage the right play makes
  UnitType placed;  ///< the unit in hand when the move is committed
  UnitType storedAfter;
};

class LookaheadStorage : public testing::TestWithParam<StorageCase> {};

TEST_P(LookaheadStorage, KeepsWhatIsWorthKeeping) {
  const StorageCase& wanted = GetParam();
  HandMadeTurn turn(kOpenPair, wanted.hand, wanted.storage);
  const Move move = choose(turn);
  ASSERT_EQ(move.kind, Move::PLACE);
  EXPECT_EQ(turn.swaps, wanted.swaps);
  EXPECT_EQ(turn.hand(), wanted.placed);
  EXPECT_EQ(turn.storage(), wanted.storedAfter);
  levelsim::SearchBoard board(turn.board());
  EXPECT_TRUE(board.play(indexOf(move.cell), turn.hand(), false).legal);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, LookaheadStorage,
    testing::Values(
        // A stored hammer or ruby waits for an enemy or a crowded board; the 11 merges now.
        StorageCase{"HammerStaysStored", UNIT_MAIN_1, UNIT_HAMMER, 0, UNIT_MAIN_1, UNIT_HAMMER},
        StorageCase{"RubyStaysStored", UNIT_MAIN_1, UNIT_RUBY, 0, UNIT_MAIN_1, UNIT_RUBY},
        // With no enemy about, a hammer would only destroy a unit: it is stored and the draw played.
        StorageCase{"IdleHammerIsStored", UNIT_HAMMER, UNIT_EMPTY, 1, UNIT_MAIN_1, UNIT_HAMMER},
        // A General with no pocket to fall into would roam: the storage holds it off the board.
        StorageCase{"RoamingGeneralIsStored", UNIT_GENERAL, UNIT_EMPTY, 1, UNIT_MAIN_1, UNIT_GENERAL},
        // The stored 11 completes the pair; the Taoist in hand takes its place in the storage.
        StorageCase{"StoredUnitIsPlayedWhenItMerges", UNIT_TAOIST, UNIT_MAIN_1, 1, UNIT_MAIN_1, UNIT_TAOIST}),
    [](const testing::TestParamInfo<StorageCase>& info) { return std::string(info.param.name); });

}  // namespace
