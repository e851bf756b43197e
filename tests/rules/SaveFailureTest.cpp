// Leaving a level and its end when the store refuses to write (a read-only
// folder): the failure is logged per record and told to the listener, and
// nothing claims the level was saved.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "SmallDiskFixture.h"
#include "rules/BoardFixture.h"
#include "rules/MoveRecorder.h"
#include "rules/MoveSequence.h"

namespace {

constexpr int kStoryLevel = 5;

class SaveFailureTest : public kobtest::SmallDiskTest {
 protected:
  using Access = GameStateTestAccess;

  void SetUp() override {
    SmallDiskTest::SetUp();
    if (IsSkipped() || HasFatalFailure()) return;
    m_state = Access::create();
    m_state->getPlayerState()->setStrength(100);
    m_sequence = std::make_unique<MoveSequence>(*m_state, m_recorder);
    m_sequence->startLevel(kStoryLevel);
  }
  void TearDown() override {
    SingleLevelState::sharedSingleLevel()->cleanTask();
    SmallDiskTest::TearDown();
  }

  /// One move of an 11 into the corner of `picture`, with the store read-only
  /// from then on.
  void moveThenLoseTheStore(const std::string& picture) {
    Access::setBoard(*m_state, picture);
    Access::hand(*m_state) = UNIT_MAIN_1;
    makeReadOnly();
    // A store opened afresh writes through the read-only folder.
    ASSERT_TRUE(reopen());
    m_recorder.take();
    clearLog();
    m_sequence->tap(MapPoint(0, 0));
    m_sequence->tap(MapPoint(0, 0));
  }

  static bool has(const std::vector<std::string>& steps, const std::string& step) {
    return std::find(steps.begin(), steps.end(), step) != steps.end();
  }

  std::unique_ptr<GameState> m_state;
  MoveRecorder m_recorder;
  std::unique_ptr<MoveSequence> m_sequence;
};

TEST_F(SaveFailureTest, LeavingALevelThatCannotBeStoredSaysSoAndClaimsNoSave) {
  moveThenLoseTheStore(boardtest::pictureWithFreeCells(10));
  m_recorder.take();
  m_sequence->leaveLevel();
  EXPECT_EQ(m_recorder.take(), std::vector<std::string>{"save failed"});
  for (const char* line : {"Achievement record not stored", "Level5 record not stored",
                           "User record: the progress of level 5 not stored"}) {
    EXPECT_TRUE(logged(line)) << line;
  }
}

TEST_F(SaveFailureTest, TheEndOfALevelThatCannotBeStoredSaysSoAfterTheEnd) {
  moveThenLoseTheStore(boardtest::pictureWithFreeCells(1));
  const std::vector<std::string> steps = m_recorder.take();
  ASSERT_GE(steps.size(), 2u);
  EXPECT_EQ(steps[steps.size() - 2], "end 2");
  EXPECT_EQ(steps.back(), "save failed");
}

TEST_F(SaveFailureTest, GoingOnToTheNextLevelLogsWhatWasNotStored) {
  makeReadOnly();
  ASSERT_TRUE(reopen());
  clearLog();
  SingleLevelState::sharedSingleLevel()->goNextLevel(*m_state);
  EXPECT_TRUE(logged("Achievement record not stored"));
  EXPECT_TRUE(logContains("User record: the unlocked level")) << "the unlocked level is not stored";
}

}  // namespace
