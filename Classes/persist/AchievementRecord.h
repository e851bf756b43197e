#pragma once

#include <vector>

/// How many of each achievement unit the player has made: the signed record
/// "Achievement", one count per unit 12..19, 22..25 in that order.
class AchievementRecord {
 public:
  static const char* const kKey;  ///< "Achievement"
  static constexpr int kFieldCount = 12;

  /// "0|0|0|0|0|0|0|0|0|0|0|0".
  static const char* const kDefaultValue;

  /// Counts are held to 0..kMaxCount.
  static constexpr int kMaxCount = 1000000000;

  /// The `kFieldCount` counts; a missing field, an unreadable record and a
  /// negative number read as 0.
  static std::vector<int> read();

  /// Stores the counts signed, joined with "|".
  static bool store(const std::vector<int>& counts);
};
