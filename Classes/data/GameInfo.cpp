/*
 * Fills one process-wide object from INI files and the player's record, then answers lookups from
 * memory. The first call to shareGameInfo builds the table of layout arrays, and init walks that
 * table before reading achievements, store items and scene values. Texts come separately: until
 * setLanguage runs, the language texts, achievement titles and store names are empty. Scene values
 * can be reread by a worker while the game runs, so their readers and writers take the
 * shared-state lock.
 */
#include "data/GameInfo.h"

#include <cstdlib>
#include <ctime>
#include <iterator>

#include "data/IniLookup.h"
#include "engine/base/Random.h"
#include "engine/base/SharedStateLock.h"
#include "persist/UserRecord.h"
#include "persist/sgpgz.h"

using gamedata::iniFile;
using gamedata::numbered;

// These values also serve as section names in achievement.ini and as key suffixes in language.ini,
// so UNIT_MAIN_2 reads section "12" and title "l_at12".
const UnitType GameInfo::kAchievementUnits[12] = {
    UNIT_MAIN_2,    UNIT_MAIN_3,    UNIT_MAIN_4,    UNIT_MAIN_5,    UNIT_MAIN_6,    UNIT_MAIN_7,
    UNIT_MAIN_8,    UNIT_MAIN_9,    UNIT_REMAINS_2, UNIT_REMAINS_3, UNIT_REMAINS_4, UNIT_REMAINS_5,
};

namespace {

constexpr const char* kStoreFile = "store.ini";
constexpr const char* kAchievementFile = "achievement.ini";
constexpr const char* kLanguageFile = "language.ini";
constexpr int kChinese = 1;
/// Scales below this are missing or nonsense and read as 1.
constexpr float kSmallestScale = 0.000001f;

}  // namespace

// Only records where each layout array lives; init does the reading. The table points into this
// object's own members, so a copied object would still point at the arrays of the first.
GameInfo::GameInfo() {
  // Takes the array by reference so that its length comes from the declaration: m_ui02_21 gives 2.
  // Passed as a pointer, the length would be lost.
  auto entry = [](const char* file, const char* section, auto& array) {
    return LayoutArray{file, section, array, static_cast<int>(std::size(array))};
  };
  m_layouts = {
      entry("ui_02.ini", "21", m_ui02_21),   entry("ui_02.ini", "22", m_ui02_22),
      entry("ui_02.ini", "23", m_ui02_23),   entry("ui_02.ini", "24", m_ui02_24),
      entry("ui_02.ini", "25", m_ui02_25),   entry("ui_02.ini", "30", m_ui02_30),
      entry("ui_02.ini", "40", m_ui02_40),   entry("ui_02.ini", "51", m_ui02_51),
      entry("ui_02.ini", "53", m_ui02_53),   entry("ui_02.ini", "54", m_ui02_54),
      entry("ui_02.ini", "55", m_ui02_55),   entry("ui_02.ini", "56", m_ui02_56),
      entry("ui_02.ini", "57", m_ui02_57),   entry("ui_02.ini", "58", m_ui02_58),
      entry("ui_02.ini", "70", m_ui02_70),   entry("ui_02.ini", "81", m_ui02_81),
      entry("ui_02.ini", "90", m_ui02_90),   entry("ui_02.ini", "100", m_ui02_100),
      entry("ui_02.ini", "120", m_ui02_120), entry("ui_02.ini", "130", m_ui02_130),
      entry("ui_02.ini", "150", m_ui02_150), entry("ui_02.ini", "160", m_ui02_160),
      entry("ui_wz.ini", "21", m_uiwz_21),   entry("ui_wz.ini", "22", m_uiwz_22),
      entry("ui_wz.ini", "23", m_uiwz_23),   entry("ui_wz.ini", "24", m_uiwz_24),
      entry("ui_wz.ini", "25", m_uiwz_25),   entry("ui_wz.ini", "30", m_uiwz_30),
      entry("ui_wz.ini", "54", m_uiwz_54),   entry("ui_wz.ini", "55", m_uiwz_55),
      entry("ui_wz.ini", "56", m_uiwz_56),   entry("ui_wz.ini", "57", m_uiwz_57),
      entry("ui_wz.ini", "58", m_uiwz_58),   entry("ui_wz.ini", "70", m_uiwz_70),
      entry("ui_wz.ini", "81", m_uiwz_81),   entry("ui_wz.ini", "90", m_uiwz_90),
      entry("ui_wz.ini", "100", m_uiwz_100), entry("ui_wz.ini", "130", m_uiwz_130),
      entry("ui_wz.ini", "160", m_uiwz_160), entry("map01.ini", "map01", m_map01),
  };
}

// The static's initialiser runs once, and init finishes before the pointer is handed out. Nothing
// that init calls may call shareGameInfo, because re-entering a static's initialiser is undefined.
GameInfo* GameInfo::shareGameInfo() {
  static GameInfo* s_instance = [] {
    auto* info = new GameInfo();
    info->init();
    return info;
  }();
  return s_instance;
}

bool GameInfo::init() {
  engine::seedRandom(static_cast<long>(time(nullptr)));
  for (const LayoutArray& layout : m_layouts) {
    readDataFromIniFile(layout.first, layout.file, layout.section, layout.count);
  }
  readAchievementInfo();
  readStoreInfo();
  readSceneInfo();
  return true;
}

// Compares both names by content and takes the first match. The count is set to 0 on a miss, so a
// loop over it does nothing.
const IniConf* GameInfo::getLayout(const std::string& file, const std::string& section, int* count) const {
  for (const LayoutArray& layout : m_layouts) {
    if (file != layout.file || section != layout.section) continue;
    if (count) *count = layout.count;
    return layout.first;
  }
  if (count) *count = 0;
  return nullptr;
}

