/*
 * Keeps one match status and one room id for the whole process, created on first use. Each
 * accessor takes the shared-state lock for its own read or write only, so a status and a room
 * fetched one after the other may belong to different moments.
 */
#include "net/BattleState.h"

#include "engine/base/SharedStateLock.h"

namespace {

struct Battle {
  int matchStatus = BattleState::kNoMatch;
  std::string roomId;
};

Battle& battle() {
  static Battle instance;
  return instance;
}

}  // namespace

int BattleState::getMatchStatus() {
  auto lock = engine::lockSharedState();
  return battle().matchStatus;
}

void BattleState::setMatchStatus(int status) {
  auto lock = engine::lockSharedState();
  battle().matchStatus = status;
}

std::string BattleState::getRoomId() {
  auto lock = engine::lockSharedState();
  return battle().roomId;
}

void BattleState::setRoomId(const std::string& roomId) {
  auto lock = engine::lockSharedState();
  battle().roomId = roomId;
}

void BattleState::reset() {
  auto lock = engine::lockSharedState();
  battle() = Battle();
}
