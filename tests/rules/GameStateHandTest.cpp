/*
 * Follows the unit in hand through its sources: preset units, the level's random odds, a swap with
 * the storage cell, a bought prop and an undo. Presets are used up first and need no draw. Without
 * one, a first draw decides whether the last unit repeats and, if it does not, a second draw picks
 * the new unit. A purchase can push the old hand onto the preset stack, which is why it returns
 * once the bought unit is played. Undo goes back to a snapshot that holds the hand and the storage
 * but not the gold.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "rules/BoardFixture.h"

namespace {

using GameStateHandTest = BoardTest;

TEST_F(GameStateHandTest, TutorialHandsOutItsPresetUnitsBeforeRandomOnes) {
  selectLevel(SingleLevelState::kTutorialLevel);
  state().reset();
  state().setTutorialUnit();
  EXPECT_EQ(state().getNewUnit(), UNIT_MAIN_1);

  ScriptedRandom random;
  for (UnitType expected : {UNIT_HAMMER, UNIT_MAIN_2, UNIT_GENERAL, UNIT_TAOIST}) {
    state().setNewUnit();
    EXPECT_EQ(state().getNewUnit(), expected);
  }
  EXPECT_EQ(random.drawCount(), 0);

  // Then the level's odds decide (the endless odds, for a known answer).
  GameInfo::shareGameInfo()->setLevelInformation(GameInfo::kEndlessLevel);
  // 999 rejects a repeat of the Taoist just handed out, then 600 picks a 12 from the endless odds.
  random.push({999, 600});
  state().setNewUnit();
  EXPECT_EQ(state().getNewUnit(), UNIT_MAIN_2);
  EXPECT_EQ(random.drawCount(), 2);
}

// Thirty free cells: no tool check, so a draw is just the level's odds.
const std::string kRoomyBoard = boardtest::pictureWithFreeCells(30);

TEST_F(GameStateHandTest, EmptyStorageStoresTheHandAndDrawsANewOne) {
  setBoard(kRoomyBoard);
  setHand(UNIT_MAIN_1);
  ScriptedRandom random{999, 600};

  // exchangeUnit() returns the new hand. The storage is empty, so the 11 goes in and a new unit
  // has to be drawn: 999 rejects a repeat, 600 picks 12.
  EXPECT_EQ(state().exchangeUnit(UNIT_MAIN_1), UNIT_MAIN_2);
  EXPECT_EQ(state().getLockerUnit(), UNIT_MAIN_1);
  EXPECT_EQ(state().getNewUnit(), UNIT_MAIN_2);
  EXPECT_EQ(random.remaining(), 0);

  // Swapping again gives the stored unit back and stores the hand, drawing nothing.
  EXPECT_EQ(state().exchangeUnit(UNIT_MAIN_2), UNIT_MAIN_1);
  EXPECT_EQ(state().getLockerUnit(), UNIT_MAIN_2);
  EXPECT_EQ(state().getNewUnit(), UNIT_MAIN_1);
  EXPECT_EQ(random.drawCount(), 2);
  // The stored unit is kept apart from the board, so the cell keeps its storage marker through
  // both swaps.
  EXPECT_EQ(Access::cell(state(), 0, 5), UNIT_LOCKER);
}

TEST_F(GameStateHandTest, StorageKeepsBoardValuesOfTheEnemyLooks) {
  struct LookCase {
    UnitType hand;
    UnitType shown;
    UnitType stored;
  };
  // The argument is the unit as shown, such as the lady for a General, but the storage has to end
  // up with the plain board value 41. The hammer and the staff go in unchanged.
  for (const LookCase& c : {LookCase{UNIT_GENERAL, UNIT_GENERAL_LADY, UNIT_GENERAL},
                            LookCase{UNIT_TAOIST, UNIT_TAOIST_MAN, UNIT_TAOIST},
                            LookCase{UNIT_HAMMER, UNIT_HAMMER, UNIT_HAMMER},
                            LookCase{UNIT_STAFF, UNIT_STAFF, UNIT_STAFF}}) {
    SCOPED_TRACE(c.shown);
    const std::unique_ptr<GameState> freshEngine = Access::create();
    GameState& fresh = *freshEngine;
    Access::setBoard(fresh, kRoomyBoard);
    Access::hand(fresh) = c.hand;
    Access::lockerUnit(fresh) = UNIT_MAIN_3;
    ScriptedRandom random;

    EXPECT_EQ(fresh.exchangeUnit(c.shown), UNIT_MAIN_3);
    EXPECT_EQ(fresh.getLockerUnit(), c.stored);
    EXPECT_EQ(fresh.getNewUnit(), UNIT_MAIN_3);
  }
}

TEST_F(GameStateHandTest, LadyLookStoredInAnEmptyStorageDrawsAfterTheGeneral) {
  setBoard(kRoomyBoard);
  setHand(UNIT_GENERAL);
  // A draw of 99 still repeats, so the hand is a General again and the 0 stays unused. The repeat
  // is looked up under the General, not under the look that was passed.
  ScriptedRandom random{99, 0};  // 41 repeats below 100

  EXPECT_EQ(state().exchangeUnit(UNIT_GENERAL_LADY), UNIT_GENERAL);
  EXPECT_EQ(state().getLockerUnit(), UNIT_GENERAL);
  EXPECT_EQ(random.drawCount(), 1);
}

class GameStatePropsTest : public BoardTest {
 protected:
  void SetUp() override {
    BoardTest::SetUp();
    for (int item = 0; item < GameInfo::kStoreItemCount; ++item) {
      // Each item gets its own price, 10 plus its index, so the gold spent shows which item was
      // charged. The hammer is item 3 and costs 13.
      GameInfoTestAccess::storeItem(item).coin = 10 + item;
    }
  }
};

struct PropsCase {
  PropsType props;
  bool byCoin;
  UnitType hand;  ///< with 13 in hand before
  bool handComesBack;  ///< 13 waits on the preset stack
  int strengthGain;
  int goldGain;
};

TEST_F(GameStatePropsTest, PropsChangeTheHandOrTheStrength) {
  // Paying by coin takes the item's price from the 1000 gold; paying by money leaves the gold
  // alone. The coin hammer, for example, leaves 1000 - 13 = 987, and the 13 in hand moves to the
  // preset stack.
  const PropsCase cases[] = {
      {PROPS_STRENGTH_100, true, UNIT_MAIN_3, false, 100, -10},
      {PROPS_STRENGTH_200, true, UNIT_MAIN_3, false, 0, -11},
      {PROPS_RUBY, true, UNIT_RUBY, true, 0, -12},
      {PROPS_HAMMER, true, UNIT_HAMMER, true, 0, -13},
      {PROPS_STAFF, true, UNIT_MAIN_3, false, 0, -14},
      {PROPS_UNIT_11, true, UNIT_MAIN_1, true, 0, -15},
      {PROPS_UNIT_12, true, UNIT_MAIN_2, true, 0, -16},
      {PROPS_UNIT_13, true, UNIT_MAIN_3, true, 0, -17},
      {PROPS_UNIT_14, true, UNIT_MAIN_4, true, 0, -18},
      {PROPS_UNDO, true, UNIT_MAIN_3, false, 0, -19},
      {PROPS_STRENGTH_100, false, UNIT_MAIN_3, false, 100, 0},
      {PROPS_STRENGTH_200, false, UNIT_MAIN_3, false, 200, 0},
      {PROPS_RUBY, false, UNIT_RUBY, true, 0, 0},
      {PROPS_HAMMER, false, UNIT_HAMMER, true, 0, 0},
      {PROPS_STAFF, false, UNIT_STAFF, true, 0, 0},
      {PROPS_UNIT_11, false, UNIT_MAIN_1, true, 0, 0},
      {PROPS_UNIT_14, false, UNIT_MAIN_4, true, 0, 0},
  };
  for (const PropsCase& c : cases) {
    SCOPED_TRACE(std::string(c.byCoin ? "by coin, props " : "by money, props ") + std::to_string(c.props));
    const std::unique_ptr<GameState> freshEngine = Access::create();
    GameState& fresh = *freshEngine;
    Access::setBoard(fresh, kRoomyBoard);
    Access::hand(fresh) = UNIT_MAIN_3;
    PlayerState& wallet = *fresh.getPlayerState();
    wallet.setGold(1000);
    wallet.setStrength(50);

    if (c.byCoin) {
      fresh.purchasePropsByCoin(c.props);
    } else {
      fresh.purchasePropsByMoney(c.props);
    }

    EXPECT_EQ(fresh.getNewUnit(), c.hand);
    EXPECT_EQ(wallet.getStrength(), 50 + c.strengthGain);
    EXPECT_EQ(wallet.getGold(), 1000 + c.goldGain);
    std::stack<UnitType>& preset = Access::presetUnits(fresh);
    if (c.handComesBack) {
      ASSERT_EQ(preset.size(), 1u);
      EXPECT_EQ(preset.top(), UNIT_MAIN_3);
    } else {
      EXPECT_TRUE(preset.empty());
    }
    EXPECT_EQ(Access::board(fresh), normalised(kRoomyBoard));
  }
}

TEST_F(GameStatePropsTest, BoughtHammerIsUsedThenTheOldHandComesBack) {
  setBoard(R"(
     L  .  .  .  .  .
     .  .  .  .  .  .
     .  .  .  .  .  .
     .  . 15  .  .  .
     .  .  .  .  .  .
     .  .  .  .  .  .
  )");
  setHand(UNIT_MAIN_3);
  player().setGold(100);
  player().setScore(5000);
  player().setStrength(10);
  ScriptedRandom random;

  state().purchasePropsByCoin(PROPS_HAMMER);
  EXPECT_EQ(state().getNewUnit(), UNIT_HAMMER);
  EXPECT_EQ(player().getGold(), 100 - 13);

  // The first touch chooses the cell and the second one on the same cell confirms it. The move is
  // then judged before makeMove() commits it.
  EXPECT_EQ(state().veiwTouchState({2, 2}), GameState::TOUCH_HAMMER_CHOOSE);
  EXPECT_EQ(state().veiwTouchState({2, 2}), GameState::TOUCH_HAMMER_CONFIRM);
  ASSERT_NE(state().judgeCurrentMove(2, 2), nullptr);
  // Removing a 15 takes back the 1000 points that making one earns.
  EXPECT_EQ(Access::moveScore(state()), -1000);
  state().makeMove(2, 2);

  // The next hand is popped from the preset stack, so the empty script is enough.
  EXPECT_EQ(state().getNewUnit(), UNIT_MAIN_3);
  EXPECT_EQ(Access::cell(state(), 2, 2), UNIT_EMPTY);
  EXPECT_EQ(player().getScore(), 4000);
  EXPECT_EQ(player().getStrength(), 9);
  EXPECT_EQ(random.drawCount(), 0);
}

TEST_F(GameStatePropsTest, PurchaseCancelsTheSelectionAndALiftedUnit) {
  const char* const before = R"(
     L  .  .  .  .  .
     .  .  .  .  .  .
     .  .  .  .  .  .
     .  . 13  .  .  .
     .  .  .  .  .  .
     .  .  .  .  .  .
  )";
  setBoard(before);
  setHand(UNIT_STAFF);
  state().veiwTouchState({2, 2});
  state().veiwTouchState({4, 4});
  // Makes sure both touches registered, the 13 at (2,2) and the target (4,4). Otherwise the idle
  // checks after the purchase would prove nothing.
  ASSERT_EQ(Access::staffState(state()), GameState::STAFF_TARGET_CHOSEN);

  state().purchasePropsByMoney(PROPS_UNIT_11);

  EXPECT_EQ(board(), normalised(before));
  EXPECT_EQ(Access::staffState(state()), GameState::STAFF_IDLE);
  EXPECT_EQ(Access::clickPoint(state()), GameState::kNoPoint);
  EXPECT_EQ(state().getNewUnit(), UNIT_MAIN_1);
}

// 14s at (2,1) and (2,3) wait for a third at (2,2); a General stands at (4,4).
const char* const kUndoBoard = R"(
   L  .  .  .  .  .
   .  .  .  .  G  .
   .  . 14  .  .  .
   .  .  .  .  .  .
   .  . 14  .  .  .
   .  .  .  .  .  .
)";

class GameStateUndoTest : public BoardTest {
 protected:
  // Moves the state well past the snapshot: the placed 14 merges into a 15 (300 + 1000 points),
  // the General steps from (4,4) to (3,4), and the drawn 12 is swapped for the stored 13. Neither
  // the enemy step nor the swap replaces the snapshot taken for the merge.
  void playAMergeAndMore() {
    setBoard(kUndoBoard);
    setHand(UNIT_MAIN_4);
    Access::lockerUnit(state()) = UNIT_MAIN_3;
    player().setScore(50);
    player().setGold(7);
    player().setPower(3);
    ScriptedRandom random{999, 600,  // next hand 12
                          0};        // the General steps to (3,4)
    judgeAndCommit(2, 2);
    ASSERT_NE(state().enemyGeneralMove(), nullptr);
    EXPECT_EQ(state().exchangeUnit(UNIT_MAIN_2), UNIT_MAIN_3);
    ASSERT_EQ(player().getScore(), 50 + 1300);
    ASSERT_EQ(boardtest::describePoints(Access::generals(state())), "3,4");
  }

  // The 5 gold and 3 + 5 power earned by the merge stay with the player, and the move still
  // counts.
  void expectTheStateBeforeTheMerge() {
    EXPECT_EQ(board(), normalised(kUndoBoard));
    EXPECT_EQ(player().getScore(), 50);
    EXPECT_EQ(state().getNewUnit(), UNIT_MAIN_4);
    EXPECT_EQ(state().getLockerUnit(), UNIT_MAIN_3);
    EXPECT_EQ(boardtest::describePoints(Access::generals(state())), "4,4");
    // Not part of the snapshot.
    EXPECT_EQ(player().getGold(), 7 + 5);
    EXPECT_EQ(player().getPower(), 3 + 8);
    EXPECT_EQ(state().getMoveNum(), 1);
  }
};

TEST_F(GameStateUndoTest, UndoRestoresTheBoardScoreHandStorageAndEnemies) {
  playAMergeAndMore();

  const UnitType* cells = state().unDo();

  expectTheStateBeforeTheMerge();
  ASSERT_NE(cells, nullptr);
  for (int x = 0; x < 6; ++x) {
    // The returned cells run column by column: (2,3) is at 2 * 6 + 3 = 15.
    for (int y = 0; y < 6; ++y) EXPECT_EQ(cells[x * 6 + y], Access::cell(state(), x, y)) << x << "," << y;
  }
}

TEST_F(GameStateUndoTest, SecondUndoRestoresTheSameState) {
  playAMergeAndMore();
  state().unDo();
  // Undo does not use up the snapshot, so a second call lands on the same state and not one move
  // further back.
  state().unDo();
  expectTheStateBeforeTheMerge();
}

TEST_F(GameStateUndoTest, UndoBoughtWithMoney) {
  playAMergeAndMore();
  state().purchasePropsByMoney(PROPS_UNDO);
  expectTheStateBeforeTheMerge();
}

}  // namespace
