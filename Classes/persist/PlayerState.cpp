#include "persist/PlayerState.h"

#include <cstdio>

#include "engine/base/SharedStateLock.h"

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

void PlayerState::setNickName(const std::string& value) {
  auto lock = engine::lockSharedState();
  nickName = value;
}

std::string PlayerState::getNickName() const {
  auto lock = engine::lockSharedState();
  return nickName;
}

void PlayerState::setHeadImage(int value) {
  auto lock = engine::lockSharedState();
  headImage = value;
}

int PlayerState::getHeadImage() const {
  auto lock = engine::lockSharedState();
  return headImage;
}

std::string PlayerState::getHeadImageFilePath() const { return numberedPicture("t%02d.png", getHeadImage()); }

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

int PlayerState::getMoney() const {
  auto lock = engine::lockSharedState();
  return unswap(money);
}

void PlayerState::setMoney(int value) {
  auto lock = engine::lockSharedState();
  money = swap(value);
}

std::map<int, SnsState> PlayerState::getSnsState() const {
  auto lock = engine::lockSharedState();
  return snsStates;
}

void PlayerState::setSnsState(int platformId, const std::string& name, const std::string& uid,
                              const std::string& headUrl) {
  auto lock = engine::lockSharedState();
  snsStates[platformId] = SnsState{name, uid, headUrl};
}

void PlayerState::deleteSnsState(int platform) {
  auto lock = engine::lockSharedState();
  snsStates.erase(platform);
}

void PlayerState::setToken(const std::string& value) {
  auto lock = engine::lockSharedState();
  token = value;
}

std::string PlayerState::getToken() const {
  auto lock = engine::lockSharedState();
  return token;
}

void PlayerState::setPlayerId(const std::string& value) {
  auto lock = engine::lockSharedState();
  playerId = value;
}

std::string PlayerState::getPlayerId() const {
  auto lock = engine::lockSharedState();
  return playerId;
}

void PlayerState::setAccount(const std::string& value) {
  auto lock = engine::lockSharedState();
  account = value;
}

std::string PlayerState::getAccount() const {
  auto lock = engine::lockSharedState();
  return account;
}

void PlayerState::setPassword(const std::string& value) {
  auto lock = engine::lockSharedState();
  password = value;
}

std::string PlayerState::getPassword() const {
  auto lock = engine::lockSharedState();
  return password;
}

void PlayerState::setInviteCode(const std::string& value) {
  auto lock = engine::lockSharedState();
  inviteCode = value;
}

std::string PlayerState::getInviteCode() const {
  auto lock = engine::lockSharedState();
  return inviteCode;
}

void PlayerState::setIsReward(bool value) {
  auto lock = engine::lockSharedState();
  isReward = value;
}

bool PlayerState::getIsReward() const {
  auto lock = engine::lockSharedState();
  return isReward;
}

bool PlayerState::isLogin() const {
  auto lock = engine::lockSharedState();
  return !playerId.empty();
}
