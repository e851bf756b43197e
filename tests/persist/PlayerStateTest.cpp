/*
 * Checks the player's in-memory state through its setters, adders and getters. Numbers must read
 * back exactly, adders must stop at the ends of the int range, and the score must not lie in the
 * object as a plain int. The rest covers what is derived from that state: the honour level,
 * picture names, platform bindings and whether the player is signed in.
 */
#include "persist/PlayerState.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>

namespace {

TEST(PlayerStateTest, ScoreMoneyAndStrengthReadBackAsSet) {
  PlayerState player;
  player.setScore(5);
  EXPECT_EQ(player.getScore(), 5);

  // Values that use both 16-bit halves and the sign survive the rotation.
  for (int value : {0, 1, -1, 65535, 65536, -1000, 0x12345678, INT32_MIN, INT32_MAX}) {
    SCOPED_TRACE(value);
    player.setScore(value);
    player.setMoney(value);
    player.setStrength(value);
    EXPECT_EQ(player.getScore(), value);
    EXPECT_EQ(player.getMoney(), value);
    EXPECT_EQ(player.getStrength(), value);
  }
}

TEST(PlayerStateTest, AddersAddToTheCurrentValue) {
  PlayerState player;
  player.setStrength(10);
  player.addStrength(-3);
  EXPECT_EQ(player.getStrength(), 7);

  player.setScore(100);
  player.addScore(-250);
  EXPECT_EQ(player.getScore(), -150);

  player.setGold(40);
  player.addGold(25);
  EXPECT_EQ(player.getGold(), 65);

  player.setPower(3);
  player.addPower(4);
  EXPECT_EQ(player.getPower(), 7);
}

// A signed record can carry any int; what the game adds to it (coins, the
// pass reward, a strength prop, a move's cost) stops at the ends of the range.
TEST(PlayerStateTest, AddersStopAtTheEndsOfTheIntRange) {
  struct Case {
    const char* name;
    int start;
    int added;
    int expected;
  };
  // The first case would pass the top by 50 and is held at INT32_MAX. The fifth mixes the extremes
  // but does not overflow: 2147483647 - 2147483648 is -1, so it must not be clamped.
  const Case cases[] = {
      {"up to the top", INT32_MAX - 50, 100, INT32_MAX},
      {"at the top", INT32_MAX, 1, INT32_MAX},
      {"down to the bottom", INT32_MIN + 1, -2, INT32_MIN},
      {"at the bottom", INT32_MIN, -1, INT32_MIN},
      {"the whole range down", INT32_MAX, INT32_MIN, -1},
      {"inside the range", -5, 12, 7},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PlayerState player;
    // Each value is set again right before its adder, so no result depends on the case before.
    player.setGold(c.start);
    player.addGold(c.added);
    EXPECT_EQ(player.getGold(), c.expected);
    player.setStrength(c.start);
    player.addStrength(c.added);
    EXPECT_EQ(player.getStrength(), c.expected);
    player.setScore(c.start);
    player.addScore(c.added);
    EXPECT_EQ(player.getScore(), c.expected);
    player.setPower(c.start);
    player.addPower(c.added);
    EXPECT_EQ(player.getPower(), c.expected);
  }
}

TEST(PlayerStateTest, ScoreIsNotHeldAsItsPlainValue) {
  PlayerState player;
  // The halves 0x0001 and 0x2345 differ, so exchanging them gives another number, 0x23450001. A
  // value with equal halves would look the same after such a rotation.
  const int32_t score = 0x00012345;
  player.setScore(score);
  const auto* bytes = reinterpret_cast<const unsigned char*>(&player);
  // An int32_t member can only start at a multiple of its alignment, so these steps meet every
  // place where one could lie. The bound keeps the last read inside the object.
  for (size_t offset = 0; offset + sizeof score <= sizeof player; offset += alignof(int32_t)) {
    int32_t word;
    // Copying the bytes avoids reading the object through a pointer of an unrelated type.
    std::memcpy(&word, bytes + offset, sizeof word);
    EXPECT_NE(word, score) << "plain score found at byte " << offset;
  }
  EXPECT_EQ(player.getScore(), score);
}

// Several cases stand on both sides of a threshold, such as 49 and 50 or 18181773 and 18181774, so
// a comparison that is off by one fails. Negative honour stays at level 1, and level 14 holds up
// to INT32_MAX.
TEST(PlayerStateTest, HonourLevelFollowsTheThresholds) {
  const struct {
    int honour;
    int level;
  } cases[] = {
      {-5, 1},      {0, 1},        {49, 1},       {50, 2},       {144, 2},
      {145, 3},     {422, 4},      {1227, 4},     {1228, 5},     {3569, 6},
      {10373, 7},   {30151, 8},    {87638, 9},    {254730, 10},  {740406, 11},
      {2152081, 12}, {6255289, 13}, {18181773, 13}, {18181774, 14}, {INT32_MAX, 14},
  };
  PlayerState player;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.honour);
    player.setHonour(c.honour);
    EXPECT_EQ(player.getHonourLevel(), c.level);
  }
}

TEST(PlayerStateTest, PicturePathsCarryTwoDigitNumbers) {
  PlayerState player;
  EXPECT_EQ(player.getHeadImageFilePath(), "t01.png");
  EXPECT_EQ(player.getHonourHeadImageFilePath(), "r01.png");

  player.setHeadImage(3);
  EXPECT_EQ(player.getHeadImageFilePath(), "t03.png");
  player.setHeadImage(12);
  EXPECT_EQ(player.getHeadImageFilePath(), "t12.png");

  player.setHonour(50);
  // The number is the honour level, not the honour: 50 is level 2, hence r02.
  EXPECT_EQ(player.getHonourHeadImageFilePath(), "r02.png");
  player.setHonour(18181774);
  EXPECT_EQ(player.getHonourHeadImageFilePath(), "r14.png");
}

TEST(PlayerStateTest, PlatformBindingsAreInsertedReplacedAndDeleted) {
  PlayerState player;
  player.setSnsState(1, "first", "u1", "http://a/1.png");
  player.setSnsState(7, "other", "u7", "");
  // Uses key 1 again, so the entry is replaced and the map holds two entries, not three.
  player.setSnsState(1, "renamed", "u1b", "http://a/2.png");

  ASSERT_EQ(player.getSnsState().size(), 2u);
  // A copy, so it does not depend on the entry that is deleted below.
  const SnsState weibo = player.getSnsState().at(1);
  EXPECT_EQ(weibo.name, "renamed");
  EXPECT_EQ(weibo.uid, "u1b");
  EXPECT_EQ(weibo.headUrl, "http://a/2.png");

  player.deleteSnsState(1);
  // Key 3 was never set. Deleting it must change nothing, which leaves one entry of the two.
  player.deleteSnsState(3);
  EXPECT_EQ(player.getSnsState().count(1), 0u);
  EXPECT_EQ(player.getSnsState().size(), 1u);
}

TEST(PlayerStateTest, SignedInOnlyWithAPlayerId) {
  PlayerState player;
  EXPECT_FALSE(player.isLogin());
  player.setToken("token");
  EXPECT_FALSE(player.isLogin());
  player.setPlayerId("10042");
  EXPECT_TRUE(player.isLogin());
}

}  // namespace