// With a missing key the entry still gets usable values: image ".png", position (0,0) and scale 1.
void GameInfo::readDataFromIniFile(IniConf* first, const std::string& file, const std::string& section,
                                   int count) {
  const kob::KobIniFile* ini = iniFile(file);
  for (int i = 0; i < count; ++i) {
    const std::string index = std::to_string(i);
    float scaleX = ini->getFloat(section, "scale_x_" + index);
    float scaleY = ini->getFloat(section, "scale_y_" + index);
    // Written as a negated comparison so that NaN fails it too. A missing key reads as 0 and
    // becomes 1, as does a negative scale, while 0.5 stays.
    if (!(scaleX >= kSmallestScale)) scaleX = 1.0f;
    if (!(scaleY >= kSmallestScale)) scaleY = 1.0f;
    first[i].set(ini->getString(section, "png_" + index) + ".png", ini->getPoint(section, "pos_" + index),
                 scaleX, scaleY);
  }
}

void GameInfo::readAchievementInfo() {
  const kob::KobIniFile* ini = iniFile(kAchievementFile);
  for (UnitType unit : kAchievementUnits) {
    const std::string section = std::to_string(unit);
    // Keys count from 1 and the arrays from 0: "an1" goes to level[0], "an3" to level[2].
    for (int j = 1; j <= 3; ++j) {
      m_achievementInfo.need[unit].level[j - 1] = ini->getInt(section, numbered("an", j));
      m_achievementInfo.gold[unit].level[j - 1] = ini->getInt(section, numbered("ag", j));
      m_achievementInfo.reward[unit].level[j - 1] = ini->getInt(section, numbered("ar", j));
    }
  }
}

// Sections are named by the item's position, not by its "id" value. Name and info stay untouched
// here, since they depend on the language.
void GameInfo::readStoreInfo() {
  const kob::KobIniFile* ini = iniFile(kStoreFile);
  for (int k = 0; k < kStoreItemCount; ++k) {
    const std::string section = std::to_string(k);
    m_storeItem[k].id = ini->getInt(section, "id");
    m_storeItem[k].coin = ini->getInt(section, "coin");
    m_storeItem[k].gold = ini->getInt(section, "gold");
    m_storeItem[k].uiId = ini->getString(section, "ui_id");
  }
}

void GameInfo::readSceneInfo() {
  std::string user;
  sgpgz::KobGetStringByDecipher(UserRecord::kKey, user);
  const std::vector<std::string> fields = sgpgz::splitFields(user);
  // A field that is absent or not a number reads as 0, so a short or empty record gives 0 for
  // those values instead of reading past the end.
  auto field = [&fields](size_t index) { return index < fields.size() ? std::atoi(fields[index].c_str()) : 0; };
  // Taken only after the record is read and split, so other threads wait just for the copying.
  auto lock = engine::lockSharedState();
  for (int i = 0; i < kSceneCount; ++i) m_sceneInfo[i] = field(UserRecord::kFirstOwnedItem + i);
  m_background = field(UserRecord::kScene);
  m_blockSet = field(UserRecord::kBlockStyle);
}

int GameInfo::getSceneInfo(int index) const {
  auto lock = engine::lockSharedState();
  return index >= 0 && index < kSceneCount ? m_sceneInfo[index] : 0;
}

int GameInfo::getBackground() const { return engine::readShared(m_background); }

int GameInfo::getBlockSet() const { return engine::readShared(m_blockSet); }

// Changes memory only, and ignores an index outside the table. The next readSceneInfo replaces the
// value with the one in the record, so a change not written there is lost.
void GameInfo::setSceneInfo(int index, int owned) {
  auto lock = engine::lockSharedState();
  if (index >= 0 && index < kSceneCount) m_sceneInfo[index] = owned;
}

void GameInfo::setBackground(int scene) {
  auto lock = engine::lockSharedState();
  m_background = scene;
}

void GameInfo::setBlockSet(int style) {
  auto lock = engine::lockSharedState();
  m_blockSet = style;
}

void GameInfo::setLanguage(int language) {
  m_language = language;
  readLanguageFromIniFile(kLanguageFile, language == kChinese ? "chinese" : "english");
}

// Overwrites every text of the previous language, and a key missing from the new section leaves ""
// rather than the old text. Prices and ids of the store items are kept.
void GameInfo::readLanguageFromIniFile(const std::string& file, const std::string& section) {
  const kob::KobIniFile* ini = iniFile(file);
  for (int k = 0; k < kTextCount; ++k) m_text[k] = ini->getString(section, numbered("l_", k));
  for (UnitType unit : kAchievementUnits) m_achievementInfo.names[unit] = ini->getString(section, numbered("l_at", unit));
  for (int k = 0; k < kStoreItemCount; ++k) {
    m_storeItem[k].name = ini->getString(section, numbered("l_pn", k));
    m_storeItem[k].info = ini->getString(section, numbered("l_pi", k));
  }
}

// The reference points into the text table, so a caller that holds it sees the text change after
// setLanguage. A static empty string backs the bad-index case, because a reference to a temporary
// would dangle.
const std::string& GameInfo::getText(int index) const {
  static const std::string kNoText;
  return index >= 0 && index < kTextCount ? m_text[index] : kNoText;
}

const StoreItem& GameInfo::getStoreItem(int index) const {
  static const StoreItem kNoItem;
  if (index < 0 || index >= kStoreItemCount) return kNoItem;
  return m_storeItem[index];
}
