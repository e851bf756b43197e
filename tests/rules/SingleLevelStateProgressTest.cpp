// Levels opening one after another.
#include <gtest/gtest.h>

#include "rules/BoardFixture.h"

namespace {

// The levels before and after going on: current is the one being played, finished the highest one
// unlocked.
struct NextLevelCase {
  const char* name;
  int current;
  int finished;
  int currentAfter;
  int finishedAfter;
};

class SingleLevelStateProgressTest : public BoardTest {
 protected:
  void TearDown() override {
    // The level state is shared between tests, so the value changed here must not leak into the
    // next one.
    SingleLevelStateTestAccess::finishedLevel() = 3;
    BoardTest::TearDown();
  }
};

TEST_F(SingleLevelStateProgressTest, UnlockingStopsAtTheLastLevel) {
  // One below the limit: the first unlock gives 27 and the second leaves it there.
  SingleLevelStateTestAccess::finishedLevel() = 26;
  SingleLevelState::sharedSingleLevel()->UnLockLevel();
  EXPECT_EQ(SingleLevelState::sharedSingleLevel()->getFinishedLevel(), 27);
  SingleLevelState::sharedSingleLevel()->UnLockLevel();
  EXPECT_EQ(SingleLevelState::sharedSingleLevel()->getFinishedLevel(), 27);
}

TEST_F(SingleLevelStateProgressTest, GoingOnOpensTheNextLevelOnlyFromTheHighestOne) {
  // Going on from 5 with 9 unlocked leads to 6 and keeps 9; only when both are 5 does the unlocked
  // level rise as well. At 27 neither number moves.
  const NextLevelCase cases[] = {
      {"the highest unlocked level", 5, 5, 6, 6},
      {"a level passed before", 5, 9, 6, 9},
      {"the last level opens nothing more", 27, 27, 27, 27},
  };
  SingleLevelState* single = SingleLevelState::sharedSingleLevel();
  for (const NextLevelCase& c : cases) {
    SCOPED_TRACE(c.name);
    single->setCurrentLevel(c.current);
    SingleLevelStateTestAccess::finishedLevel() = c.finished;
    single->goNextLevel(state());
    EXPECT_EQ(single->getCurrentLevel(), c.currentAfter);
    EXPECT_EQ(single->getFinishedLevel(), c.finishedAfter);
    // The definition of the level gone to is the running one.
    EXPECT_EQ(single->getCurrentLevelPassScore(), GameInfo::shareGameInfo()->getLevelInformation().passScore);
    // Without this, the comparison above would also pass if both scores were zero.
    EXPECT_GT(single->getCurrentLevelPassScore(), 0);
  }
}

}  // namespace
