#pragma once

#include <atomic>
#include <map>
#include <string>
#include <vector>

#include "engine/base/Geometry.h"
#include "data/BoardTypes.h"

/// One screen element of a layout entry.
struct IniConf {
  std::string image;  ///< sprite frame or file name, ending in ".png"
  engine::Point pos;  ///< design coordinates (800 x 480, origin bottom left)
  float scaleX = 0.0f;
  float scaleY = 0.0f;

  IniConf() = default;
  void set(const std::string& imageName, const engine::Point& position, float sx, float sy) {
    image = imageName;
    pos = position;
    scaleX = sx;
    scaleY = sy;
  }
};

/// The values of one achievement key for achievement levels 1, 2 and 3.
struct AchievementLevel {
  int level[3] = {};
};

/// What the player can achieve per unit (12..19, 22..25).
struct AchievementInfo {
  std::map<UnitType, std::string> names;  ///< achievement titles
  std::map<UnitType, AchievementLevel> need;  ///< units to make per level ("an%d")
  std::map<UnitType, AchievementLevel> gold;  ///< "ag%d"
  std::map<UnitType, AchievementLevel> reward;  ///< "ar%d"
};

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

/// Process-wide holder of the static game data: screen layouts, the running
/// level's definition, achievements, store items, language texts, a few
/// profile values, and the unit catalogue.
class GameInfo {
 public:
  /// Number of units in the odds tables.
  static constexpr int kOddsUnitCount = 21;
  /// The units of both odds tables, in table order.
  static const UnitType kOddsOrder[kOddsUnitCount];
  static constexpr int kStoreItemCount = 18;
  static constexpr int kTextCount = 141;
  static constexpr int kSceneCount = 8;
  /// The units that carry achievements, in record order.
  static const UnitType kAchievementUnits[12];
  /// The endless level, built in rather than read from a file.
  static constexpr int kEndlessLevel = 2;

  /// The instance; created and initialised on first call.
  static GameInfo* shareGameInfo();

  /// Seeds the random generator from the clock and loads the layouts, the
  /// achievements, the store items and the scene values. Returns true.
  bool init();

  /// Stores the language (1 Chinese, anything else English) and loads its texts.
  void setLanguage(int language);
  int getLanguage() const { return m_language.load(); }
  /// Language text `l_<index>`; "" outside 0..140.
  const std::string& getText(int index) const;

  /// The design screen: 800 x 480.
  static engine::Size getDesignSize() { return engine::Size(800, 480); }

  /// The entries of a layout section ("ui_02.ini", "81"), null when the game
  /// has no such section; `count` receives the number of entries.
  const IniConf* getLayout(const std::string& file, const std::string& section, int* count = nullptr) const;
  /// Fills `count` entries from keys "png_<i>", "pos_<i>", "scale_x_<i>" and "scale_y_<i>".
  static void readDataFromIniFile(IniConf* first, const std::string& file, const std::string& section,
                                  int count);

  const AchievementInfo& getAchievementInfo() const { return m_achievementInfo; }
  void readAchievementInfo();
  void readStoreInfo();
  /// Copies the scene values from the player's "User" record.
  void readSceneInfo();
  void readLanguageFromIniFile(const std::string& file, const std::string& section);

  /// Owned flags of store items 10..17 ("User" fields 11..18).
  // A server call's worker reads the owned items again (readSceneInfo), so
  // these read under the shared-state lock.
  int getSceneInfo(int index) const;
  int getBackground() const;
  int getBlockSet() const;
  /// The store sets these when an item is bought or a scene put to use; the
  /// caller writes the "User" record too.
  void setSceneInfo(int index, int owned);
  void setBackground(int scene);
  void setBlockSet(int style);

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
  GameInfo();
  friend class GameInfoTestAccess;

  /// Fills `info` with the built-in endless level.
  static void loadEndlessLevel(LevelInfo& info);
  /// Fills `info` from section "level<level>" of level.ini.
  static void loadLevelFromFile(int level, LevelInfo& info);

  struct LayoutArray {
    const char* file;
    const char* section;
    IniConf* first;
    int count;
  };

  LevelInfo m_levelInfo;
  AchievementInfo m_achievementInfo;
  IniConf m_ui02_21[2];
  IniConf m_ui02_22[3];
  IniConf m_ui02_23[22];
  IniConf m_ui02_24[5];
  IniConf m_ui02_25[6];
  IniConf m_ui02_30[5];
  IniConf m_ui02_40[4];
  IniConf m_ui02_51[20];
  IniConf m_ui02_53[21];
  IniConf m_ui02_54[7];
  IniConf m_ui02_55[16];
  IniConf m_ui02_56[15];
  IniConf m_ui02_57[11];
  IniConf m_ui02_58[11];
  IniConf m_ui02_70[24];
  IniConf m_ui02_81[51];
  IniConf m_ui02_90[24];
  IniConf m_ui02_100[68];
  IniConf m_ui02_120[5];
  IniConf m_ui02_130[3];
  IniConf m_ui02_150[7];
  IniConf m_ui02_160[20];
  IniConf m_uiwz_21[2];
  IniConf m_uiwz_22[2];
  IniConf m_uiwz_23[10];
  IniConf m_uiwz_24[2];
  IniConf m_uiwz_25[2];
  IniConf m_uiwz_30[5];
  IniConf m_uiwz_54[7];
  IniConf m_uiwz_55[4];
  IniConf m_uiwz_56[3];
  IniConf m_uiwz_57[2];
  IniConf m_uiwz_58[2];
  IniConf m_uiwz_70[5];
  IniConf m_uiwz_81[15];
  IniConf m_uiwz_90[1];
  IniConf m_uiwz_100[23];
  IniConf m_uiwz_130[1];
  IniConf m_uiwz_160[10];
  IniConf m_map01[51];
  std::string m_text[kTextCount];
  StoreItem m_storeItem[kStoreItemCount];
  int m_sceneInfo[kSceneCount] = {};  ///< "User" fields 11..18
  int m_background = 0;  ///< "User" field 2: background picture set
  int m_blockSet = 0;  ///< "User" field 3: map block tile set
  std::atomic<int> m_language{0};  ///< 1 Chinese, anything else English; read by server calls' workers
  std::vector<LayoutArray> m_layouts;  ///< every layout array, in loading order
};
