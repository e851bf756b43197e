/*
 * Implements the player accessors that need more than a plain field access. Shared fields are
 * copied in and out through engine::readShared and engine::writeShared, or handled under an
 * explicit lock where a value is converted or a map is edited. Picture names and the honour level
 * are derived on each call and not stored.
 */
#include "persist/PlayerState.h"

#include <cstdio>

#include "engine/base/SharedStateLock.h"

namespace {

/// Honour needed for levels 1 to 14.
constexpr int kHonourThresholds[] = {0,      50,     145,     422,     1228,    3569,    10373,
                                     30151,  87638,  254730,  740406,  2152081, 6255289, 18181774};

// `format` must take exactly one int. The width in "%02d" is a minimum: 7 gives "t07.png" and 123
// gives "t123.png".
std::string numberedPicture(const char* format, int number) {
  char name[32];
  std::snprintf(name, sizeof name, format, number);
  return name;
}

}  // namespace

void PlayerState::setNickName(const std::string& value) { engine::writeShared(nickName, value); }

std::string PlayerState::getNickName() const { return engine::readShared(nickName); }

void PlayerState::setHeadImage(int value) { engine::writeShared(headImage, value); }

int PlayerState::getHeadImage() const { return engine::readShared(headImage); }

std::string PlayerState::getHeadImageFilePath() const { return numberedPicture("t%02d.png", getHeadImage()); }

int PlayerState::getHonourLevel() const {
  int level = 1;
  for (int i = 0; i < static_cast<int>(sizeof kHonourThresholds / sizeof kHonourThresholds[0]); ++i) {
    // The thresholds ascend, so the last one reached wins. Honour 150 passes 0, 50 and 145 but not
    // 422, giving level 3; a negative honour stays at level 1.
    if (honour >= kHonourThresholds[i]) level = i + 1;
  }
  return level;
}

std::string PlayerState::getHonourHeadImageFilePath() const {
  return numberedPicture("r%02d.png", getHonourLevel());
}

int PlayerState::getMoney() const {
  auto lock = engine::lockSharedState();
  // The field holds the exchanged halves, so 5 money is stored as 0x00050000 and must be converted
  // back before use.
  return unswap(money);
}

void PlayerState::setMoney(int value) {
  auto lock = engine::lockSharedState();
  money = swap(value);
}

std::map<int, SnsState> PlayerState::getSnsState() const { return engine::readShared(snsStates); }

void PlayerState::setSnsState(int platformId, const std::string& name, const std::string& uid,
                              const std::string& headUrl) {
  // Inserting changes the map's structure, so it must not overlap with another thread copying the
  // map in getSnsState().
  auto lock = engine::lockSharedState();
  snsStates[platformId] = SnsState{name, uid, headUrl};
}

void PlayerState::deleteSnsState(int platform) {
  auto lock = engine::lockSharedState();
  // Erasing a platform that is not bound does nothing.
  snsStates.erase(platform);
}

void PlayerState::setToken(const std::string& value) { engine::writeShared(token, value); }

std::string PlayerState::getToken() const { return engine::readShared(token); }

void PlayerState::setPlayerId(const std::string& value) { engine::writeShared(playerId, value); }

std::string PlayerState::getPlayerId() const { return engine::readShared(playerId); }

void PlayerState::setAccount(const std::string& value) { engine::writeShared(account, value); }

std::string PlayerState::getAccount() const { return engine::readShared(account); }

void PlayerState::setPassword(const std::string& value) { engine::writeShared(password, value); }

std::string PlayerState::getPassword() const { return engine::readShared(password); }

void PlayerState::setInviteCode(const std::string& value) { engine::writeShared(inviteCode, value); }

std::string PlayerState::getInviteCode() const { return engine::readShared(inviteCode); }

void PlayerState::setIsReward(bool value) { engine::writeShared(isReward, value); }

bool PlayerState::getIsReward() const { return engine::readShared(isReward); }

bool PlayerState::isLogin() const {
  auto lock = engine::lockSharedState();
  // Tests the field in place under the lock, without copying the string.
  return !playerId.empty();
}
