/*
 * Checks how veiwTouchState turns a tap into a touch state from the unit in hand, the tapped cell
 * and the cell selected before. Except with the staff, a first tap selects, a second on the same
 * cell confirms and clears the selection, and a tap elsewhere can move it. The tables start from a
 * chosen selection; the other tests let it build up over several taps.
 */
#include <gtest/gtest.h>

#include <optional>

#include "rules/BoardFixture.h"

namespace {

using GameStateTouchTest = BoardTest;

// Jewel boxes at (0,0) and (4,3), a unit at (2,1); (3,3) and (1,1) are empty.
const char* const kTouchBoard = R"(
   L  .  .  .  .  .
   .  .  .  .  .  .
   .  .  .  . 25  .
   .  .  .  .  .  .
   .  . 11  .  .  .
  24  .  .  .  .  .
)";

constexpr MapPoint kNone = GameState::kNoPoint;
constexpr MapPoint kBox{0, 0};
constexpr MapPoint kOtherBox{4, 3};
constexpr MapPoint kUnit{2, 1};
constexpr MapPoint kEmpty{3, 3};
constexpr MapPoint kOtherEmpty{1, 1};
constexpr MapPoint kLocker = GameState::kLockerPoint;

// The expected state is a plain number, so renumbering the states fails here: 3 is
// TOUCH_LOCKER_CHOOSE, 5 is TOUCH_STAFF_LIFT, 8 and 9 are the hammer's choose and confirm, 10 and
// 11 the normal ones.
struct TapCase {
  const char* name;
  UnitType hand;
  MapPoint selectedBefore;
  MapPoint tap;
  int expected;
  std::optional<MapPoint> selectedAfter;  ///< empty when the selection may be anything
};

// The order counts where two rules fit one tap. A staff lifts a jewel box before the box can open,
// but boxes and storage come before the hammer: a hammer on the selected box gives 2 (open), not
// 9.
TEST_F(GameStateTouchTest, TapIsClassifiedByTheFirstRuleThatHolds) {
  const TapCase cases[] = {
      {"staff on a jewel box lifts it", UNIT_STAFF, kEmpty, kBox, 5, kNone},
      {"selected jewel box opens", UNIT_MAIN_1, kBox, kBox, 2, kNone},
      {"jewel box opens before the hammer acts", UNIT_HAMMER, kBox, kBox, 2, kNone},
      {"jewel box is selected", UNIT_MAIN_1, kNone, kOtherBox, 1, kOtherBox},
      {"another jewel box is selected", UNIT_MAIN_1, kEmpty, kBox, 1, kBox},
      {"selected storage exchanges", UNIT_MAIN_1, kLocker, kLocker, 4, kNone},
      {"storage is selected", UNIT_MAIN_1, kNone, kLocker, 3, kLocker},
      {"storage is selected before the hammer acts", UNIT_HAMMER, kUnit, kLocker, 3, kLocker},
      {"hammer on an empty cell does nothing", UNIT_HAMMER, kNone, kEmpty, 0, std::nullopt},
      {"hammer selects a unit", UNIT_HAMMER, kNone, kUnit, 8, kUnit},
      {"hammer confirms the selected unit", UNIT_HAMMER, kUnit, kUnit, 9, kNone},
      {"hammer moves the selection", UNIT_HAMMER, kEmpty, kUnit, 8, kUnit},
      {"staff on an empty cell does nothing", UNIT_STAFF, kEmpty, kEmpty, 0, kNone},
      {"staff lifts a unit", UNIT_STAFF, kNone, kUnit, 5, kNone},
      {"a unit cell is no placement", UNIT_MAIN_1, kEmpty, kUnit, 0, kEmpty},
      {"selected empty cell confirms", UNIT_MAIN_1, kEmpty, kEmpty, 11, kNone},
      {"empty cell is selected", UNIT_MAIN_1, kNone, kEmpty, 10, kEmpty},
      {"second tap elsewhere selects", UNIT_MAIN_1, kEmpty, kOtherEmpty, 10, kOtherEmpty},
      {"an enemy in hand is placed like a unit", UNIT_GENERAL, kEmpty, kEmpty, 11, kNone},
      {"a ruby in hand is placed like a unit", UNIT_RUBY, kNone, kEmpty, 10, kEmpty},
  };
  for (const TapCase& c : cases) {
    SCOPED_TRACE(c.name);
    const std::unique_ptr<GameState> freshEngine = Access::create();
    GameState& fresh = *freshEngine;
    Access::setBoard(fresh, kTouchBoard);
    Access::hand(fresh) = c.hand;
    // Set directly, so a case tests a single tap and does not rely on earlier ones.
    Access::clickPoint(fresh) = c.selectedBefore;

    EXPECT_EQ(fresh.veiwTouchState(c.tap), c.expected);
    EXPECT_EQ(Access::touchState(fresh), c.expected);
    if (c.selectedAfter) {
      EXPECT_EQ(Access::clickPoint(fresh), *c.selectedAfter);
    }
  }
}

// The confirming tap clears the selection, which is why the last tap on the same cell selects
// again instead of confirming twice.
TEST_F(GameStateTouchTest, TwoTapsOnOneCellSelectThenConfirm) {
  setBoard(kTouchBoard);
  EXPECT_EQ(state().veiwTouchState(kEmpty), GameState::TOUCH_NORMAL_CHOOSE);
  EXPECT_EQ(state().veiwTouchState(kOtherEmpty), GameState::TOUCH_NORMAL_CHOOSE);
  EXPECT_EQ(state().veiwTouchState(kOtherEmpty), GameState::TOUCH_NORMAL_CONFIRM);
  EXPECT_EQ(state().veiwTouchState(kOtherEmpty), GameState::TOUCH_NORMAL_CHOOSE);
}

TEST_F(GameStateTouchTest, TapsNeverChangeTheBoardOutsideTheTools) {
  setBoard(kTouchBoard);
  // The pairs reach the confirm, open and exchange states as well; even these only report what the
  // tap means and leave the change to later calls.
  for (MapPoint tap : {kEmpty, kEmpty, kBox, kBox, kLocker, kLocker, kUnit}) state().veiwTouchState(tap);
  EXPECT_EQ(board(), normalised(kTouchBoard));
}

}  // namespace
