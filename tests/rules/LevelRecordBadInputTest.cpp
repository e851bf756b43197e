// Level records the rules never write: tampered, short, out of range or
// plain garbage. Each reads as its record rules say or starts a new game, saying so in
// one log line, and never puts a broken board in play.
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <random>
#include <string>
#include <vector>

#include "persist/SharedPreferences.h"
#include "rules/LevelStoreFixture.h"
#include "rules/SavedLevelCheck.h"

namespace {

// One General at (1,0), one Taoist at (4,0).
const char* const kSavedBoard = R"(
   L 12  .  .  .  .
   .  .  . 13  .  .
   . 21  .  .  .  .
   .  .  .  .  .  .
   . 11  .  .  .  .
   .  G 11 31  T  . )";

// Differs from the 0 of a new game, so the score alone tells a restored game from a new one.
constexpr int kSavedScore = 500;

// Cells are stored column by column from the bottom up: with six cells a column, 2,2 is 14 fields
// after the first cell and the storage cell 0,5 is 5 after it.
int cellField(int x, int y) { return LevelRecord::kFirstCell + x * GameState::kBoardSize + y; }

// Every test starts from a record the engine wrote itself, then changes the stored numbers or text
// and loads it again. What is refused is therefore due to the change and not to a badly built
// record.
class LevelRecordBadInputTest : public LevelStoreTest {
 protected:
  /// The numbers of a record the save wrote for kSavedBoard.
  std::vector<int> savedGame() {
    startLevel(state(), kStoryLevel);
    Access::setBoard(state(), kSavedBoard);
    // The counts must cover the enemies on the board, one General and one Taoist here, or the
    // record would be refused when read back.
    Access::generalNum(state()) = 1;
    Access::taoistNum(state()) = 1;
    Access::hand(state()) = UNIT_MAIN_2;
    player().setScore(kSavedScore);
    state().saveCurrentLevelInfo();
    std::vector<int> fields = levelFields(kStoryLevel);
    // Drops what starting and saving may have logged, so that tests count only the lines of the
    // restart.
    clearLog();
    return fields;
  }

  // Needs both the board and the score to match; either alone could hide a half-restored game.
  bool restoredSavedBoard(const GameState& engine) {
    return Access::board(engine) == normalised(kSavedBoard) && engine.getPlayerState()->getScore() == kSavedScore;
  }
};

// One field of the record, by its index, and the number to put there.
struct FieldCase {
  const char* name;
  int field;
  int value;
};

// Breaks one field at a time in an otherwise good record, so the refusal and its log line can be
// pinned to that field. A divisor of 3, for example, is refused because doubling from 1 gives only
// powers of two.
TEST_F(LevelRecordBadInputTest, NumbersNoGameCanHaveStartANewGame) {
  const FieldCase cases[] = {
      {"a hand that is no unit", LevelRecord::kHand, 60},
      {"an empty hand", LevelRecord::kHand, 0},
      {"a view-only look in storage", LevelRecord::kStorage, UNIT_GENERAL_LADY},
      {"a cell outside the catalogue", cellField(2, 2), 99},
      {"a tool on the board", cellField(2, 2), UNIT_HAMMER},
      {"a second storage cell", cellField(3, 3), UNIT_LOCKER},
      {"no storage cell", cellField(0, 5), UNIT_MAIN_1},
      {"a negative General count", LevelRecord::kGeneralNum, -1},
      {"fewer Generals counted than stand on the board", LevelRecord::kGeneralNum, 0},
      {"fewer Taoists counted than stand on the board", LevelRecord::kTaoistNum, 0},
      {"a negative move count", LevelRecord::kMoves, -3},
      {"negative power", LevelRecord::kPower, -1},
      {"a tool divisor the doubling never reaches", LevelRecord::kToolChance8, 3},
      {"a negative tool divisor", LevelRecord::kToolChance3, INT_MIN},
      // Past these the sums the rules make (score, pass reward) would overflow.
      {"a score no game reaches", LevelRecord::kScore, INT_MAX},
      {"a General count no game reaches", LevelRecord::kGeneralNum, INT_MAX},
      {"a move count no game reaches", LevelRecord::kMoves, 2000000000},
  };
  const std::vector<int> valid = savedGame();
  for (const FieldCase& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<int> broken = valid;
    broken[c.field] = c.value;
    storeLevelNumbers(kStoryLevel, broken);
    clearLog();
    GameState& back = restart(kStoryLevel);
    EXPECT_FALSE(restoredSavedBoard(back));
    EXPECT_EQ(back.getPlayerState()->getScore(), 0);
    const std::vector<std::string> lines = levelLogLines(kStoryLevel);
    // Fatal, because the next check reads the first line and would go out of range on an empty
    // list.
    ASSERT_EQ(lines.size(), 1u);
    // The space after the number keeps a short index from matching a longer one, as field 4 would
    // match field 40.
    EXPECT_NE(lines[0].find("field " + std::to_string(c.field) + " "), std::string::npos) << lines[0];
  }
}

