// Strength coming back on the strength clock.
#include <gtest/gtest.h>

#include <climits>

#include "engine/base/Clock.h"
#include "rules/BoardFixture.h"

namespace {

constexpr long kNow = 1700000000;

struct RegrowthCase {
  const char* name;
  int strength;
  long clockAge;  ///< seconds from the strength clock to now; negative: the clock is ahead
  int added;
  bool clockMoves;  ///< the clock is set to now
};

class GameStateStrengthTest : public BoardTest {
 protected:
  void SetUp() override {
    BoardTest::SetUp();
    engine::setClock([] { return kNow; });
  }
  void TearDown() override {
    engine::setClock({});
    BoardTest::TearDown();
  }
};

TEST_F(GameStateStrengthTest, OnePointPerFullMinuteUpToTheCap) {
  const RegrowthCase cases[] = {
      {"two full minutes", 190, 125, 2, true},
      {"not a full minute yet", 190, 59, 0, false},
      {"exactly one minute", 190, 60, 1, true},
      {"a long wait stops at the cap", 199, 3600, 1, true},
      {"a year away fills up at once", 3, 365L * 24 * 3600, 197, true},
      {"at the cap the clock waits", 200, 3600, 0, false},
      {"above the cap, as at the first start", 400, 3600, 0, false},
      {"a clock ahead of now starts again from now", 190, -100, 0, true},
  };
  for (const RegrowthCase& c : cases) {
    SCOPED_TRACE(c.name);
    player().setStrength(c.strength);
    state().setGameTime(kNow - c.clockAge);
    EXPECT_EQ(state().regrowStrength(), c.added);
    EXPECT_EQ(player().getStrength(), c.strength + c.added);
    EXPECT_EQ(state().getGameTime(), c.clockMoves ? kNow : kNow - c.clockAge);
  }
}

// A signed record may hold any strength and any clock: regrowth from them
// stays inside the int range and ends at the cap.
TEST_F(GameStateStrengthTest, StrengthAndClockAtTheEndsOfTheirRangesRegrowToTheCap) {
  struct Case {
    const char* name;
    int strength;
    long clock;
    int strengthAfter;
  };
  const Case cases[] = {
      {"the earliest clock", 3, LONG_MIN, 200},
      {"the lowest strength, an hour ago", INT_MIN, kNow - 3600, INT_MIN + 60},
      {"the lowest strength, the earliest clock", INT_MIN, LONG_MIN, 200},
      {"the lowest strength, a clock far ahead", INT_MIN, LONG_MAX, INT_MIN},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    player().setStrength(c.strength);
    state().setGameTime(c.clock);
    const int added = state().regrowStrength();
    EXPECT_EQ(player().getStrength(), c.strengthAfter);
    EXPECT_GE(added, 0);
    EXPECT_EQ(state().getGameTime(), kNow);
  }
}

}  // namespace
