#include "net/BattleState.h"

#include "net/ServerState.h"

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
  auto lock = lockServerState();
  return battle().matchStatus;
}

void BattleState::setMatchStatus(int status) {
  auto lock = lockServerState();
  battle().matchStatus = status;
}

std::string BattleState::getRoomId() {
  auto lock = lockServerState();
  return battle().roomId;
}

void BattleState::setRoomId(const std::string& roomId) {
  auto lock = lockServerState();
  battle().roomId = roomId;
}

void BattleState::reset() {
  auto lock = lockServerState();
  battle() = Battle();
}
