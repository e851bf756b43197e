// The move sequence's level start, leaving and level end against the real
// store: what the level map, the play-again dialog and the pass and fail
// dialogs write.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "persist/SharedPreferences.h"
#include "persist/UserRecord.h"
#include "rules/LevelStoreFixture.h"
#include "rules/MoveRecorder.h"
#include "rules/MoveSequence.h"

namespace {

class MoveSequenceStoreTest : public LevelStoreTest {
 protected:
  void SetUp() override {
    LevelStoreTest::SetUp();
    // A story level refuses taps when there is no strength, so the moves in these tests need some
    // to spend.
    player().setStrength(100);
  }

  /// Sets every gold-purchase allowance of the level's record to `left`.
  static void spendAllowances(int level, int left) {
    for (int props = 0; props < LevelRecord::kAllowanceCount; ++props) {
      // A failed assertion leaves only this helper; the calling test goes on with its next
      // statement.
      ASSERT_TRUE(sgpgz::AlterData(LevelRecord::key(level), LevelRecord::kFirstAllowance + props, left));
    }
  }
  /// The board of `picture` on the fixture's engine, with an 11 in hand.
  void setBoardAndHand(const std::string& picture) {
    Access::setBoard(state(), picture);
    Access::hand(state()) = UNIT_MAIN_1;
  }
  std::string board() { return Access::board(state()); }

  static std::vector<int> allowances(int level) {
    // The record must have at least kFirstAllowance + kAllowanceCount fields, or the range taken
    // below runs past its end.
    const std::vector<int> fields = levelFields(level);
    return {fields.begin() + LevelRecord::kFirstAllowance,
            fields.begin() + LevelRecord::kFirstAllowance + LevelRecord::kAllowanceCount};
  }
};

TEST_F(MoveSequenceStoreTest, TheEndOfALevelWritesWhatItsDialogWrites) {
  struct EndCase {
    const char* name;
    std::string board;
    int scoreShort;  ///< below the pass score before the move
    int end;
    int savedScore;  ///< -1: the score the game ended with
    int finishedAfter;
  };
  // Passing starts 5 points short, which a lone 11 earns, so the move reaches the pass score.
  // Failing starts 500 short with one free cell, so the same move fills the board before the score
  // is reached.
  const EndCase cases[] = {
      {"passing keeps the game's score and unlocks the next level", boardtest::pictureWithFreeCells(10), 5, 1, -1,
       kStoryLevel + 1},
      {"failing forgets the game in progress", boardtest::pictureWithFreeCells(1), 500, 2, 0, kStoryLevel},
  };
  for (const EndCase& c : cases) {
    SCOPED_TRACE(c.name);
    // The passing case raises the finished level to 6. Both the value in memory and the stored one
    // go back to 5 here, or the failing case would find 6 where it expects 5.
    SingleLevelStateTestAccess::finishedLevel() = kStoryLevel;
    ASSERT_TRUE(UserRecord::setFinishedLevel(kStoryLevel));
    MoveRecorder recorder;
    MoveSequence sequence(state(), recorder);
    sequence.startLevel(kStoryLevel);
    // Lowered after the start so that the later check shows the level end refilling them; that
    // holds only while kStartAllowance is not 2.
    spendAllowances(kStoryLevel, 2);
    setBoardAndHand(c.board);
    // Comes after startLevel(), since the pass score read here belongs to the level chosen there.
    player().setScore(SingleLevelState::sharedSingleLevel()->getCurrentLevelPassScore() - c.scoreShort);

    // The first tap previews the placement and the second, on the same cell, commits it and ends
    // the level.
    sequence.tap(MapPoint(0, 0));
    sequence.tap(MapPoint(0, 0));

    ASSERT_FALSE(recorder.steps.empty());
    EXPECT_EQ(recorder.steps.back(), "end " + std::to_string(c.end));
    EXPECT_EQ(allowances(kStoryLevel), std::vector<int>(LevelRecord::kAllowanceCount, LevelRecord::kStartAllowance));
    const int score = player().getScore();
    EXPECT_EQ(levelFields(kStoryLevel)[LevelRecord::kScore], c.savedScore < 0 ? score : c.savedScore);
    EXPECT_EQ(userField(UserRecord::kFinishedLevel), c.finishedAfter);
    EXPECT_FALSE(state().getSaveState());

    // Emptied first, so that a step told by leaveLevel() would stand out.
    recorder.take();
    sequence.leaveLevel();
    EXPECT_TRUE(recorder.steps.empty()) << "an ended level is not saved again on leaving";
  }
  // The level state is one shared object that outlives this test, so the unlocked level is put
  // back.
  SingleLevelStateTestAccess::finishedLevel() = kStoryLevel;
}

TEST_F(MoveSequenceStoreTest, ALevelLeftInTheMiddleResumesAndAPassedOneStartsAfresh) {
  // With no stored record the first start has nothing to resume, which the "start 5 new" check
  // relies on.
  ASSERT_TRUE(kob::SharedPreferences::remove(LevelRecord::key(kStoryLevel)));
  MoveRecorder recorder;
  {
    MoveSequence sequence(state(), recorder);
    sequence.startLevel(kStoryLevel);
    setBoardAndHand(boardtest::pictureWithFreeCells(10));
    sequence.tap(MapPoint(0, 0));
    sequence.tap(MapPoint(0, 0));
    sequence.leaveLevel();
  }
  EXPECT_EQ(recorder.steps.front(), "start 5 new");
  EXPECT_EQ(recorder.steps.back(), "saved");
  // Read from the old engine after leaving, as the picture the new engine has to restore.
  const std::string left = board();
  const int score = player().getScore();
  ASSERT_NE(score, 0);

  recorder.take();
  // The new engine begins on the tutorial, so the story level's board and score can only come back
  // through startLevel() on the new sequence.
  GameState& again = restart(SingleLevelState::kTutorialLevel);
  MoveSequence resumed(again, recorder);
  resumed.startLevel(kStoryLevel);
  EXPECT_EQ(recorder.take(), std::vector<std::string>{"start 5 resumed"});
  EXPECT_EQ(Access::board(again), left);
  EXPECT_EQ(again.getPlayerState()->getScore(), score);

  // A saved game at the pass score is over: the play-again dialog starts anew.
  ASSERT_TRUE(sgpgz::AlterData(LevelRecord::key(kStoryLevel), LevelRecord::kScore,
                               SingleLevelState::sharedSingleLevel()->getCurrentLevelPassScore()));
  // The stored score now equals the pass score, so the same call that resumed before drops the
  // game and begins at score 0.
  resumed.startLevel(kStoryLevel);
  EXPECT_EQ(recorder.take(), std::vector<std::string>{"start 5 new, passed game dropped"});
  EXPECT_EQ(again.getPlayerState()->getScore(), 0);
}

}  // namespace
