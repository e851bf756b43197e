#pragma once

#include <string>

/// The process's battle: the status of the last battle_match reply and the
/// room the player is in. Written by the battle calls' workers; safe to read
/// from any thread.
class BattleState {
 public:
  /// What the first match gives before any reply: no room yet.
  static constexpr int kNoMatch = -1;

  static int getMatchStatus();
  static void setMatchStatus(int status);
  static std::string getRoomId();
  static void setRoomId(const std::string& roomId);

  /// Back to no match and no room.
  static void reset();
};