// The accepted side of the same limits: storage may be empty though the hand may not, the divisor
// may stand at its cap of 2^30, and the General count may exceed the Generals on the board but not
// fall below them.
TEST_F(LevelRecordBadInputTest, NumbersAGameCanHaveAreRestored) {
  const FieldCase cases[] = {
      {"any hand unit", LevelRecord::kHand, UNIT_STAFF},
      {"an empty storage", LevelRecord::kStorage, 0},
      {"a jewel box made away from the placed cell", cellField(2, 2), UNIT_JEWEL_BOX},
      {"the largest tool divisor", LevelRecord::kToolChance8, 1 << 30},
      {"more Generals counted than stand on the board", LevelRecord::kGeneralNum, 40},
  };
  const std::vector<int> valid = savedGame();
  for (const FieldCase& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<int> changed = valid;
    changed[c.field] = c.value;
    storeLevelNumbers(kStoryLevel, changed);
    clearLog();
    GameState& back = restart(kStoryLevel);
    // The board is not compared, since one case changes a cell of it.
    EXPECT_EQ(back.getPlayerState()->getScore(), kSavedScore);
    EXPECT_TRUE(levelLogLines(kStoryLevel).empty());
  }
}

// A wrong signature costs more than a wrong number: the whole store is cleared, not just this
// level, and the level then gets its default record.
TEST_F(LevelRecordBadInputTest, ARecordThatFailsItsCheckReadsAsMissing) {
  const std::vector<int> valid = savedGame();
  std::vector<std::string> texts;
  for (int number : valid) texts.push_back(std::to_string(number));
  const std::string value = sgpgz::joinFields(texts);
  std::string signature = sgpgz::signatureOf(value);
  // Swaps one character for another, so the signature keeps its length and is sure to differ.
  signature[0] = signature[0] == '0' ? '1' : '0';
  // Written straight to the store to keep the wrong signature next to an unchanged value.
  ASSERT_TRUE(kob::SharedPreferences::putString(LevelRecord::key(kStoryLevel), value + "|" + signature));

  GameState& back = restart(kStoryLevel);
  EXPECT_FALSE(restoredSavedBoard(back));
  EXPECT_EQ(back.getPlayerState()->getScore(), 0);
  EXPECT_EQ(recordValue(LevelRecord::key(kStoryLevel)), LevelRecord::defaultValue())
      << "the cleared store gets the default record of the level";
  // Starts at 0, so the -1 checked below can only come from the read.
  int firstRun = 0;
  ASSERT_TRUE(kob::SharedPreferences::getInt32("01_05", -1, firstRun));
  EXPECT_EQ(firstRun, -1) << "a failed check clears the whole store";
}

