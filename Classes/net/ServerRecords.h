#pragma once

#include <set>
#include <string>
#include <vector>

/// The record changes that server replies make, each a read-modify-write
/// under the record lock.
class ServerRecords {
 public:
  /// The props ids that are owned flags: "User" fields 11..18.
  static constexpr int kFirstOwnedProps = 11;
  static constexpr int kLastOwnedProps = 18;

  /// Sets the owned flags of `propsIds` in "User" to 1, in one record write.
  /// The reply names the fields by number, so ids outside the owned flags
  /// are left out: they would overwrite the account, the password or the
  /// best scores. Gives the ids it marked; none when "User" cannot be written.
  static std::set<int> markOwned(const std::vector<int>& propsIds);

  /// Merges the server's best total `score` of `playerId` into field 0 of
  /// "Level2": raised (or kept) while "User" field 20 names the same player,
  /// else taken as it is and field 20 set to the player. A missing "Level2"
  /// starts from the default level record.
  static bool mergeBestScore(const std::string& playerId, int score);

  /// The record of the endless level, whose field 0 is the all-time best.
  static const char* const kEndlessLevelKey;
};
