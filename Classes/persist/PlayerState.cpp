#include "persist/PlayerState.h"

#include <cstdio>

namespace {

/// Honour needed for levels 1 to 14.
constexpr int kHonourThresholds[] = {0,      50,     145,     422,     1228,    3569,    10373,
                                     30151,  87638,  254730,  740406,  2152081, 6255289, 18181774};

std::string numberedPicture(const char* format, int number) {
  char name[32];
  std::snprintf(name, sizeof name, format, number);
  return name;
}

}  // namespace

std::string PlayerState::getHeadImageFilePath() const { return numberedPicture("t%02d.png", headImage); }

int PlayerState::getHonourLevel() const {
  int level = 1;
  for (int i = 0; i < static_cast<int>(sizeof kHonourThresholds / sizeof kHonourThresholds[0]); ++i) {
    if (honour >= kHonourThresholds[i]) level = i + 1;
  }
  return level;
}

std::string PlayerState::getHonourHeadImageFilePath() const {
  return numberedPicture("r%02d.png", getHonourLevel());
}

void PlayerState::setSnsState(int platformId, const std::string& name, const std::string& uid,
                              const std::string& headUrl) {
  snsStates[platformId] = SnsState{name, uid, headUrl};
}