// Cuts a good record at three places, from the end inwards. The fields that are gone read as 0,
// which is a valid value for some and leads to a fallback for others.
TEST_F(LevelRecordBadInputTest, MissingFieldsReadAsZero) {
  const std::vector<int> valid = savedGame();
  {
    SCOPED_TRACE("a record that ends after the tasks");
    storeLevelNumbers(kStoryLevel, std::vector<int>(valid.begin(), valid.begin() + LevelRecord::kDefaultFieldCount));
    GameState& back = restart(kStoryLevel);
    EXPECT_TRUE(restoredSavedBoard(back));
    EXPECT_EQ(back.getMoveNum(), 0);
    EXPECT_EQ(back.getPlayerState()->getPower(), 0);
    // The divisors are the exception to zero: they come back as 1, their value before a first
    // check. A 0 would stay 0 however often it is doubled.
    EXPECT_EQ(Access::toolChance8(back), 1);
    EXPECT_EQ(Access::toolChance3(back), 1);
    EXPECT_TRUE(levelLogLines(kStoryLevel).empty());
  }
  {
    SCOPED_TRACE("a record that ends before the tasks");
    clearLog();
    // Three empty task slots are not a valid set, so new tasks are drawn and logged, while the
    // board before them is kept.
    storeLevelNumbers(kStoryLevel, std::vector<int>(valid.begin(), valid.begin() + LevelRecord::kFirstTask));
    GameState& back = restart(kStoryLevel);
    EXPECT_TRUE(restoredSavedBoard(back));
    EXPECT_EQ(SingleLevelState::sharedSingleLevel()->getCurrentLevelTask().size(), 3u) << "new tasks are drawn";
    EXPECT_EQ(levelLogLines(kStoryLevel).size(), 1u);
  }
  {
    SCOPED_TRACE("a record that ends inside the board");
    // Cuts off columns 4 and 5, which then read as empty cells. The only piece there was the
    // Taoist at 4,0, so it is gone from the board and from the list below.
    storeLevelNumbers(kStoryLevel, std::vector<int>(valid.begin(), valid.begin() + cellField(4, 0)));
    GameState& back = restart(kStoryLevel);
    EXPECT_EQ(back.getPlayerState()->getScore(), kSavedScore);
    EXPECT_EQ(Access::board(back), normalised(R"(
       L 12  .  .  .  .
       .  .  . 13  .  .
       . 21  .  .  .  .
       .  .  .  .  .  .
       . 11  .  .  .  .
       .  G 11 31  .  . )"));
    EXPECT_TRUE(Access::taoists(back).empty());
  }
}

// Text after a number is ignored, so "13 and more" gives the hand 13, and text without a leading
// number gives 0. That is fine for moves and power, but a hand of 0 would start a new game.
TEST_F(LevelRecordBadInputTest, FieldsAreReadAsLeadingNumbers) {
  const std::vector<int> valid = savedGame();
  std::vector<std::string> texts;
  for (int number : valid) texts.push_back(std::to_string(number));
  texts[LevelRecord::kHand] = "13 and more";
  texts[LevelRecord::kMoves] = "many";
  texts[LevelRecord::kPower] = "";
  storeLevelFields(kStoryLevel, texts);
  GameState& back = restart(kStoryLevel);
  EXPECT_TRUE(restoredSavedBoard(back));
  EXPECT_EQ(back.getNewUnit(), UNIT_MAIN_3);
  EXPECT_EQ(back.getMoveNum(), 0);
}

// Bad tasks are handled apart from the board: the game is restored and only the three tasks are
// drawn again, with one log line. The second case sets the type of slot two to 1, the type slot
// one already has.
TEST_F(LevelRecordBadInputTest, StoredTasksNoDrawCouldGiveAreDrawnAgain) {
  const FieldCase cases[] = {
      {"a task type that does not exist", LevelRecord::kFirstTask, 5},
      {"two slots of one type", LevelRecord::kFirstTask + LevelRecord::kTaskFields, 1},
      {"a task about no unit", LevelRecord::kFirstTask + LevelRecord::kTaskUnit, 0},
      {"a task about a tool", LevelRecord::kFirstTask + LevelRecord::kTaskUnit, UNIT_RUBY},
      {"a negative goal", LevelRecord::kFirstTask + LevelRecord::kTaskNeed, -1},
      {"a negative reward", LevelRecord::kFirstTask + LevelRecord::kTaskReward, -5},
      {"progress below claimed", LevelRecord::kFirstTask + LevelRecord::kTaskProgress, -3},
      {"progress no game reaches", LevelRecord::kFirstTask + LevelRecord::kTaskProgress, INT_MAX},
  };
  // The saved tasks are replaced by a fixed set, because the ones drawn at the start of the level
  // are not known here.
  std::vector<int> valid = savedGame();
  // Tasks 1, 3 and 4 in the saved game.
  const int slots[3][5] = {{1, 12, 3, 10, 2}, {3, 11, 4, 10, 0}, {4, 13, 2, 10, -1}};
  for (int slot = 0; slot < 3; ++slot) {
    for (int k = 0; k < 5; ++k) valid[LevelRecord::kFirstTask + slot * LevelRecord::kTaskFields + k] = slots[slot][k];
  }
  for (const FieldCase& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<int> broken = valid;
    broken[c.field] = c.value;
    storeLevelNumbers(kStoryLevel, broken);
    clearLog();
    GameState& back = restart(kStoryLevel);
    EXPECT_TRUE(restoredSavedBoard(back)) << "the tasks are no part of the board";
    const std::vector<int> types = SingleLevelState::sharedSingleLevel()->getCurrentLevelTask();
    ASSERT_EQ(types.size(), 3u);
    // Strictly rising types between 1 and 4 also prove that no type comes twice.
    EXPECT_TRUE(types[0] < types[1] && types[1] < types[2] && types[0] >= 1 && types[2] <= 4);
    // New tasks start unclaimed; a -1 kept from the stored task 4 would fail here.
    for (int type : types) EXPECT_GE(SingleLevelState::sharedSingleLevel()->getCurrentLevelTaskState().at(type), 0);
    EXPECT_EQ(levelLogLines(kStoryLevel).size(), 1u);
  }
  // The same record without a broken field keeps its tasks and the claimed mark, so the redraws
  // above are due to the broken fields.
  storeLevelNumbers(kStoryLevel, valid);
  restart(kStoryLevel);
  EXPECT_EQ(SingleLevelState::sharedSingleLevel()->getCurrentLevelTask(), (std::vector<int>{1, 3, 4}));
  EXPECT_EQ(SingleLevelState::sharedSingleLevel()->getCurrentLevelTaskState().at(4), -1);
}

/// The board of a restored or new game only holds what a game can hold, and
/// the enemy lists are exactly the enemies on it.
void expectPlayableGame(GameState& engine) {
  using Access = GameStateTestAccess;
  // Filled column by column from the bottom, which is already the sorted order used for the
  // comparison below.
  std::vector<std::pair<int, int>> generals, taoists;
  for (int x = 0; x < GameState::kBoardSize; ++x) {
    for (int y = 0; y < GameState::kBoardSize; ++y) {
      const UnitType cell = Access::cell(engine, x, y);
      if (MapPoint(x, y) == GameState::kLockerPoint) {
        // A fatal check leaves only this helper, so the caller has to ask HasFatalFailure before
        // it goes on.
        ASSERT_EQ(cell, UNIT_LOCKER);
      } else {
        ASSERT_TRUE(savedlevel::isBoardUnit(cell)) << "cell " << x << "," << y << " holds " << cell;
      }
      if (cell == UNIT_GENERAL) generals.emplace_back(x, y);
      if (cell == UNIT_TAOIST) taoists.emplace_back(x, y);
    }
  }
  // Puts the engine's list in cell order, as its own order does not matter. Duplicates are kept,
  // so an enemy listed twice is found.
  auto sorted = [](const std::list<MapPoint>& points) {
    std::vector<std::pair<int, int>> cells;
    for (const MapPoint& point : points) cells.emplace_back(point.x, point.y);
    std::sort(cells.begin(), cells.end());
    return cells;
  };
  EXPECT_EQ(sorted(Access::generals(engine)), generals);
  EXPECT_EQ(sorted(Access::taoists(engine)), taoists);
  EXPECT_TRUE(savedlevel::isHandUnit(engine.getNewUnit()));
  // Storage may be empty, unlike the hand.
  EXPECT_TRUE(engine.getLockerUnit() == UNIT_EMPTY || savedlevel::isHandUnit(engine.getLockerUnit()));
  EXPECT_GE(engine.getEnemyGeneraTrapedlNum(), 0);
  EXPECT_GE(engine.getEnemyTaoistTrapedNum(), 0);
  EXPECT_GE(engine.getMoveNum(), 0);
  EXPECT_EQ(SingleLevelState::sharedSingleLevel()->getCurrentLevelTask().size(), 3u);
}

// Loads 300 generated records into one engine, checks each game and plays a few moves, so a value
// left over from an earlier round would show too. Rounds with an even number keep about three
// quarters of the saved fields and take the rest from the pool; the others use the pool alone.
TEST_F(LevelRecordBadInputTest, AnyRecordContentGivesAPlayableGame) {
  // Mostly values a record holds, some that it never does, some that are no number.
  static const char* const kPool[] = {
      "0", "0", "0", "11", "12", "13", "21", "41", "42", "97", "1", "2", "5", "-1", "-2", "-7",
      "19", "25", "31", "32", "43", "52", "53", "98", "99", "1073741824", "2147483647", "999999999",
      "1000000", "-999999999",
      "-2147483648", "99999999999", "", "abc", "12abc", " 7"};
  // A fixed seed makes a failing round come back on the next run with the same library.
  std::mt19937 pick(20240601);
  std::uniform_int_distribution<int> pool(0, static_cast<int>(std::size(kPool)) - 1);
  // From no fields at all up to three more than a record has.
  std::uniform_int_distribution<int> length(0, LevelRecord::kFieldCount + 3);
  const std::vector<int> valid = savedGame();
  for (int round = 0; round < 300; ++round) {
    SCOPED_TRACE("round " + std::to_string(round));
    std::vector<std::string> fields;
    const int count = length(pick);
    for (int field = 0; field < count; ++field) {
      // Half the records start from a real save, so that the checks past
      // the first broken field are reached too.
      const bool keep = round % 2 == 0 && field < static_cast<int>(valid.size()) && pick() % 4 != 0;
      fields.push_back(keep ? std::to_string(valid[field]) : kPool[pool(pick)]);
    }
    // Most pool values are poor scores, so two of three records that are long enough get a good
    // one and reach the later checks.
    if (count > LevelRecord::kScore && pick() % 3 != 0) fields[LevelRecord::kScore] = "300";
    storeLevelFields(kStoryLevel, fields);
    startLevel(state(), kStoryLevel);
    expectPlayableGame(state());
    // Playing on from a broken board would only bury the first failure under later ones.
    if (HasFatalFailure()) return;
    // And it plays on.
    for (int move = 0; move < 3; ++move) {
      for (int cell = 0; cell < 36; ++cell) {
        const int x = cell / 6, y = cell % 6;
        // Finds the first empty cell column by column; cell 7, for example, is 1,1. With a hammer
        // or staff in hand every cell is skipped and only the enemies move.
        if (Access::cell(state(), x, y) != UNIT_EMPTY || state().getNewUnit() == UNIT_HAMMER ||
            state().getNewUnit() == UNIT_STAFF) {
          continue;
        }
        // makeMove commits what was just judged, so it is left out when judging gives no result.
        if (state().judgeCurrentMove(x, y) != nullptr) state().makeMove(x, y);
        break;
      }
      // The enemies move even when nothing was placed, so their lists are used after every load.
      state().enemyGeneralMove();
      state().enemyTaoistMove();
    }
  }
}

}  // namespace
