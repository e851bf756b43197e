#pragma once

#include <string>
#include <vector>

#include "rules/BoardTypes.h"

/// The running level's definition.
struct LevelInfo {
  int passScore = 0;  ///< score needed to pass
  int passReward = 0;  ///< gold granted on passing
  int unitOdds[21] = {};  ///< cumulative per-mille thresholds of the next-unit draw
  int unitRepeatOdds[21] = {};  ///< per-mille chance the previous unit repeats
  std::vector<MapPoint> initUnits;  ///< units placed at level start: x = unit, y = count

  /// Writes the definition to the log.
  void print() const;
};

/// One item of the store.
struct StoreItem {
  int id = 0;
  std::string name;
  std::string info;
  int coin = 0;  ///< price in gold
  int gold = 0;
  std::string uiId;  ///< sprite frame of the item's picture
};

/// Process-wide holder of the static game data: the running level's
/// definition, the store items and the unit catalogue.
class GameInfo {
 public:
  /// Number of units in the odds tables.
  static constexpr int kOddsUnitCount = 21;
  /// The units of both odds tables, in table order.
  static const UnitType kOddsOrder[kOddsUnitCount];
  static constexpr int kStoreItemCount = 18;
  /// The endless level, built in rather than read from a file.
  static constexpr int kEndlessLevel = 2;

  /// The instance; created and initialised on first call.
  static GameInfo* shareGameInfo();

  /// Seeds the random generator from the clock and loads the static data.
  bool init();

  /// Loads the definition of `level` into the running level.
  void setLevelInformation(int level);
  const LevelInfo& getLevelInformation() const { return m_levelInfo; }

  /// Draws the unit that follows `previous` from the running level's odds.
  UnitType getNewUnit(UnitType previous) const;

  const StoreItem& getStoreItem(int index) const;

  // The unit catalogue.
  static UnitType getNextLevel(UnitType unit);
  static int getScore(UnitType unit);
  static int getPower(UnitType unit);
  static int getGold(UnitType unit);

 private:
  GameInfo() = default;
  friend class GameInfoTestAccess;

  /// Fills `info` with the built-in endless level.
  static void loadEndlessLevel(LevelInfo& info);

  LevelInfo m_levelInfo;
  StoreItem m_storeItem[kStoreItemCount];
};
